// The page's way into the core, which only converts: the page writes one
// structure where fs_input points, calls one function, and reads back one
// result, JSON text through fs_result_size (or a file's bytes). Every rule,
// every message and every byte is the core's; core.h declares the exports.
// Nothing here throws, and no call can fail: a call out of order
// or out of range answers as for an empty form or file.
//
// An input structure is a run of records, each a tag byte, its length in
// four bytes (least significant first) and its bytes. In a form the records
// are the answers in the dialogue's order (the names, each pair's word and
// definition, the end pair last), each tagged as codes or as text to type,
// and after a name or a pair's definition, where the list the form was
// opened from found one, that name's or that pair's problem. A file to open
// is its name, its bytes, and the separators named for a text list.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "web/core.h"
#include "web/json_writer.h"

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "bytes/number_text.h"
#include "bytes/sentence.h"
#include "dialogue/dialogue.h"
#include "form/every_sheet.h"
#include "form/file_opening.h"
#include "form/form_files.h"
#include "form/form_report.h"
#include "form/saved_list.h"
#include "messages/messages.h"
#include "rows/list_columns.h"
#include "rows/reading_notes.h"
#include "sheets/sheet_rows.h"
#include "volume/list_names.h"
#include "volume/program_file.h"
#include "volume/volume_reader.h"

namespace {

// ---- The one state -------------------------------------------------------

// A deflated part of the workbook being opened, as the page inflated it.
struct InflatedPart {
    std::size_t at = 0;  // where its deflated data begins in the file
    bool whole = false;  // the browser found one whole deflate stream
    // cppcheck-suppress unusedStructMember ; read where inflated_by_page finds the part
    std::string bytes;  // what it inflated to, cut one byte past what the part may hold
};
// A part the last reading could not read until the page inflates it.
struct WantedPart {
    std::size_t at = 0;
    std::size_t packed_size = 0;
    std::size_t size = 0;  // what it must inflate to
};

// A file being opened, kept while the page inflates a workbook's parts (the
// browser inflates, the core reads the rest as folioscriber-make does): its
// name, its bytes, how it is read, and the parts inflated so far. Each
// reading asks for the parts it could not yet read.
struct Opening {
    std::string file_name;
    std::string file;
    form::OpeningOptions options;
    bool every_sheet = false;  // every sheet made into files, not one read into the form
    std::vector<InflatedPart> inflated;
    std::vector<WantedPart> wanted;
};

// A list saved of the volumes Download saves: its name and its bytes.
struct ListFile {
    std::string file_name;
    std::vector<std::uint8_t> file;
};

// The most input the core takes: room for the largest file and its records,
// or a form of its rows, yet a small part of the page's memory (2 GiB at
// most), into which a call copies what it reads of the input.
constexpr std::size_t largest_input = 16 * form::largest_opened;

struct PageCore {
    std::vector<std::uint8_t> input;  // what the page wrote for the next call
    std::string result;               // the last call's JSON, kept until the next call that makes one
    std::size_t result_size = 0;      // of the last result, JSON or a file's bytes
    // The form as the last fs_check took it, and what the core says of it.
    form::FormAnswers form;
    form::FormReport report;
    // What Download saves: the volumes fs_build made (until it is first
    // called, an empty form's: none, and why) under the form's program name,
    // the group files fs_build_groups made of them, and the list of them that
    // fs_build_csv or fs_build_workbook made last.
    volume::ListVolumes built = form::form_volumes({}, {});
    std::string built_progname;  // calculator codes
    std::string built_volname;
    std::vector<volume::GroupFile> groups;
    std::optional<ListFile> list;
    // The file being opened. Rows pasted meanwhile are read in an opening of
    // their own, and leave a workbook being inflated as it was.
    Opening opening;
    // The files of every sheet of the workbook last read so, in order.
    std::vector<volume::ListVolume> sheet_files;
};
PageCore page;

const char* json_result(std::string json)
{
    page.result = std::move(json);
    page.result_size = page.result.size();
    return page.result.c_str();
}

// A file's bytes, or none where there is no such file.
template <typename File>
const std::uint8_t* bytes_result(const File* file)
{
    page.result_size = file != nullptr ? file->file.size() : 0;
    return file != nullptr ? file->file.data() : nullptr;
}

template <typename Entry>
const Entry* entry_at(const std::vector<Entry>& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

// ---- JSON ----------------------------------------------------------------

using namespace json_writer;

constexpr std::string_view field_kind_names[] = {"progname", "volname", "word", "definition"};

void put_field(std::string& json, form::FieldPlace field)
{
    json += '{';
    put_key(json, "kind");
    put_text(json, field_kind_names[static_cast<std::size_t>(field.kind)]);
    put_key(json, "pair");
    put_signed(json, field.pair);
    json += '}';
}

// ---- Input structures ------------------------------------------------------

enum Tag : std::uint8_t {
    codes_tag = 0,    // an answer as calculator codes
    text_tag = 1,     // an answer as UTF-8 text to type
    problem_tag = 2,  // the list's problem with the name or the pair before it
    name_tag = 3,     // the file's name (empty for a paste)
    bytes_tag = 4,    // the file's bytes
    paste_tag = 5,    // rows pasted into the form
    separator_tag = 6,
    row_separator_tag = 7,
    inflated_tag = 8,      // what a part inflated to, one whole deflate stream
    damaged_tag = 9,       // a part whose data is no whole deflate stream
    sheet_tag = 10,        // the workbook's sheet to read, as --sheet names it
    columns_tag = 11,      // the word's and the definition's columns, as --columns names them
    every_sheet_tag = 12,  // every sheet of the workbook, each its own list, as --sheet all makes them
    language_tag = 13,     // a language wanted, as the browser names it (fr-CA)
    message_tag = 14,      // the identifier of one of the page's messages
    argument_tag = 15,     // an argument of that message: its name, =, its text
};
struct Record {
    std::uint8_t tag = 0;
    std::string_view bytes;
};

std::vector<Record> input_records()
{
    const std::string_view all(reinterpret_cast<const char*>(page.input.data()), page.input.size());
    std::vector<Record> records;
    for (std::size_t at = 0; at + 5 <= all.size();) {
        std::size_t size = 0;
        for (std::size_t byte = 4; byte >= 1; --byte) {
            size = size << 8U | static_cast<unsigned char>(all[at + byte]);
        }
        const std::string_view bytes = all.substr(at + 5, size);
        records.push_back({.tag = static_cast<std::uint8_t>(all[at]), .bytes = bytes});
        at += 5 + bytes.size();
    }
    return records;
}

form::FormAnswers form_of_records(const std::vector<Record>& records)
{
    form::FormAnswers form;
    for (const Record& record : records) {
        const int answers = static_cast<int>(form.answers.size());
        if (record.tag == codes_tag) {
            form::add_form_codes(form, record.bytes);
        } else if (record.tag == text_tag) {
            form::add_form_text(form, record.bytes);
        } else if (record.tag == problem_tag && answers > answers::progname_answer &&
                   answers <= answers::volname_answer + 1) {
            form.name_problems.resize(answers::volname_answer + 1);
            form.name_problems[static_cast<std::size_t>(answers - 1)] = record.bytes;
        } else if (record.tag == problem_tag && answers > answers::word_answer(0) && answers % 2 == 0) {
            const auto pair = static_cast<std::size_t>(answers::pairs_in(static_cast<std::size_t>(answers)) - 1);
            form.row_problems.resize(std::max(form.row_problems.size(), pair + 1));
            form.row_problems[pair] = record.bytes;
        }
    }
    return form;
}

// ---- Opening ---------------------------------------------------------------

// The workbook's deflated data as the page inflated it; data not yet
// inflated is noted as wanted and fails, so that the file is read again.
sheets::Inflated inflated_by_page(std::string_view deflated, std::span<char> out)
{
    Opening& opening = page.opening;
    const auto at = static_cast<std::size_t>(deflated.data() - opening.file.data());
    const auto found = std::find_if(opening.inflated.begin(), opening.inflated.end(),
                                    [at](const InflatedPart& part) { return part.at == at; });
    if (found == opening.inflated.end()) {
        if (std::none_of(opening.wanted.begin(), opening.wanted.end(),
                         [at](const WantedPart& part) { return part.at == at; })) {
            opening.wanted.push_back({.at = at, .packed_size = deflated.size(), .size = out.size()});
        }
        return {.size = 0, .end = sheets::InflateEnd::damaged};
    }
    if (!found->whole) {
        return {.size = 0, .end = sheets::InflateEnd::damaged};
    }
    if (found->bytes.size() > out.size()) {
        return {.size = out.size(), .end = sheets::InflateEnd::overflowing};
    }
    std::copy(found->bytes.begin(), found->bytes.end(), out.begin());
    return {.size = found->bytes.size(), .end = sheets::InflateEnd::finished};
}

constexpr std::string_view file_kind_names[] = {"not_a_list", "volume",      "group",
                                                "text_list",  "answer_list", "workbook"};

// The form's answers, each as the calculator shows it and as its codes (null
// for text that could not be typed, shown as it is).
void put_answers(std::string& json, const form::FormAnswers& form)
{
    put_key(json, "answers");
    json += '[';
    for (std::size_t index = 0; index < form.answers.size(); ++index) {
        const std::string& answer = form.answers[index];
        const bool typed = form.typing_problems[index].empty();
        json += index == 0 ? "[" : ",[";
        put_text(json, typed ? answers::shown_text(answer) : answer);
        json += ',';
        if (typed) {
            put_codes(json, answer);
        } else {
            json += "null";
        }
        json += ']';
    }
    json += ']';
}

void put_list_form(std::string& json, const form::FileOpening& opened, std::string_view file_name,
                   std::size_t most_told)
{
    const answers::ImportedList& list = opened.list;
    put_key(json, "notes");
    put_list(json, list.notes, put_sentence);
    put_key(json, "problems");
    put_text(json, form::problem_lines(file_name, most_told, list.problems, list.untold_problems));
    put_key(json, "hasRows");
    json += list.rows.empty() && list.refused.empty() ? "false" : "true";
    if (!list.suggested.separator.empty()) {
        put_key(json, "suggestion");
        put_sentence(json, rows::separator_suggestion(list.suggested, text::OptionWords::page));
        put_key(json, "suggested");
        json += '{';
        put_key(json, "separator");
        put_text(json, list.suggested.separator);
        put_key(json, "rowSeparator");
        put_text(json, list.suggested.row_separator);
        json += '}';
    }
}

// What the opening of this file read of it.
std::string opening_json(form::FileOpening opened, const Opening& opening)
{
    std::string json = "{";
    put_key(json, "kind");
    put_text(json, file_kind_names[static_cast<std::size_t>(opened.kind)]);
    put_key(json, "reason");
    put_text(json, opened.reason);
    put_key(json, "format");
    const bool text = opened.kind == form::FileKind::text_list || opened.kind == form::FileKind::answer_list;
    put_text(json, !text ? "" : opened.format == answers::ListFormat::csv ? "csv" : "tab");
    if (opened.kind == form::FileKind::volume && opened.made()) {
        put_answers(json, form::form_of_volume(opened.volumes.front()));
    }
    if (opened.kind == form::FileKind::group && opened.made()) {
        put_answers(json, form::form_of_group(opened.volumes, opened.names));
    }
    if (opened.kind == form::FileKind::answer_list) {
        const dialogue::AnswerListCollection collected = dialogue::collect_answer_list(opening.file);
        static constexpr std::string_view outcomes[] = {"ended_by_pair", "filled", "input_ended"};
        put_key(json, "outcome");
        put_text(json, outcomes[static_cast<std::size_t>(collected.outcome)]);
        put_key(json, "leftOut");
        json += collected.left_out ? "true" : "false";
        if (collected.left_out) {
            put_key(json, "leftOutNote");
            put_text(json, form::left_out_answers_message());
        }
        if (collected.outcome != dialogue::Collection::input_ended) {
            put_answers(json, form::form_of_volume(collected.volume));
        } else {
            put_key(json, "unended");
            put_text(json, form::unended_answers_message());
        }
    }
    if ((opened.kind == form::FileKind::text_list || opened.kind == form::FileKind::workbook) && opened.made()) {
        put_list_form(json, opened, opening.file_name, form::most_problems_shown);
        put_key(json, "sheets");
        put_list(json, opened.sheets, put_text);
        put_key(json, "sheet");
        put_number(json, opened.sheet);
        const form::ListForm form = form::form_of_list(std::move(opened.list), opened.names);
        put_answers(json, form.form);
        put_key(json, "nameProblems");
        put_list(json, form.form.name_problems, put_text);
        put_key(json, "refused");
        json += '[';
        for (std::size_t at = 0; at < form.refused_pairs.size(); ++at) {
            const auto pair = static_cast<std::size_t>(form.refused_pairs[at]);
            json += at == 0 ? "[" : ",[";
            put_number(json, pair);
            json += ',';
            put_text(json, pair < form.form.row_problems.size() ? form.form.row_problems[pair] : "");
            json += ']';
        }
        json += ']';
        // Each name left to be typed, said on its own.
        put_key(json, "nameNotes");
        json += '[';
        for (const std::string& problem : form.form.name_problems) {
            if (!problem.empty()) {
                json += json.back() == '[' ? "" : ",";
                put_sentence(json, form::name_to_type_note(problem));
            }
        }
        json += ']';
    }
    json += '}';
    return json;
}

// A file made, as the page names it: {"name","size"}.
void put_file(std::string& out, const volume::ListVolume& volume)
{
    out += '{';
    put_key(out, "name");
    put_text(out, volume.file_name);
    put_key(out, "size");
    put_number(out, volume.file.size());
    out += '}';
}

// Every sheet of the workbook, each its own list: {"kind":"every_sheet"}
// with the "reason" nothing is made ("" where the files are), the
// "problems" of each sheet that has some, under its heading, the "summary"
// of what each sheet makes, the empty sheets "skipped" ("" where none is),
// and the "files" in order, each its "name" and "size", their bytes by
// fs_sheet_output.
std::string every_sheet_json(form::EverySheet every, std::string_view file_name)
{
    std::string json = "{";
    put_key(json, "kind");
    put_text(json, "every_sheet");
    put_key(json, "reason");
    put_text(json, every.reason);
    put_key(json, "problems");
    put_text(json, form::sheet_problem_lines(every, file_name));
    put_key(json, "summary");
    put_sentence(json, every.made() ? form::every_sheet_summary(every) : "");
    put_key(json, "skipped");
    put_sentence(json, form::skipped_sheets_note(every));
    page.sheet_files.clear();
    if (every.made()) {
        for (form::SheetFiles& files : every.lists) {
            std::move(files.made.volumes.begin(), files.made.volumes.end(), std::back_inserter(page.sheet_files));
        }
    }
    put_key(json, "files");
    put_list(json, page.sheet_files, put_file);
    json += '}';
    return json;
}

// The workbook's parts the last reading wanted.
const char* wanted_result()
{
    std::string json = "{";
    put_key(json, "kind");
    put_text(json, "workbook");
    put_key(json, "wanted");
    put_list(json, page.opening.wanted, [](std::string& out, const WantedPart& part) {
        out += '[';
        put_number(out, part.at);
        out += ',';
        put_number(out, part.packed_size);
        out += ',';
        put_number(out, part.size);
        out += ']';
    });
    json += '}';
    return json_result(std::move(json));
}

// Reads the file being opened, or asks for the workbook's parts the page is
// to inflate first, those the reading needs next (each reading of a sheet
// stops at the first part it lacks, so that no part is inflated that it
// does not read): {"kind":"workbook","wanted":[[at,packed size,size]]}.
const char* read_opening()
{
    Opening& opening = page.opening;
    opening.wanted.clear();
    if (opening.every_sheet) {
        form::EverySheet every = form::every_sheet_files(opening.file, opening.file_name, opening.options,
                                                         inflated_by_page, text::OptionWords::page);
        if (!opening.wanted.empty()) {
            return wanted_result();
        }
        std::string json = every_sheet_json(std::move(every), opening.file_name);
        opening = {};
        return json_result(std::move(json));
    }
    form::FileOpening opened = form::open_file(opening.file, opening.file_name, opening.options, inflated_by_page);
    if (opened.kind == form::FileKind::workbook && !opening.wanted.empty()) {
        return wanted_result();
    }
    // The page offers only the workbook's own sheets; one it lacks is told as folioscriber-make tells it.
    if (opened.sheet_missing) {
        opened.reason = sheets::missing_sheet_message({}, opening.options.sheet, opened.sheets);
    }
    std::string json = opening_json(std::move(opened), opening);
    opening = {};
    return json_result(std::move(json));
}

// Pasted text is a list whatever its first bytes, and no workbook: nothing of it is inflated.
sheets::Inflated nothing_inflated(std::string_view /*deflated*/, std::span<char> /*out*/)
{
    return {.size = 0, .end = sheets::InflateEnd::damaged};
}

// Rows pasted of no format: {"kind":"lines","pairs":[[word,definition]]},
// as text; none for one line, which is its field's text.
std::string line_pairs_json(std::string_view pasted)
{
    std::string json = "{";
    put_key(json, "kind");
    put_text(json, "lines");
    put_key(json, "pairs");
    put_list(json, form::pasted_line_rows(pasted), [](std::string& out, const answers::ListRow& row) {
        out += '[';
        put_text(out, row.word);
        out += ',';
        put_text(out, row.definition);
        out += ']';
    });
    json += '}';
    return json;
}

// The page's reading of a file or of pasted rows.
form::OpeningOptions page_options()
{
    form::OpeningOptions options;
    options.answer_lists = true;
    options.rows_of_a_list_with_problems = true;
    options.reading.option_words = text::OptionWords::page;
    options.whole_lists_only = true;
    return options;
}

void put_parts(std::string& json)
{
    put_key(json, "parts");
    put_list(json, page.report.parts, [](std::string& out, const volume::ListPart& part) {
        out += '{';
        put_key(out, "file");
        put_text(out, volume::volume_file_name(part.progname));
        put_key(out, "progname");
        put_text(out, answers::shown_text(part.progname));
        put_key(out, "volname");
        put_text(out, answers::shown_text(part.volname));
        put_key(out, "first");
        put_number(out, part.first_row);
        put_key(out, "pairs");
        put_number(out, part.rows);
        out += '}';
    });
}

// Group files by their names, as folioscriber-make --group names them, and the parts they hold.
void put_groups(std::string& json, const std::vector<volume::GroupPlace>& groups)
{
    put_key(json, "groups");
    const std::string& progname = page.form.answers.empty() ? std::string() : page.form.answers.front();
    std::size_t number = 0;
    put_list(json, groups, [&](std::string& out, const volume::GroupPlace& group) {
        out += '{';
        put_key(out, "file");
        put_text(out, volume::group_file_name(progname, groups, number++));
        put_key(out, "firstPart");
        put_number(out, group.first_volume);
        put_key(out, "parts");
        put_number(out, group.volumes);
        put_key(out, "size");
        put_number(out, group.size);
        out += '}';
    });
}

// The answers written in their plain form, each as its field and what it is
// written as: few in a form, so only those.
void put_written(std::string& json, const form::FormReport& report)
{
    put_key(json, "written");
    json += '[';
    for (std::size_t index = 0; index < report.notes.size(); ++index) {
        if (report.notes[index].empty()) {
            continue;
        }
        json += json.back() == '[' ? "{" : ",{";
        put_key(json, "field");
        put_field(json, form::field_of_answer(static_cast<int>(index)));
        put_key(json, "note");
        put_text(json, report.notes[index]);
        json += '}';
    }
    json += ']';
}

// An answer's problem and length, as the report holds them.
std::pair<std::string_view, std::size_t> answer_report(const form::FormReport& report, int answer)
{
    const auto index = static_cast<std::size_t>(answer);
    if (index >= report.problems.size()) {
        return {"", 0};
    }
    return {report.problems[index], report.lengths[index]};
}

// A pair's report, the end pair's last, as fs_check gives it.
void put_pair_report(std::string& json, std::size_t pair)
{
    json += '[';
    for (const int answer :
         {answers::word_answer(static_cast<int>(pair)), answers::definition_answer(static_cast<int>(pair))}) {
        const auto [problem, length] = answer_report(page.report, answer);
        put_text(json, problem);
        json += ',';
        put_number(json, length);
        json += ',';
    }
    put_text(json, page.report.row_problems[pair]);
    json += ']';
}

// The report of the form as a whole, before its pairs: "count", "filled" and "names".
void put_report_start(std::string& json)
{
    const form::FormReport& report = page.report;
    put_key(json, "count");
    put_number(json, report.problem_count);
    put_key(json, "filled");
    put_signed(json, report.filled_pairs);
    put_key(json, "names");
    json += '[';
    for (const int answer : {answers::progname_answer, answers::volname_answer}) {
        const auto [problem, length] = answer_report(report, answer);
        json += answer == answers::progname_answer ? "[" : ",[";
        put_text(json, problem);
        json += ',';
        put_number(json, length);
        json += ']';
    }
    json += ']';
}

// The report of the form as a whole, after its pairs: "written", "first",
// "parts" and "groups".
void put_report_end(std::string& json)
{
    const form::FormReport& report = page.report;
    put_written(json, report);
    put_key(json, "first");
    if (report.first_problem) {
        json += '{';
        put_key(json, "field");
        put_field(json, report.first_problem->field);
        put_key(json, "atPair");
        json += report.first_problem->at_pair ? "true" : "false";
        json += '}';
    } else {
        json += "null";
    }
    put_parts(json);
    if (report.problem_count == 0 && report.parts.size() > 1) {
        put_groups(json, form::planned_groups(page.form, report));
    }
    json += '}';
}

// The volumes fs_build made as one list, as folioscriber-list writes the
// list of their files: each file read back as the volume it holds.
bytes::Made<form::SavedList> built_list()
{
    if (page.built.volumes.empty() && !page.built.problems.empty()) {
        return {.value = {}, .reason = page.built.problems.front().message};
    }
    std::vector<volume::Volume> volumes;
    volumes.reserve(page.built.volumes.size());
    for (const volume::ListVolume& built : page.built.volumes) {
        volume::VolumeReading read = volume::read_volume_file(built.file);
        if (!read.made()) {
            return {.value = {}, .reason = built.file_name + ": " + read.reason};
        }
        volumes.push_back(std::move(read.value));
    }
    return form::saved_list(volumes);
}

// The list of the volumes fs_build made, written by write and named as
// saved_list_file_name names it: {"name":...,"size":...}, or
// {"reason":...} where the volumes make no list.
const char* list_result(std::string (*write)(const form::SavedList&), std::string_view extension)
{
    page.list.reset();
    const bytes::Made<form::SavedList> list = built_list();
    std::string json = "{";
    if (!list.made()) {
        put_key(json, "reason");
        put_text(json, list.reason);
    } else {
        const std::string bytes = write(list.value);
        const ListFile& made = page.list.emplace(
            ListFile{.file_name = form::saved_list_file_name(page.built_progname, page.built_volname, extension),
                     .file = std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
        put_key(json, "name");
        put_text(json, made.file_name);
        put_key(json, "size");
        put_number(json, made.file.size());
    }
    json += '}';
    return json_result(std::move(json));
}

// The answer the form fs_check took holds in the field of this kind and
// pair, as fs_check names fields, or -1 where it holds none.
int form_field_answer(int kind, int pair)
{
    if (kind < 0 || static_cast<std::size_t>(kind) >= std::size(field_kind_names)) {
        return -1;
    }
    const int answer = form::answer_of_field({.kind = static_cast<form::FieldKind>(kind), .pair = pair});
    return entry_at(page.form.answers, answer) != nullptr ? answer : -1;
}

// ---- The page's words ----------------------------------------------------

// The page's own entries of the catalogue, in its order.
constexpr messages::Message page_messages[] = {
#define MESSAGE(id, english) messages::Message::id,
#define PLURAL(id, one, other) messages::Message::id,
#include "messages/catalogue/page.inc"
#undef MESSAGE
#undef PLURAL
};

std::string_view identifier(messages::Message message)
{
    return messages::english_table[static_cast<std::size_t>(message)].context;
}

// The page's entry of this identifier, if it has one.
std::optional<messages::Message> page_message(std::string_view name)
{
    const auto* found = std::find_if(std::begin(page_messages), std::end(page_messages),
                                     [name](messages::Message message) { return identifier(message) == name; });
    return found != std::end(page_messages) ? std::optional(*found) : std::nullopt;
}

// An argument's text as a number where it is one as the page writes numbers
// (a decimal without leading zeros), so that a count chooses its plural.
messages::Arg argument_of(std::string_view name, std::string_view text)
{
    constexpr std::size_t most_digits = 15;
    const bool number = !text.empty() && text.size() <= most_digits && (text[0] != '0' || text.size() == 1) &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!number) {
        return {name, text};
    }
    std::size_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return {name, value};
}

}  // namespace

extern "C" {

// Room for size bytes of input; none, and no input, for more than the core takes.
std::uint8_t* fs_input(std::size_t size)
{
    page.input.clear();
    if (size > largest_input) {
        return nullptr;
    }
    page.input.resize(size);
    return page.input.data();
}

// The size of the last result.
std::size_t fs_result_size() { return page.result_size; }

// The limits and the fixed words the page shows.
const char* fs_limits()
{
    std::string json = "{";
    put_key(json, "pairs");
    put_signed(json, answers::pairs_before_end);
    put_key(json, "entry");
    put_number(json, answers::entry_limit);
    put_key(json, "progname");
    put_number(json, answers::progname_limit);
    put_key(json, "closingWord");
    put_text(json, answers::closing_word);
    put_key(json, "largestFile");
    put_number(json, form::largest_opened);
    put_key(json, "counted");
    // By kind, in field_kind_names' order.
    static constexpr form::FieldKind kinds[] = {form::FieldKind::progname, form::FieldKind::volname,
                                                form::FieldKind::word, form::FieldKind::definition};
    static_assert(std::size(kinds) == std::size(field_kind_names));
    put_list(json, kinds, [](std::string& out, form::FieldKind kind) { put_number(out, form::counted_limit(kind)); });
    json += '}';
    return json_result(std::move(json));
}

// Checks the form in the input. The report: "count" of problems, "filled"
// pairs, "names" and "pairs" (the end pair last) as [problem, length] for each
// name and [word problem, word length, definition problem, definition length,
// the pair's problem] for each pair, the answers "written" in their plain
// form (each its "field" and its "note", "written as die Strasse"), the
// "first" problem (a field, "atPair" where it is the pair's own) or null, the
// "parts" the filled pairs make, and, where there are no problems and several
// parts, the "groups" Download saves them in.
const char* fs_check()
{
    page.form = form_of_records(input_records());
    page.report = form::form_report(page.form);
    std::string json = "{";
    put_report_start(json);
    put_key(json, "pairs");
    json += '[';
    for (std::size_t pair = 0; pair < page.report.row_problems.size(); ++pair) {
        json += pair == 0 ? "" : ",";
        put_pair_report(json, pair);
    }
    json += ']';
    put_report_end(json);
    return json_result(std::move(json));
}

// Checks the form fs_check took with one field edited to the answer in the
// input: a keystroke's check. The field is named by its kind (progname,
// volname, word, definition, counted from 0) and its pair, as fs_check names
// fields. The report is fs_check's, but for "pairs": only those whose report
// the edit may have changed, the end pair last, each as [its pair, then as
// fs_check gives it].
const char* fs_check_field(int kind, int pair)
{
    const std::vector<Record> records = input_records();
    const int answer = records.empty() ? -1 : form_field_answer(kind, pair);
    if (answer >= 0) {
        form::edit_form_field(page.form, answer,
                              {.value = records.front().bytes, .is_text = records.front().tag == text_tag});
    }
    const form::PairRange changed = form::report_edit(page.form, answer, page.report);
    const auto end_pair = static_cast<int>(page.report.row_problems.size()) - 1;
    std::string json = "{";
    put_report_start(json);
    put_key(json, "pairs");
    json += '[';
    const auto put_changed = [&json](int at) {
        json += json.back() == '[' ? "[" : ",[";
        put_signed(json, at);
        json += ',';
        put_pair_report(json, static_cast<std::size_t>(at));
        json += ']';
    };
    for (int at = changed.first; at < changed.end && at < end_pair; ++at) {
        put_changed(at);
    }
    if (end_pair >= 0) {
        put_changed(end_pair);
    }
    json += ']';
    put_report_end(json);
    return json_result(std::move(json));
}

// Whether a form of this many pairs before its end pair takes one more:
// {"reason":""} where it does, else why not, as a sentence.
const char* fs_add_pair(int pairs)
{
    std::string json = "{";
    put_key(json, "reason");
    put_sentence(json, form::added_pair_problem(pairs < 0 ? 0 : static_cast<std::size_t>(pairs)));
    json += '}';
    return json_result(std::move(json));
}

// Makes the files of the form fs_check took, as folioscriber-make makes a
// list's: {"files":[{"name":...,"size":...}]}, or {"reason":...} where it cannot.
const char* fs_build()
{
    page.built = form::form_volumes(page.form, page.report);
    page.built_progname = page.form.answers.empty() ? std::string() : page.form.answers.front();
    page.built_volname = page.form.answers.size() < 2 ? std::string() : page.form.answers[1];
    page.groups = {};
    page.list.reset();
    std::string json = "{";
    if (!page.built.problems.empty()) {
        put_key(json, "reason");
        put_text(json, page.built.problems.front().message);
    } else {
        put_key(json, "files");
        put_list(json, page.built.volumes, put_file);
    }
    json += '}';
    return json_result(std::move(json));
}

// The bytes of the file fs_build made at this place.
const std::uint8_t* fs_output(int index) { return bytes_result(entry_at(page.built.volumes, index)); }

// After fs_build: the group files that hold its volumes, {"groups":[...]}
// as fs_check plans them; their bytes by fs_group_output.
const char* fs_build_groups()
{
    page.groups = volume::volume_groups(page.built);
    std::vector<volume::GroupPlace> places(page.groups.size());
    std::transform(page.groups.begin(), page.groups.end(), places.begin(), [](const volume::GroupFile& group) {
        return volume::GroupPlace{
            .first_volume = group.first_volume, .volumes = group.volumes, .size = group.file.size()};
    });
    std::string json = "{";
    put_groups(json, places);
    json += '}';
    return json_result(std::move(json));
}

const std::uint8_t* fs_group_output(int index) { return bytes_result(entry_at(page.groups, index)); }

// After fs_build: every volume it made, in order, as one list, as
// folioscriber-list --csv or --xlsx writes the list of their files, named
// as saved_list_file_name names it (Unit 3.csv, else NAME.csv):
// {"name":...,"size":...}, or {"reason":...} where they make no list ("the
// word of pair 7 holds the byte 0xF2, which no calculator character stands
// for"); its bytes by fs_list_output.
const char* fs_build_csv() { return list_result(form::saved_list_csv, ".csv"); }
const char* fs_build_workbook() { return list_result(form::saved_list_workbook, ".xlsx"); }

// The bytes of the list fs_build_csv or fs_build_workbook made last.
const std::uint8_t* fs_list_output() { return bytes_result(page.list ? &*page.list : nullptr); }

// Opens the file in the input: its name, its bytes and any separators named,
// or rows pasted into the form. The record: its "kind", the "reason" it
// cannot be opened ("" where it can), a text list's "format" ("tab" or
// "csv"; "" for other kinds); a volume's or a group's "answers"; an answer list's "outcome" (with "unended", the
// reason, where its input ended), "leftOut" (with "leftOutNote", what is said of it) and "answers"; a list's "notes",
// "problems" (their lines), "hasRows", where the rows refused may read with other separators the "suggestion" and the
// "suggested" {"separator", "rowSeparator"}, a workbook's "sheets" and the "sheet" read (from 0), and the form it opens
// into: "answers" (each [shown, codes or null]), "nameProblems", the "refused" pairs, each [pair, its own problem],
// and the "nameNotes" said of the names. Notes, suggestions and a name's notes are sentences. Pasted rows of no format
// are of the kind "lines" (see line_pairs_json); every sheet of a workbook, of the kind "every_sheet" (see
// every_sheet_json); columns chosen that are no choice, of the kind "columns" with the "reason". A workbook first asks
// for its parts: see read_opening. Pasted rows are read at once, and leave the file being opened as it was.
const char* fs_open()
{
    Opening read{
        .file_name = {}, .file = {}, .options = page_options(), .every_sheet = false, .inflated = {}, .wanted = {}};
    bool paste = false;
    for (const Record& record : input_records()) {
        switch (record.tag) {
            case name_tag:
                read.file_name = record.bytes;
                break;
            case paste_tag:
                paste = true;
                [[fallthrough]];
            case bytes_tag:
                read.file = record.bytes;
                break;
            case separator_tag:
                read.options.reading.separator = answers::named_separator(record.bytes);
                break;
            case row_separator_tag:
                read.options.reading.row_separator = answers::named_separator(record.bytes);
                break;
            case sheet_tag:
                read.options.sheet = record.bytes;
                break;
            case every_sheet_tag:
                // Each sheet's problems are told, as folioscriber-make tells them, not opened into the form.
                read.every_sheet = true;
                read.options.rows_of_a_list_with_problems = false;
                break;
            case columns_tag: {
                // A choice that is no choice opens nothing: the page tells its reason.
                bytes::Made<rows::ColumnChoice> columns = rows::column_choice(record.bytes);
                if (!columns.made()) {
                    std::string json = "{";
                    put_key(json, "kind");
                    put_text(json, "columns");
                    put_key(json, "reason");
                    put_text(json, columns.reason);
                    json += '}';
                    return json_result(std::move(json));
                }
                read.options.reading.columns = std::move(columns.value);
                break;
            }
            default:
                break;
        }
    }
    if (paste) {
        read.file_name = {};
        read.every_sheet = false;
        read.options.format = form::pasted_format(read.file);
        if (!read.options.format) {
            return json_result(line_pairs_json(read.file));
        }
        form::FileOpening opened = form::open_file(read.file, read.file_name, read.options, nothing_inflated);
        return json_result(opening_json(std::move(opened), read));
    }
    page.opening = std::move(read);
    return read_opening();
}

// The input as what the wanted part at this place inflated to: one record,
// its bytes where the browser found one whole deflate stream, else damaged.
void fs_give_inflated(int index)
{
    const std::vector<Record> records = input_records();
    const WantedPart* part = entry_at(page.opening.wanted, index);
    if (part != nullptr && records.size() == 1) {
        page.opening.inflated.push_back({.at = part->at,
                                         .whole = records.front().tag == inflated_tag,
                                         .bytes = std::string(records.front().bytes)});
    }
}

// Reads the file being opened again, with the parts inflated since.
const char* fs_open_again() { return read_opening(); }

// The bytes of the file of every sheet at this place.
const std::uint8_t* fs_sheet_output(int index) { return bytes_result(entry_at(page.sheet_files, index)); }

// Chooses the language from the tags in the input, each a record, the first
// with a catalogue (English where none has), and gives the page's words in
// it, each entry by its identifier, as said without arguments.
const char* fs_choose_language()
{
    std::vector<std::string> wanted;
    for (const Record& record : input_records()) {
        if (record.tag == language_tag) {
            wanted.emplace_back(record.bytes);
        }
    }
    messages::choose_language(wanted);
    std::string json = "{";
    put_key(json, "language");
    put_text(json, messages::language());
    put_key(json, "words");
    json += '{';
    for (const messages::Message message : page_messages) {
        put_key(json, identifier(message));
        put_text(json, messages::say(message));
    }
    json += "}}";
    return json_result(std::move(json));
}

// Says the page's message named in the input with the arguments after it:
// {"text":...}, "" for an identifier that is none of the page's.
const char* fs_say()
{
    std::optional<messages::Message> message;
    std::vector<messages::Arg> args;
    for (const Record& record : input_records()) {
        if (record.tag == message_tag) {
            message = page_message(record.bytes);
            args.clear();
        } else if (record.tag == argument_tag) {
            const std::size_t equals = record.bytes.find('=');
            if (equals != std::string_view::npos) {
                args.push_back(argument_of(record.bytes.substr(0, equals), record.bytes.substr(equals + 1)));
            }
        }
    }
    std::string json = "{";
    put_key(json, "text");
    put_text(json, message ? messages::say(*message, args) : std::string());
    json += '}';
    return json_result(std::move(json));
}

}  // extern "C"
