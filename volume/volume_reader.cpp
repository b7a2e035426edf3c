#include "volume/volume_reader.h"
#include "bytes/number_text.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

#include "answers/answer_rules.h"

namespace volume {

namespace {

using namespace bytes::file_layout;

VolumeReading refuse(std::string reason) { return {.value = {}, .reason = std::move(reason)}; }

// The lengths, the type and the checksum; empty when they hold together.
std::string check_frame(std::span<const std::uint8_t> bytes)
{
    const std::size_t size = bytes.size();
    if (size > largest_variable_file) {
        return "the file is larger than any TI-83 variable file (" + bytes::decimal(largest_variable_file) + " bytes)";
    }
    const auto starts = [&](std::string_view expected) {
        return std::equal(expected.begin(), expected.end(), bytes.begin(),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    };
    if (size < signature.size() || !starts(signature)) {
        return "not a TI-83 variable file: it does not begin with **TI83** and the bytes 1A 0A 00";
    }
    if (size < framing) {
        return "the file is too short to hold a program (" + bytes::decimal(size) + " bytes)";
    }
    const unsigned section = word_at(bytes, section_length);
    if (section + section_at + checksum_size != size) {
        return "the data section length (" + bytes::decimal(section) + ") does not match the file's size (" +
               bytes::decimal(size) + " bytes)";
    }
    const unsigned header = word_at(bytes, header_length_field);
    if (header != header_length) {
        return "the variable header length is " + bytes::decimal(header) + ", not 11";
    }
    const unsigned variable = word_at(bytes, variable_length);
    const unsigned repeated = word_at(bytes, variable_length_again);
    if (variable != repeated) {
        return "the two variable lengths disagree (" + bytes::decimal(variable) + " and " + bytes::decimal(repeated) +
               ")";
    }
    if (variable + section_beyond_variable < section) {
        return std::string(more_than_one_variable_message);
    }
    if (variable + section_beyond_variable > section) {
        return "the variable length (" + bytes::decimal(variable) + ") does not fit the data section (" +
               bytes::decimal(section) + ")";
    }
    const unsigned type = bytes[type_field.at];
    if (type != protected_program && type != program) {
        return "the variable is not a program (its type is " + bytes::hex(type, 2) + ")";
    }
    const unsigned body = word_at(bytes, body_length);
    if (body + variable_beyond_body != variable) {
        return "the program length (" + bytes::decimal(body) + ") does not match the variable length (" +
               bytes::decimal(variable) + ")";
    }
    const unsigned stored = word_at(bytes, checksum_field(size));
    const unsigned sum = std::accumulate(bytes.begin() + section_at, bytes.end() - checksum_size, 0U) & 0xFFFFU;
    if (stored != sum) {
        return "damaged: the stored checksum is " + bytes::decimal(stored) + " but the bytes sum to " +
               bytes::decimal(sum);
    }
    return {};
}

// The program name: the name field up to its first zero byte, and zeros after.
std::string check_name(std::string_view field, std::string_view& name)
{
    name = field.substr(0, field.find('\0'));
    if (name.empty()) {
        return "the program name is empty";
    }
    if (answers::check_progname(name).bad_start) {
        return "the program name does not begin with a letter A to Z";
    }
    if (field.find_first_not_of('\0', name.size()) != std::string_view::npos) {
        return "the program name field holds bytes after its zero padding";
    }
    return {};
}

// The body's strings, each ended by its zero byte; empty when it is a volume.
std::string split_body(std::string_view body, std::vector<std::string_view>& strings)
{
    if (body.empty() || body.back() != string_end) {
        return "the program's last string has no zero byte, so it is not a volume";
    }
    for (std::size_t start = 0; start < body.size();) {
        const std::size_t zero = body.find(string_end, start);
        strings.push_back(body.substr(start, zero - start));
        start = zero + 1;
    }
    if (strings.front() != volume_tag) {
        return "the program does not begin with WORD, so it is not a volume";
    }
    if (strings.size() % 2 != 0) {
        return "the program holds an odd number of strings, so its words and definitions do not pair up";
    }
    if (strings.size() < 4) {
        return "the program holds fewer than four strings: a volume has WORD, its name and an end pair";
    }
    if (strings.size() > static_cast<std::size_t>(table_size)) {
        return "the program holds " + bytes::decimal(strings.size() / 2 - 1) + " pairs; a volume holds at most " +
               bytes::decimal(answers::most_pairs);
    }
    for (std::size_t index = 2; index + 2 < strings.size(); index += 2) {
        if (answers::is_end_pair(strings[index], strings[index + 1])) {
            return "pair " + bytes::decimal(index / 2) +
                   " begins with END in both word and definition, before the last pair";
        }
    }
    if (!answers::is_end_pair(strings[strings.size() - 2], strings.back())) {
        return "the last pair is not an end pair " + std::string(answers::end_pair_meaning);
    }
    return {};
}

}  // namespace

VolumeReading read_volume_file(std::span<const std::uint8_t> bytes)
{
    std::string reason = check_frame(bytes);
    if (!reason.empty()) {
        return refuse(reason);
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string_view name;
    reason = check_name(text.substr(name_field.at, name_field.size), name);
    if (!reason.empty()) {
        return refuse(reason);
    }
    std::vector<std::string_view> strings;
    reason = split_body(text.substr(body_at, bytes.size() - framing), strings);
    if (!reason.empty()) {
        return refuse(reason);
    }

    VolumeReading reading;
    Volume& volume = reading.value;
    set_progname(volume, name);
    store_tag(volume);
    store_volname(volume, strings[1]);
    std::for_each(strings.begin() + 2, strings.end(), [&volume](std::string_view s) { append_string(volume, s); });
    return reading;
}

}  // namespace volume
