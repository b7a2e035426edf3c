// TI-83 group files (.83G): several programs in one file, each entry as it
// stands in its own variable file, one checksum over them all, so that a
// long list's volumes go to the calculator as one file. Link software sends
// each program of a group as its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bytes/made.h"
#include "volume/volume.h"

namespace volume {

inline constexpr std::string_view group_file_suffix = ".83G";

struct GroupFile {
    std::vector<std::uint8_t> file;
    std::size_t first_volume = 0;  // of the program files given, counted from 0
    std::size_t volumes = 0;
};

// Where a group file stands among the program files it packs, and its size.
struct GroupPlace {
    std::size_t first_volume = 0;
    std::size_t volumes = 0;
    std::size_t size = 0;  // of the whole group file
};

// The group files that program files of these sizes pack into, as
// group_files packs them, worked out from the sizes alone.
std::vector<GroupPlace> group_places(const std::vector<std::size_t>& program_file_sizes);

// The program files (each as program_file_image makes it) in order, packed
// into as few group files as the data section's 16-bit length allows, each
// holding whole volumes; every volume's entry is byte for byte its file's.
std::vector<GroupFile> group_files(const std::vector<std::vector<std::uint8_t>>& program_files);

// The volumes in the file's order.
using VolumesReading = bytes::Made<std::vector<Volume>>;

// A volume file or a group file of volumes: each entry read as
// read_volume_file reads a volume file. Reads nothing outside bytes.
VolumesReading read_volumes(std::span<const std::uint8_t> bytes);

}  // namespace volume
