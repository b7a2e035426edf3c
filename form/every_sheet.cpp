#include "form/every_sheet.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include "bytes/letters.h"
#include "bytes/number_text.h"
#include "bytes/utf8.h"
#include "sheets/sheet_rows.h"

namespace form {

namespace {

// Where two sheets' files would have the same name (in any case, as some
// systems compare them): the first such pair of sheets and the file; else none.
std::string clash(const EverySheet& every, text::OptionWords words)
{
    for (auto first = every.lists.begin(); first != every.lists.end(); ++first) {
        for (auto second = first + 1; second != every.lists.end(); ++second) {
            for (const volume::ListVolume& one : first->made.volumes) {
                for (const volume::ListVolume& other : second->made.volumes) {
                    if (bytes::same_letters(one.file_name, other.file_name)) {
                        return "the sheets " + bytes::visible_text(every.sheets[first->sheet]) + " and " +
                               bytes::visible_text(every.sheets[second->sheet]) + " both make " + one.file_name +
                               ": rename one of them" +
                               (words == text::OptionWords::page ? "" : ", since -p cannot serve several sheets");
                    }
                }
            }
        }
    }
    return "";
}

std::string counted(std::size_t count, std::string_view one, std::string_view more)
{
    return bytes::decimal(count) + " " + std::string(count == 1 ? one : more);
}

// A sheet's choice as a shell takes it: quoted where it holds more than
// letters, digits and . _ -, so that the command can be typed as shown.
std::string shell_word(std::string_view text)
{
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-' || static_cast<unsigned char>(c) >= 0x80;
    });
    if (plain) {
        return std::string(text);
    }
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// How to make the sheets that are ready alone: "--sheet 'Unit 1' --sheet 2"; empty where none is.
std::string ready_sheets_choice(const EverySheet& every)
{
    std::string choice;
    for (const SheetFiles& files : every.lists) {
        const std::optional<std::string> chosen = sheets::sheet_choice(every.sheets, files.sheet);
        if (!files.empty && files.problems.empty() && chosen) {
            choice += (choice.empty() ? "--sheet " : " --sheet ") + shell_word(*chosen);
        }
    }
    return choice;
}

}  // namespace

SheetFiles sheet_files(sheets::Workbook& workbook, std::string_view file_name, const OpeningOptions& options,
                       std::size_t index)
{
    SheetFiles files;
    files.sheet = index;
    const std::optional<std::string> choice = sheets::sheet_choice(workbook.sheets, index);
    if (!choice) {
        files.problems =
            std::string(file_name) + ": its name repeats an earlier sheet's, and its number is another's name\n";
        return files;
    }
    OpeningOptions chosen = options;
    chosen.sheet = *choice;
    FileOpening opening = open_sheet(workbook, file_name, chosen);
    if (!opening.made()) {
        files.problems = std::string(file_name) + ": " + opening.reason + "\n";
        return files;
    }
    files.empty = opening.sheet_empty;
    files.names = opening.names;
    if (files.empty) {
        return files;
    }
    for (const std::string* problem : {&opening.names.progname_problem, &opening.names.volname_problem}) {
        if (!problem->empty()) {
            files.problems += std::string(file_name) + ": " + *problem + "\n";
        }
    }
    if (!files.problems.empty()) {
        return files;
    }
    files.made = volume::imported_volumes(std::move(opening.list), opening.names);
    files.problems =
        problem_lines(file_name, answers::most_problems_told, files.made.problems, files.made.untold_problems);
    if (!files.problems.empty()) {
        files.made.volumes.clear();
    }
    return files;
}

std::string too_many_sheets_reason(std::size_t sheets, text::OptionWords words)
{
    if (sheets <= sheets::most_sheets_at_once) {
        return "";
    }
    return counted(sheets, "sheet", "sheets") + ", more than " +
           (words == text::OptionWords::page ? "are made" : "--sheet " + std::string(sheets::every_sheet) + " makes") +
           " at once (" + bytes::decimal(sheets::most_sheets_at_once) + "): " +
           (words == text::OptionWords::page ? "open them one at a time under Sheet"
                                             : "choose them a few at a time with --sheet NAME");
}

void judge_sheets(EverySheet& every, bool every_chosen, text::OptionWords words)
{
    const auto empty = static_cast<std::size_t>(
        std::count_if(every.lists.begin(), every.lists.end(), [](const SheetFiles& files) { return files.empty; }));
    const auto with_problems = static_cast<std::size_t>(std::count_if(
        every.lists.begin(), every.lists.end(), [](const SheetFiles& files) { return !files.problems.empty(); }));
    if (empty == every.lists.size()) {
        every.fault = SheetsFault::all_empty;
        every.reason = std::string(every_chosen ? "every sheet is empty" : "every sheet chosen is empty") +
                       ": the list holds no pairs";
        return;
    }
    if (with_problems > 0) {
        // The sheets that are ready can be made without the others.
        const std::string ready = words == text::OptionWords::page ? "" : ready_sheets_choice(every);
        every.fault = SheetsFault::problems;
        every.reason = bytes::decimal(with_problems) + " of " + bytes::decimal(every.lists.size() - empty) +
                       (with_problems == 1 ? " sheets has problems" : " sheets have problems") +
                       (words == text::OptionWords::page ? "; open a sheet alone under Sheet to fix it in the form"
                        : ready.empty()                  ? ""
                                                         : "; " + ready + " makes the others");
        return;
    }
    every.reason = clash(every, words);
    every.fault = every.reason.empty() ? SheetsFault::none : SheetsFault::clash;
}

EverySheet every_sheet_files(std::string_view bytes, std::string_view file_name, const OpeningOptions& options,
                             sheets::InflateFunction inflate, text::OptionWords words)
{
    EverySheet every;
    OpeningOptions first = options;
    first.sheet.clear();
    sheets::Workbook workbook;
    FileOpening opening = open_file(bytes, file_name, first, inflate, workbook);
    if (opening.kind != FileKind::workbook || !opening.made()) {
        every.fault = SheetsFault::unread;
        every.reason = opening.kind != FileKind::workbook ? "not a workbook" : opening.reason;
        return every;
    }
    every.sheets = std::move(opening.sheets);
    every.reason = too_many_sheets_reason(every.sheets.size(), words);
    if (!every.reason.empty()) {
        every.fault = SheetsFault::too_many;
        return every;
    }
    for (std::size_t index = 0; index < every.sheets.size(); ++index) {
        every.lists.push_back(sheet_files(workbook, file_name, options, index));
    }
    judge_sheets(every, true, words);
    return every;
}

std::string every_sheet_summary(const EverySheet& every)
{
    std::string summary;
    std::size_t made = 0;
    for (const SheetFiles& files : every.lists) {
        const std::vector<volume::ListVolume>& volumes = files.made.volumes;
        if (volumes.empty()) {
            continue;
        }
        const std::size_t pairs =
            std::accumulate(volumes.begin(), volumes.end(), std::size_t{0},
                            [](std::size_t sum, const volume::ListVolume& volume) { return sum + volume.pairs; });
        summary += (made++ == 0 ? "" : "; ") + bytes::visible_text(every.sheets[files.sheet]) + ", " +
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
            empty.push_back(bytes::visible_text(every.sheets[files.sheet]));
        }
    }
    if (empty.empty()) {
        return "";
    }
    std::string named;
    for (std::size_t at = 0; at < empty.size(); ++at) {
        named += (at == 0 ? "" : at + 1 == empty.size() ? " and " : ", ") + empty[at];
    }
    return empty.size() == 1 ? "the empty sheet " + named + " is skipped"
                             : "the empty sheets " + named + " are skipped";
}

std::string sheet_heading(std::string_view file_name, std::string_view sheet)
{
    return note_lines(file_name, {"sheet " + bytes::visible_text(sheet)});
}

std::string sheet_problem_lines(const EverySheet& every, std::string_view file_name)
{
    std::string lines;
    for (const SheetFiles& files : every.lists) {
        if (!files.problems.empty()) {
            lines += sheet_heading(file_name, every.sheets[files.sheet]) + files.problems;
        }
    }
    const std::string skipped = skipped_sheets_note(every);
    return lines.empty() || skipped.empty() ? lines : lines + note_lines(file_name, {skipped});
}

}  // namespace form
