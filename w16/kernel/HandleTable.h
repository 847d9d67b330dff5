// A table of objects named by 16-bit handles, as every Win16 handle is.
//
// Each kind of object (windows, GDI objects, memory blocks, ...) has its own table with
// its own range of handle values, so a handle of one kind is never taken for another.
// Handles are handed out round-robin within the range, so a freed handle is not reused
// at once and a stale handle fails instead of reaching a new object.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace w16 {

template <typename T>
class HandleTable {
 public:
  HandleTable(uint16_t first, uint16_t last) : first_(first), last_(last), next_(first) {}

  // Stores the object and returns its new handle, or 0 when the range is full.
  uint16_t Add(std::unique_ptr<T> object) {
    const uint32_t size = uint32_t(last_) - first_ + 1;
    for (uint32_t tried = 0; tried < size; ++tried) {
      const uint16_t handle = next_;
      next_ = next_ == last_ ? first_ : uint16_t(next_ + 1);
      if (objects_.find(handle) == objects_.end()) {
        objects_.emplace(handle, std::move(object));
        return handle;
      }
    }
    return 0;
  }

  // The object of a handle, or nullptr for a handle that is not (or no longer) in the table.
  T* Find(uint16_t handle) const {
    auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : it->second.get();
  }

  // Removes the object and hands it back to the caller; nullptr for an unknown handle.
  std::unique_ptr<T> Remove(uint16_t handle) {
    auto it = objects_.find(handle);
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<T> object = std::move(it->second);
    objects_.erase(it);
    return object;
  }

  std::size_t Count() const { return objects_.size(); }

  template <typename F>
  void ForEach(F&& visit) const {
    for (const auto& [handle, object] : objects_) visit(handle, *object);
  }

 private:
  uint16_t first_;
  uint16_t last_;
  uint16_t next_;
  std::unordered_map<uint16_t, std::unique_ptr<T>> objects_;
};

// The handle ranges of the kinds of object.
namespace handle_range {
inline constexpr uint16_t kGlobalFirst = 0x0100, kGlobalLast = 0x0FFF;
inline constexpr uint16_t kWindowFirst = 0x1000, kWindowLast = 0x2FFF;
inline constexpr uint16_t kGdiFirst = 0x3000, kGdiLast = 0x7FFF;
inline constexpr uint16_t kIconFirst = 0x8000, kIconLast = 0x9FFF;
inline constexpr uint16_t kMenuFirst = 0xA000, kMenuLast = 0xAFFF;
inline constexpr uint16_t kDropFirst = 0xB000, kDropLast = 0xB0FF;
inline constexpr uint16_t kRemoteWindowFirst = 0xB100,
                          kRemoteWindowLast = 0xB1FF;  // another instance's windows
}  // namespace handle_range

}  // namespace w16
