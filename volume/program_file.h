// The TI-83 variable file that holds a completed volume as one protected
// program named after its progname.
#pragma once

#include <cstdint>
#include <vector>

#include "volume/volume.h"

inline constexpr const char* program_file_name = "OUTPUT.83P";

// The whole file, front to back: header, variable entry, body, checksum.
std::vector<std::uint8_t> program_file_image(const Volume& volume);
