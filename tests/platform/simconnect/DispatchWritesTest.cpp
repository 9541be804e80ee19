// What a send leaves waiting goes out on the link's later dispatches alone, with no send after
// it: a connection over a local socket pair whose far end reads only between dispatches.
#include "platform/simconnect/Connection.h"

#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <sys/socket.h>
#include <unistd.h>

namespace simconnect {
namespace {

void IgnoreMessage(SIMCONNECT_RECV*, DWORD, void*) {}

// Everything the far end holds now, appended to `into`.
void ReadFarEnd(int fd, std::vector<std::uint8_t>& into) {
    std::uint8_t chunk[8192];
    ssize_t n;
    while ((n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT)) > 0) {
        into.insert(into.end(), chunk, chunk + n);
    }
}

TEST(DispatchWrites, WhatASendLeftWaitingGoesOutWholeOnLaterDispatches) {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    int small = 4096; // so the kernel takes only part of one large packet
    ::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    ::setsockopt(fds[1], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    auto connection = std::make_shared<Connection>(fds[0]);

    Packet packet(200'000);
    std::iota(packet.begin(), packet.end(), std::uint8_t{0});
    ASSERT_EQ(connection->Send(packet), S_OK);
    Packet expected = packet;
    wire::PokeU32(expected.data() + kSendIdOffset, 1);

    std::vector<std::uint8_t> received;
    ReadFarEnd(fds[1], received);
    ASSERT_LT(received.size(), expected.size()) << "the socket took the whole packet at once";
    for (int dispatch = 0; dispatch < 10'000 && received.size() < expected.size(); ++dispatch) {
        EXPECT_EQ(connection->Dispatch(IgnoreMessage, nullptr), S_OK);
        ReadFarEnd(fds[1], received);
    }
    EXPECT_EQ(received, expected);
    ::close(fds[1]);
}

} // namespace
} // namespace simconnect
