// GetOpenFileName: checks the caller's record, runs the Open dialog and writes the chosen
// DOS path into the caller's buffer.
#include <w16/commdlg.h>

#include <cstring>

#include "commdlg/CommDlgError.h"
#include "commdlg/OpenFileDialog.h"
#include "kernel/Utf8.h"

using namespace w16;

namespace {

// A buffer too small for the chosen path gets the size it needs, null included, in its
// first two bytes (low byte first), so that the caller can ask again with a larger one.
// A buffer of one byte has no room for it and is left alone.
void WriteSizeNeeded(OPENFILENAME& ofn, std::size_t size) {
  if (ofn.nMaxFile < 2) return;
  const WORD needed = size > 0xFFFF ? WORD(0xFFFF) : WORD(size);
  ofn.lpstrFile[0] = char(needed & 0xFF);
  ofn.lpstrFile[1] = char(needed >> 8);
}

}  // namespace

BOOL GetOpenFileName(LPOPENFILENAME ofn) {
  if (!ofn ||
      (ofn->lStructSize != OPENFILENAME_SIZE_16 && ofn->lStructSize != sizeof(OPENFILENAME))) {
    SetCommDlgError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    SetCommDlgError(CDERR_INITIALIZATION);
    return FALSE;
  }
  SetCommDlgError(0);
  OpenFileDialog dialog(*ofn);
  if (!dialog.Run()) return FALSE;

  const std::string& path = dialog.Path();
  if (path.size() + 1 > ofn->nMaxFile) {
    WriteSizeNeeded(*ofn, path.size() + 1);
    SetCommDlgError(FNERR_BUFFERTOOSMALL);
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  // A Unix path (a name that DOS form cannot hold) has its name after the last slash.
  const std::size_t name = path.find_last_of(path.front() == '/' ? "/" : "\\/:") + 1;
  const std::size_t dot = path.find('.', name);
  ofn->nFileOffset = UINT(name);
  ofn->nFileExtension = UINT(dot == std::string::npos ? path.size() : dot + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    w16::CopyCut(ofn->lpstrFileTitle, ofn->nMaxFileTitle, std::string_view(path).substr(name));
  }
  return TRUE;
}
