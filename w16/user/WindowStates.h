// The state that one of w16's own window classes (a control, a dialog) keeps for each of its
// windows: made when the window is made, dropped at WM_NCDESTROY, found by HWND. Each state
// stays at its address for as long as it lives.
#pragma once

#include <w16/types.h>

#include <memory>
#include <unordered_map>
#include <utility>

namespace w16 {

template <typename T>
class WindowStates {
 public:
  // A new state for the window, in place of any it had.
  template <typename... Args>
  T& Make(HWND hwnd, Args&&... args) {
    return *(states_[hwnd] = std::make_unique<T>(std::forward<Args>(args)...));
  }
  // The window's state; nullptr for a window without one.
  T* Find(HWND hwnd) const {
    const auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : it->second.get();
  }
  void Drop(HWND hwnd) { states_.erase(hwnd); }

 private:
  std::unordered_map<HWND, std::unique_ptr<T>> states_;
};

}  // namespace w16
