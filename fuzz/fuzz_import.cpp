// Imports each input as a CSV list and as a tab-separated one, and once more
// read another way (an encoding named, a heading row, separators or columns named), the
// way chosen by the input's size; its first line also serves as the list's
// file name and as the volume name. Every problem
// has a line within the input and a one-line message, and writes nothing; a
// list without problems makes volumes whose files the reader accepts, whose
// answers can be typed, and whose pairs are the list's rows in order. A check
// of the list without its rows tells what the import tells.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "answers/answer_rules.h"
#include "text/list_text.h"
#include "volume/answer_list.h"
#include "volume/list_volumes.h"
#include "volume/program_file.h"
#include "volume/volume_reader.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The lines are counted in the text as the list reads it, decoded and its
// lines ended by LF.
void check_problems(const std::vector<answers::ListProblem>& problems, std::string_view bytes,
                    const answers::ListReading& reading)
{
    const text::ListText read = text::list_text(bytes, reading.encoding);
    const std::string_view text = read.text;
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const answers::ListProblem& problem : problems) {
        if (problem.line < 0 || problem.line > lines) {
            fail("a problem at a line the list does not have");
        }
        if (problem.message.empty() || problem.message.find('\n') != std::string::npos) {
            fail("a problem without a one-line message");
        }
    }
}

void check_volumes(const volume::ListVolumes& made, const answers::ImportedList& list)
{
    std::size_t row = 0;
    for (const volume::ListVolume& made_volume : made.volumes) {
        const volume::VolumeReading reading = volume::read_volume_file(made_volume.file);
        if (!reading.made()) {
            fail("the reader refuses a file made from a list");
        }
        const volume::Volume& volume = reading.value;
        if (volume::volume_file_name(volume.progname) != made_volume.file_name ||
            volume.list[answers::volname_answer] != made_volume.volname) {
            fail("a file holds other names than it was made with");
        }
        if (!volume::list_answers(volume).made()) {
            fail("a volume made from a list cannot be typed");
        }
        if (volume.n != answers::word_answer(static_cast<int>(made_volume.pairs)) + 2) {
            fail("a volume holds another number of pairs than it was made with");
        }
        for (int pair = 0; pair < static_cast<int>(made_volume.pairs); ++pair, ++row) {
            if (row == list.rows.size() ||
                volume.list[static_cast<std::size_t>(answers::word_answer(pair))] != list.rows[row].word ||
                volume.list[static_cast<std::size_t>(answers::definition_answer(pair))] != list.rows[row].definition) {
                fail("a volume's pairs are not the list's rows in order");
            }
        }
    }
    if (row != list.rows.size()) {
        fail("the volumes do not hold every row");
    }
}

void check(std::string_view text, answers::ListFormat format, const answers::ListReading& reading = {})
{
    const answers::ImportedList list = answers::import_list(text, format, reading);
    check_problems(list.problems, text, reading);
    // Every refused row has its problem among those told, while none is untold.
    for (const answers::RefusedRow& row : list.refused) {
        if (list.untold_problems == 0 &&
            std::none_of(list.problems.begin(), list.problems.end(),
                         [&row](const answers::ListProblem& problem) { return problem.line >= row.line; })) {
            fail("a refused row without a problem");
        }
    }
    if (list.problems.size() > answers::most_problems_told ||
        (list.untold_problems > 0 && list.problems.size() != answers::most_problems_told)) {
        fail("more problems told than the bound, or some untold below it");
    }
    for (const std::string& note : list.notes) {
        if (note.empty() || note.find('\n') != std::string::npos) {
            fail("a note that is not one line");
        }
    }
    const answers::ImportedList checked = answers::check_list(text, format, reading);
    if (!checked.rows.empty() || checked.refused != list.refused || checked.problems != list.problems ||
        checked.untold_problems != list.untold_problems || checked.notes != list.notes) {
        fail("a check tells otherwise than the import");
    }
    const std::string_view first_line = text.substr(0, text.find('\n'));
    volume::ListNames names = volume::list_names(first_line, std::nullopt, first_line);
    if (!names.progname_problem.empty() || !names.volname_problem.empty()) {
        names = volume::list_names("fuzz list.txt", std::nullopt, std::nullopt);
    }
    const volume::ListVolumes made = volume::list_volumes(text, format, names, reading);
    check_problems(made.problems, text, reading);
    if (!made.problems.empty() && !made.volumes.empty()) {
        fail("volumes made despite problems");
    }
    if (!list.problems.empty()) {
        if (made.problems != list.problems) {
            fail("the volumes' problems are not the import's");
        }
        return;
    }
    check_volumes(made, list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly size bytes, so that AddressSanitizer sees any read past them.
    const std::string text(reinterpret_cast<const char*>(data), size);
    check(text, answers::ListFormat::csv);
    check(text, answers::ListFormat::tab);
    // Columns chosen by letters, by number and by a heading the first row may hold.
    const rows::ColumnChoice by_letters{.names = {"B", "A"}};
    const rows::ColumnChoice by_heading{.names = {"Word", "3"}};
    const answers::ListReading others[] = {
        {.encoding = text::ListEncoding::utf8,
         .heading = answers::HeadingRow::kept,
         .separator = {},
         .row_separator = {},
         .columns = {}},
        {.encoding = text::ListEncoding::utf16,
         .heading = answers::HeadingRow::automatic,
         .separator = {},
         .row_separator = {},
         .columns = by_letters},
        {.encoding = text::ListEncoding::mac_roman,
         .heading = answers::HeadingRow::skipped,
         .separator = {},
         .row_separator = {},
         .columns = {}},
        {.encoding = text::ListEncoding::windows1252,
         .heading = answers::HeadingRow::automatic,
         .separator = " - ",
         .row_separator = {},
         .columns = by_heading},
        {.encoding = text::ListEncoding::automatic,
         .heading = answers::HeadingRow::automatic,
         .separator = "\t",
         .row_separator = ";",
         .columns = {}},
        {.encoding = text::ListEncoding::automatic,
         .heading = answers::HeadingRow::kept,
         .separator = "::",
         .row_separator = "||",
         .columns = {}},
        {.encoding = text::ListEncoding::automatic,
         .heading = answers::HeadingRow::automatic,
         .separator = {},
         .row_separator = {},
         .columns = by_heading},
    };
    check(text, answers::ListFormat::tab, others[size % std::size(others)]);
    return 0;
}
