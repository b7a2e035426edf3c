/*
 * Works out what a file is from its name and first bytes, then reads it the way that kind needs.
 * kind_of decides first, and open_file hands the bytes on to opened_volumes, opened_workbook or
 * opened_text_list, while an answer list goes back unread with only its kind and format. Text
 * lists and workbooks then pass through name_list. A failure travels as a non-empty reason in
 * FileOpening, which later steps test through made() before they use the rest. Further functions
 * split pasted text into rows and word the problems and notes of a list.
 */
#include "form/file_opening.h"

#include <algorithm>
#include <span>
#include <utility>

#include "bytes/file_layout.h"
#include "bytes/letters.h"
#include "bytes/number_text.h"
#include "bytes/zip_layout.h"
#include "messages/messages.h"
#include "rows/list_records.h"
#include "sheets/spreadsheet.h"
#include "volume/group_file.h"
#include "volume/group_list.h"
#include "volume/volume_reader.h"

namespace form {

using messages::Message;
using messages::say;

namespace {

// Excel's own files before .xlsx, and .xlsx files with a password, are compound documents.
constexpr std::string_view compound_document_start{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};

// The reason may be empty: opened_workbook passes on its reading's reason as it stands, and the
// opening then counts as made.
FileOpening not_opened(FileKind kind, std::string reason)
{
    FileOpening opening;
    opening.kind = kind;
    opening.reason = std::move(reason);
    return opening;
}

// What a file is, and for a file that is not a list why.
struct Kind {
    // A kind of not_a_list must come with a reason, as open_file dereferences it there without a
    // test. The group kind is not given by kind_of; opened_volumes finds it out by reading.
    FileKind kind = FileKind::text_list;
    std::optional<Message> reason;
};

// What a file is by its name and its first bytes, each kind bidding in
// turn: a name says what its maker meant, the first bytes what it holds.
Kind kind_of(std::string_view file_name, std::string_view bytes, const OpeningOptions& options)
{
    // A format given settles the matter before name and bytes are looked at, so pasted rows that
    // happen to begin like a zip or a volume stay a text list.
    if (options.format) {
        return {FileKind::text_list, {}};
    }
    // This comes before the zip test below, since such a package is itself a zip and would
    // otherwise be taken for a workbook.
    if (bytes::has_extension(file_name, ".apkg")) {
        return {FileKind::not_a_list, Message::flash_card_package};
    }
    // This comes before the test of the .xlsx name, because a workbook with a password keeps that
    // name though its bytes are a compound document.
    if (bytes.starts_with(compound_document_start)) {
        return {FileKind::not_a_list, Message::older_or_protected_workbook};
    }
    // The name alone is enough, so a damaged .xlsx without a zip's start is still treated as a
    // workbook and not read as text.
    if (bytes::has_extension(file_name, ".xlsx") || bytes::has_extension(file_name, ".ods") ||
        bytes.starts_with(bytes::zip_layout::file_start)) {
        return {FileKind::workbook, {}};
    }
    // A TI-83 file begins with **TI83**, the first eight bytes of its signature.
    if (bytes.starts_with(bytes::file_layout::signature.substr(0, 8)) || bytes::has_extension(file_name, ".83p") ||
        bytes::has_extension(file_name, ".83g")) {
        return {FileKind::volume, {}};
    }
    // The console's answers one a line: no tab, no header line, not a comma in
    // every line, nor a study set's separator.
    const bool separated = !options.reading.separator.empty() || !options.reading.row_separator.empty();
    // Every test must hold. One tab, one zero byte, a leading # or a separator set in the options
    // is enough to leave the file a text list.
    if (options.answer_lists && !separated && bytes::has_extension(file_name, ".txt") &&
        bytes.find('\t') == std::string_view::npos && bytes.find('\0') == std::string_view::npos &&
        !bytes.starts_with('#') && !rows::is_comma_list(bytes) && rows::shown_separators(bytes).separator.empty()) {
        return {FileKind::answer_list, {}};
    }
    return {FileKind::text_list, {}};
}

// A volume file, or a group file of several: one list's parts, named as the list.
FileOpening opened_volumes(std::span<const std::uint8_t> bytes, const OpeningOptions& options)
{
    // The bytes are first read as a single volume. Only the several_variables flag leads on to the
    // reading as a group; any other failure is told with the single volume's reason.
    volume::VolumeReading one = volume::read_volume_file(bytes);
    if (one.made()) {
        FileOpening opening;
        opening.kind = FileKind::volume;
        opening.volumes.push_back(std::move(one.value));
        return opening;
    }
    if (!one.several_variables) {
        return not_opened(FileKind::volume, one.reason);
    }
    volume::VolumesReading all = volume::read_volumes(bytes);
    if (!all.made()) {
        return not_opened(FileKind::group, all.reason);
    }
    // Without whole_lists_only a failure here refuses nothing: the volumes still open, with the
    // names parts.value holds.
    const bytes::Made<volume::GroupParts> parts = volume::group_parts(all.value);
    if (options.whole_lists_only) {
        if (!parts.made()) {
            return not_opened(FileKind::group, parts.reason);
        }
        // Parts 2 and 3 of 3 fail the first test, as they start at 2; parts 1 and 2 of 3 fail the
        // second, as 2 volumes are not 3 parts.
        if (parts.value.first_part != 1 || all.value.size() != parts.value.parts) {
            return not_opened(FileKind::group, volume::some_parts_reason(parts.value, all.value.size()));
        }
    }
    FileOpening opening;
    opening.kind = FileKind::group;
    opening.volumes = std::move(all.value);
    opening.names = parts.value.names;
    return opening;
}

// For a front end that opens a list's rows into a form: a list of more
// problems than a person fixes there is refused with the first of them and
// their count.
void refuse_beyond_fixing(FileOpening& opening, const OpeningOptions& options)
{
    // The import may count problems without keeping them, so both numbers are added: 10 kept and
    // 25 untold make 35.
    const std::size_t count = opening.list.problems.size() + opening.list.untold_problems;
    if (!options.rows_of_a_list_with_problems || count <= answers::most_problems_to_fix) {
        return;
    }
    // front() needs at least one kept problem, so the import has to keep one whenever it counts
    // more than the most to fix.
    const answers::ListProblem& first = opening.list.problems.front();
    opening.reason = say(first.line == 0 ? Message::too_many_problems_to_fix : Message::too_many_problems_to_fix_at,
                         {{"count", count},
                          {"most", answers::most_problems_to_fix},
                          {"line", static_cast<std::size_t>(first.line)},
                          {"problem", first.message}});
}

// A zip that is neither kind of workbook is not a list; one too damaged to tell is the reader's to refuse.
bool zip_of_no_workbook(std::string_view bytes)
{
    const bytes::Made<sheets::ZipDirectory> directory = sheets::read_zip_directory(bytes);
    return directory.made() && sheets::spreadsheet_kind(directory.value, bytes) == sheets::SpreadsheetKind::none;
}

// Serves both open_file and open_sheet, which name the list afterwards. It ends in one of three
// ways: with a reason, with sheet_missing set and no reason, or with the sheet's list read.
FileOpening opened_workbook(sheets::Workbook& workbook, const OpeningOptions& options)
{
    sheets::SheetReading sheet =
        sheets::read_workbook_sheet(workbook, options.sheet, rows::columns_read(options.reading.columns));
    FileOpening opening = not_opened(FileKind::workbook, sheet.reason);
    // The sheets' names are kept even where the chosen one is missing, so that a caller can still
    // tell which there are.
    opening.sheets = std::move(sheet.value.sheets);
    opening.sheet_missing = sheet.value.sheet_missing;
    if (opening.made() && !opening.sheet_missing) {
        opening.sheet = sheets::chosen_sheet(opening.sheets, options.sheet).value_or(0);
        // This has to be asked before the next statement, which moves the rows away.
        opening.sheet_empty = sheet.value.rows.empty();
        opening.list = answers::import_sheet_rows(std::move(sheet.value.rows), options.reading);
        // The other sheets are said, so that none is left out unseen.
        if (options.sheet.empty() && opening.sheets.size() > 1) {
            opening.list.notes.insert(
                opening.list.notes.begin(),
                rows::first_sheet_note(opening.sheets[0], opening.sheets.size(), options.reading.option_words));
        }
        refuse_beyond_fixing(opening, options);
    }
    return opening;
}

// The list's names: a sheet chosen of several names it, else the file's name does.
void name_list(FileOpening& opening, std::string_view file_name, const OpeningOptions& options)
{
    // opening.sheet is set only where a sheet was read, so these tests also guard the index below.
    // A chosen sheet refused for too many problems is no longer made(), and takes its names from
    // the file.
    const bool sheet_named = opening.kind == FileKind::workbook && opening.made() && !opening.sheet_missing &&
                             !options.sheet.empty() && opening.sheets.size() > 1;
    if (sheet_named) {
        opening.names = volume::list_names(opening.sheets[opening.sheet], options.progname, options.volname,
                                           volume::NamedAfter::sheet_name);
    } else if (opening.kind != FileKind::not_a_list) {
        opening.names = volume::list_names(file_name, options.progname, options.volname);
    }
}

FileOpening opened_text_list(std::string_view bytes, const OpeningOptions& options, std::string_view file_name)
{
    FileOpening opening;
    opening.kind = FileKind::text_list;
    const answers::ListFormat format = options.format.value_or(list_format(file_name));
    opening.format = format;
    opening.list = answers::check_list(bytes, format, options.reading);
    refuse_beyond_fixing(opening, options);
    // The second reading replaces the first's result whole. A list refused just above is not read
    // again, and one with problems whose rows are not wanted keeps what check_list found.
    if (opening.made() && (options.rows_of_a_list_with_problems || opening.list.problems.empty())) {
        opening.list = answers::import_list(bytes, format, options.reading);
    }
    return opening;
}

}  // namespace

std::string volumes_already_message() { return say(Message::volumes_already); }

std::string word_list_message() { return say(Message::word_list_not_volume); }

std::string unended_answers_message() { return say(Message::answers_end_before_end_pair); }

std::string left_out_answers_message()
{
    return say(Message::answers_past_full_volume, {{"rule", answers::full_volume_rule()}});
}

answers::ListFormat list_format(std::string_view file_name)
{
    return bytes::has_extension(file_name, ".csv") ? answers::ListFormat::csv : answers::ListFormat::tab;
}

namespace {

// Pasted text's lines, without their ends; the last line's end is no line of its own.
std::vector<std::string_view> pasted_lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' || text[at] == '\r') {
            lines.push_back(text.substr(start, at - start));
            // Steps over the LF of a CR LF, so that the two end one line: in "a\r\nb" the CR at 1
            // ends "a", at moves to 2 and the next line starts at 3.
            at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 1 : 0;
            start = at + 1;
        }
    }
    // "a\n" gives one line and "a\n\n" two, the second empty. Empty text gives one empty line, so
    // the result always holds at least one.
    if (start < text.size() || lines.empty()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

}  // namespace

std::optional<answers::ListFormat> pasted_format(std::string_view text)
{
    if (text.find('\t') != std::string_view::npos) {
        return answers::ListFormat::tab;
    }
    const std::vector<std::string_view> lines = pasted_lines(text);
    // Empty lines pass, so a blank line between rows does not keep the text from being CSV.
    const bool all_separated = std::all_of(lines.begin(), lines.end(), [](std::string_view line) {
        return line.empty() || line.find_first_of(",;") != std::string_view::npos;
    });
    // A single line is no list even with a comma, as it may be one field's text: "cat, dog" gives
    // none, while "a,b" and "c;d" on two lines give CSV.
    return all_separated && lines.size() > 1 ? std::optional(answers::ListFormat::csv) : std::nullopt;
}

std::vector<answers::ListRow> pasted_line_rows(std::string_view text)
{
    const std::vector<std::string_view> lines = pasted_lines(text);
    std::vector<answers::ListRow> rows;
    for (std::size_t at = 0; lines.size() > 1 && at < lines.size(); at += 2) {
        rows.push_back({.line = static_cast<int>(at + 1),
                        .word = lines[at],
                        .definition = at + 1 < lines.size() ? lines[at + 1] : std::string_view()});
    }
    return rows;
}

// The workbook lives only for this call, so a caller that wants further sheets from open_sheet
// must use the overload that takes one.
FileOpening open_file(std::string_view bytes, std::string_view file_name, const OpeningOptions& options,
                      sheets::InflateFunction inflate)
{
    sheets::Workbook workbook;
    return open_file(bytes, file_name, options, inflate, workbook);
}

FileOpening open_sheet(sheets::Workbook& workbook, std::string_view file_name, const OpeningOptions& options)
{
    FileOpening opening = opened_workbook(workbook, options);
    name_list(opening, file_name, options);
    return opening;
}

FileOpening open_file(std::string_view bytes, std::string_view file_name, const OpeningOptions& options,
                      sheets::InflateFunction inflate, sheets::Workbook& workbook)
{
    const auto unsigned_bytes = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    FileOpening opening;
    const Kind kind = kind_of(file_name, bytes, options);
    switch (kind.kind) {
        case FileKind::not_a_list:
            return not_opened(FileKind::not_a_list, say(*kind.reason));
        // Both cases are read alike, since only opened_volumes can tell one volume from several.
        case FileKind::volume:
        case FileKind::group:
            return opened_volumes(unsigned_bytes, options);
        case FileKind::answer_list:
            opening.kind = FileKind::answer_list;
            opening.format = list_format(file_name);
            return opening;
        case FileKind::workbook:
            // Tested before workbook is assigned, so that the caller's stays untouched where the
            // zip holds no spreadsheet.
            if (zip_of_no_workbook(bytes)) {
                return not_opened(FileKind::not_a_list, sheets::not_a_spreadsheet_message());
            }
            workbook = sheets::open_workbook(bytes, inflate);
            opening = opened_workbook(workbook, options);
            break;
        case FileKind::text_list:
            opening = opened_text_list(bytes, options, file_name);
            break;
    }
    // Only workbooks and text lists come this far; the other kinds have returned above.
    name_list(opening, file_name, options);
    return opening;
}

std::string problem_lines(std::string_view file, std::size_t most_told,
                          const std::vector<answers::ListProblem>& problems, std::size_t untold)
{
    // A list without a file name (a paste) names each problem's line in words.
    const auto line_of = [file](int line, const std::string& problem) {
        const auto number = static_cast<std::size_t>(line);
        if (file.empty()) {
            return line == 0 ? problem : say(Message::problem_at_line, {{"line", number}, {"problem", problem}});
        }
        return std::string(file) + (line == 0 ? "" : ":" + bytes::decimal(number)) + ": " + problem;
    };
    std::string lines;
    const std::size_t told = std::min(problems.size(), most_told);
    for (std::size_t at = 0; at < told; ++at) {
        lines.append(line_of(problems[at].line, problems[at].message)).append("\n");
    }
    // told is never more than problems.size(), so this cannot wrap below zero. With 12 problems,
    // 10 of them told, and 5 untold, it gives 7.
    const std::size_t more = untold + problems.size() - told;
    if (more > 0) {
        lines.append(line_of(0, say(Message::more_problems, {{"count", more}}))).append("\n");
    }
    return lines;
}

std::string note_lines(std::string_view file, const std::vector<std::string>& notes)
{
    std::string lines;
    for (const std::string& note : notes) {
        lines.append(file).append(": ").append(note).append("\n");
    }
    return lines;
}

}  // namespace form
