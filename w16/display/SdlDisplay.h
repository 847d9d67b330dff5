// The real display through SDL2 on X11: one borderless native window per top-level window,
// showing the pixels w16 drew. w16's window rectangles stay the truth; SDL only presents
// and delivers input. The mouse is read in desktop coordinates, so a window that moves
// under the pointer never shifts what w16 sees.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayBackend.h"
#include "display/MinimizeOnStart.h"
#include "display/SdlCursors.h"

namespace w16 {

class SdlDisplay final : public DisplayBackend {
 public:
  // Opens the display named by DISPLAY; nullptr, with the reason in *error, when there is
  // none to open.
  static std::unique_ptr<SdlDisplay> Open(std::string* error);
  ~SdlDisplay() override;

  RECT ScreenRect() const override { return screen_; }
  void CreateNative(HWND window, const Surface* pixels, const RECT& screenRect, NativeRole role) override;
  std::string SessionKey() const override;
  void DestroyNative(HWND window) override;
  void ShowNative(HWND window, bool visible) override;
  void MoveNative(HWND window, const RECT& screenRect) override;
  void SetStacking(const std::vector<HWND>& topFirst, std::size_t topmostCount) override;
  void RaiseNative(HWND window) override;
  void ActivateNative(HWND window) override;
  void Present(HWND window, const RECT& dirty) override;
  void SetCursor(HCURSOR cursor) override;
  POINT CursorPos() const override;
  void SetCursorPos(POINT point) override;
  void SetCapture(bool captured) override;
  DWORD Now() const override;
  bool WaitEvent(DisplayEvent* event, int timeoutMs) override;
  void Wake() override;

 private:
  struct Native {
    SDL_Window* window = nullptr;
    const Surface* pixels = nullptr;
    RECT rect{};
    bool visible = false;
    bool popup = false;  // a menu: placed exactly, never focused
    bool topmost = false;
  };

  // A drop arrives as a begin, its files and a completion.
  struct PendingDrop {
    Uint32 windowId = 0;
    std::vector<std::string> files;
  };

  explicit SdlDisplay(RECT screen) : screen_(screen) {}

  Native* Find(HWND window);
  HWND FindById(Uint32 windowId) const;
  bool Translate(SDL_Event& sdl, DisplayEvent* event);
  bool TranslatePointer(const SDL_SysWMmsg* message, DisplayEvent* event);
  bool TranslateKey(const SDL_KeyboardEvent& key, DisplayEvent* event);
  bool TranslateDrop(SDL_Event& sdl, DisplayEvent* event);
  bool TranslateClose(const SDL_WindowEvent& window, DisplayEvent* event);
  void OnWindowEvent(const SDL_WindowEvent& window);
  void PresentAll(HWND window);
  void ApplyStacking();
  void HandBackKeyboard(SDL_Window* leaving);
  void OnProgramStarted(pid_t pid, UINT cmdShow);
  void LookForStartedWindows();

  RECT screen_;
  std::map<HWND, Native> natives_;
  std::vector<HWND> stacking_;  // as w16 wants it, the top first
  std::vector<HWND> shown_;     // the shown natives as stacked on the display, the top first
  HWND active_ = 0;
  std::unique_ptr<SdlCursors> cursors_ = std::make_unique<SdlCursors>();  // freed before SDL quits
  POINT lastMotion_{-1, -1};
  PendingDrop drop_;
  MinimizeOnStart minimizeOnStart_;
};

}  // namespace w16
