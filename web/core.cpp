// The page's way into the core: a handful of C functions over bytes in the
// module's memory. The page writes its input where fs_input points, calls one
// function, and reads answers, problems or file bytes back through
// fs_result_size. Answers are the calculator's codes, or UTF-8 text that the
// core types; every rule and every byte is decided by the volume core, the
// dialogue's own collection and the list import; nothing here throws.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "dialogue/console.h"
#include "dialogue/dialogue.h"
#include "lists/file_opening.h"
#include "lists/form_report.h"
#include "lists/list_import.h"
#include "lists/list_names.h"
#include "lists/list_volumes.h"
#include "sheets/spreadsheet.h"
#include "volume/answer_list.h"
#include "volume/file_layout.h"
#include "volume/group_file.h"
#include "volume/program_file.h"
#include "volume/volume_reader.h"

namespace {

// What the page wrote for the next call, and the reason the last call that failed gives.
std::vector<std::uint8_t> input;
std::string message;

// The form's answers, and what the core says of them after fs_check.
FormAnswers form;
FormReport report;

// The file being opened, and what its import said.
struct Opening {
    std::string file;       // the name a list is imported under; empty for a paste
    ListReading reading;    // as the file shows, or with separators named
    bool left_out = false;  // an answer list filled the volume and went on
    std::vector<ListProblem> problems;
    std::vector<std::string> notes;
    std::vector<int> refused_pairs;  // the imported rows with problems, by their place among the pairs
};
Opening opening;

// What Download saves: the volumes' files after fs_build, and the group
// files that hold them after fs_plan_groups or fs_build_groups.
ListVolumes built;
std::vector<GroupFile> groups;

// A workbook being opened: its bytes, kept apart from the input while the
// page inflates its members (the browser inflates, the core reads the rest
// as folioscriber-make does), and the members inflated so far. Each
// reading asks the page for the members it could not yet inflate; it is
// read again with them until it asks for none.
struct InflatedMember {
    std::size_t at = 0;  // where its deflated data begins in the file
    bool whole = false;  // the browser found one whole deflate stream
    // cppcheck-suppress unusedStructMember ; read where inflated_by_page finds the member
    std::string bytes;  // what it inflated to, cut one byte past what the member may hold
};
struct WantedMember {
    std::size_t at = 0;
    std::size_t packed_size = 0;
    std::size_t size = 0;  // what it must inflate to
};
struct Workbook {
    std::string file;
    std::vector<InflatedMember> inflated;
    std::vector<WantedMember> wanted;  // by the last reading
    SheetReading reading;
};
Workbook workbook;
std::size_t result_size = 0;

// Files one click saves at most: a browser lets a page start only a few
// downloads at once before it holds the rest back or asks about them, and the
// page says a file is saved only where it knows the browser took it.
constexpr int most_files_a_click = 5;

const char* result(const std::string& text)
{
    result_size = text.size();
    return text.c_str();
}

// A text made for this call, kept until the next such call.
const char* made_result(std::string text)
{
    static std::string made;
    made = std::move(text);
    return result(made);
}

// Out of range gives an empty entry, so that no call can fail.
template <typename Entry>
const Entry& entry_at(const std::vector<Entry>& list, int index)
{
    static const Entry none{};
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : none;
}

int pair_count() { return pairs_in(form.answers.size()); }

// The page names a field by its kind and its pair (counted from 0, the end
// pair after the pairs); the core holds it at its answer's place.
enum FieldKind { progname_field, volname_field, word_field, definition_field };
int answer_of(int kind, int pair)
{
    return kind == progname_field  ? progname_answer
           : kind == volname_field ? volname_answer
           : kind == word_field    ? word_answer(pair)
                                   : definition_answer(pair);
}
int kind_of(int answer)
{
    return answer == progname_answer                                           ? progname_field
           : answer == volname_answer                                          ? volname_field
           : answer == word_answer(pairs_in(static_cast<std::size_t>(answer))) ? word_field
                                                                               : definition_field;
}

void take_answers(const Volume& volume)
{
    form = {};
    form.answers.assign({volume.progname});
    form.answers.insert(form.answers.end(), volume.list.begin() + volname_answer, volume.list.begin() + volume.n);
    form.typing_problems.assign(form.answers.size(), {});
}

ListNames form_names()
{
    return {.progname = entry_at(form.answers, progname_answer), .volname = entry_at(form.answers, volname_answer)};
}

std::string_view input_text() { return {reinterpret_cast<const char*>(input.data()), input.size()}; }

// The filled pairs as rows, numbered from 1, as the list import gives them.
std::vector<ListRow> form_rows()
{
    std::vector<ListRow> rows;
    for (int pair = 0; pair < report.filled_pairs; ++pair) {
        rows.push_back({.line = pair + 1,
                        .word = entry_at(form.answers, word_answer(pair)),
                        .definition = entry_at(form.answers, definition_answer(pair))});
    }
    return rows;
}

// The workbook's deflated data as the page inflated it; data not yet
// inflated is noted as wanted and fails, so that this reading is read again.
Inflated inflated_by_page(std::string_view deflated, std::span<char> out)
{
    const auto at = static_cast<std::size_t>(deflated.data() - workbook.file.data());
    const auto found = std::find_if(workbook.inflated.begin(), workbook.inflated.end(),
                                    [at](const InflatedMember& member) { return member.at == at; });
    if (found == workbook.inflated.end()) {
        std::vector<WantedMember>& wanted = workbook.wanted;
        if (std::none_of(wanted.begin(), wanted.end(), [at](const WantedMember& member) { return member.at == at; })) {
            wanted.push_back({.at = at, .packed_size = deflated.size(), .size = out.size()});
        }
        return {.size = 0, .end = InflateEnd::damaged};
    }
    if (!found->whole) {
        return {.size = 0, .end = InflateEnd::damaged};
    }
    if (found->bytes.size() > out.size()) {
        return {.size = out.size(), .end = InflateEnd::overflowing};
    }
    std::copy(found->bytes.begin(), found->bytes.end(), out.begin());
    return {.size = found->bytes.size(), .end = InflateEnd::finished};
}

// Every XML part of the workbook wanted at once, as far as the bound on
// unpacking allows: the parts a reading takes are among them, so that the
// browser inflates them in one round rather than a round a part.
void want_xml_parts()
{
    const ZipDirectory directory = read_zip_directory(workbook.file);
    ZipReader every_part{.file = workbook.file, .inflate = inflated_by_page, .unpacked_left = largest_unpacked};
    for (const ZipEntry& entry : directory.entries) {
        if (entry.name.ends_with(".xml") || entry.name.ends_with(".rels")) {
            read_zip_member(every_part, entry);
        }
    }
}

// An imported list's rows in place of the current answers under the names
// made from the list's file name, closed by END and END, as fs_import_list
// tells; false where it has no rows.
bool take_imported(ImportedList list)
{
    opening.problems = std::move(list.problems);
    opening.notes = std::move(list.notes);
    opening.refused_pairs.clear();
    if (list.rows.empty() && list.refused.empty()) {
        return false;
    }
    const ListNames names = list_names(opening.file, std::nullopt, std::nullopt);
    form = {};
    form.name_problems = {names.progname_problem, names.volname_problem};
    add_form_codes(form, names.progname);
    add_form_codes(form, names.volname);
    auto row = list.rows.begin();
    auto refused = list.refused.begin();
    for (int pair = 0; row != list.rows.end() || refused != list.refused.end(); ++pair) {
        if (refused == list.refused.end() || (row != list.rows.end() && row->line < refused->line)) {
            add_form_codes(form, row->word);
            add_form_codes(form, row->definition);
            ++row;
            continue;
        }
        add_form_text(form, refused->word);
        add_form_text(form, refused->definition);
        form.row_problems.resize(static_cast<std::size_t>(pair) + 1);
        form.row_problems.back() = std::move(refused->problem);
        opening.refused_pairs.push_back(pair);
        ++refused;
    }
    add_form_codes(form, closing_word);
    add_form_codes(form, closing_word);
    return true;
}

int group(const std::vector<std::vector<std::uint8_t>>& files)
{
    groups = group_files(files);
    return static_cast<int>(groups.size());
}

}  // namespace

extern "C" {

// Room for size bytes of input.
std::uint8_t* fs_input(std::size_t size)
{
    input.resize(size);
    return input.data();
}

// The input as every answer in place of the current ones, each a byte that is
// 1 for UTF-8 text to type and 0 for calculator codes, its length in four
// bytes (least significant first), then its bytes: one call for a long list.
void fs_set_answers()
{
    std::vector<FormField> fields;
    const std::string_view all = input_text();
    for (std::size_t at = 0; at + 5 <= all.size();) {
        std::size_t size = 0;
        for (int byte = 4; byte >= 1; --byte) {
            size = size << 8U | static_cast<unsigned char>(all[at + static_cast<std::size_t>(byte)]);
        }
        const std::string_view value = all.substr(at + 5, size);
        fields.push_back({.value = value, .is_text = all[at] == 1});
        at += 5 + value.size();
    }
    form = form_answers(fields);
}
// After fs_set_answers: the pair's problem from the list it was imported
// from (the input, as fs_list_row_problem gave it), kept until the next
// fs_set_answers.
void fs_set_list_row_problem(int pair)
{
    if (pair < 0 || pair >= pair_count() - 1) {
        return;
    }
    form.row_problems.resize(std::max(form.row_problems.size(), static_cast<std::size_t>(pair) + 1));
    form.row_problems[static_cast<std::size_t>(pair)] = input_text();
}
// After fs_set_answers: the input as the problem the list import found in
// making the name of this kind (the program name's or the volume name's),
// as fs_list_name_problem gave it, kept until the next fs_set_answers.
void fs_set_list_name_problem(int kind)
{
    if (kind == progname_field || kind == volname_field) {
        form.name_problems.resize(volname_answer + 1);
        form.name_problems[static_cast<std::size_t>(answer_of(kind, 0))] = input_text();
    }
}
// Every answer in one result, as fs_set_answers takes them (each as codes, or
// as shown when shown is 1, marked as text; text that could not be typed is
// itself either way, marked as text): one call for a long list.
const char* fs_all_answers(int shown)
{
    std::string all;
    for (std::size_t index = 0; index < form.answers.size(); ++index) {
        const std::string& answer = form.answers[index];
        const bool untyped = !form.typing_problems[index].empty();
        const std::string text = shown == 1 && !untyped ? shown_text(answer) : answer;
        all += static_cast<char>(shown == 1 || untyped ? 1 : 0);
        for (int byte = 0; byte < 4; ++byte) {
            all += static_cast<char>(text.size() >> (8U * static_cast<unsigned>(byte)) & 0xFFU);
        }
        all += text;
    }
    return made_result(std::move(all));
}
// The field's length in the calculator's characters; for text that could not be typed, in characters.
int fs_field_length(int kind, int pair)
{
    const int index = answer_of(kind, pair);
    const std::string& answer = entry_at(form.answers, index);
    if (entry_at(form.typing_problems, index).empty()) {
        return static_cast<int>(answer.size());
    }
    const auto continuation = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80; };
    return static_cast<int>(answer.size()) -
           static_cast<int>(std::count_if(answer.begin(), answer.end(), continuation));
}
std::size_t fs_result_size() { return result_size; }

// Checks every answer and every pair; returns how many problems there are.
int fs_check()
{
    report = form_report(form);
    return static_cast<int>(report.problem_count);
}

// After fs_check: the problem of a field, and of a pair itself.
const char* fs_field_problem(int kind, int pair) { return result(entry_at(report.problems, answer_of(kind, pair))); }
const char* fs_row_problem(int pair) { return result(entry_at(report.row_problems, pair)); }
// After fs_check: the problem to fix first, in the form's order: the kind
// of its field (the word's where the problem is the pair's own) and its
// pair, or -1 for both where there is none; 1 from fs_first_problem_at_pair
// where it is the pair's own, as fs_row_problem gives it.
int fs_first_problem_kind()
{
    return report.first_answer >= 0 ? kind_of(report.first_answer) : report.first_pair >= 0 ? word_field : -1;
}
int fs_first_problem_pair()
{
    return report.first_answer >= 0
               ? (report.first_answer > volname_answer ? pairs_in(static_cast<std::size_t>(report.first_answer)) : -1)
               : report.first_pair;
}
int fs_first_problem_at_pair() { return report.first_answer < 0 && report.first_pair >= 0 ? 1 : 0; }

// After fs_check: how many pairs, the end pair not counted, the volumes hold.
int fs_filled_pairs() { return report.filled_pairs; }

// After fs_check: the volumes the pairs make, one unless they are more than
// a volume holds, named as folioscriber-make names a list's parts.
int fs_part_count() { return static_cast<int>(report.parts.size()); }
// File names as folioscriber-make names them: the program name as the calculator shows it, made safe.
const char* fs_part_file_name(int index)
{
    return made_result(volume_file_name(entry_at(report.parts, index).progname));
}
const char* fs_part_volname(int index) { return made_result(shown_text(entry_at(report.parts, index).volname)); }
const char* fs_part_progname(int index) { return made_result(shown_text(entry_at(report.parts, index).progname)); }
int fs_part_first_pair(int index) { return static_cast<int>(entry_at(report.parts, index).first_row); }
int fs_part_pairs(int index) { return static_cast<int>(entry_at(report.parts, index).rows); }

// Makes the files, by the same functions that make a list's in
// folioscriber-make: each part's answers checked to be the ones the dialogue
// would collect. Returns how many files fs_output gives, or 0 with the reason
// in fs_message.
int fs_build()
{
    built = {};
    if (pair_count() < 1 || fs_check() != 0) {
        message = "some answers have problems";
        return 0;
    }
    const int end = pair_count() - 1;
    built = row_volumes(form_rows(), form_names(), entry_at(form.answers, word_answer(end)),
                        entry_at(form.answers, definition_answer(end)));
    if (!built.problems.empty()) {
        message = built.problems.front().message;
        return 0;
    }
    return static_cast<int>(built.volumes.size());
}

// The bytes of the file fs_build made at this place, and its name.
const std::uint8_t* fs_output(int index)
{
    const std::vector<std::uint8_t>& file = entry_at(built.volumes, index).file;
    result_size = file.size();
    return file.data();
}
const char* fs_output_name(int index) { return made_result(entry_at(built.volumes, index).file_name); }

// After fs_check found no problems: how many group files the parts' volumes
// make, each volume's file made from its answers as fs_build makes it but
// without the dialogue's check, so that the page can say what Download saves
// while the pairs are typed.
int fs_plan_groups()
{
    const std::vector<ListRow> rows = form_rows();
    const int end = pair_count() - 1;
    const std::string& end_word = entry_at(form.answers, word_answer(end));
    const std::string& end_definition = entry_at(form.answers, definition_answer(end));
    std::vector<std::vector<std::uint8_t>> files(report.parts.size());
    std::transform(report.parts.begin(), report.parts.end(), files.begin(), [&](const ListPart& part) {
        return program_file_image(volume_of_answers(part_answers(part, rows, end_word, end_definition)).value);
    });
    return group(files);
}
// After fs_build: how many group files hold its volumes, as folioscriber-make --group writes them.
int fs_build_groups()
{
    std::vector<std::vector<std::uint8_t>> files(built.volumes.size());
    std::transform(built.volumes.begin(), built.volumes.end(), files.begin(),
                   [](const ListVolume& volume) { return volume.file; });
    return group(files);
}
// The group file at this place: its bytes (after fs_build_groups), its name
// as folioscriber-make --group names it (the program name's, or each group's
// own part name where there are several), and the parts it holds.
const std::uint8_t* fs_group_output(int index)
{
    const std::vector<std::uint8_t>& file = entry_at(groups, index).file;
    result_size = file.size();
    return file.data();
}
const char* fs_group_file_name(int index)
{
    return made_result(group_file_name(form_names().progname, static_cast<std::size_t>(index) + 1, groups.size()));
}
int fs_group_first_part(int index) { return static_cast<int>(entry_at(groups, index).first_volume); }
int fs_group_parts(int index) { return static_cast<int>(entry_at(groups, index).volumes); }
int fs_most_files_a_click() { return most_files_a_click; }

// Reads the input as a volume file. Returns 1 with its answers in place of the
// current ones, or 0 with the reason in fs_message.
int fs_read_volume()
{
    const VolumeReading reading = read_volume_file(input);
    if (!reading.made()) {
        message = reading.reason;
        return 0;
    }
    take_answers(reading.value);
    return 1;
}

// Runs the dialogue's collection over the input as a prepared list and returns
// how it ended (fs_collection_*). Unless the list ended first, its answers
// take the place of the current ones.
int fs_collect_list()
{
    Console console = make_memory_console(input_text());
    Volume volume;
    const Collection outcome = collect_volume(console, volume);
    if (outcome != Collection::input_ended) {
        take_answers(volume);
    }
    // A full volume's own list ends with END and END, as the dialogue closes it: nothing of it is left out.
    std::string word;
    std::string definition;
    opening.left_out = outcome == Collection::filled && read_line(console, word) &&
                       !(read_line(console, definition) && word == closing_word && definition == closing_word);
    return static_cast<int>(outcome);
}
// After fs_collect_list filled the volume: 1 when the list went on with more
// than the end pair that the dialogue adds itself.
int fs_list_left_out() { return opening.left_out ? 1 : 0; }
int fs_collection_filled() { return static_cast<int>(Collection::filled); }

// The input as the file name of the file opened next (empty for a pasted
// list), read as the file shows it; returns the format that name gives a list.
int fs_list_file()
{
    opening.file = input_text();
    opening.reading = {};
    return static_cast<int>(list_format(opening.file));
}
int fs_list_csv() { return static_cast<int>(ListFormat::csv); }
int fs_list_tab() { return static_cast<int>(ListFormat::tab); }

// The input as the separator named (tab, comma, semicolon, newline, or the
// text itself; empty: as the file shows) between word and definition, or
// between pairs when between_pairs is 1, for the list imported next.
void fs_list_separator(int between_pairs)
{
    (between_pairs == 1 ? opening.reading.row_separator : opening.reading.separator) = named_separator(input_text());
}

// The most bytes the core takes of a file under the name fs_list_file took:
// a list's largest, or the largest volume's. The page reads one byte more,
// so that the import or the volume reader refuses a larger file itself.
int fs_largest_input() { return static_cast<int>(largest_opened); }

// How the page opens the input, a file under the name fs_list_file took:
// 0 not at all (the reason in fs_message), 1 as a volume, 2 as the console's
// answer list, 3 as a list to import, 4 as a workbook (fs_take_workbook).
// An .xlsx or .ods file, or a zip file, is a workbook, as folioscriber-make
// reads it; a .csv, .tsv or .txt file is a list unless the import says it is
// no text at all, and with separators named it is a list of pairs; a
// volume, and a file of any other name, goes to the volume reader, which
// tells what is wrong with it.
int fs_open_as()
{
    OpeningOptions options;
    options.reading = opening.reading;
    options.answer_lists = true;
    options.rows_of_a_list_with_problems = true;
    // The kind alone: a list is imported, and a workbook read, by the calls that follow.
    const std::string_view bytes = input_text();
    const FileOpening opened = open_file(bytes, opening.file, options, [](std::string_view, std::span<char>) {
        return Inflated{.size = 0, .end = InflateEnd::damaged};
    });
    switch (opened.kind) {
        case FileKind::not_a_list:
            message = opened.reason;
            return 0;
        case FileKind::volume:
        case FileKind::group:
            return 1;
        case FileKind::answer_list:
            return 2;
        case FileKind::text_list:
            return 3;
        case FileKind::workbook:
            return 4;
    }
    return 0;
}

// Imports the input as a list in this format, as folioscriber-make does. When
// it has rows, they take the place of the current answers under the names
// made from the list's file name, closed by END and END, and it returns 1:
// every row in its place, the rows with problems as their text (so that
// their answers' checks tell what is wrong) with the row's own problem
// kept by pair. Otherwise it returns 0, and its problems say why.
int fs_import_list(int format)
{
    return take_imported(
               import_list(input_text(), format == fs_list_csv() ? ListFormat::csv : ListFormat::tab, opening.reading))
               ? 1
               : 0;
}

// The input as the workbook (.xlsx or .ods) to open, under the name
// fs_list_file took, with nothing of it inflated yet.
void fs_take_workbook()
{
    workbook = {};
    workbook.file = input_text();
}
// Reads the workbook's first sheet, as folioscriber-make reads it. Returns
// how many of its members the page must inflate (fs_wanted_*, then
// fs_give_inflated for each) before it is read again; else 0 once read, its
// rows then for fs_import_sheet, or -1 where it is refused, the reason in fs_message.
int fs_read_workbook()
{
    const bool first = workbook.inflated.empty();
    workbook.wanted.clear();
    workbook.reading = read_spreadsheet(workbook.file, inflated_by_page, {});
    if (first && !workbook.wanted.empty()) {
        want_xml_parts();
    }
    if (!workbook.wanted.empty()) {
        return static_cast<int>(workbook.wanted.size());
    }
    if (!workbook.reading.failure.empty()) {
        message = workbook.reading.failure;
        return -1;
    }
    return 0;
}
// A member fs_read_workbook wants: where its deflated bytes are in the file,
// how many they are, and the most bytes it may inflate to (the page reads
// one byte more, so that the core tells a member that holds more).
int fs_wanted_at(int index) { return static_cast<int>(entry_at(workbook.wanted, index).at); }
int fs_wanted_packed_size(int index) { return static_cast<int>(entry_at(workbook.wanted, index).packed_size); }
int fs_wanted_size(int index) { return static_cast<int>(entry_at(workbook.wanted, index).size); }
// The input as what that member inflated to, whole being 1 where the
// browser found one whole deflate stream.
void fs_give_inflated(int index, int whole)
{
    if (index >= 0 && static_cast<std::size_t>(index) < workbook.wanted.size()) {
        workbook.inflated.push_back({.at = workbook.wanted[static_cast<std::size_t>(index)].at,
                                     .whole = whole == 1,
                                     .bytes = std::string(input_text())});
    }
}
// After fs_read_workbook read it: how many sheets it has and each one's
// name, the first being the one read.
int fs_workbook_sheets() { return static_cast<int>(workbook.reading.sheets.size()); }
const char* fs_workbook_sheet(int index) { return result(entry_at(workbook.reading.sheets, index)); }
// After fs_read_workbook read it: its rows imported as fs_import_list
// imports a list's, with the same answer; the workbook is let go.
int fs_import_sheet()
{
    std::vector<SheetRow> rows = std::move(workbook.reading.rows);
    workbook = {};
    return take_imported(import_sheet_rows(std::move(rows), opening.reading)) ? 1 : 0;
}
// After fs_import_list put its rows in place: why the name of this kind
// (the program name or the volume name) could not be made from the list's
// file name, as folioscriber-make says it; empty where it was made. The
// name is then empty, and a problem until it is typed.
const char* fs_list_name_problem(int kind)
{
    return result(
        entry_at(form.name_problems, kind == progname_field || kind == volname_field ? answer_of(kind, 0) : -1));
}
// After fs_import_list: how many problems, and each one's line (0 for the list as a whole) and message.
int fs_list_problems() { return static_cast<int>(opening.problems.size()); }
int fs_list_problem_line(int index) { return entry_at(opening.problems, index).line; }
const char* fs_list_problem(int index) { return result(entry_at(opening.problems, index).message); }
// After fs_import_list: how the list was read, where it does not say so itself, one note each.
int fs_list_notes() { return static_cast<int>(opening.notes.size()); }
const char* fs_list_note(int index) { return result(entry_at(opening.notes, index)); }
// After fs_import_list put its rows in place: how many have problems, and
// for each its pair (counted from 0) and the row's own problem, empty where
// the checks of its answers tell it.
int fs_list_refused() { return static_cast<int>(opening.refused_pairs.size()); }
int fs_list_refused_pair(int index) { return entry_at(opening.refused_pairs, index); }
const char* fs_list_row_problem(int index)
{
    return result(entry_at(form.row_problems, entry_at(opening.refused_pairs, index)));
}
int fs_collection_input_ended() { return static_cast<int>(Collection::input_ended); }

const char* fs_message() { return result(message); }

// The word and the definition of a fresh volume's end pair.
const char* fs_closing_word() { return made_result(std::string(closing_word)); }

int fs_pairs_before_end() { return pairs_before_end; }
int fs_entry_limit() { return static_cast<int>(entry_limit); }
int fs_progname_limit() { return static_cast<int>(progname_limit); }

}  // extern "C"
