#include "bench/paths/RawClient.h"

#include "platform/simconnect/ClientPackets.h"
#include "platform/simport/SampleData.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vrekbench {

namespace {

constexpr SIMCONNECT_DATA_DEFINITION_ID kDefine = 1;
constexpr SIMCONNECT_DATA_REQUEST_ID kRequest = 1;
constexpr std::size_t kDataOffset = 40;
constexpr std::size_t kSampleSize = 72;

} // namespace

RawClient::RawClient(std::uint16_t port, Asks asks, bool stampSends) : stampSends_(stampSends) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (stampSends_) {
        ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &one, sizeof one);
    }
    fd_ = fd;
    Send(simconnect::EncodeOpen(simconnect::DefaultSimulator(), "vrek-bench"));
    if (asks == Asks::Nothing) {
        return;
    }
    // The trainer's flight sample, variable by variable, so both receive the same bytes.
    for (const platform::simport::SampleDatum& datum : platform::simport::kFlightSampleData) {
        Send(simconnect::EncodeAddToDataDefinition(
            simconnect::DefaultSimulator(), kDefine, datum.name, datum.unit,
            SIMCONNECT_DATATYPE_FLOAT64, 0.0f, SIMCONNECT_UNUSED));
    }
    Send(simconnect::EncodeRequestDataOnSimObject(
        simconnect::DefaultSimulator(), kRequest, kDefine, SIMCONNECT_OBJECT_ID_USER,
        SIMCONNECT_PERIOD_VISUAL_FRAME, SIMCONNECT_DATA_REQUEST_FLAG_DEFAULT, 0, 0, 0));
}

RawClient::~RawClient() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void RawClient::Send(std::vector<std::uint8_t> packet) {
    wire::PokeU32(packet.data() + simconnect::kSendIdOffset, nextSendId_++);
    ::send(fd_, packet.data(), packet.size(), MSG_NOSIGNAL);
}

ssize_t RawClient::Receive(std::span<std::uint8_t> chunk,
                           std::optional<std::chrono::system_clock::time_point>& stamp) {
    if (!stampSends_) {
        return ::recv(fd_, chunk.data(), chunk.size(), MSG_DONTWAIT);
    }
    iovec part{chunk.data(), chunk.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(fd_, &header, MSG_DONTWAIT);
    for (cmsghdr* c = CMSG_FIRSTHDR(&header); n > 0 && c != nullptr; c = CMSG_NXTHDR(&header, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
            timespec t{};
            std::memcpy(&t, CMSG_DATA(c), sizeof t);
            stamp = std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec)));
        }
    }
    return n;
}

bool RawClient::ReadSamples(Clock::time_point now, std::vector<ArrivedSample>& into) {
    std::uint8_t chunk[16 * 1024];
    std::optional<std::chrono::system_clock::time_point> stamp;
    ssize_t n = Receive(chunk, stamp);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        return false;
    }
    if (n > 0) {
        stream_.Append(std::span(chunk, static_cast<std::size_t>(n)));
    }
    bool lastIsSample = false;
    std::span<const std::uint8_t> message;
    while (stream_.Next(message) == wire::PacketFramer::Status::Packet) {
        lastIsSample = wire::PeekU32(&message[8]) == SIMCONNECT_RECV_ID_SIMOBJECT_DATA &&
                       message.size() >= kDataOffset + kSampleSize;
        if (lastIsSample) {
            into.push_back(
                {now,
                 std::string(reinterpret_cast<const char*>(&message[kDataOffset]), kSampleSize),
                 std::nullopt});
        }
    }
    // The stamp is that of the last send read, so it belongs to the sample that ends the read,
    // if one does and nothing was left behind in the socket.
    if (lastIsSample && stream_.Unread().empty() && n < static_cast<ssize_t>(sizeof chunk)) {
        into.back().sent = stamp;
    }
    return true;
}

} // namespace vrekbench
