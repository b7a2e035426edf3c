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
    // All the room at once, so that the bytes read are never copied as they
    // grow; pages not yet read into take no memory.
    bytes.reserve(limit);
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

BoundedRead read_input_up_to(std::size_t limit)
{
    BoundedRead read;
    if (!read_up_to(os::input_handle, read.value, limit)) {
        read.reason = std::strerror(errno);
    }
    return read;
}

BoundedRead read_file_up_to(const std::string& path, std::size_t limit)
{
    BoundedRead read;
    const int handle = os::open_for_reading(path);
    if (handle < 0) {
        read.reason = std::strerror(errno);
        return read;
    }
    if (!read_up_to(handle, read.value, limit)) {
        read.reason = std::strerror(errno);
    }
    os::close_file(handle);
    return read;
}

}  // namespace platform
