#include "volume/volume.h"

std::uint16_t Checksum(std::string_view s)
{
    std::uint16_t sum = 0;
    for (const char c : s) {
        sum = static_cast<std::uint16_t>(sum + static_cast<unsigned char>(c));
    }
    return sum;
}

namespace {

void store_entry(Volume& volume, int index, std::string_view s)
{
    volume.list[static_cast<std::size_t>(index)] = s;
    volume.data_length = static_cast<std::int16_t>(volume.data_length + s.size() + 1);
    volume.checksum += Checksum(s);
}

}  // namespace

void set_progname(Volume& volume, std::string_view name)
{
    volume.progname = name;
    volume.checksum += Checksum(name);
}

void store_tag(Volume& volume) { store_entry(volume, 0, "WORD"); }

void store_volname(Volume& volume, std::string_view name) { store_entry(volume, 1, name); }

void append_string(Volume& volume, std::string_view s)
{
    store_entry(volume, volume.n, s);
    ++volume.n;
}
