/*
 * Makes volumes from all the sheets of a workbook, each sheet read as a separate list.
 * every_sheet_files opens the file once to learn the sheets' names and once more for each sheet,
 * and gathers the results in an EverySheet, with a reason where they cannot be made together. The
 * summary, the note on skipped sheets and the problem lines are then written from that result
 * alone, without reading the file again. They find a sheet's name through the index its SheetFiles
 * holds into every.sheets, so the two vectors must stay in step.
 */
#include "lists/every_sheet.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/letters.h"
#include "common/number_text.h"
#include "common/utf8.h"
#include "sheets/sheet_rows.h"

namespace {

// The sheet at index read as a list of its own, named after it.
SheetFiles sheet_files(std::string_view bytes, std::string_view file_name, const OpeningOptions& options,
                       InflateFunction inflate, const std::vector<std::string>& sheets, std::size_t index)
{
    SheetFiles files;
    // Set before any return, since a sheet that is refused or empty is still named through this
    // index.
    files.sheet = index;
    const std::optional<std::string> choice = sheet_choice(sheets, index);
    if (!choice) {
        files.problems =
            std::string(file_name) + ": its name repeats an earlier sheet's, and its number is another's name\n";
        return files;
    }
    // The caller's other options hold for each sheet; only the choice of sheet is replaced.
    OpeningOptions chosen = options;
    chosen.sheet = *choice;
    FileOpening opening = open_file(bytes, file_name, chosen, inflate);
    if (!opening.made()) {
        files.problems = std::string(file_name) + ": " + opening.reason + "\n";
        return files;
    }
    files.empty = opening.sheet_empty;
    if (files.empty) {
        return files;
    }
    // Both names are checked before any volume is made, so one pass tells the problems of both.
    for (const std::string* problem : {&opening.names.progname_problem, &opening.names.volname_problem}) {
        if (!problem->empty()) {
            files.problems += std::string(file_name) + ": " + *problem + "\n";
        }
    }
    if (!files.problems.empty()) {
        return files;
    }
    files.made = imported_volumes(std::move(opening.list), opening.names);
    files.problems = problem_lines(file_name, most_problems_told, files.made.problems, files.made.untold_problems);
    if (!files.problems.empty()) {
        // A sheet with problems keeps no volumes, so every_sheet_summary, which passes over sheets
        // without volumes, does not count it as made.
        files.made.volumes.clear();
    }
    return files;
}

// Where two sheets' files would have the same name (in any case, as some
// systems compare them): why, for the first such pair of sheets; else none.
std::string clash(const EverySheet& every)
{
    for (auto first = every.lists.begin(); first != every.lists.end(); ++first) {
        // Starting after first compares each two sheets once, and never a sheet's volumes with one
        // another.
        for (auto second = first + 1; second != every.lists.end(); ++second) {
            for (const ListVolume& one : first->made.volumes) {
                for (const ListVolume& other : second->made.volumes) {
                    if (same_letters(one.file_name, other.file_name)) {
                        return "the sheets " + visible_text(every.sheets[first->sheet]) + " and " +
                               visible_text(every.sheets[second->sheet]) + " both make " + one.file_name +
                               ": rename one of them";
                    }
                }
            }
        }
    }
    return "";
}

std::string counted(std::size_t count, std::string_view one, std::string_view more)
{
    return decimal(count) + " " + std::string(count == 1 ? one : more);
}

}  // namespace

// Where sheets have problems or clash, the lists stay filled beside the reason, so that
// sheet_problem_lines can still tell them. The earlier refusals return before any sheet is read,
// with no lists.
EverySheet every_sheet_files(std::string_view bytes, std::string_view file_name, const OpeningOptions& options,
                             InflateFunction inflate, OptionWords words)
{
    EverySheet every;
    OpeningOptions first = options;
    // A sheet chosen in the options must not decide this opening, which is for the workbook as a
    // whole.
    first.sheet.clear();
    FileOpening opening = open_file(bytes, file_name, first, inflate);
    // The kind is tested before made(), so a file of another kind gets this reason even where its
    // own opening failed.
    if (opening.kind != FileKind::workbook) {
        every.reason = "not a workbook";
        return every;
    }
    if (!opening.made()) {
        every.reason = opening.reason;
        return every;
    }
    every.sheets = std::move(opening.sheets);
    if (every.sheets.size() > most_sheets_at_once) {
        every.reason = counted(every.sheets.size(), "sheet", "sheets") + ", more than are made at once (" +
                       decimal(most_sheets_at_once) + "): " +
                       (words == OptionWords::page ? "open them one at a time under Sheet"
                                                   : "choose them a few at a time with --sheet NAME");
        return every;
    }
    std::size_t empty = 0;
    std::size_t with_problems = 0;
    for (std::size_t index = 0; index < every.sheets.size(); ++index) {
        every.lists.push_back(sheet_files(bytes, file_name, options, inflate, every.sheets, index));
        empty += every.lists.back().empty ? 1 : 0;
        with_problems += every.lists.back().problems.empty() ? 0 : 1;
    }
    // This also holds for a workbook with no sheets, as 0 equals 0.
    if (empty == every.sheets.size()) {
        every.reason = "every sheet is empty: the list holds no pairs";
    } else if (with_problems > 0) {
        // Empty sheets are left out of the total: of 5 sheets with 2 empty and 1 with problems,
        // this says "1 of 3 sheets has problems".
        every.reason = decimal(with_problems) + " of " + decimal(every.sheets.size() - empty) +
                       (with_problems == 1 ? " sheets has problems" : " sheets have problems") +
                       (words == OptionWords::page ? "; open a sheet alone under Sheet to fix it in the form" : "");
    } else {
        // Names are compared only once no sheet has problems, when every sheet that is not empty
        // has been through the making of its volumes.
        every.reason = clash(every);
    }
    return every;
}

std::string every_sheet_summary(const EverySheet& every)
{
    std::string summary;
    std::size_t made = 0;
    for (const SheetFiles& files : every.lists) {
        const std::vector<ListVolume>& volumes = files.made.volumes;
        if (volumes.empty()) {
            continue;
        }
        std::size_t pairs = 0;
        for (const ListVolume& volume : volumes) {
            pairs += volume.pairs;
        }
        // The increment both counts the sheet and leaves the separator out before the first one. A
        // sheet split into several volumes shows its pairs summed, with the first and last file
        // names.
        summary += (made++ == 0 ? "" : "; ") + visible_text(every.sheets[files.sheet]) + ", " +
                   counted(pairs, "pair", "pairs") + ", " + volumes.front().file_name +
                   (volumes.size() == 1 ? "" : " to " + volumes.back().file_name);
    }
    return counted(made, "sheet", "sheets") + ": " + summary;
}

std::string skipped_sheets_note(const EverySheet& every)
{
    std::vector<std::string> empty;
    for (const SheetFiles& files : every.lists) {
        if (files.empty) {
            empty.push_back(visible_text(every.sheets[files.sheet]));
        }
    }
    if (empty.empty()) {
        return "";
    }
    std::string named;
    for (std::size_t at = 0; at < empty.size(); ++at) {
        // The first name is tested for before the last, so a single name gets no "and"; three give
        // "A, B and C".
        named += (at == 0 ? "" : at + 1 == empty.size() ? " and " : ", ") + empty[at];
    }
    return empty.size() == 1 ? "the empty sheet " + named + " is skipped"
                             : "the empty sheets " + named + " are skipped";
}

std::string sheet_problem_lines(const EverySheet& every, std::string_view file_name)
{
    std::string lines;
    for (const SheetFiles& files : every.lists) {
        if (!files.problems.empty()) {
            // The sheet's name goes on a line above its problems, which carry the file's name but
            // not the sheet's.
            lines += note_lines(file_name, {"sheet " + visible_text(every.sheets[files.sheet])}) + files.problems;
        }
    }
    const std::string skipped = skipped_sheets_note(every);
    // Skipped sheets are told only after problems, so the result is empty whenever no sheet has
    // any.
    return lines.empty() || skipped.empty() ? lines : lines + note_lines(file_name, {skipped});
}
