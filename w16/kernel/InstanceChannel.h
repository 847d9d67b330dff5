// The socket between instances of a program: the second instance asks, the first answers.
// Both ends talk only to a process of the same user (SO_PEERCRED) and never wait for a
// silent peer longer than a moment.
#pragma once

#include <optional>
#include <string>

#include "kernel/InstanceMessage.h"

namespace w16 {

// Whether the process at the other end of a connected Unix socket runs as this user.
bool PeerIsThisUser(int socket);

// Second instance: connects to the first instance's socket, sends the request and reads
// the answer. Nothing when the first instance cannot be reached, is not this user's, or
// does not answer in time.
std::optional<InstanceAnswer> AskFirstInstance(const std::string& socketPath,
                                               const InstanceRequest& request);

// First instance: the request on a connection just accepted. Nothing when the peer is
// another user's, or sends something else than one whole request in time.
std::optional<InstanceRequest> ReceiveRequest(int connection);

// First instance: the answer to a request (best effort: a peer that has gone is ignored).
void SendAnswer(int connection, const InstanceAnswer& answer);

}  // namespace w16
