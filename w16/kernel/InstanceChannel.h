// The socket between instances of a program: the second instance asks, the first answers.
// Both ends talk only to a process of the same user (SO_PEERCRED) and never wait for a
// silent peer longer than a moment.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernel/InstanceMessage.h"

namespace w16 {

// Whether the process at the other end of a connected Unix socket runs as this user.
bool PeerIsThisUser(int socket);

using InstanceClock = std::chrono::steady_clock;

// How long a peer gets for its part of one exchange: a second start gives the first
// instance this long for all its questions together, and the first instance gives a
// connection this long to send its request.
inline constexpr std::chrono::milliseconds kInstanceWait{2000};

// Second instance: connects to the first instance's socket, sends the request and reads
// the answer, all before the deadline. Nothing when the first instance cannot be reached,
// is not this user's, or does not answer in time.
std::optional<InstanceAnswer> AskFirstInstance(
    const std::string& socketPath, const InstanceRequest& request,
    InstanceClock::time_point deadline = InstanceClock::now() + kInstanceWait);

// First instance: a request arriving on a non-blocking connection, a few bytes at a time.
class RequestReader {
 public:
  enum class State { kPartial, kComplete, kBroken };
  // Reads what has arrived; kBroken when the peer hung up, failed or sent no request.
  State ReadFrom(int connection);
  // The request, once complete.
  std::optional<InstanceRequest> Request() const;

 private:
  std::vector<uint8_t> bytes_;
};

// First instance: the answer to a request, without waiting (8 bytes always fit into a
// fresh connection's buffer; a peer that has gone is ignored).
void SendAnswer(int connection, const InstanceAnswer& answer);

}  // namespace w16
