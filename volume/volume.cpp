#include "volume/volume.h"

#include <numeric>

namespace volume {

std::uint16_t Checksum(std::string_view s)
{
    // Only the low 16 bits count, so the sum may wrap at any point.
    const auto add_byte = [](unsigned sum, char c) { return sum + static_cast<unsigned char>(c); };
    return static_cast<std::uint16_t>(std::accumulate(s.begin(), s.end(), 0U, add_byte));
}

namespace {

void store_entry(Volume& volume, int index, std::string_view s)
{
    volume.list[static_cast<std::size_t>(index)] = s;
    volume.data_length = static_cast<std::int16_t>(volume.data_length + stored_length(s));
    volume.checksum += Checksum(s);
}

}  // namespace

void set_progname(Volume& volume, std::string_view name)
{
    volume.progname = name;
    volume.checksum += Checksum(name);
}

void store_tag(Volume& volume) { store_entry(volume, 0, volume_tag); }

void store_volname(Volume& volume, std::string_view name) { store_entry(volume, 1, name); }

void append_string(Volume& volume, std::string_view s)
{
    store_entry(volume, volume.n, s);
    ++volume.n;
}

}  // namespace volume
