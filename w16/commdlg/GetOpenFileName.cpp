// GetOpenFileName: checks the caller's record, runs the Open dialog and writes the chosen
// DOS path into the caller's buffer.
#include <w16/commdlg.h>

#include <cstring>

#include "commdlg/CommDlgError.h"
#include "commdlg/OpenFileDialog.h"

using namespace w16;

BOOL GetOpenFileName(LPOPENFILENAME ofn) {
  if (!ofn || (ofn->lStructSize != OPENFILENAME_SIZE_16 && ofn->lStructSize != sizeof(OPENFILENAME))) {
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
    SetCommDlgError(FNERR_BUFFERTOOSMALL);
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  const std::size_t name = path.find_last_of("\\/:") + 1;
  const std::size_t dot = path.find('.', name);
  ofn->nFileOffset = UINT(name);
  ofn->nFileExtension = UINT(dot == std::string::npos ? path.size() : dot + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    std::strncpy(ofn->lpstrFileTitle, path.c_str() + name, ofn->nMaxFileTitle - 1);
    ofn->lpstrFileTitle[ofn->nMaxFileTitle - 1] = '\0';
  }
  return TRUE;
}
