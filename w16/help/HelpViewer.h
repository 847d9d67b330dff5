// The help window: one per help file, with the list of topics on the left, the current
// topic's word-wrapped text on the right and a message line at the bottom. It has no owner,
// so it stays usable while the program that opened it is busy in a dialog, and it closes
// when the last application that opened it says it is done.
#pragma once

#include <w16/windows.h>

#include <set>
#include <string>
#include <vector>

#include "help/HelpFile.h"
#include "help/HelpScrollBar.h"

namespace w16 {

class HelpViewer {
 public:
  // The open window for the help file at this path, or nullptr.
  static HelpViewer* ForFile(const std::string& path);
  static std::vector<HelpViewer*> All();
  // A new, shown window for the file; nullptr when it cannot be made.
  static HelpViewer* Create(const std::string& path, HelpFile file);

  HWND Hwnd() const { return hwnd_; }
  // application: the top-level window of the program that asked for help.
  void AddOwner(HWND application) { owners_.insert(application); }
  // Closes the window (which deletes this object) when no application that opened it and
  // still has a window is left.
  void Quit(HWND application);

  // Shows the topic (scrolled to its start) with a message in the message line.
  void ShowTopic(size_t index, std::string message = {});
  // Restores and activates the window above the others.
  void BringForward();

  // Where the topic's entry of the list is, in client coordinates (scrolled, maybe hidden).
  RECT TopicEntryRect(size_t index) const;

  size_t CurrentTopic() const { return current_; }
  const std::string& Message() const { return message_; }
  const HelpScrollBar& TextScroll() const { return textScroll_; }
  const HelpFile& File() const { return file_; }

 private:
  struct Placed {
    int top;  // from the start of the topic's text, in pixels
    int height;
  };

  HelpViewer(std::string path, HelpFile file);
  ~HelpViewer();

  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  void WMSize();
  void WMPaint();
  void WMKeyDown(WPARAM key);
  void WMLButtonDown(POINT point);
  void WMMouseMove(POINT point);
  void WMLButtonUp();

  // Panes and line metrics for the current client size; then the topic's text.
  void Layout();
  void LayoutText(HDC dc, int width);
  bool ScrollText(int pos);
  void ScrollBarAction(HelpScrollBar& bar, HelpScrollBar::Part part, int line, POINT point);
  void PaintList(HDC dc);
  void PaintText(HDC dc);
  void PaintMessageLine(HDC dc);

  std::string path_;
  HelpFile file_;
  HWND hwnd_ = 0;
  HFONT bodyFont_ = 0;
  std::set<HWND> owners_;
  size_t current_ = 0;
  std::string message_;

  RECT listRect_{};     // the topic list, its scroll bar excluded
  RECT textRect_{};     // the topic's text, its scroll bar excluded
  RECT messageRect_{};  // the message line
  int itemHeight_ = 0;  // one entry of the topic list
  int lineHeight_ = 0;  // one line of body text
  int titleHeight_ = 0;
  std::vector<Placed> placed_;  // the current topic's paragraphs
  HelpScrollBar listScroll_;
  HelpScrollBar textScroll_;
  HelpScrollBar* dragging_ = nullptr;  // the scroll bar whose thumb follows the mouse
};

}  // namespace w16
