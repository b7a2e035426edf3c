// Reads each input as a volume file, as it is and with its lengths and
// checksum repaired so that mutations reach the name and the body. An accepted file must be rebuilt by the
// writer byte for byte (but for its comment and its type) and read again as
// the same Volume; an answer list printed from it must make the dialogue
// collect that same Volume again. Read as a group file, an input accepted as
// a volume file is a group of that one volume, and an accepted group packs
// again into groups that read back as the same volumes. The volumes saved as
// a list, CSV or workbook, read back as their pairs, or are refused in one
// line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "answers/answer_rules.h"
#include "answers/list_import.h"
#include "dialogue/console.h"
#include "dialogue/dialogue.h"
#include "form/saved_list.h"
#include "sheets/spreadsheet.h"
#include "volume/answer_list.h"
#include "volume/group_file.h"
#include "volume/program_file.h"
#include "volume/volume_reader.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

volume::Volume collect_from(const std::string& input)
{
    dialogue::Console console = dialogue::make_memory_console(input);
    volume::Volume volume;
    if (dialogue::collect_volume(console, volume) == dialogue::Collection::input_ended) {
        fail("a listed volume did not reach its end pair");
    }
    return volume;
}

// Every length field set from the file's size, and the checksum from its bytes.
void repair(std::vector<std::uint8_t>& file)
{
    using namespace bytes::file_layout;
    const auto body = static_cast<unsigned>(file.size() - framing);
    put_word(file, section_length, body + section_beyond_body);
    put_word(file, header_length_field, header_length);
    put_word(file, variable_length, body + variable_beyond_body);
    put_word(file, variable_length_again, body + variable_beyond_body);
    put_word(file, body_length, body);
    unsigned sum = 0;
    for (std::size_t i = section_at; i < checksum_field(file.size()).at; ++i) {
        sum += file[i];
    }
    put_word(file, checksum_field(file.size()), sum);
}

void check(const std::vector<std::uint8_t>& file)
{
    const volume::VolumeReading reading = volume::read_volume_file(file);
    if (!reading.made()) {
        if (reading.reason.empty() || reading.reason.find('\n') != std::string::npos) {
            fail("a refusal without a one-line reason");
        }
        return;
    }
    std::vector<std::uint8_t> image = volume::program_file_image(reading.value);
    if (image.size() != file.size()) {
        fail("the rebuilt file differs in size");
    }
    for (std::size_t i = 0; i < image.size(); ++i) {
        using namespace bytes::file_layout;
        const bool comment = i >= comment_field.at && i < comment_field.end();
        if (!comment && i != type_field.at && i < checksum_field(image.size()).at && image[i] != file[i]) {
            fail("the rebuilt file differs");
        }
    }
    const volume::VolumeReading again = volume::read_volume_file(image);
    if (!again.made() || !(again.value == reading.value)) {
        fail("the rebuilt file reads back differently");
    }
    const volume::AnswerList list = volume::list_answers(reading.value);
    if (list.made() && !(collect_from(list.value) == reading.value)) {
        fail("the listed answers collect a different volume");
    }
}

// The list's rows and end pair as the volumes' pairs: every volume's but its
// END and END, and the last's own end pair, or END and END where the list
// has no other pair.
void check_read_back(const answers::ImportedList& list, const std::vector<volume::Volume>& volumes)
{
    std::vector<std::pair<std::string, std::string>> expected;
    std::optional<std::pair<std::string, std::string>> end;
    for (std::size_t at = 0; at < volumes.size(); ++at) {
        const volume::Volume& volume = volumes[at];
        const int end_pair = answers::pairs_in(static_cast<std::size_t>(volume.n)) - 1;
        const auto pair = [&volume](int place) {
            return std::pair(volume.list[static_cast<std::size_t>(answers::word_answer(place))],
                             volume.list[static_cast<std::size_t>(answers::definition_answer(place))]);
        };
        for (int place = 0; place < end_pair; ++place) {
            expected.push_back(pair(place));
        }
        const auto [word, definition] = pair(end_pair);
        if (at + 1 == volumes.size() &&
            (word != answers::closing_word || definition != answers::closing_word || expected.empty())) {
            end = pair(end_pair);
        }
    }
    if (!list.problems.empty() || list.rows.size() != expected.size() || list.end_pair.has_value() != end.has_value()) {
        fail("a saved list reads back as other rows");
    }
    for (std::size_t row = 0; row < expected.size(); ++row) {
        if (list.rows[row].word != expected[row].first || list.rows[row].definition != expected[row].second) {
            fail("a saved list's row reads back otherwise");
        }
    }
    if (end && (list.end_pair->word != end->first || list.end_pair->definition != end->second)) {
        fail("a saved list's end pair reads back otherwise");
    }
}

void check_saved_list(const std::vector<volume::Volume>& volumes)
{
    const bytes::Made<form::SavedList> saved = form::saved_list(volumes);
    if (!saved.made()) {
        if (saved.reason.empty() || saved.reason.find('\n') != std::string::npos) {
            fail("a list refused without a one-line reason");
        }
        return;
    }
    const std::string csv = form::saved_list_csv(saved.value);
    check_read_back(answers::import_list(csv, answers::ListFormat::csv), volumes);
    sheets::SheetReading sheet = sheets::read_spreadsheet(form::saved_list_workbook(saved.value), nullptr, "");
    if (!sheet.made()) {
        fail("a saved workbook is refused");
    }
    check_read_back(answers::import_sheet_rows(std::move(sheet.value.rows)), volumes);
}

void check_group(const std::vector<std::uint8_t>& file)
{
    const volume::VolumesReading group = volume::read_volumes(file);
    const volume::VolumeReading single = volume::read_volume_file(file);
    if (single.made() && (!group.made() || group.value.size() != 1 || !(group.value[0] == single.value))) {
        fail("a volume file is not read as a group of its one volume");
    }
    if (!group.made()) {
        if (group.reason.empty() || group.reason.find('\n') != std::string::npos) {
            fail("a group's refusal without a one-line reason");
        }
        return;
    }
    std::vector<std::vector<std::uint8_t>> files;
    for (const volume::Volume& volume : group.value) {
        files.push_back(volume::program_file_image(volume));
    }
    std::vector<volume::Volume> again;
    for (const volume::GroupFile& packed : volume::group_files(files)) {
        const volume::VolumesReading reading = volume::read_volumes(packed.file);
        if (!reading.made()) {
            fail("a packed group is refused");
        }
        again.insert(again.end(), reading.value.begin(), reading.value.end());
    }
    if (again.size() != group.value.size() || !std::equal(again.begin(), again.end(), group.value.begin())) {
        fail("a packed group reads back as other volumes");
    }
    check_saved_list(group.value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly size bytes, so that AddressSanitizer sees any read past them.
    std::vector<std::uint8_t> file(data, data + size);
    check(file);
    check_group(file);
    if (size >= bytes::file_layout::framing && size <= volume::largest_variable_file) {
        repair(file);
        check(file);
        check_group(file);
    }
    return 0;
}
