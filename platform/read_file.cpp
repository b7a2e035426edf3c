#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/platform.h"
#include "platform/system.h"

namespace platform {

namespace {

// Appends what read_some gives until the end or the limit; false on a read error.
template <typename ReadSome>
bool read_up_to(std::size_t limit, std::vector<std::uint8_t>& bytes, ReadSome read_some)
{
    bytes.clear();
    constexpr std::size_t piece = std::size_t{64} * 1024;
    while (bytes.size() < limit) {
        const std::size_t start = bytes.size();
        bytes.resize(start + std::min(piece, limit - start));
        const long got = read_some(reinterpret_cast<char*>(bytes.data() + start), bytes.size() - start);
        bytes.resize(start + static_cast<std::size_t>(got > 0 ? got : 0));
        if (got <= 0) {
            return got == 0;
        }
    }
    return true;
}

}  // namespace

std::string read_input_start(std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    const bool read = read_up_to(limit, bytes, [](char* buffer, std::size_t capacity) {
        return os::read_some(os::input_handle, buffer, capacity);
    });
    return read ? std::string() : std::strerror(errno);
}

std::string read_file_start(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    const int handle = os::open_for_reading(path);
    if (handle < 0) {
        return std::strerror(errno);
    }
    const bool read = read_up_to(
        limit, bytes, [handle](char* buffer, std::size_t capacity) { return os::read_some(handle, buffer, capacity); });
    const int read_errno = errno;
    os::close_file(handle);
    return read ? std::string() : std::strerror(read_errno);
}

}  // namespace platform
