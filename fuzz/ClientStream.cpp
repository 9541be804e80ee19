// Feeds arbitrary server bytes, in arbitrary pieces, through one client connection's dispatch
// and checks what the procedure receives against a plain reading of the same bytes: the whole
// messages up to the first broken size, in order, then one quit notice unless the server sent
// its own; every message aligned and the size it states.
#include "PiecedStream.h"
#include "platform/simconnect/protocol/Protocol.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Message = std::vector<std::uint8_t>;

struct Seen {
    std::vector<Message> messages;
};

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

void Record(SIMCONNECT_RECV* data, DWORD size, void* context) {
    Check(reinterpret_cast<std::uintptr_t>(data) % 8 == 0);
    Check(size >= sizeof(SIMCONNECT_RECV) && data->dwSize == size);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    static_cast<Seen*>(context)->messages.emplace_back(bytes, bytes + size);
}

std::vector<Message> Expected(const std::uint8_t* data, std::size_t size) {
    std::vector<Message> out;
    bool quit = false;
    for (std::size_t at = 0; size - at >= 4;) {
        std::uint32_t n = wire::PeekU32(data + at);
        if (n < wire::kServerHeaderSize || n > wire::kMaxServerMessage || size - at < n) {
            break;
        }
        out.emplace_back(data + at, data + at + n);
        quit |= wire::PeekU32(data + at + 8) == SIMCONNECT_RECV_ID_QUIT;
        at += n;
    }
    if (!quit) {
        Message notice(12, 0);
        notice[0] = 12;
        notice[8] = SIMCONNECT_RECV_ID_QUIT;
        out.push_back(notice);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte sets the size of the pieces the rest arrives in.
    std::size_t piece = 1 + data[0] % 64;
    ++data;
    --size;
    Seen seen;
    Check(FeedInPieces(data, size, piece, &Record, &seen));
    Check(seen.messages == Expected(data, size));
    return 0;
}
