// A volume: the program name, the table of strings that becomes the program
// body, and the running body length and checksum, brought up to date as each
// string is stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "answers/answer_rules.h"

namespace volume {

// Entries 0 (the tag) and 1 (the volume name) are fixed; the rest are pairs,
// the end pair among them.
inline constexpr int table_size = 2 + 2 * answers::most_pairs;
static_assert(table_size == 128);
// Entry 0 of every volume.
inline constexpr std::string_view volume_tag = "WORD";

struct Volume {
    std::string progname;
    std::array<std::string, table_size> list;
    std::int16_t n = 2;  // entries 0 and 1 are filled in place, not appended
    std::int16_t data_length = 0;
    std::int32_t checksum = 0;

    friend bool operator==(const Volume&, const Volume&) = default;
};

// What a string stored in the table adds to the body: its bytes and the end byte after them.
constexpr std::size_t stored_length(std::string_view s) { return s.size() + 1; }

// Sum of the byte values of s, each taken as 0 to 255, modulo 65536.
std::uint16_t Checksum(std::string_view s);

void set_progname(Volume& volume, std::string_view name);
void store_tag(Volume& volume);
void store_volname(Volume& volume, std::string_view name);
// Appends a word or a definition; the caller keeps n below table_size.
void append_string(Volume& volume, std::string_view s);

}  // namespace volume
