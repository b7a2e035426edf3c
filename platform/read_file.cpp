// Reading standard input and files, the same on every system over its primitives.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/platform.h"
#include "platform/system.h"

namespace platform {

namespace {

// Reads handle until its end or the limit; false on a read error.
bool read_up_to(int handle, std::vector<std::uint8_t>& bytes, std::size_t limit)
{
    bytes.clear();
    constexpr std::size_t piece = std::size_t{64} * 1024;
    while (bytes.size() < limit) {
        const std::size_t start = bytes.size();
        bytes.resize(start + std::min(piece, limit - start));
        const long got = os::read_some(handle, reinterpret_cast<char*>(bytes.data() + start), bytes.size() - start);
        bytes.resize(start + static_cast<std::size_t>(got > 0 ? got : 0));
        if (got <= 0) {
            return got == 0;
        }
    }
    return true;
}

}  // namespace

std::size_t read_input(char* buffer, std::size_t capacity)
{
    const long got = os::read_some(os::input_handle, buffer, capacity);
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::string read_input_start(std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    return read_up_to(os::input_handle, bytes, limit) ? std::string() : std::strerror(errno);
}

std::string read_file_start(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    const int handle = os::open_for_reading(path);
    if (handle < 0) {
        return std::strerror(errno);
    }
    const bool read = read_up_to(handle, bytes, limit);
    const int read_errno = errno;
    os::close_file(handle);
    return read ? std::string() : std::strerror(read_errno);
}

}  // namespace platform
