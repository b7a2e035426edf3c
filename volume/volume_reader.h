// Reads a TI-83 variable file back into the Volume that the dialogue would
// have built for it, or says in one line why the file is not such a volume.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bytes/file_layout.h"
#include "bytes/made.h"
#include "volume/volume.h"

namespace volume {

// No file that holds one TI-83 variable is longer: its data section length is
// one 16-bit word. Callers read at most one byte more, so that a larger file
// is refused without being read whole.
inline constexpr std::size_t largest_variable_file =
    bytes::file_layout::section_at + 0xFFFF + bytes::file_layout::checksum_size;

// The volume read, or why the file is not one; several_variables tells a
// file that holds more than one variable (a group file) from the others.
struct VolumeReading {
    Volume value{};
    std::string reason;
    bool several_variables = false;
    bool made() const { return reason.empty(); }
};

// Why a file is refused, as the volume and the group reader both say it:
// it is larger than largest_variable_file, or its stored checksum is not
// the sum of its bytes.
std::string larger_than_any_variable_file();
std::string damaged_checksum(unsigned stored, unsigned sum);

// Reads nothing outside bytes. Accepts any comment, and a protected (06) or
// unprotected (05) program.
VolumeReading read_volume_file(std::span<const std::uint8_t> bytes);

}  // namespace volume
