#include "kernel/InstanceMessage.h"

#include <algorithm>
#include <cstring>

namespace w16 {

namespace {

constexpr uint8_t kVersion = 1;
constexpr char kRequestMagic[4] = {'W', '1', '6', 'Q'};
constexpr char kAnswerMagic[4] = {'W', '1', '6', 'A'};

using Kind = InstanceRequest::Kind;

void PutWord(std::vector<uint8_t>& bytes, WORD value) {
  bytes.push_back(uint8_t(value & 0xFF));
  bytes.push_back(uint8_t(value >> 8));
}

WORD WordAt(std::span<const uint8_t> bytes, std::size_t at) {
  return WORD(bytes[at] | (bytes[at + 1] << 8));
}

bool HasMagic(std::span<const uint8_t> bytes, const char (&magic)[4]) {
  return std::memcmp(bytes.data(), magic, 4) == 0 && bytes[4] == kVersion;
}

// Whether a payload of that length is the one the kind takes.
bool LengthFits(Kind kind, std::size_t length) {
  switch (kind) {
    case Kind::kFindWindow:
      return length >= 1 && length <= kInstanceClassNameMax;
    case Kind::kIsIconic:
    case Kind::kBringWindowToTop:
      return length == 2;
    case Kind::kShowWindow:
      return length == 4;
  }
  return false;
}

bool IsKind(uint8_t value) {
  return value >= uint8_t(Kind::kFindWindow) && value <= uint8_t(Kind::kBringWindowToTop);
}

}  // namespace

std::vector<uint8_t> EncodeRequest(const InstanceRequest& request) {
  std::vector<uint8_t> payload;
  if (request.kind == Kind::kFindWindow) {
    const std::string& name = request.className;
    if (name.empty() || name.size() > kInstanceClassNameMax || name.find('\0') != std::string::npos)
      return {};
    payload.assign(name.begin(), name.end());
  } else {
    PutWord(payload, request.window);
    if (request.kind == Kind::kShowWindow) PutWord(payload, request.showCommand);
  }
  std::vector<uint8_t> bytes(std::begin(kRequestMagic), std::end(kRequestMagic));
  bytes.push_back(kVersion);
  bytes.push_back(uint8_t(request.kind));
  PutWord(bytes, WORD(payload.size()));
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

std::optional<std::size_t> RequestPayloadSize(
    std::span<const uint8_t, kInstanceHeaderSize> header) {
  if (!HasMagic(header, kRequestMagic) || !IsKind(header[5])) return std::nullopt;
  const std::size_t length = WordAt(header, 6);
  if (!LengthFits(Kind(header[5]), length)) return std::nullopt;
  return length;
}

std::optional<InstanceRequest> DecodeRequest(std::span<const uint8_t, kInstanceHeaderSize> header,
                                             std::span<const uint8_t> payload) {
  const std::optional<std::size_t> length = RequestPayloadSize(header);
  if (!length || payload.size() != *length) return std::nullopt;
  InstanceRequest request;
  request.kind = Kind(header[5]);
  if (request.kind == Kind::kFindWindow) {
    if (std::find(payload.begin(), payload.end(), uint8_t(0)) != payload.end()) return std::nullopt;
    request.className.assign(payload.begin(), payload.end());
    return request;
  }
  request.window = WordAt(payload, 0);
  if (request.kind == Kind::kShowWindow) request.showCommand = WordAt(payload, 2);
  return request;
}

std::vector<uint8_t> EncodeAnswer(const InstanceAnswer& answer) {
  std::vector<uint8_t> bytes(std::begin(kAnswerMagic), std::end(kAnswerMagic));
  bytes.push_back(kVersion);
  bytes.push_back(answer.done ? 0 : 1);
  PutWord(bytes, answer.value);
  return bytes;
}

std::optional<InstanceAnswer> DecodeAnswer(std::span<const uint8_t, kInstanceAnswerSize> bytes) {
  if (!HasMagic(bytes, kAnswerMagic) || bytes[5] > 1) return std::nullopt;
  return InstanceAnswer{bytes[5] == 0, WordAt(bytes, 6)};
}

}  // namespace w16
