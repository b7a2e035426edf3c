#include "volume/program_file.h"

#include <algorithm>

#include "answers/calculator_characters.h"
#include "bytes/letters.h"

namespace volume {

// The body is put into a zero-filled file, so each string's end byte is already in place.
static_assert(bytes::file_layout::string_end == 0);

namespace {

// Windows opens these names, with any extension, as devices rather than files.
bool is_device_name(std::string_view name)
{
    const std::string_view stem = name.substr(0, name.find('.'));
    std::string small;
    for (const char c : stem) {
        small += bytes::lower(c);
    }
    const bool numbered = small.size() == 4 && small[3] >= '1' && small[3] <= '9' &&
                          (small.starts_with("com") || small.starts_with("lpt"));
    return numbered || small == "con" || small == "prn" || small == "aux" || small == "nul";
}

}  // namespace

std::string saved_stem(std::string_view progname)
{
    std::string name = answers::shown_text(progname);
    for (char& c : name) {
        const bool forbidden = std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos ||
                               static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        c = forbidden ? '_' : c;
    }
    const std::size_t stem_end = std::min(name.find('.'), name.size());
    const std::string_view device_mark = is_device_name(name) ? "_" : "";
    return name.substr(0, stem_end) + std::string(device_mark) + name.substr(stem_end);
}

std::string volume_file_name(std::string_view progname)
{
    return saved_stem(progname) + std::string(program_file_suffix);
}

std::vector<std::uint8_t> program_file_image(const Volume& volume)
{
    using namespace bytes::file_layout;

    const auto body = static_cast<std::uint16_t>(volume.data_length);
    const auto variable = static_cast<std::uint16_t>(body + variable_beyond_body);

    std::vector<std::uint8_t> file(program_file_size(body), 0);
    // The running checksum already holds progname and every table entry; the
    // bytes added here to the data section are summed as they are put in.
    auto checksum = static_cast<std::uint32_t>(volume.checksum);
    const auto put_summed_word = [&](bytes::Field field, unsigned value) {
        put_word(file, field, value);
        checksum += (value & 0xFFU) + (value >> 8U);
    };

    put_text(file, signature_field, signature);
    put_text(file, comment_field, comment);
    put_word(file, section_length, body + section_beyond_body);  // outside the data section: not summed
    put_summed_word(header_length_field, header_length);
    put_summed_word(variable_length, variable);
    file[type_field.at] = protected_program;
    checksum += protected_program;
    put_text(file, name_field, volume.progname);
    put_summed_word(variable_length_again, variable);
    put_summed_word(body_length, body);

    auto next = file.begin() + static_cast<std::ptrdiff_t>(body_at);
    for (int index = 0; index < volume.n; ++index) {
        const std::string& entry = volume.list[static_cast<std::size_t>(index)];
        next = std::copy(entry.begin(), entry.end(), next) + 1;  // the string_end byte is already there
    }
    put_word(file, checksum_field(file.size()), checksum & 0xFFFFU);
    return file;
}

}  // namespace volume
