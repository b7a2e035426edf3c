// The TI-83 variable file that holds a completed volume as one protected
// program named after its progname, and its name on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/file_layout.h"
#include "volume/volume.h"

namespace volume {

// Every volume file ends in this; the console tool writes program_file_name.
inline constexpr std::string_view program_file_suffix = ".83P";
inline constexpr const char* program_file_name = "OUTPUT.83P";
static_assert(std::string_view(program_file_name).ends_with(program_file_suffix));

// The name, in UTF-8 and without its extension, that a program of this name
// (calculator codes) is saved under: its characters as the calculator shows
// them, each that a file name cannot hold on Linux, macOS or Windows (/ \ :
// * ? " < > |) as _, and a Windows device name (CON, PRN, AUX, NUL, COM1 to
// COM9, LPT1 to LPT9, in any case) followed by _, so that it is never a path
// nor a device on any system.
std::string saved_stem(std::string_view progname);
// The file name a volume of this program name is saved under: NAME.83P.
std::string volume_file_name(std::string_view progname);

// The size of the file program_file_image makes of a volume whose body (its
// data_length) is this many bytes.
constexpr std::size_t program_file_size(std::size_t body_length) { return bytes::file_layout::framing + body_length; }

// The whole file: header, variable entry, body, checksum.
std::vector<std::uint8_t> program_file_image(const Volume& volume);

}  // namespace volume
