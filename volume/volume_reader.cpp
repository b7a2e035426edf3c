#include "volume/volume_reader.h"
#include "bytes/number_text.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

#include "answers/answer_rules.h"
#include "messages/messages.h"

namespace volume {

namespace {

using namespace bytes::file_layout;
using messages::Message;
using messages::say;

VolumeReading refuse(std::string reason) { return {.value = {}, .reason = std::move(reason)}; }

// Where a file's frame is not one volume's, and whether for holding several variables.
struct FrameFault {
    std::string reason;
    bool several_variables = false;
};

// The lengths, the type and the checksum; no reason when they hold together.
FrameFault check_frame(std::span<const std::uint8_t> bytes)
{
    const std::size_t size = bytes.size();
    if (size > largest_variable_file) {
        return {larger_than_any_variable_file()};
    }
    const auto starts = [&](std::string_view expected) {
        return std::equal(expected.begin(), expected.end(), bytes.begin(),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    };
    if (size < signature.size() || !starts(signature)) {
        return {say(Message::not_a_variable_file)};
    }
    if (size < framing) {
        return {say(Message::file_too_short_for_program, {{"count", size}})};
    }
    const unsigned section = word_at(bytes, section_length);
    if (section + section_at + checksum_size != size) {
        return {say(Message::section_length_not_file_size, {{"section", section}, {"count", size}})};
    }
    const unsigned header = word_at(bytes, header_length_field);
    if (header != header_length) {
        return {say(Message::variable_header_length_wrong, {{"length", header}})};
    }
    const unsigned variable = word_at(bytes, variable_length);
    const unsigned repeated = word_at(bytes, variable_length_again);
    if (variable != repeated) {
        return {say(Message::variable_lengths_disagree, {{"first", variable}, {"second", repeated}})};
    }
    if (variable + section_beyond_variable < section) {
        return {.reason = say(Message::more_than_one_variable), .several_variables = true};
    }
    if (variable + section_beyond_variable > section) {
        return {say(Message::variable_length_not_section, {{"variable", variable}, {"section", section}})};
    }
    const unsigned type = bytes[type_field.at];
    if (type != protected_program && type != program) {
        return {say(Message::variable_not_a_program, {{"type", bytes::hex(type, 2)}})};
    }
    const unsigned body = word_at(bytes, body_length);
    if (body + variable_beyond_body != variable) {
        return {say(Message::program_length_not_variable, {{"program", body}, {"variable", variable}})};
    }
    const unsigned stored = word_at(bytes, checksum_field(size));
    const unsigned sum = std::accumulate(bytes.begin() + section_at, bytes.end() - checksum_size, 0U) & 0xFFFFU;
    if (stored != sum) {
        return {damaged_checksum(stored, sum)};
    }
    return {};
}

// The program name: the name field up to its first zero byte, and zeros after.
std::string check_name(std::string_view field, std::string_view& name)
{
    name = field.substr(0, field.find('\0'));
    if (name.empty()) {
        return say(Message::stored_program_name_empty);
    }
    if (answers::check_progname(name).bad_start) {
        return say(Message::stored_program_name_bad_start);
    }
    if (field.find_first_not_of('\0', name.size()) != std::string_view::npos) {
        return say(Message::stored_program_name_after_padding);
    }
    return {};
}

// The body's strings, each ended by its zero byte; empty when it is a volume.
std::string split_body(std::string_view body, std::vector<std::string_view>& strings)
{
    if (body.empty() || body.back() != string_end) {
        return say(Message::last_string_unended);
    }
    for (std::size_t start = 0; start < body.size();) {
        const std::size_t zero = body.find(string_end, start);
        strings.push_back(body.substr(start, zero - start));
        start = zero + 1;
    }
    if (strings.front() != volume_tag) {
        return say(Message::program_without_volume_tag);
    }
    if (strings.size() % 2 != 0) {
        return say(Message::program_strings_odd);
    }
    if (strings.size() < 4) {
        return say(Message::program_strings_too_few);
    }
    if (strings.size() > static_cast<std::size_t>(table_size)) {
        return say(Message::program_pairs_too_many,
                   {{"count", strings.size() / 2 - 1}, {"most", static_cast<std::size_t>(answers::most_pairs)}});
    }
    for (std::size_t index = 2; index + 2 < strings.size(); index += 2) {
        if (answers::is_end_pair(strings[index], strings[index + 1])) {
            return say(Message::end_pair_before_last, {{"pair", index / 2}});
        }
    }
    if (!answers::is_end_pair(strings[strings.size() - 2], strings.back())) {
        return say(Message::last_pair_not_end_pair);
    }
    return {};
}

}  // namespace

std::string larger_than_any_variable_file()
{
    return say(Message::file_larger_than_variable_file, {{"most", largest_variable_file}});
}

std::string damaged_checksum(unsigned stored, unsigned sum)
{
    return say(Message::checksum_not_sum,
               {{"stored", static_cast<std::size_t>(stored)}, {"sum", static_cast<std::size_t>(sum)}});
}

VolumeReading read_volume_file(std::span<const std::uint8_t> bytes)
{
    FrameFault fault = check_frame(bytes);
    if (!fault.reason.empty()) {
        return {.value = {}, .reason = std::move(fault.reason), .several_variables = fault.several_variables};
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string_view name;
    std::string reason = check_name(text.substr(name_field.at, name_field.size), name);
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
