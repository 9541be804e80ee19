// A fake X-Plane 12 for the tests: its UDP data interface on 127.0.0.1, reading and writing the
// packets by the byte offsets X-Plane documents, written out here on their own so that the
// fake and vrek-sim's codec cannot share a misreading. It answers RREF subscriptions with the
// values set on it, one frame at a time, takes DREF into those values, and keeps each PREL and
// ALRT. Stopped, it drops all that comes and forgets its subscriptions, as a closed X-Plane.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <netinet/in.h>
#include <string>
#include <vector>

namespace xptest {

struct FakePrel {
    std::int32_t startType = 0;
    std::int32_t aircraft = 0;
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    double elevationM = 0.0;
    double headingTrueDeg = 0.0;
    double speedMs = 0.0;
};

struct FakeSubscription {
    std::int32_t frequency = 0;
    std::string path;
};

class FakeXPlane {
public:
    FakeXPlane();
    ~FakeXPlane();
    FakeXPlane(const FakeXPlane&) = delete;
    FakeXPlane& operator=(const FakeXPlane&) = delete;

    std::uint16_t port() const { return port_; }
    int fd() const { return fd_; }

    // Stopping forgets every subscription; starting again begins with none, as a new X-Plane.
    void SetRunning(bool running);
    void Set(const std::string& path, float value) { values_[path] = value; }
    float Value(const std::string& path) const;

    // Reads what has come; waits up to `wait` until `done` holds (when given).
    void Poll(std::chrono::milliseconds wait = std::chrono::milliseconds(0),
              const std::function<bool()>& done = {});
    // One frame to the subscriber: every subscribed value, at most `perPacket` pairs a packet.
    void SendFrame(std::size_t perPacket = 1000);
    void SendRaw(const std::string& bytes);

    const std::map<std::int32_t, FakeSubscription>& Subscriptions() const { return subs_; }
    int rrefRequests = 0;
    int badPackets = 0;
    std::vector<std::pair<std::string, float>> drefs;
    std::vector<FakePrel> prels;
    std::vector<std::array<std::string, 4>> alerts;

private:
    void Take(const std::string& packet, const sockaddr_in& from);

    int fd_ = -1;
    std::uint16_t port_ = 0;
    bool running_ = true;
    sockaddr_in subscriber_{};
    std::map<std::int32_t, FakeSubscription> subs_;
    std::map<std::string, float> values_;
};

} // namespace xptest
