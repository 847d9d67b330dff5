// Letting go of a large structure, such as a listing of 100,000 desktop entries that a newer
// one replaced, without holding up the message loop while it is freed.
#pragma once

#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace w16 {

// Drops this reference on a thread of its own: when it is the last, the structure is freed
// there. The structure must free only what is its own. Without a thread it goes here.
template <typename T>
void ReleaseElsewhere(std::shared_ptr<T> reference) {
  try {
    std::thread([reference = std::move(reference)]() mutable { reference.reset(); }).detach();
  } catch (const std::system_error&) {
    reference.reset();
  }
}

}  // namespace w16
