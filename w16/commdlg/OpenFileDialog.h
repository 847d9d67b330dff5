// The Open dialog at work: the directory it shows, the mask that filters the files, and
// what the user's OK means (a mask, a directory or a file).
#pragma once

#include <w16/windows.h>

#include <string>
#include <utility>
#include <vector>

namespace w16 {

struct TypedFileName;

class OpenFileDialog {
 public:
  explicit OpenFileDialog(const OPENFILENAME& ofn);

  // Runs the dialog; true with Path() set when the user chose a file.
  bool Run();
  const std::string& Path() const { return path_; }

 private:
  static BOOL CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND hwnd);
  void OnCommand(int id, int code);
  void OnOk();
  void OpenMask(const TypedFileName& typed);
  bool ChosePickedName();

  // Changes to a DOS directory; false (with the path box) when it cannot be read.
  bool ChangeDirectory(const std::string& dosDirectory);
  void ApplyMask(const std::string& mask);
  void ShowMask();
  void FillFiles(const std::vector<std::string>& names);
  void FillDirectories(std::vector<std::string> subdirectories);
  // The current directory's path as the tree shows it: the root ("C:\\"), then each name.
  std::vector<std::string> OpenFolders() const;
  void FillDrives();
  void OpenSelectedDirectory();
  void OpenSelectedDrive();
  void OnFileTypeChange();
  // A DOS path relative to the current directory made absolute.
  std::string Absolute(const std::string& typed) const;
  void Refuse(const std::string& shown, const char* what);

  const OPENFILENAME& ofn_;
  std::vector<std::pair<std::string, std::string>> filters_;  // description, masks
  HWND hwnd_ = 0;
  std::string directory_;  // DOS, without a trailing backslash except at a drive's root
  std::string mask_;
  std::string path_;
  std::string picked_;  // the name the file list last put into the name field
};

// The ';'-separated masks of a filter ("*.exe;*.com").
std::vector<std::string> SplitMasks(const std::string& masks);

}  // namespace w16
