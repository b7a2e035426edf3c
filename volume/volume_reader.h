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

using VolumeReading = bytes::Made<Volume>;

// Why a file of several variables (a group file) is not one volume file.
inline constexpr std::string_view more_than_one_variable_message =
    "the file holds more than one variable; a volume file holds one";

// Reads nothing outside bytes. Accepts any comment, and a protected (06) or
// unprotected (05) program.
VolumeReading read_volume_file(std::span<const std::uint8_t> bytes);

}  // namespace volume
