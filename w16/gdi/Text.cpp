// TextOut, ExtTextOut and the text measurements.
#include <string_view>

#include "gdi/GdiHandles.h"
#include "gdi/Paint.h"
#include "gdi/TextPainter.h"
#include "kernel/Utf8.h"

using namespace w16;

namespace {

// ExtTextOut's distances: one for each byte, as for any multi-byte code page; a character
// starts where the distances of the bytes before it end. Answers the run's width.
int PlaceByDistances(std::string_view run, const int* dx, std::vector<int>& offsets) {
  int x = 0;
  std::size_t character = 0;
  for (std::size_t at = 0; at < run.size();) {
    offsets[character++] = x;
    const std::size_t next = NextCharBoundary(run, at);
    for (; at < next; ++at) x += dx[at];
  }
  return x;
}

}  // namespace

BOOL WINAPI ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                       UINT count, const int* dx) {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  const std::string_view run(text ? text : "", text ? count : 0);
  DcAttributes& attributes = context->Attributes();
  // An opaque rectangle without text, the quick way to fill one, needs no font.
  if (run.empty()) {
    if (rect && (options & ETO_OPAQUE))
      PaintRect(*context, *rect, RasterOp(0xF0), context->PixelOf(attributes.bkColor));
    return TRUE;
  }
  const TextPainter painter(*context);
  const std::u32string characters = TextPainter::Characters(run);
  std::vector<int> offsets = painter.Offsets(characters);
  int width = offsets.back() + painter.Advance(characters.back());
  if (dx) width = PlaceByDistances(run, dx, offsets);

  const UINT align = attributes.textAlign;
  if (align & TA_UPDATECP) {
    x = attributes.position.x;
    y = attributes.position.y;
  }
  int left = x;
  if ((align & TA_CENTER) == TA_CENTER)
    left = x - width / 2;
  else if (align & TA_RIGHT)
    left = x - width;
  int top = y;
  if ((align & TA_BASELINE) == TA_BASELINE)
    top = y - painter.Metrics().tmAscent;
  else if (align & TA_BOTTOM)
    top = y - painter.Height();

  const RECT* limit = rect && (options & ETO_CLIPPED) ? rect : nullptr;
  if (rect && (options & ETO_OPAQUE)) painter.FillBackground(*rect, nullptr);
  if (attributes.bkMode == OPAQUE)
    painter.FillBackground(RECT{left, top, left + width, top + painter.Height()}, limit);
  painter.Draw(left, top, characters, offsets, limit);
  // Centred text leaves the current position where it was.
  if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER)
    attributes.position.x = (align & TA_RIGHT) ? x - width : x + width;
  return TRUE;
}

BOOL WINAPI TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  if (count < 0) return FALSE;
  return ExtTextOut(dc, x, y, 0, nullptr, text, UINT(count), nullptr);
}

BOOL WINAPI GetTextExtentPoint(HDC dc, LPCSTR text, int count, SIZE* size) {
  DeviceContext* context = FindDC(dc);
  if (!context || !size || count < 0 || (count > 0 && !text)) return FALSE;
  const TextPainter painter(*context);
  *size =
      SIZE{painter.Width(std::string_view(text ? text : "", std::size_t(count))), painter.Height()};
  return TRUE;
}

DWORD WINAPI GetTextExtent(HDC dc, LPCSTR text, int count) {
  SIZE size{};
  if (!GetTextExtentPoint(dc, text, count, &size)) return 0;
  return DWORD(MAKELONG(size.cx, size.cy));
}

BOOL WINAPI GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  DeviceContext* context = FindDC(dc);
  if (!context || !metrics) return FALSE;
  *metrics = TextPainter(*context).Metrics();
  return TRUE;
}
