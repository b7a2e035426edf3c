// The zip container's records as a spreadsheet file holds them: where each
// field lies, how long it is, and how its little-endian numbers are read. The
// zip reader takes every field through this description.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bytes/byte_field.h"

namespace bytes {

namespace zip_layout {

constexpr Field after(Field field, std::size_t size) { return {field.end(), size}; }

// The end of the central directory, at the file's end but for its comment.
namespace end_record {
inline constexpr std::uint32_t signature = 0x06054B50;
inline constexpr Field signature_field{0, 4};
inline constexpr Field disk = after(signature_field, 2);
inline constexpr Field directory_disk = after(disk, 2);
inline constexpr Field entries_on_disk = after(directory_disk, 2);
inline constexpr Field entries = after(entries_on_disk, 2);
inline constexpr Field directory_size = after(entries, 4);
inline constexpr Field directory_at = after(directory_size, 4);
inline constexpr Field comment_length = after(directory_at, 2);
inline constexpr std::size_t size = comment_length.end();
static_assert(size == 22);
}  // namespace end_record

// Zip64: the locator right before the end record, and the record it locates.
namespace zip64_locator {
inline constexpr std::uint32_t signature = 0x07064B50;
inline constexpr Field signature_field{0, 4};
inline constexpr Field end_disk = after(signature_field, 4);
inline constexpr Field end_at = after(end_disk, 8);
inline constexpr Field disks = after(end_at, 4);
inline constexpr std::size_t size = disks.end();
static_assert(size == 20);
}  // namespace zip64_locator

namespace zip64_end_record {
inline constexpr std::uint32_t signature = 0x06064B50;
inline constexpr Field signature_field{0, 4};
inline constexpr Field record_size = after(signature_field, 8);  // what follows this field
inline constexpr Field made_by = after(record_size, 2);
inline constexpr Field needed = after(made_by, 2);
inline constexpr Field disk = after(needed, 4);
inline constexpr Field directory_disk = after(disk, 4);
inline constexpr Field entries_on_disk = after(directory_disk, 8);
inline constexpr Field entries = after(entries_on_disk, 8);
inline constexpr Field directory_size = after(entries, 8);
inline constexpr Field directory_at = after(directory_size, 8);
inline constexpr std::size_t size = directory_at.end();
static_assert(size == 56);
}  // namespace zip64_end_record

// One member's entry in the central directory, then its name, extra field and comment.
namespace directory_entry {
inline constexpr std::uint32_t signature = 0x02014B50;
inline constexpr Field signature_field{0, 4};
inline constexpr Field made_by = after(signature_field, 2);
inline constexpr Field needed = after(made_by, 2);
inline constexpr Field flags = after(needed, 2);
inline constexpr Field method = after(flags, 2);
inline constexpr Field time = after(method, 2);
inline constexpr Field date = after(time, 2);
inline constexpr Field crc = after(date, 4);
inline constexpr Field packed_size = after(crc, 4);
inline constexpr Field size_field = after(packed_size, 4);
inline constexpr Field name_length = after(size_field, 2);
inline constexpr Field extra_length = after(name_length, 2);
inline constexpr Field comment_length = after(extra_length, 2);
inline constexpr Field disk = after(comment_length, 2);
inline constexpr Field internal_attributes = after(disk, 2);
inline constexpr Field external_attributes = after(internal_attributes, 4);
inline constexpr Field local_header_at = after(external_attributes, 4);
inline constexpr std::size_t size = local_header_at.end();
static_assert(size == 46 && crc.at == 16 && local_header_at.at == 42);
}  // namespace directory_entry

// The header before each member's data, then its name and extra field.
namespace local_header {
inline constexpr std::uint32_t signature = 0x04034B50;
inline constexpr Field signature_field{0, 4};
inline constexpr Field needed = after(signature_field, 2);
inline constexpr Field flags = after(needed, 2);
inline constexpr Field method = after(flags, 2);
inline constexpr Field time = after(method, 2);
inline constexpr Field date = after(time, 2);
inline constexpr Field crc = after(date, 4);
inline constexpr Field packed_size = after(crc, 4);
inline constexpr Field size_field = after(packed_size, 4);
inline constexpr Field name_length = after(size_field, 2);
inline constexpr Field extra_length = after(name_length, 2);
inline constexpr std::size_t size = extra_length.end();
static_assert(size == 30 && crc.at == 14);
}  // namespace local_header

// The extra field: blocks of a 2-byte id and a 2-byte length. The zip64 block
// holds, in this order, each of the size, the packed size and the header's
// place whose 32-bit field is all ones.
namespace extra_block {
inline constexpr Field id{0, 2};
inline constexpr Field length = after(id, 2);
inline constexpr std::size_t header_size = length.end();
inline constexpr std::uint16_t zip64_id = 0x0001;
}  // namespace extra_block

inline constexpr std::uint32_t zip64_marker32 = 0xFFFFFFFF;
inline constexpr std::uint16_t zip64_marker16 = 0xFFFF;
// Flag bits: an encrypted member; sizes and CRC in a descriptor after the data.
inline constexpr std::uint16_t encrypted_flag = 0x0001;
inline constexpr std::uint16_t descriptor_flag = 0x0008;
inline constexpr std::uint16_t stored = 0;
inline constexpr std::uint16_t deflated = 8;
// The longest comment the end record's 16-bit length allows.
inline constexpr std::size_t longest_comment = 0xFFFF;
// Every zip file begins with a local header.
inline constexpr std::string_view file_start{"PK\x03\x04", 4};

// A little-endian number of field.size bytes (2, 4 or 8) put at field.at
// from at, where bytes has room for it; the number's higher bytes beyond
// the field are the caller's to have checked.
inline void put_number(std::string& bytes, std::size_t at, Field field, std::uint64_t value)
{
    for (std::size_t i = 0; i < field.size; ++i) {
        bytes[at + field.at + i] = static_cast<char>((value >> (8U * i)) & 0xFFU);
    }
}

// A little-endian number of field.size bytes (2, 4 or 8) at field.at from at.
inline std::uint64_t number_at(std::string_view bytes, std::size_t at, Field field)
{
    std::uint64_t value = 0;
    for (std::size_t i = field.size; i-- > 0;) {
        value = value << 8U | static_cast<unsigned char>(bytes[at + field.at + i]);
    }
    return value;
}

}  // namespace zip_layout

}  // namespace bytes
