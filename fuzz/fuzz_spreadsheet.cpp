// Reads each input as a spreadsheet file, .xlsx or .ods by what its zip
// holds, inflated by zlib: its first sheet, and a sheet chosen by a number or
// a name that the input's size picks. A refusal is one line; an accepted
// sheet's rows come in order within the sheet's rows, two cells each, their
// text no more than the largest list; and import_sheet_rows makes of them
// either pairs, whose volumes the reader accepts and which hold every pair, or
// problems at rows the sheet has. The seeds are the test workbooks, and one
// of each kind stored without deflating, so that mutations reach its XML.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "form/file_opening.h"
#include "sheets/sheet_cells.h"
#include "sheets/spreadsheet.h"
#include "tools/zlib_inflate.h"
#include "volume/list_volumes.h"
#include "volume/volume_reader.h"

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

bool one_line(std::string_view text) { return !text.empty() && text.find('\n') == std::string_view::npos; }

void check_rows(const sheets::SheetReading& reading)
{
    int previous = 0;
    std::size_t text = 0;
    for (const sheets::SheetRow& row : reading.value.rows) {
        if (row.line <= previous || row.line > sheets::last_sheet_row) {
            fail("a row out of order or beyond the sheet's last");
        }
        previous = row.line;
        if (row.cells.size() != 2) {
            fail("a row of other than the word's and the definition's cells");
        }
        if (!row.problems.empty() && row.problems.size() != row.cells.size()) {
            fail("a row whose problems are not one a cell");
        }
        for (const std::string& problem : row.problems) {
            if (!one_line(problem)) {
                fail("a cell's problem that is not one line");
            }
        }
        text += row.cells[0].size() + row.cells[1].size();
    }
    if (text > bytes::largest_list) {
        fail("rows that hold more text than the largest list");
    }
}

void check_import(const sheets::SheetReading& reading)
{
    answers::ImportedList list = answers::import_sheet_rows(reading.value.rows);
    for (const answers::ListProblem& problem : list.problems) {
        const bool at_a_row = std::any_of(reading.value.rows.begin(), reading.value.rows.end(),
                                          [&problem](const sheets::SheetRow& row) { return row.line == problem.line; });
        if ((problem.line != 0 && !at_a_row) || !one_line(problem.message)) {
            fail("a problem at no row of the sheet, or not in one line");
        }
    }
    const std::size_t pairs = list.rows.size();
    const volume::ListVolumes made =
        volume::imported_volumes(std::move(list), volume::list_names("fuzz.xlsx", std::nullopt, std::nullopt));
    if (!made.problems.empty()) {
        return;
    }
    std::size_t held = 0;
    for (const volume::ListVolume& volume : made.volumes) {
        if (!volume::read_volume_file(volume.file).made()) {
            fail("the reader refuses a volume made from a sheet");
        }
        held += volume.pairs;
    }
    if (held != pairs) {
        fail("the volumes do not hold every pair of the sheet");
    }
}

void check(std::string_view file, std::string_view choice)
{
    const sheets::SheetReading reading = sheets::read_spreadsheet(file, tools::zlib_inflate, choice);
    if (!reading.reason.empty()) {
        if (!one_line(reading.reason) || !reading.value.rows.empty()) {
            fail("a refusal that is not one line, or with rows");
        }
        return;
    }
    if (reading.value.sheet_missing) {
        if (choice.empty() || !reading.value.rows.empty()) {
            fail("the first sheet missing, or a missing sheet with rows");
        }
        return;
    }
    check_rows(reading);
    check_import(reading);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly size bytes, so that AddressSanitizer sees any read past them.
    const std::string file(reinterpret_cast<const char*>(data), size);
    check(file, "");
    static constexpr std::string_view choices[] = {"2", "Verbs", "3",
                                                   "D\xC3\xAD"
                                                   "as"};
    check(file, choices[size % std::size(choices)]);
    // The one opening takes any file of a workbook's name, and says what it is.
    static_cast<void>(form::open_file(file, "fuzz.xlsx", {}, tools::zlib_inflate));
    return 0;
}
