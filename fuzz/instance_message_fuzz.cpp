// The messages between instances of a program, as any process of the user may send them:
// a request that decodes encodes back to the same bytes, and so does an answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "kernel/InstanceMessage.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  if (size >= w16::kInstanceAnswerSize) {
    const auto answerBytes = bytes.first<w16::kInstanceAnswerSize>();
    if (const auto answer = w16::DecodeAnswer(answerBytes)) {
      const std::vector<uint8_t> again = w16::EncodeAnswer(*answer);
      Check(std::equal(again.begin(), again.end(), answerBytes.begin()));
    }
  }
  if (size < w16::kInstanceHeaderSize) return 0;
  const auto header = bytes.first<w16::kInstanceHeaderSize>();
  const auto payload = bytes.subspan(w16::kInstanceHeaderSize);
  const auto length = w16::RequestPayloadSize(header);
  const auto request = w16::DecodeRequest(header, payload);
  Check(!request || (length && *length == payload.size()));
  if (request) {
    const std::vector<uint8_t> again = w16::EncodeRequest(*request);
    Check(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()));
  }
  return 0;
}
