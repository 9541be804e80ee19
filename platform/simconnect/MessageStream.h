// Cuts the byte stream from the server into whole messages by their size field. Bytes may
// arrive in any pieces: a message split over several reads, or many in one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace simconnect {

class MessageStream {
public:
    enum class Status { Message, NeedMore, Broken };

    void Append(std::span<const std::uint8_t> bytes);
    // The next whole message, valid until the next Append. Broken once a size field is below
    // the 12-byte header or above the largest message a server may send; it stays broken.
    Status Next(std::span<const std::uint8_t>& message);

private:
    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;
    bool broken_ = false;
};

} // namespace simconnect
