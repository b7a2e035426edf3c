// Zip files made for tests, member by member, stored or deflated by zlib and
// checked by zlib's CRC, so that the core's zip reader is held to another
// library's sums; any field can be given wrong on purpose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct MemberMade {
    std::string name;
    std::string bytes;
    bool deflate = false;
    std::uint16_t flags = 0;
    std::optional<std::uint64_t> declared_size;  // in place of the bytes' size
    std::optional<std::uint32_t> declared_crc;
    std::optional<std::string> local_name;  // in the local header, in place of the name
    std::string after_data;                 // packed after the member's data, as part of it
};

// A zip of the members in order. zip64: every size and place in the zip64
// extra field and the zip64 end records, the 32-bit fields all ones.
std::string zip_made(const std::vector<MemberMade>& members, bool zip64 = false);

// The bytes deflated raw, as a zip member holds them.
std::string deflate_raw(const std::string& bytes);

// An .ods workbook whose spreadsheet holds these tables (table:table
// elements), its content deflated.
std::string ods_of_tables(const std::string& tables);
