#include "volume/group_file.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "bytes/file_layout.h"
#include "messages/messages.h"
#include "volume/program_file.h"
#include "volume/volume_reader.h"

namespace volume {

namespace {

using namespace bytes::file_layout;
using messages::Message;
using messages::say;

constexpr std::size_t largest_section = 0xFFFF;

// The data section's sum, as the checksum stores it.
unsigned section_sum(std::span<const std::uint8_t> section)
{
    return std::accumulate(section.begin(), section.end(), 0U) & 0xFFFFU;
}

// One variable's entry in a file's data section: everything between the
// section length and the checksum of its own file.
std::size_t entry_size(std::size_t program_file_size) { return program_file_size - section_at - checksum_size; }

std::span<const std::uint8_t> entry_of(const std::vector<std::uint8_t>& program_file)
{
    return std::span(program_file).subspan(section_at, entry_size(program_file.size()));
}

// A file of these entries: the header of the first program file, then the
// entries, then their checksum.
std::vector<std::uint8_t> file_of(const std::vector<std::uint8_t>& header_from,
                                  std::span<const std::vector<std::uint8_t>> program_files)
{
    std::vector<std::uint8_t> file(header_from.begin(), header_from.begin() + section_at);
    for (const std::vector<std::uint8_t>& program_file : program_files) {
        const std::span<const std::uint8_t> entry = entry_of(program_file);
        file.insert(file.end(), entry.begin(), entry.end());
    }
    const std::size_t section = file.size() - section_at;
    put_word(file, section_length, static_cast<unsigned>(section));
    file.resize(file.size() + checksum_size);
    put_word(file, checksum_field(file.size()), section_sum(std::span(file).subspan(section_at, section)));
    return file;
}

VolumesReading refuse(std::string reason) { return {.value = {}, .reason = std::move(reason)}; }

// Why the group's variable (counted from 1) is not a volume, the variable
// named as the calculator shows its name where its entry reaches that far,
// so that another program's variable is told by the name the calculator
// lists it under.
VolumesReading refuse_variable(std::size_t variable, std::span<const std::uint8_t> entry, const std::string& reason)
{
    const std::size_t name_at = name_field.at - section_at;
    if (entry.size() < name_at + name_field.size) {
        return refuse(say(Message::group_variable_refused, {{"variable", variable}, {"reason", reason}}));
    }
    const std::string_view field(reinterpret_cast<const char*>(entry.data()) + name_at, name_field.size);
    return refuse(
        say(Message::named_group_variable_refused, {{"variable", variable},
                                                    {"program", answers::shown_text(field.substr(0, field.find('\0')))},
                                                    {"reason", reason}}));
}

}  // namespace

std::vector<GroupPlace> group_places(const std::vector<std::size_t>& program_file_sizes)
{
    std::vector<GroupPlace> places;
    std::size_t first = 0;
    std::size_t section = 0;
    for (std::size_t at = 0; at <= program_file_sizes.size(); ++at) {
        const std::size_t entry = at < program_file_sizes.size() ? entry_size(program_file_sizes[at]) : 0;
        if (at > first && (at == program_file_sizes.size() || section + entry > largest_section)) {
            places.push_back(
                {.first_volume = first, .volumes = at - first, .size = section_at + section + checksum_size});
            first = at;
            section = 0;
        }
        section += entry;
    }
    return places;
}

std::vector<GroupFile> group_files(const std::vector<std::vector<std::uint8_t>>& program_files)
{
    std::vector<std::size_t> sizes(program_files.size());
    std::transform(program_files.begin(), program_files.end(), sizes.begin(),
                   [](const std::vector<std::uint8_t>& file) { return file.size(); });
    const std::vector<GroupPlace> places = group_places(sizes);
    std::vector<GroupFile> groups(places.size());
    std::transform(places.begin(), places.end(), groups.begin(), [&program_files](const GroupPlace& place) {
        return GroupFile{.file = file_of(program_files[place.first_volume],
                                         std::span(program_files).subspan(place.first_volume, place.volumes)),
                         .first_volume = place.first_volume,
                         .volumes = place.volumes};
    });
    return groups;
}

VolumesReading read_volumes(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > largest_variable_file) {
        return refuse(larger_than_any_variable_file());
    }
    if (bytes.size() < framing) {
        return refuse(read_volume_file(bytes).reason);
    }
    const std::size_t section = word_at(bytes, section_length);
    if (section + section_at + checksum_size != bytes.size()) {
        return refuse(read_volume_file(bytes).reason);
    }
    const std::span<const std::uint8_t> entries = bytes.subspan(section_at, section);
    const unsigned stored = word_at(bytes, checksum_field(bytes.size()));
    if (stored != section_sum(entries)) {
        return refuse(damaged_checksum(stored, section_sum(entries)));
    }
    // Each entry is read as the volume file that holds it alone would be.
    VolumesReading reading;
    constexpr std::size_t entry_framing =
        header_length_field.size + variable_length_again.at - variable_length.at + variable_length_again.size;
    for (std::size_t at = 0; at < entries.size();) {
        const std::size_t variable_at = at + variable_length.at - section_at;
        const std::size_t entry_size =
            variable_at + 2 <= entries.size() ? entry_framing + word_at(entries, {variable_at, 2}) : entries.size() + 1;
        const std::size_t variable = reading.value.size() + 1;
        if (at + entry_size > entries.size()) {
            return refuse_variable(variable, entries.subspan(at), say(Message::entry_past_section));
        }
        std::vector<std::uint8_t> alone(bytes.begin(), bytes.begin() + section_at);
        alone.insert(alone.end(), entries.begin() + static_cast<std::ptrdiff_t>(at),
                     entries.begin() + static_cast<std::ptrdiff_t>(at + entry_size));
        put_word(alone, section_length, static_cast<unsigned>(entry_size));
        alone.resize(alone.size() + checksum_size);
        put_word(alone, checksum_field(alone.size()), section_sum(std::span(alone).subspan(section_at, entry_size)));
        VolumeReading volume = read_volume_file(alone);
        if (!volume.made()) {
            return refuse_variable(variable, entries.subspan(at), volume.reason);
        }
        reading.value.push_back(std::move(volume.value));
        at += entry_size;
    }
    return reading;
}

}  // namespace volume
