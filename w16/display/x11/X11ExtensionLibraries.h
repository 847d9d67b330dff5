// The X extension libraries the display needs only once something is shown: libXext for
// MIT-SHM pictures and libXrender for colour cursors, opened at their first use so that
// start-up does not load them.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>

namespace w16 {

struct XextFunctions {
  decltype(&XShmQueryExtension) shmQueryExtension;
  decltype(&XShmCreateImage) shmCreateImage;
  decltype(&XShmAttach) shmAttach;
  decltype(&XShmDetach) shmDetach;
  decltype(&XShmPutImage) shmPutImage;
};

struct XrenderFunctions {
  decltype(&XRenderQueryExtension) queryExtension;
  decltype(&XRenderQueryVersion) queryVersion;
  decltype(&XRenderFindStandardFormat) findStandardFormat;
  decltype(&XRenderCreatePicture) createPicture;
  decltype(&XRenderCreateCursor) createCursor;
  decltype(&XRenderFreePicture) freePicture;
};

// nullptr when the library is missing or incomplete.
const XextFunctions* Xext();
const XrenderFunctions* Xrender();

}  // namespace w16
