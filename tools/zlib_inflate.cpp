#include "tools/zlib_inflate.h"

// next_in as a pointer to const, as the data is.
#define ZLIB_CONST
#include <zlib.h>

namespace tools {

namespace {

// Raw deflate data: a negative window size tells zlib there is no header.
constexpr int raw_deflate_window = -15;

struct Stream {
    z_stream z{};
    bool ready = false;
    Stream() { ready = inflateInit2(&z, raw_deflate_window) == Z_OK; }
    ~Stream()
    {
        if (ready) {
            inflateEnd(&z);
        }
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
};

// A stream that ended after written, whole where nothing follows it, with
// the CRC of what it wrote by zlib's crc32, many bytes a step.
sheets::Inflated finished(std::span<const char> written, bool whole)
{
    if (!whole) {
        return {.size = written.size(), .end = sheets::InflateEnd::damaged};
    }
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(written.data()), static_cast<uInt>(written.size()));
    return {.size = written.size(), .end = sheets::InflateEnd::finished, .crc = static_cast<std::uint32_t>(crc)};
}

}  // namespace

sheets::Inflated zlib_inflate(std::string_view deflated, std::span<char> out)
{
    Stream stream;
    if (!stream.ready) {
        return {.size = 0, .end = sheets::InflateEnd::damaged};
    }
    // Sizes here are within the largest list and the largest unpacked member, far below 4 GiB.
    z_stream& z = stream.z;
    z.next_in = reinterpret_cast<const Bytef*>(deflated.data());
    z.avail_in = static_cast<uInt>(deflated.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int status = inflate(&z, Z_FINISH);
    const std::size_t written = out.size() - z.avail_out;
    // One whole stream: bytes after its end make it damaged, as they do in a browser's inflating.
    if (status == Z_STREAM_END) {
        return finished(out.first(written), z.avail_in == 0);
    }
    if (z.avail_out != 0) {
        return {.size = written, .end = sheets::InflateEnd::damaged};
    }
    // The buffer is full: the stream either ends right here or holds more.
    char more = 0;
    z.next_out = reinterpret_cast<Bytef*>(&more);
    z.avail_out = 1;
    status = inflate(&z, Z_FINISH);
    if (status == Z_STREAM_END && z.avail_out == 1) {
        return finished(out.first(written), z.avail_in == 0);
    }
    return {.size = written, .end = z.avail_out == 0 ? sheets::InflateEnd::overflowing : sheets::InflateEnd::damaged};
}

}  // namespace tools
