/*
 * Makes the volumes of a workbook's sheets, one list for each sheet, and judges them together.
 * every_sheet_files opens the workbook, runs sheet_files on each sheet in order and passes the
 * results to judge_sheets, which settles one fault and reason for the whole. The remaining
 * functions turn the finished EverySheet into text. Each SheetFiles refers to its sheet by index
 * into every.sheets, so that vector must keep its order once lists is filled.
 */
#include "form/every_sheet.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include "bytes/letters.h"
#include "bytes/utf8.h"
#include "messages/messages.h"
#include "sheets/sheet_rows.h"

namespace form {

using messages::Message;
using messages::say;

namespace {

// Where two sheets' files would have the same name (in any case, as some
// systems compare them): the first such pair of sheets and the file; else none.
std::string clash(const EverySheet& every, text::OptionWords words)
{
    for (auto first = every.lists.begin(); first != every.lists.end(); ++first) {
        // Starts after first, so each pair of sheets is compared once and no sheet with itself:
        // three sheets give 1-2, 1-3 and 2-3. Volumes within one sheet are not compared here.
        for (auto second = first + 1; second != every.lists.end(); ++second) {
            for (const volume::ListVolume& one : first->made.volumes) {
                for (const volume::ListVolume& other : second->made.volumes) {
                    if (bytes::same_letters(one.file_name, other.file_name)) {
                        return say(words == text::OptionWords::page ? Message::sheets_make_one_file_page
                                                                    : Message::sheets_make_one_file,
                                   {{"first", bytes::visible_text(every.sheets[first->sheet])},
                                    {"second", bytes::visible_text(every.sheets[second->sheet])},
                                    {"file", one.file_name}});
                    }
                }
            }
        }
    }
    return "";
}

// A sheet's choice as a shell takes it: quoted where it holds more than
// letters, digits and . _ -, so that the command can be typed as shown.
std::string shell_word(std::string_view text)
{
    // Bytes from 0x80 up count as plain, so a UTF-8 name is not quoted for its accents alone. The
    // cast is needed because char may be signed, which would make those bytes negative. An empty
    // text is not plain and comes out as a pair of quotes.
    const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-' || static_cast<unsigned char>(c) >= 0x80;
    });
    if (plain) {
        return std::string(text);
    }
    std::string quoted = "'";
    for (const char c : text) {
        // A single quote cannot stand inside single quotes, so it closes them, adds an escaped
        // quote and opens them again: it's becomes 'it'\''s'.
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
        // A sheet that no choice can name is left out, since the command could not select it.
        if (!files.empty && files.problems.empty() && chosen) {
            choice += (choice.empty() ? "--sheet " : " --sheet ") + shell_word(*chosen);
        }
    }
    return choice;
}

}  // namespace

// Opens one sheet and makes its volumes, leaving at the first stage that fails. The result is an
// empty sheet, a sheet with problem lines, or one with its volumes made; a sheet with problems
// carries no volumes. Each problem text ends in a newline, so that sheet_problem_lines can join
// them as they are.
SheetFiles sheet_files(sheets::Workbook& workbook, std::string_view file_name, const OpeningOptions& options,
                       std::size_t index)
{
    SheetFiles files;
    files.sheet = index;
    const std::optional<std::string> choice = sheets::sheet_choice(workbook.sheets, index);
    if (!choice) {
        files.problems = std::string(file_name) + ": " + say(Message::sheet_name_and_number_taken) + "\n";
        return files;
    }
    // A copy, so that the caller's options serve the next sheet unchanged.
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
    // Both names are checked before returning, so that a sheet with two bad names reports both at
    // once.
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
        // Volumes made beside problems are dropped, so that every_sheet_summary passes over this
        // sheet and does not count it as made.
        files.made.volumes.clear();
    }
    return files;
}

std::string too_many_sheets_reason(std::size_t sheets, text::OptionWords words)
{
    // The limit itself is allowed; only one sheet more gives a reason.
    if (sheets <= sheets::most_sheets_at_once) {
        return "";
    }
    return say(words == text::OptionWords::page ? Message::too_many_sheets_page : Message::too_many_sheets,
               {{"count", sheets}, {"most", sheets::most_sheets_at_once}, {"all", sheets::every_sheet}});
}

void judge_sheets(EverySheet& every, bool every_chosen, text::OptionWords words)
{
    const auto empty = static_cast<std::size_t>(
        std::count_if(every.lists.begin(), every.lists.end(), [](const SheetFiles& files) { return files.empty; }));
    const auto with_problems = static_cast<std::size_t>(std::count_if(
        every.lists.begin(), every.lists.end(), [](const SheetFiles& files) { return !files.problems.empty(); }));
    // Also true where there are no lists at all, as zero equals zero.
    if (empty == every.lists.size()) {
        every.fault = SheetsFault::all_empty;
        every.reason = say(every_chosen ? Message::every_sheet_empty : Message::every_chosen_sheet_empty);
        return;
    }
    if (with_problems > 0) {
        // The sheets that are ready can be made without the others.
        const std::string ready = words == text::OptionWords::page ? "" : ready_sheets_choice(every);
        every.fault = SheetsFault::problems;
        const Message message = words == text::OptionWords::page ? Message::sheets_have_problems_page
                                : ready.empty()                  ? Message::sheets_have_problems
                                                                 : Message::sheets_have_problems_make_others;
        // Empty sheets are taken out of the total: of five sheets with two empty and one at fault,
        // the message gets 1 and 3.
        every.reason =
            say(message, {{"count", with_problems}, {"sheets", every.lists.size() - empty}, {"choice", ready}});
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
    // No single sheet is chosen for this first opening, which is there to get the workbook and its
    // sheet names. The caller's options go to sheet_files as they came, and it sets the sheet
    // itself.
    first.sheet.clear();
    sheets::Workbook workbook;
    FileOpening opening = open_file(bytes, file_name, first, inflate, workbook);
    // The kind decides the reason first: a file that is no workbook is told so, even where its
    // opening failed for another cause.
    if (opening.kind != FileKind::workbook || !opening.made()) {
        every.fault = SheetsFault::unread;
        every.reason = opening.kind != FileKind::workbook ? say(Message::not_a_workbook) : opening.reason;
        return every;
    }
    every.sheets = std::move(opening.sheets);
    // Tested before the loop, so that a workbook over the limit costs no reading of its sheets one
    // by one.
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
        const std::string sheet = bytes::visible_text(every.sheets[files.sheet]);
        const std::string made_of_sheet =
            volumes.size() == 1
                ? say(Message::sheet_summary, {{"sheet", sheet}, {"count", pairs}, {"file", volumes.front().file_name}})
                : say(Message::sheet_summary_files, {{"sheet", sheet},
                                                     {"count", pairs},
                                                     {"first", volumes.front().file_name},
                                                     {"last", volumes.back().file_name}});
        // Builds the text from the left, counting as it goes: the first summary stands alone, the
        // second is joined to it, and the third is joined to that result. Sheets without volumes
        // were passed over above, so made counts only sheets with files.
        summary = made++ == 0
                      ? made_of_sheet
                      : say(Message::sheet_summaries_joined, {{"summaries", summary}, {"summary", made_of_sheet}});
    }
    return say(Message::every_sheet_summary, {{"count", made}, {"summaries", summary}});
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
    std::string named = empty.front();
    for (std::size_t at = 1; at < empty.size(); ++at) {
        // The last name gets its own joining message: with three names the second takes
        // sheet_names_next and the third sheet_names_last, while with two names only
        // sheet_names_last is used.
        named = say(at + 1 == empty.size() ? Message::sheet_names_last : Message::sheet_names_next,
                    {{"names", named}, {"name", empty[at]}});
    }
    return say(Message::empty_sheets_skipped, {{"count", empty.size()}, {"sheets", named}});
}

std::string sheet_heading(std::string_view file_name, std::string_view sheet)
{
    return note_lines(file_name, {say(Message::sheet_heading, {{"sheet", bytes::visible_text(sheet)}})});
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
    // The note on skipped sheets only accompanies problems. Without any, the result stays empty
    // even if sheets were skipped, so an empty result means that no sheet has problems.
    return lines.empty() || skipped.empty() ? lines : lines + note_lines(file_name, {skipped});
}

}  // namespace form
