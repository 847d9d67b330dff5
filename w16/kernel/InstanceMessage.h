// What a second instance of a program asks the first one, and the answer, on the wire.
//
// A request is an 8-byte header, "W16Q", the version, the kind and the payload's length
// (16 bits, little endian), then the payload: the class name (1 to 255 bytes, no nulls)
// for a window search, the window handle for the questions about a window, the window
// handle and the show command for a show. The answer is 8 bytes: "W16A", the version, a
// status (0 done, 1 refused) and a 16-bit value. Anything else is refused as a whole: a
// peer's sizes are checked against the kind, never trusted.
#pragma once

#include <w16/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace w16 {

inline constexpr std::size_t kInstanceHeaderSize = 8;
inline constexpr std::size_t kInstanceAnswerSize = 8;
inline constexpr std::size_t kInstanceClassNameMax = 255;

struct InstanceRequest {
  enum class Kind : uint8_t {
    kFindWindow = 1,
    kIsIconic = 2,
    kShowWindow = 3,
    kBringWindowToTop = 4
  };
  Kind kind = Kind::kFindWindow;
  std::string className;  // kFindWindow
  HWND window = 0;        // the others: the window in the first instance
  WORD showCommand = 0;   // kShowWindow
};

struct InstanceAnswer {
  bool done = false;  // false: the first instance refused the request
  WORD value = 0;     // the window found, or the function's result
};

// The request's bytes; empty when it cannot be sent (a class name that is empty, too
// long or holds a null).
std::vector<uint8_t> EncodeRequest(const InstanceRequest& request);

// The payload length a request header announces, when the header is well formed and the
// length is the one its kind allows.
std::optional<std::size_t> RequestPayloadSize(std::span<const uint8_t, kInstanceHeaderSize> header);

// The request of a header and its payload; nothing when they do not make one.
std::optional<InstanceRequest> DecodeRequest(std::span<const uint8_t, kInstanceHeaderSize> header,
                                             std::span<const uint8_t> payload);

std::vector<uint8_t> EncodeAnswer(const InstanceAnswer& answer);
std::optional<InstanceAnswer> DecodeAnswer(std::span<const uint8_t, kInstanceAnswerSize> bytes);

}  // namespace w16
