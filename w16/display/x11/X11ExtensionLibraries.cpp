#include "display/x11/X11ExtensionLibraries.h"

#include "kernel/LazyLibrary.h"

namespace w16 {

const XextFunctions* Xext() {
  return LoadLibraryOnce<XextFunctions>("libXext.so.6", [](void* handle, XextFunctions& f) {
    return FindLibrarySymbol(handle, "XShmQueryExtension", f.shmQueryExtension) &&
           FindLibrarySymbol(handle, "XShmCreateImage", f.shmCreateImage) &&
           FindLibrarySymbol(handle, "XShmAttach", f.shmAttach) &&
           FindLibrarySymbol(handle, "XShmDetach", f.shmDetach) &&
           FindLibrarySymbol(handle, "XShmPutImage", f.shmPutImage);
  });
}

const XrenderFunctions* Xrender() {
  return LoadLibraryOnce<XrenderFunctions>(
      "libXrender.so.1", [](void* handle, XrenderFunctions& f) {
        return FindLibrarySymbol(handle, "XRenderQueryExtension", f.queryExtension) &&
               FindLibrarySymbol(handle, "XRenderQueryVersion", f.queryVersion) &&
               FindLibrarySymbol(handle, "XRenderFindStandardFormat", f.findStandardFormat) &&
               FindLibrarySymbol(handle, "XRenderCreatePicture", f.createPicture) &&
               FindLibrarySymbol(handle, "XRenderCreateCursor", f.createCursor) &&
               FindLibrarySymbol(handle, "XRenderFreePicture", f.freePicture);
      });
}

}  // namespace w16
