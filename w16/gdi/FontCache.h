// Finds the font file and size that best render a LOGFONT, and keeps the faces opened.
//
// Bitmap fonts are preferred: the X11 Helvetica fonts (75 and 100 dpi) stand in for
// "Helv" and, in bold, for the system font. When no bitmap size lies within a pixel of the
// request, or there are no bitmap fonts, DejaVu Sans renders at the exact size.
#pragma once

#include <w16/gdi.h>

#include "gdi/FontFace.h"

namespace w16 {

// nullptr only when no usable font file exists at all; drawing then shows no text.
FontFace* MatchFont(const LOGFONT& font);

// The same for the larger sizes that draw a font on a scaled display: a bitmap font within a
// pixel, else an outline font with the widths of the bitmap ones (Nimbus Sans), else DejaVu.
FontFace* MatchScaledFont(const LOGFONT& font);

}  // namespace w16
