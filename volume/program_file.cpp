#include "volume/program_file.h"

#include <string_view>

std::vector<std::uint8_t> program_file_image(const Volume& volume)
{
    using namespace file_layout;

    const auto body_length = static_cast<std::uint16_t>(volume.data_length);
    const auto variable_length = static_cast<std::uint16_t>(body_length + variable_beyond_body);
    const auto section_length = static_cast<std::uint16_t>(body_length + section_beyond_body);

    std::vector<std::uint8_t> file;
    file.reserve(framing + std::size_t{body_length});
    // The running checksum already holds progname and every table entry; the
    // bytes added here around the body are summed as they are written.
    auto checksum = static_cast<std::uint32_t>(volume.checksum);
    auto put = [&file](std::string_view bytes) { file.insert(file.end(), bytes.begin(), bytes.end()); };
    auto put_zeros = [&file](std::size_t count) { file.insert(file.end(), count, 0); };
    auto put_word = [&file](std::uint16_t value) {
        file.push_back(static_cast<std::uint8_t>(value & 0xFF));
        file.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    auto put_summed_word = [&](std::uint16_t value) {
        put_word(value);
        checksum += (value & 0xFFU) + (value >> 8U);
    };

    put(signature);
    put(comment);
    put_zeros(comment_size - comment.size());
    put_word(section_length);  // outside the data section: not summed

    put_word(header_length);
    checksum += header_length;
    put_summed_word(variable_length);
    file.push_back(protected_program);
    checksum += protected_program;
    put(volume.progname);
    put_zeros(name_size - volume.progname.size());
    put_summed_word(variable_length);
    put_summed_word(body_length);

    for (int index = 0; index < volume.n; ++index) {
        put(volume.list[static_cast<std::size_t>(index)]);
        put_zeros(1);
    }
    put_word(static_cast<std::uint16_t>(checksum & 0xFFFFU));
    return file;
}
