#include "commdlg/OpenFileDialog.h"

#include <strings.h>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "commdlg/DirectoryItem.h"
#include "commdlg/FilterFiles.h"
#include "commdlg/OpenDialogTemplate.h"
#include "commdlg/TypedFileName.h"
#include "controls/DirectoryListing.h"
#include "dialogmanager/DialogCreation.h"
#include "kernel/DosPath.h"
#include "user/WindowObjects.h"

namespace w16 {

namespace {

// A directory whose path DOS form cannot carry (a name with a backslash) is a Unix path,
// whose names are joined with slashes.
std::string Join(const std::string& directory, const std::string& name) {
  const char separator = !directory.empty() && directory[0] == '/' ? '/' : '\\';
  if (!directory.empty() && directory.back() == separator) return directory + name;
  return directory + separator + name;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

std::string ItemText(HWND hwnd, int id, UINT getLength, UINT getText, LRESULT index) {
  const LRESULT length = SendDlgItemMessage(hwnd, id, getLength, WPARAM(index), 0);
  if (length < 0) return {};
  std::string text(std::size_t(length) + 1, '\0');
  SendDlgItemMessage(hwnd, id, getText, WPARAM(index), LPARAM(text.data()));
  text.resize(std::size_t(length));
  return text;
}

std::string FieldText(HWND hwnd) {
  const int length = GetWindowTextLength(GetDlgItem(hwnd, kFileNameEdit));
  std::string text(std::size_t(length) + 1, '\0');
  GetDlgItemText(hwnd, kFileNameEdit, text.data(), length + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

// The name field without its leading and trailing blanks.
std::string EditText(HWND hwnd) {
  const std::string text = FieldText(hwnd);
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The Open dialogs now open, by window: each from its WM_INITDIALOG to its WM_DESTROY.
WindowObjects<OpenFileDialog>& OpenDialogs() {
  static WindowObjects<OpenFileDialog> dialogs;
  return dialogs;
}

std::filesystem::file_status StatusOf(const std::string& dosPath) {
  std::error_code error;
  return std::filesystem::status(UnixPathFromDos(dosPath), error);
}

}  // namespace

std::vector<std::string> SplitMasks(const std::string& masks) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= masks.size()) {
    const std::size_t end = std::min(masks.find(';', start), masks.size());
    std::string mask = masks.substr(start, end - start);
    mask.erase(0, mask.find_first_not_of(' '));
    mask.erase(mask.find_last_not_of(' ') + 1);
    if (!mask.empty()) out.push_back(mask);
    start = end + 1;
  }
  return out;
}

OpenFileDialog::OpenFileDialog(const OPENFILENAME& ofn) : ofn_(ofn) {
  for (const char* p = ofn.lpstrFilter; p && *p;) {
    std::string description = p;
    p += description.size() + 1;
    std::string masks = p;
    p += masks.size() + (*p ? 1 : 0);
    filters_.emplace_back(std::move(description), std::move(masks));
  }
  if (filters_.empty()) filters_.emplace_back("", "*.*");
}

bool OpenFileDialog::Run() {
  const auto dialog = OpenDialogTemplate(ofn_.lpstrTitle ? ofn_.lpstrTitle : "Open");
  if (!dialog) return false;
  return DialogBoxFromTemplate(ofn_.hInstance, *dialog, ofn_.hwndOwner, DialogProc, LPARAM(this)) ==
         IDOK;
}

BOOL CALLBACK OpenFileDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<OpenFileDialog*>(lParam);
    OpenDialogs().Attach(hwnd, dialog);
    dialog->OnInitDialog(hwnd);
    return TRUE;
  }
  if (message == WM_MEASUREITEM) {  // before WM_INITDIALOG, as the list is made
    MeasureDirectoryItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    DrawDirectoryItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  OpenFileDialog* dialog = OpenDialogs().Find(hwnd);
  if (!dialog) return FALSE;
  if (message == WM_DESTROY) {
    OpenDialogs().Detach(hwnd);
    return FALSE;
  }
  if (message == WM_ENTERIDLE) {  // a message box over the dialog: the owner may watch
    SendMessage(GetWindow(hwnd, GW_OWNER), message, wParam, lParam);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    dialog->OnCommand(wParam, HIWORD(lParam));
    return TRUE;
  }
  return FALSE;
}

void OpenFileDialog::OnInitDialog(HWND hwnd) {
  hwnd_ = hwnd;
  SendDlgItemMessage(hwnd, kFileNameEdit, EM_LIMITTEXT, 255, 0);
  for (const auto& filter : filters_) {
    SendDlgItemMessage(hwnd, kFileTypeCombo, CB_ADDSTRING, 0, LPARAM(filter.first.c_str()));
  }
  DWORD index = ofn_.nFilterIndex;
  if (index < 1 || index > filters_.size()) index = 1;
  SendDlgItemMessage(hwnd, kFileTypeCombo, CB_SETCURSEL, WPARAM(index - 1), 0);
  mask_ = filters_[index - 1].second;

  std::string start = ofn_.lpstrInitialDir && *ofn_.lpstrInitialDir
                          ? std::string(ofn_.lpstrInitialDir)
                          : DosPathFromUnix(CurrentUnixDirectory());
  std::string initialName = ofn_.lpstrFile ? ofn_.lpstrFile : "";
  // A Unix path (as a name with a backslash comes back) has its folder before the last slash.
  const std::size_t slash = initialName.find_last_of(initialName[0] == '/' ? "/" : "\\:");
  if (slash != std::string::npos) {
    const std::string folder = initialName.substr(0, slash + (initialName[slash] == ':' ? 1 : 0));
    if (std::filesystem::is_directory(StatusOf(Absolute(folder.empty() ? "\\" : folder)))) {
      start = folder.empty() ? "\\" : folder;
      initialName.erase(0, slash + 1);
    }
  }
  if (!ChangeDirectory(start)) ChangeDirectory(DosPathFromUnix(CurrentUnixDirectory()));
  SetDlgItemText(hwnd, kFileNameEdit, initialName.empty() ? mask_.c_str() : initialName.c_str());
  SendDlgItemMessage(hwnd, kFileNameEdit, EM_SETSEL, 0, MAKELPARAM(0, -1));
}

void OpenFileDialog::OnCommand(int id, int code) {
  switch (id) {
    case IDOK:
      if (GetFocus() == GetDlgItem(hwnd_, kDirectoryList)) {
        OpenSelectedDirectory();
      } else {
        OnOk();
      }
      break;
    case IDCANCEL:
      EndDialog(hwnd_, IDCANCEL);
      break;
    case kFileList:
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        const LRESULT index = SendDlgItemMessage(hwnd_, kFileList, LB_GETCURSEL, 0, 0);
        if (index >= 0) {
          picked_ = ItemText(hwnd_, kFileList, LB_GETTEXTLEN, LB_GETTEXT, index);
          SetDlgItemText(hwnd_, kFileNameEdit, picked_.c_str());
        }
        if (code == LBN_DBLCLK) OnOk();
      }
      break;
    case kDirectoryList:
      if (code == LBN_DBLCLK) OpenSelectedDirectory();
      break;
    case kFileTypeCombo:
      if (code == CBN_SELCHANGE) OnFileTypeChange();
      break;
    case kDriveCombo:
      if (code == CBN_SELCHANGE) OpenSelectedDrive();
      break;
  }
}

// OK with the name field: a mask filters the list, a directory is opened, a file ends the
// dialog once the flags are satisfied.
void OpenFileDialog::OnOk() {
  if (ChosePickedName()) return;
  const std::string field = EditText(hwnd_);
  if (field.empty()) return;
  TypedFileName typed = TypedFileName::Of(field);
  if (typed.IsMask()) {
    OpenMask(typed);
    return;
  }
  if (std::filesystem::is_directory(StatusOf(Absolute(typed.text)))) {
    if (ChangeDirectory(Absolute(typed.text))) ShowMask();
    return;
  }
  if (!std::filesystem::exists(StatusOf(Absolute(typed.text)))) {
    typed = TypedFileName::Of(typed.folder +
                              typed.NameWithExtension(ofn_.lpstrDefExt ? ofn_.lpstrDefExt : ""));
    if (typed.IsMask()) {
      OpenMask(typed);
      return;
    }
  }
  const std::string full = Absolute(typed.text);
  const bool unix = full[0] == '/';
  const std::string parent =
      full.substr(0, std::max<std::size_t>(full.find_last_of(unix ? '/' : '\\'), unix ? 1 : 3));
  if ((ofn_.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) &&
      !std::filesystem::is_directory(StatusOf(parent))) {
    Refuse(typed.text, "Path does not exist.\nPlease verify that the correct path was given.");
    return;
  }
  if ((ofn_.Flags & OFN_FILEMUSTEXIST) && !std::filesystem::exists(StatusOf(full))) {
    Refuse(typed.text, "File not found.\nPlease verify that the correct file name was given.");
    return;
  }
  path_ = DosPathFromUnix(UnixPathFromDos(full));
  EndDialog(hwnd_, IDOK);
}

// A file picked from the list whose name holds a backslash, which a DOS path would split
// into a folder and a name: it is returned as its Unix path, which names it whole. Typed
// text is read as DOS text.
bool OpenFileDialog::ChosePickedName() {
  if (picked_.find('\\') == std::string::npos) return false;
  if (FieldText(hwnd_) != picked_) return false;
  path_ = JoinUnixPath(UnixPathFromDos(directory_), picked_);
  EndDialog(hwnd_, IDOK);
  return true;
}

void OpenFileDialog::Refuse(const std::string& shown, const char* what) {
  const std::string text = shown + "\n" + what;
  char title[128] = "";
  GetWindowText(hwnd_, title, sizeof title);
  MessageBox(hwnd_, text.c_str(), title, MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(hwnd_, kFileNameEdit));
  SendDlgItemMessage(hwnd_, kFileNameEdit, EM_SETSEL, 0, MAKELPARAM(0, -1));
}

std::string OpenFileDialog::Absolute(const std::string& typed) const {
  return AbsoluteDosPath(directory_, typed);
}

// A mask typed with a folder shows that folder's files that match.
void OpenFileDialog::OpenMask(const TypedFileName& typed) {
  if (!typed.folder.empty() && !ChangeDirectory(Absolute(typed.folder))) return;
  ApplyMask(typed.name);
}

bool OpenFileDialog::ChangeDirectory(const std::string& dosDirectory) {
  const std::string unix = UnixPathFromDos(dosDirectory);
  std::error_code error;
  if (unix.empty() || !std::filesystem::is_directory(unix, error)) {
    Refuse(dosDirectory, "Path does not exist.\nPlease verify that the correct path was given.");
    return false;
  }
  directory_ = DosPathFromUnix(NormalizeUnixPath(unix));
  picked_.clear();
  SetDlgItemText(hwnd_, kDirectoryText, directory_.c_str());
  DirectoryContents contents = FilterFiles(directory_, SplitMasks(mask_), true);
  FillDirectories(std::move(contents.directories));
  FillDrives();
  FillFiles(contents.files);
  return true;
}

void OpenFileDialog::ApplyMask(const std::string& mask) {
  mask_ = mask;
  ShowMask();
  FillFiles(FilterFiles(directory_, SplitMasks(mask_), false).files);
}

// The mask in the name field, selected, so that typing replaces it.
void OpenFileDialog::ShowMask() {
  SetDlgItemText(hwnd_, kFileNameEdit, mask_.c_str());
  SendDlgItemMessage(hwnd_, kFileNameEdit, EM_SETSEL, 0, MAKELPARAM(0, -1));
}

void OpenFileDialog::FillFiles(const std::vector<std::string>& names) {
  const HWND list = GetDlgItem(hwnd_, kFileList);
  SendMessage(list, WM_SETREDRAW, FALSE, 0);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : names) SendMessage(list, LB_ADDSTRING, 0, LPARAM(name.c_str()));
  SendMessage(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// The open folders from the root down to the current directory, then its subdirectories.
void OpenFileDialog::FillDirectories(std::vector<std::string> closed) {
  const std::vector<std::string> open = OpenFolders();
  std::sort(closed.begin(), closed.end(), LessIgnoringCase);
  const HWND list = GetDlgItem(hwnd_, kDirectoryList);
  SendMessage(list, WM_SETREDRAW, FALSE, 0);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  const auto add = [list](const std::string& name, int depth, bool isOpen) {
    const LRESULT index = SendMessage(list, LB_ADDSTRING, 0, LPARAM(name.c_str()));
    SendMessage(list, LB_SETITEMDATA, WPARAM(index), DirectoryItemData(depth, isOpen));
  };
  for (std::size_t i = 0; i < open.size(); ++i) add(open[i], int(i), true);
  for (const std::string& name : closed) add(name, int(open.size()), false);
  SendMessage(list, LB_SETCURSEL, WPARAM(open.size() - 1), 0);
  SendMessage(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

std::vector<std::string> OpenFileDialog::OpenFolders() const {
  const bool unix = directory_[0] == '/';
  const char separator = unix ? '/' : '\\';
  const std::size_t rootSize = unix ? 1 : 3;
  std::vector<std::string> folders{directory_.substr(0, rootSize)};  // "C:\" or "/"
  for (std::size_t start = rootSize; start < directory_.size();) {
    const std::size_t end = std::min(directory_.find(separator, start), directory_.size());
    folders.push_back(directory_.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

void OpenFileDialog::FillDrives() {
  const HWND combo = GetDlgItem(hwnd_, kDriveCombo);
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  for (const std::string& entry : ListDirectory("*.*", DDL_DRIVES | DDL_EXCLUSIVE)) {
    const std::string drive = entry.substr(2, 1) + ":";  // "[-c-]"
    const LRESULT index = SendMessage(combo, CB_ADDSTRING, 0, LPARAM(drive.c_str()));
    if (strncasecmp(drive.c_str(), directory_.c_str(), 2) == 0) {
      SendMessage(combo, CB_SETCURSEL, WPARAM(index), 0);
    }
  }
}

void OpenFileDialog::OpenSelectedDirectory() {
  const LRESULT index = SendDlgItemMessage(hwnd_, kDirectoryList, LB_GETCURSEL, 0, 0);
  if (index < 0) return;
  const std::vector<std::string> open = OpenFolders();
  std::string target;
  if (std::size_t(index) < open.size()) {
    target = open[0];
    for (std::size_t i = 1; i <= std::size_t(index); ++i) target = Join(target, open[i]);
  } else {
    target = Join(directory_, ItemText(hwnd_, kDirectoryList, LB_GETTEXTLEN, LB_GETTEXT, index));
  }
  if (ChangeDirectory(target)) ShowMask();
}

void OpenFileDialog::OpenSelectedDrive() {
  const LRESULT index = SendDlgItemMessage(hwnd_, kDriveCombo, CB_GETCURSEL, 0, 0);
  if (index < 0) return;
  const std::string drive = ItemText(hwnd_, kDriveCombo, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
  if (!ChangeDirectory(drive + "\\")) ChangeDirectory(directory_);
}

void OpenFileDialog::OnFileTypeChange() {
  const LRESULT index = SendDlgItemMessage(hwnd_, kFileTypeCombo, CB_GETCURSEL, 0, 0);
  if (index < 0 || std::size_t(index) >= filters_.size()) return;
  ApplyMask(filters_[std::size_t(index)].second);
}

}  // namespace w16
