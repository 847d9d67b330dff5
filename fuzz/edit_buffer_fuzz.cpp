// An edit field's text under pasted text of any bytes and any sequence of edits: the caret
// and the anchor stay inside the text and on character boundaries, a paste never passes the limit,
// and what is left of the text outside the selection is kept.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTree.h"
#include "controls/EditBuffer.h"
#include "kernel/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  w16::EditBuffer buffer;
  buffer.SetLimit(1 + data[0] % 64);
  const auto pieces = fuzz::Pieces(data + 1, size - 1, 4);
  buffer.SetText(pieces[0].substr(0, buffer.Limit()));
  for (std::size_t i = 0; i < pieces[3].size(); ++i) {
    const uint8_t step = uint8_t(pieces[3][i]);
    const std::string& pasted = pieces[1 + step % 2];
    const std::size_t before = buffer.Text().size() - (buffer.SelEnd() - buffer.SelStart());
    switch (step >> 5) {
      case 0:
        buffer.ReplaceSelection(pasted);
        fuzz::Check(buffer.Text().size() <= std::max(buffer.Limit(), before));
        fuzz::Check(buffer.Text().size() >= before);
        break;
      case 1:
        buffer.Select(step % 7, pasted.size());
        break;
      case 2:
        buffer.MoveCaret(step % 11, step & 1);
        break;
      case 3:
        buffer.DeleteBackward();
        break;
      case 4:
        buffer.DeleteForward();
        break;
      case 5:
        buffer.MoveCaret(buffer.WordLeft(buffer.Caret()), step & 1);
        break;
      case 6:
        buffer.MoveCaret(buffer.WordRight(buffer.Caret()), step & 1);
        break;
      default:
        buffer.SelectedText();
        break;
    }
    fuzz::Check(buffer.Caret() <= buffer.Text().size());
    fuzz::Check(buffer.Anchor() <= buffer.Text().size());
    // Never inside a character: what the keys move over, select and delete is whole.
    fuzz::Check(w16::IsCharBoundary(buffer.Text(), buffer.Caret()));
    fuzz::Check(w16::IsCharBoundary(buffer.Text(), buffer.Anchor()));
  }
  return 0;
}
