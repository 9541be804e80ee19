// The bare loops that the path measures stand beside: `sleep10` sleeps 10 ms at a time, as the
// link's loop does between dispatches; `timer60` wakes on a 60 Hz schedule, as vrek-sim's
// frame loop does, and on SIGTERM prints the p99 of its wake-up intervals' deviation in ms;
// `udp-hop` prints the port of a UDP socket on 127.0.0.1 and sends each datagram it receives
// straight back, as a bare receiver that passes each line on (the FlightGear gateway's anchor).
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void Stop(int) {
    g_stop = 1;
}

int SleepLoop() {
    const timespec tenMs{0, 10'000'000};
    while (g_stop == 0) {
        nanosleep(&tenMs, nullptr);
    }
    return 0;
}

double Ms(const timespec& t) {
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int Timer60() {
    constexpr long kPeriodNs = 1'000'000'000L / 60;
    std::vector<double> deviation;
    deviation.reserve(60 * 600);
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    double last = Ms(next);
    while (g_stop == 0) {
        next.tv_nsec += kPeriodNs;
        if (next.tv_nsec >= 1'000'000'000L) {
            next.tv_nsec -= 1'000'000'000L;
            ++next.tv_sec;
        }
        if (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) != 0) {
            break;
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        deviation.push_back(std::abs(Ms(now) - last - kPeriodNs / 1e6));
        last = Ms(now);
    }
    std::sort(deviation.begin(), deviation.end());
    const double p99 = deviation.empty() ? 0.0 : deviation[deviation.size() * 99 / 100];
    std::printf("%.4f\n", p99);
    return 0;
}

int UdpHop() {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return 1;
    }
    std::printf("%u\n", static_cast<unsigned>(ntohs(address.sin_port)));
    std::fflush(stdout);
    std::vector<char> datagram(65536);
    while (g_stop == 0) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = recvfrom(fd, datagram.data(), datagram.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n > 0) {
            sendto(fd, datagram.data(), static_cast<std::size_t>(n), 0,
                   reinterpret_cast<const sockaddr*>(&from), fromLength);
        }
    }
    close(fd);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    struct sigaction action {};
    action.sa_handler = Stop;
    sigaction(SIGTERM, &action, nullptr);
    if (argc == 2 && std::strcmp(argv[1], "sleep10") == 0) {
        return SleepLoop();
    }
    if (argc == 2 && std::strcmp(argv[1], "timer60") == 0) {
        return Timer60();
    }
    if (argc == 2 && std::strcmp(argv[1], "udp-hop") == 0) {
        return UdpHop();
    }
    std::fputs("usage: bench_anchor sleep10|timer60|udp-hop\n", stderr);
    return 2;
}
