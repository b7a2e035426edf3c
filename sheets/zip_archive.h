// The zip container of .xlsx and .ods files: its central directory, and each
// member read whole, stored or deflated. Inflating is the caller's: the core
// touches no library, so it is handed a function that inflates into a
// buffer of a size it gives. Every size is checked against the file and
// against the bounds below before a byte is unpacked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/made.h"

namespace sheets {

// What a file's members may unpack to in all, and so each of them: many
// times what a sheet of any word list holds, and little enough that a
// member that claims more, as a zip bomb does, is refused before it is read.
inline constexpr std::size_t largest_unpacked = std::size_t{64} * 1024 * 1024;

// The most members a workbook may have: many times what a workbook of word
// lists holds (a few dozen, pictures and all), and few enough that every
// front end reads the directory of any file allowed in no time.
inline constexpr std::size_t most_members = 4096;

// What a file with a password is told, whichever way it keeps its password.
std::string encrypted_message();

struct ZipEntry {
    std::string_view name;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t packed_size = 0;
    std::uint64_t size = 0;
    std::uint64_t header_at = 0;  // where its local header begins
};

// The entries in the directory's order; their names view the file.
using ZipDirectory = std::vector<ZipEntry>;

// The central directory of a whole zip file, zip64 records included, or why
// there is none ("damaged: ...", in one line); reads nothing outside file.
bytes::Made<ZipDirectory> read_zip_directory(std::string_view file);
// The first entry of that name, or null.
const ZipEntry* zip_entry(const ZipDirectory& directory, std::string_view name);

enum class InflateEnd {
    finished,     // the deflate stream ended; size bytes were written
    overflowing,  // the stream holds more than the buffer
    damaged,      // the data is not one whole deflate stream
};
struct Inflated {
    std::size_t size = 0;
    InflateEnd end = InflateEnd::damaged;
    // The CRC-32 of the size bytes written, where the inflater has a faster
    // one than zip_crc32; otherwise the reader computes it.
    std::optional<std::uint32_t> crc = std::nullopt;
};
// Inflates raw deflate data (no zlib or gzip wrapper) into out, writing no
// more than out.size() bytes.
using InflateFunction = Inflated (*)(std::string_view deflated, std::span<char> out);

// The members read from one file, and what may still be unpacked from it.
struct ZipReader {
    std::string_view file;
    InflateFunction inflate = nullptr;
    std::size_t unpacked_left = largest_unpacked;
};

// A member's bytes, or why they cannot be read.
using ZipMember = bytes::Made<std::string>;

// The member's bytes, its CRC checked. Refused without unpacking: an
// encrypted member, a method other than stored and deflated, a local header
// that disagrees with the directory, and a size beyond what is left to unpack.
ZipMember read_zip_member(ZipReader& reader, const ZipEntry& entry);

// The CRC-32 of ISO 3309 and ITU-T V.42 that zip files check their members with.
std::uint32_t zip_crc32(std::string_view bytes);

}  // namespace sheets
