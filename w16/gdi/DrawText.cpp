// DrawText: formatted text in a rectangle, with line breaking, alignment and mnemonics.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/Paint.h"
#include "gdi/TextPainter.h"

using namespace w16;

namespace {

constexpr int kTabStopChars = 8;

// A line ready to draw: its characters, where each starts, and which are underlined.
struct TextLine {
  std::u32string text;
  std::vector<int> offsets;
  std::vector<bool> underlined;
  int width = 0;
};

class TextLayout {
 public:
  TextLayout(const TextPainter& painter, UINT format) : painter_(painter), format_(format) {}

  std::vector<TextLine> Lines(std::string_view text, int maxWidth) const {
    std::vector<TextLine> lines;
    if (format_ & DT_SINGLELINE) {
      lines.push_back(Shape(text));
      return lines;
    }
    std::size_t start = 0;
    while (true) {
      std::size_t end = text.find_first_of("\r\n", start);
      const std::string_view paragraph =
          text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
      if (format_ & DT_WORDBREAK)
        Wrap(paragraph, maxWidth, lines);
      else
        lines.push_back(Shape(paragraph));
      if (end == std::string_view::npos) break;
      // "\r\n" is one break; a lone "\r" or "\n" is one too.
      start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
  }

 private:
  // Breaks a paragraph at blanks so each line fits maxWidth; a word wider than maxWidth
  // stands alone on its line.
  void Wrap(std::string_view paragraph, int maxWidth, std::vector<TextLine>& lines) const {
    std::size_t lineStart = 0;
    while (true) {
      std::size_t fitEnd = std::string_view::npos;  // end of the last word that fits
      std::size_t scan = lineStart;
      while (scan < paragraph.size()) {
        std::size_t wordEnd = scan;
        while (wordEnd < paragraph.size() && paragraph[wordEnd] == ' ') ++wordEnd;
        while (wordEnd < paragraph.size() && paragraph[wordEnd] != ' ') ++wordEnd;
        if (fitEnd != std::string_view::npos &&
            Shape(paragraph.substr(lineStart, wordEnd - lineStart)).width > maxWidth)
          break;
        fitEnd = wordEnd;
        scan = wordEnd;
      }
      if (fitEnd == std::string_view::npos) fitEnd = paragraph.size();
      lines.push_back(Shape(paragraph.substr(lineStart, fitEnd - lineStart)));
      lineStart = fitEnd;
      while (lineStart < paragraph.size() && paragraph[lineStart] == ' ') ++lineStart;
      if (lineStart >= paragraph.size()) return;
    }
  }

  // Resolves the mnemonic prefixes and tabs of one line and places its characters.
  TextLine Shape(std::string_view source) const {
    TextLine line;
    bool underlineNext = false;
    for (const char32_t c : TextPainter::Characters(source)) {
      if (c == '&' && !(format_ & DT_NOPREFIX) && !underlineNext) {
        underlineNext = true;
        continue;
      }
      line.offsets.push_back(line.width);
      line.underlined.push_back(underlineNext && c != '&');
      underlineNext = false;
      if (c == '\t' && (format_ & DT_EXPANDTABS)) {
        const int tab = painter_.Metrics().tmAveCharWidth * kTabStopChars;
        line.text.push_back(U' ');
        line.width = tab > 0 ? (line.width / tab + 1) * tab : line.width;
        continue;
      }
      line.text.push_back(c);
      line.width += painter_.Advance(c);
    }
    return line;
  }

  const TextPainter& painter_;
  UINT format_;
};

}  // namespace

int WINAPI DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format) {
  DeviceContext* context = FindDC(dc);
  if (!context || !rect) return 0;
  if (!text) count = 0;
  const std::string_view source(text ? text : "",
                                count < 0 ? std::strlen(text) : std::size_t(count));
  const TextPainter painter(*context);
  const std::vector<TextLine> lines =
      TextLayout(painter, format).Lines(source, rect->right - rect->left);
  const int lineHeight =
      painter.Height() + ((format & DT_EXTERNALLEADING) ? painter.Metrics().tmExternalLeading : 0);
  const int height = lineHeight * int(lines.size());

  if (format & DT_CALCRECT) {
    if (lines.size() == 1) rect->right = rect->left + lines.front().width;
    rect->bottom = rect->top + height;
    return height;
  }

  int y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = (rect->top + rect->bottom - height) / 2;
    else if (format & DT_BOTTOM)
      y = rect->bottom - height;
  }
  const RECT* limit = (format & DT_NOCLIP) ? nullptr : rect;
  const bool opaque = context->Attributes().bkMode == OPAQUE;
  for (const TextLine& line : lines) {
    int x = rect->left;
    if (format & DT_CENTER)
      x = (rect->left + rect->right - line.width) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - line.width;
    if (opaque && line.width > 0)
      painter.FillBackground(RECT{x, y, x + line.width, y + painter.Height()}, limit);
    painter.Draw(x, y, line.text, line.offsets, limit);
    for (std::size_t i = 0; i < line.text.size(); ++i) {
      if (!line.underlined[i]) continue;
      const int start = x + line.offsets[i];
      painter.Underline(start, start + painter.Advance(line.text[i]), y, limit);
    }
    y += lineHeight;
  }
  return height;
}
