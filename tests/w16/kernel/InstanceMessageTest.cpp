/*
 * Sends requests and answers through their encoders and decoders and compares the fields, then
 * hands the decoders byte strings built by hand that they must refuse. A request is an eight-byte
 * header followed by a payload: four letters, a version, a kind and a 16-bit payload length, low
 * byte first. An answer is eight bytes in all. Decode joins the two halves for the tests, since
 * DecodeRequest takes header and payload separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/InstanceMessage.h"

using w16::DecodeAnswer;
using w16::DecodeRequest;
using w16::EncodeAnswer;
using w16::EncodeRequest;
using w16::InstanceAnswer;
using w16::InstanceRequest;
using w16::kInstanceHeaderSize;
using Kind = InstanceRequest::Kind;

namespace {

// Splits one buffer into the two spans DecodeRequest wants. The size check comes first because a
// fixed-size span over fewer bytes is undefined; it also covers the empty vector EncodeRequest
// gives for a request it refuses.
std::optional<InstanceRequest> Decode(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kInstanceHeaderSize) return std::nullopt;
  std::span<const uint8_t, kInstanceHeaderSize> header(bytes.data(), kInstanceHeaderSize);
  return DecodeRequest(header, std::span<const uint8_t>(bytes).subspan(kInstanceHeaderSize));
}

// The length is split by hand, so the expected byte order does not depend on the machine: 300 is
// 0x012C and is written as 2C, 01. It need not agree with the payload that Join adds.
std::vector<uint8_t> Header(char kind, uint16_t length) {
  return {'W', '1', '6', 'Q', 1, uint8_t(kind), uint8_t(length & 0xFF), uint8_t(length >> 8)};
}

std::vector<uint8_t> Join(std::vector<uint8_t> head, const std::string& payload) {
  head.insert(head.end(), payload.begin(), payload.end());
  return head;
}

TEST(InstanceMessageTest, EveryRequestComesBackAsSent) {
  InstanceRequest find;
  find.className = "PELMORA";
  InstanceRequest iconic{Kind::kIsIconic, "", 0x1234, 0};
  // The two bytes of 0x2FFF differ, so swapping them on the way would be noticed.
  InstanceRequest show{Kind::kShowWindow, "", 0x2FFF, 9};
  InstanceRequest top{Kind::kBringWindowToTop, "", 0x1000, 0};
  InstanceRequest longest;
  // 255 characters is the longest class name accepted; 256 is refused further down.
  longest.className = std::string(255, 'C');
  for (const InstanceRequest& request : {find, iconic, show, top, longest}) {
    const auto decoded = Decode(EncodeRequest(request));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->kind, request.kind);
    EXPECT_EQ(decoded->className, request.className);
    EXPECT_EQ(decoded->window, request.window);
    EXPECT_EQ(decoded->showCommand, request.showCommand);
  }
}

TEST(InstanceMessageTest, ClassNamesThatCannotTravelAreNotEncoded) {
  // The explicit length keeps the embedded null in the string; without it the text would end after
  // A.
  for (const std::string& name : {std::string(), std::string(256, 'C'), std::string("A\0B", 3)}) {
    InstanceRequest request;
    request.className = name;
    EXPECT_TRUE(EncodeRequest(request).empty()) << name.size();
  }
}

TEST(InstanceMessageTest, MalformedRequestsAreRefusedWhole) {
  // The first two rows differ in a single byte from what Header(1, 3) builds, so that byte alone
  // must cause the refusal. The length rows go wrong in both directions, because a payload has to
  // match its announced length exactly.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"wrong magic", Join({'W', '1', '6', 'X', 1, 1, 3, 0}, "ABC")},
      {"other version", Join({'W', '1', '6', 'Q', 2, 1, 3, 0}, "ABC")},
      {"unknown kind 0", Join(Header(0, 2), "ab")},
      {"unknown kind 5", Join(Header(5, 2), "ab")},
      {"empty class name", Header(1, 0)},
      {"class name over 255", Join(Header(1, 256), std::string(256, 'C'))},
      {"null in class name", Join(Header(1, 3), std::string("A\0B", 3))},
      {"window question of 3 bytes", Join(Header(2, 3), "abc")},
      {"show of 2 bytes", Join(Header(3, 2), "ab")},
      {"raise of 4 bytes", Join(Header(4, 4), "abcd")},
      {"payload shorter than announced", Join(Header(1, 5), "ABC")},
      {"payload longer than announced", Join(Header(1, 2), "ABC")},
      {"announced length 65535", Join(Header(1, 0xFFFF), "ABC")},
  };
  for (const auto& test : cases) EXPECT_FALSE(Decode(test.bytes)) << test.what;
}

// A receiver can learn from the header how much to read next. A length of 300 is too long for a
// class name and is refused before any payload is needed.
TEST(InstanceMessageTest, PayloadSizeIsKnownFromTheHeaderAlone) {
  const std::vector<uint8_t> good = Header(3, 4), tooLong = Header(1, 300);
  EXPECT_EQ(w16::RequestPayloadSize(std::span<const uint8_t, 8>(good.data(), 8)), 4u);
  EXPECT_FALSE(w16::RequestPayloadSize(std::span<const uint8_t, 8>(tooLong.data(), 8)));
}

TEST(InstanceMessageTest, AnswersComeBackAsSentAndOthersAreRefused) {
  for (InstanceAnswer answer : {InstanceAnswer{true, 0x1001}, InstanceAnswer{false, 0}}) {
    const std::vector<uint8_t> bytes = EncodeAnswer(answer);
    ASSERT_EQ(bytes.size(), w16::kInstanceAnswerSize);
    const auto decoded = DecodeAnswer(std::span<const uint8_t, 8>(bytes.data(), 8));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->done, answer.done);
    EXPECT_EQ(decoded->value, answer.value);
  }
  // The sixth byte holds 2, which is not an accepted status.
  const std::vector<uint8_t> badStatus{'W', '1', '6', 'A', 1, 2, 0, 0};
  // A request without its payload has the size of an answer, so size alone cannot tell them apart;
  // its fourth letter is Q instead of A.
  const std::vector<uint8_t> request = Header(2, 2);
  EXPECT_FALSE(DecodeAnswer(std::span<const uint8_t, 8>(badStatus.data(), 8)));
  EXPECT_FALSE(DecodeAnswer(std::span<const uint8_t, 8>(request.data(), 8)));
}

}  // namespace
