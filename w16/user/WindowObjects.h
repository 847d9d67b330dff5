// The C++ object behind each window of a class that w16 implements itself (message boxes,
// popup menus, the help viewer, controls), found by HWND from the class's window procedure.
#pragma once

#include <w16/types.h>

#include <unordered_map>

namespace w16 {

template <typename T>
class WindowObjects {
 public:
  void Attach(HWND hwnd, T* object) { objects_[hwnd] = object; }
  void Detach(HWND hwnd) { objects_.erase(hwnd); }
  // The object of the window; nullptr for a window without one.
  T* Find(HWND hwnd) const {
    const auto it = objects_.find(hwnd);
    return it == objects_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<HWND, T*> objects_;
};

}  // namespace w16
