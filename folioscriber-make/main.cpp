// folioscriber-make [options] LIST: writes the volumes of a word list as
// .83P files, or reports every problem and writes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answers/calculator_characters.h"
#include "bytes/letters.h"
#include "bytes/utf8.h"
#include "folioscriber-make/options.h"
#include "form/every_sheet.h"
#include "form/file_opening.h"
#include "messages/messages.h"
#include "platform/platform.h"
#include "rows/reading_notes.h"
#include "sheets/sheet_rows.h"
#include "text/list_text.h"
#include "tools/command_line.h"
#include "tools/language.h"
#include "tools/zlib_inflate.h"
#include "volume/group_file.h"
#include "volume/list_volumes.h"
#include "volume/program_file.h"

namespace {

using make_options::Options;
using messages::Message;
using messages::say;

constexpr std::string_view tool = "folioscriber-make";

int fail(const std::string& report, int status)
{
    platform::write_error(report);
    return status;
}

// The list as messages name it: its path, or - for standard input.
struct Run {
    Options options;
    std::string list;
    std::string file_name;  // the path, or empty for standard input
    std::string directory;  // where the files go

    std::string in_directory(const std::string& file_name) const { return directory + "/" + file_name; }
    // A file written, as the report names it: in the folder given, if one is.
    std::string shown_path(const std::string& file_name) const
    {
        return options.directory ? in_directory(file_name) : file_name;
    }
};

// Why the list makes no volumes (its names, or the file opened), with the
// exit status (2 where the command line is at fault, such as asking what the
// file cannot give); a status of 0 where it makes them.
struct Refusal {
    std::string report;
    int status = 0;
};

// Why the names given, or made from the list's file name (or its sheet's),
// cannot be the volumes' names, a line each; none where they can. A name
// given, or none given for standard input, is the command line's fault; a
// name made from the file's name, the list's.
Refusal name_refusal(const Run& run, const volume::ListNames& names)
{
    const bool nameless = run.file_name.empty();
    Refusal refusal;
    if (!names.progname_problem.empty()) {
        refusal.report +=
            "folioscriber-make: " +
            (run.options.progname ? names.progname_problem
                                  : say(Message::give_program_name, {{"reason", names.progname_problem}})) +
            "\n";
        refusal.status = run.options.progname || nameless ? 2 : 1;
    }
    if (!names.volname_problem.empty()) {
        refusal.report += "folioscriber-make: " +
                          (run.options.volname ? names.volname_problem
                                               : say(Message::give_volume_name, {{"reason", names.volname_problem}})) +
                          "\n";
        refusal.status = std::max(refusal.status, run.options.volname || nameless ? 2 : 1);
    }
    return refusal;
}

form::OpeningOptions opening_options(const Options& options)
{
    form::OpeningOptions opening;
    opening.reading = options.reading;
    opening.sheet = options.sheet.value_or("");
    opening.progname = options.progname;
    opening.volname = options.volname;
    return opening;
}

Refusal refusal_of(const form::FileOpening& opening, const Run& run)
{
    const std::string& list = run.list;
    const Options& options = run.options;
    switch (opening.kind) {
        case form::FileKind::volume:
        case form::FileKind::group:
            return {list + ": " + form::volumes_already_message() + "\n", 1};
        case form::FileKind::not_a_list:
            return {list + ": " + opening.reason + "\n", 1};
        case form::FileKind::workbook:
            if (options.reading.encoding != text::ListEncoding::automatic || !options.reading.separator.empty() ||
                !options.reading.row_separator.empty()) {
                return {"folioscriber-make: " + say(Message::text_options_for_workbook, {{"list", list}}) + "\n", 2};
            }
            if (!opening.made()) {
                return {list + ": " + opening.reason + "\n", 1};
            }
            if (opening.sheet_missing) {
                return {
                    "folioscriber-make: " + sheets::missing_sheet_message(list, *options.sheet, opening.sheets) + "\n",
                    2};
            }
            return {};
        case form::FileKind::text_list:
        case form::FileKind::answer_list:
            if (options.sheet) {
                return {"folioscriber-make: " + say(Message::sheet_of_text_list, {{"list", list}}) + "\n", 2};
            }
            return {};
    }
    return {};
}

// What the report says of a file written: a volume's pairs and its name, or
// a group file's volumes, their pairs and their program names.
struct Written {
    Message message = Message::volume_file_written;
    std::size_t count =
        0;  // what the plural counts: a volume's pairs, a group's volumes (its pairs where it holds one)
    std::size_t pairs = 0;  // the file's pairs
    std::string volname;    // a volume's
    std::string first;      // a group's first program name
    std::string last;       // and its last
};

// A file to write: each volume's, or with --group each group file.
struct Output {
    std::string file_name;
    std::vector<std::uint8_t> bytes;
    Written written;
};

// The report's line of a file written, named as shown (its path where a folder is given).
std::string written_line(const Written& written, const std::string& shown)
{
    return say(written.message, {{"file", shown},
                                 {"count", written.count},
                                 {"pairs", written.pairs},
                                 {"volume", written.volname},
                                 {"program", written.first},
                                 {"first", written.first},
                                 {"last", written.last}}) +
           "\n";
}

std::vector<Output> volume_outputs(volume::ListVolumes& made)
{
    std::vector<Output> outputs;
    std::transform(made.volumes.begin(), made.volumes.end(), std::back_inserter(outputs),
                   [](volume::ListVolume& volume) {
                       return Output{.file_name = volume.file_name,
                                     .bytes = std::move(volume.file),
                                     .written = {.message = Message::volume_file_written,
                                                 .count = volume.pairs,
                                                 .pairs = volume.pairs,
                                                 .volname = answers::shown_text(volume.volname),
                                                 .first = {},
                                                 .last = {}}};
                   });
    return outputs;
}

std::vector<Output> group_outputs(const volume::ListVolumes& made, const volume::ListNames& names)
{
    std::vector<volume::GroupFile> groups = volume::volume_groups(made);
    std::vector<Output> outputs;
    for (std::size_t group = 0; group < groups.size(); ++group) {
        volume::GroupFile& file = groups[group];
        std::size_t pairs = 0;
        for (std::size_t volume = file.first_volume; volume < file.first_volume + file.volumes; ++volume) {
            pairs += made.volumes[volume].pairs;
        }
        const auto progname = [&](std::size_t volume) { return answers::shown_text(made.volumes[volume].progname); };
        const bool one = file.volumes == 1;
        outputs.push_back(
            {.file_name = volume::group_file_name(names.progname, groups, group),
             .bytes = std::move(file.file),
             .written = {.message = one ? Message::group_of_one_volume_written : Message::group_of_volumes_written,
                         .count = one ? pairs : file.volumes,
                         .pairs = pairs,
                         .volname = {},
                         .first = progname(file.first_volume),
                         .last = progname(file.first_volume + file.volumes - 1)}});
    }
    return outputs;
}

// The files that exist already and would be replaced, a line each; empty
// where none would be, or they may be. Every file is checked before any is
// written, so that a refusal writes nothing.
std::string existing_files(const std::vector<Output>& outputs, const Run& run)
{
    std::string report;
    for (const Output& output : outputs) {
        if (!run.options.force && platform::exists(run.in_directory(output.file_name))) {
            report +=
                "folioscriber-make: " + say(Message::file_exists, {{"file", run.shown_path(output.file_name)}}) + "\n";
        }
    }
    return report;
}

// Makes the folder given for the files, and the folders above it, where it
// is missing: the report's line that says so, empty where it was there; or,
// before any file is written, why it cannot be a folder (a file in the way).
bytes::Made<std::string> folder_made(const Run& run)
{
    if (!run.options.directory) {
        return {};
    }
    const bool missing = !platform::exists(run.directory);
    const bytes::Done made = platform::make_folders(run.directory);
    if (!made.made()) {
        return {.value = {},
                .reason = "folioscriber-make: " +
                          say(Message::cannot_make_folder, {{"folder", run.directory}, {"reason", made.reason}})};
    }
    return {
        .value = missing ? "folioscriber-make: " + say(Message::folder_made, {{"folder", run.directory}}) + "\n" : "",
        .reason = {}};
}

// The parts of an earlier list under this program name that stay beside
// the files written: every name in the folder that a part of a list under it
// is saved under (is_part_file_name), but the files written, in order, a line
// each, so that none of them is sent with the new ones by mistake.
std::string left_in_place(const Run& run, const volume::ListNames& names, const std::vector<Output>& outputs)
{
    const platform::FolderNames listed = platform::folder_names(run.directory);
    if (!listed.made()) {
        return "folioscriber-make: " +
               (run.options.directory ? say(Message::cannot_look_for_earlier_parts,
                                            {{"folder", *run.options.directory}, {"reason", listed.reason}})
                                      : say(Message::cannot_look_for_earlier_parts_here, {{"reason", listed.reason}})) +
               "\n";
    }
    std::vector<std::string> left;
    std::copy_if(listed.value.begin(), listed.value.end(), std::back_inserter(left), [&](const std::string& name) {
        return volume::is_part_file_name(name, names.progname) &&
               std::none_of(outputs.begin(), outputs.end(),
                            [&name](const Output& output) { return output.file_name == name; });
    });
    std::sort(left.begin(), left.end());
    std::string report;
    for (const std::string& file_name : left) {
        report +=
            "folioscriber-make: " + say(Message::earlier_part_left_in_place, {{"file", run.shown_path(file_name)}}) +
            "\n";
    }
    return report;
}

// The report of the files written so far, and the failure that stopped them, if one did.
struct Writing {
    std::string report;
    std::string failure;
};

// Writes the files in order, each reported on its line after what the report
// holds already; false, with the failure told, where one cannot be written.
// The files written before a failure stay, and are reported as written.
bool write_files(const std::vector<Output>& outputs, const Run& run, Writing& writing)
{
    for (const Output& output : outputs) {
        const bytes::Done put = platform::replace_file(run.directory, output.file_name.c_str(), output.bytes.data(),
                                                       output.bytes.size(), run.options.force);
        if (!put.made()) {
            writing.failure =
                "folioscriber-make: " +
                say(Message::cannot_write_file, {{"file", run.shown_path(output.file_name)}, {"reason", put.reason}}) +
                "\n";
            return false;
        }
        writing.report += written_line(output.written, run.shown_path(output.file_name));
    }
    return true;
}

// Shows the report of the files written, then the failure, if one stopped them.
int show_written(Writing writing)
{
    const bytes::Done shown = platform::write_final_output(writing.report);
    if (!shown.made()) {
        writing.failure += "folioscriber-make: " + say(Message::cannot_write_report, {{"reason", shown.reason}}) + "\n";
    }
    return writing.failure.empty() ? 0 : fail(writing.failure, 1);
}

// Writes one list's files in order after what the report holds, then,
// without --group, reports the parts of an earlier list left beside them:
// those that are none of every_output, the files of every list this run writes.
void write_list(const std::vector<Output>& outputs, const Run& run, const volume::ListNames& names,
                const std::vector<Output>& every_output, Writing& writing)
{
    if (write_files(outputs, run, writing) && !run.options.group) {
        writing.report += left_in_place(run, names, every_output);
    }
}

// What an opened list makes: its notes, a line each, and its files, or
// else its problems, a line each after the notes.
struct ListOutcome {
    std::string notes;
    std::string problems;  // with the notes, and the separators that may read its rows
    std::vector<Output> outputs;
};

ListOutcome list_outcome(form::FileOpening& opening, const Run& run)
{
    const rows::ShownSeparators suggested = opening.list.suggested;
    volume::ListVolumes made = volume::imported_volumes(std::move(opening.list), opening.names);
    ListOutcome outcome;
    // How the list was read is told beside the outcome, in its report.
    outcome.notes = form::note_lines(run.list, made.notes);
    const std::string problems =
        form::problem_lines(run.list, answers::most_problems_told, made.problems, made.untold_problems);
    if (!problems.empty()) {
        // Rows refused for the separators they hold end with the option that reads them.
        const std::string suggestion =
            suggested.separator.empty()
                ? ""
                : form::note_lines(run.list, {rows::separator_suggestion(suggested, text::OptionWords::command_line)});
        outcome.problems = outcome.notes + problems + suggestion;
        return outcome;
    }
    outcome.outputs = run.options.group ? group_outputs(made, opening.names) : volume_outputs(made);
    return outcome;
}

// The report's refusal of files that exist, or nothing; -p names one list's volumes only.
std::string existing_refusal(const std::vector<Output>& outputs, const Run& run)
{
    const std::string existing = existing_files(outputs, run);
    return existing.empty() ? ""
                            : existing + "folioscriber-make: " +
                                  say(run.options.several_sheets() ? Message::nothing_written_elsewhere
                                                                   : Message::nothing_written_rename) +
                                  "\n";
}

// The last steps of every run that makes files: the files that exist refused
// (every one of every_output checked before any is written), the folder made
// where it is missing, then the files written by write (on the report, after
// its first lines and the folder's), and the report shown.
int write_after_checks(const std::vector<Output>& every_output, const Run& run, std::string first_lines,
                       const auto& write)
{
    const std::string existing = existing_refusal(every_output, run);
    if (!existing.empty()) {
        return fail(existing, 1);
    }
    const bytes::Made<std::string> folder = folder_made(run);
    if (!folder.made()) {
        return fail(folder.reason + "\n", 1);
    }
    Writing writing{.report = std::move(first_lines) + folder.value, .failure = {}};
    write(writing);
    return show_written(std::move(writing));
}

// ---- Every sheet its own list (--sheet all, or --sheet more than once) ----

// The sheets chosen, counted from 0 and each once, in the workbook's order:
// every sheet for --sheet all; empty where one names no sheet, with that told.
std::vector<std::size_t> chosen_sheets(const Run& run, const std::vector<std::string>& sheets, std::string& fault)
{
    std::vector<std::size_t> chosen;
    for (const std::string& choice : run.options.sheets) {
        if (choice == sheets::every_sheet) {
            chosen.clear();
            for (std::size_t index = 0; index < sheets.size(); ++index) {
                chosen.push_back(index);
            }
            return chosen;
        }
        const std::optional<std::size_t> index = sheets::chosen_sheet(sheets, choice);
        if (!index) {
            fault = "folioscriber-make: " + sheets::missing_sheet_message(run.list, choice, sheets) + "\n";
            return {};
        }
        chosen.push_back(*index);
    }
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

// A sheet's files as the report and the writes take them, without their
// bytes where only their names are wanted.
std::vector<Output> sheet_outputs(form::SheetFiles& files, const Run& run)
{
    return run.options.group ? group_outputs(files.made, files.names) : volume_outputs(files.made);
}

// Every sheet chosen that is not empty made into its own volumes, named after it,
// reported sheet by sheet under a heading line ("LIST: sheet NAME"), so that
// every problem stays "LIST:ROW: message" for whatever reads the report.
// Each sheet is read and checked in turn, keeping only its files' names;
// where none has problems and no two clash, each is read again and written.
// The workbook is opened once: a sheet read again reads only its own part.
int make_every_sheet(sheets::Workbook& workbook, const Run& run)
{
    const std::vector<std::string>& sheets = workbook.sheets;
    std::string fault;
    const std::vector<std::size_t> chosen = chosen_sheets(run, sheets, fault);
    if (!fault.empty()) {
        return fail(fault, 2);
    }
    const std::string too_many = form::too_many_sheets_reason(chosen.size(), text::OptionWords::command_line);
    if (!too_many.empty()) {
        return fail(run.list + ": " + too_many + "\n", 1);
    }
    const form::OpeningOptions options = opening_options(run.options);
    form::EverySheet every{.sheets = sheets, .lists = {}, .fault = form::SheetsFault::none, .reason = {}};
    std::vector<Output> all_outputs;
    for (const std::size_t index : chosen) {
        form::SheetFiles files = form::sheet_files(workbook, run.file_name, options, index);
        for (Output& output : sheet_outputs(files, run)) {
            output.bytes = {};
            all_outputs.push_back(std::move(output));
        }
        every.lists.push_back(std::move(files));
    }
    form::judge_sheets(every, chosen.size() == sheets.size(), text::OptionWords::command_line);
    switch (every.fault) {
        case form::SheetsFault::none:
            break;
        case form::SheetsFault::problems:
            return fail(form::sheet_problem_lines(every, run.list) + "folioscriber-make: " +
                            say(Message::nothing_written_because, {{"reason", every.reason}}) + "\n",
                        1);
        case form::SheetsFault::clash:
            return fail(
                "folioscriber-make: " + say(Message::nothing_written_because, {{"reason", every.reason}}) + "\n", 1);
        case form::SheetsFault::unread:
        case form::SheetsFault::too_many:
        case form::SheetsFault::all_empty:
            return fail(run.list + ": " + every.reason + "\n", 1);
    }
    return write_after_checks(all_outputs, run, "", [&](Writing& writing) {
        for (const form::SheetFiles& checked : every.lists) {
            if (!writing.failure.empty()) {
                break;
            }
            if (checked.empty) {
                continue;
            }
            form::SheetFiles files = form::sheet_files(workbook, run.file_name, options, checked.sheet);
            writing.report +=
                form::sheet_heading(run.list, sheets[files.sheet]) + form::note_lines(run.list, files.made.notes);
            write_list(sheet_outputs(files, run), run, files.names, all_outputs, writing);
        }
        const std::string skipped = form::skipped_sheets_note(every);
        writing.report += skipped.empty() ? "" : form::note_lines(run.list, {skipped});
    });
}

}  // namespace

int main(int argc, char** argv)
{
    platform::prepare_standard_streams();
    platform::show_utf8_on_consoles(platform::Utf8Streams::output_and_error);
    tools::speak_the_users_language();
    Run run;
    const std::string fault = make_options::parse(platform::arguments(argc, argv), run.options);
    if (!fault.empty()) {
        return fail(tools::command_line_report(tool, fault), 2);
    }
    if (run.options.help) {
        const bytes::Done shown = platform::write_final_output(make_options::usage());
        return shown.made()
                   ? 0
                   : fail("folioscriber-make: " + say(Message::cannot_write_usage, {{"reason", shown.reason}}) + "\n",
                          1);
    }
    run.list = *run.options.list;
    run.file_name = run.list == "-" ? "" : run.list;
    run.directory = run.options.directory.value_or(".");
    // A sheet chosen may name the volumes, so that their names are known once it is read.
    if (!run.options.sheet) {
        const Refusal names_refused =
            name_refusal(run, volume::list_names(run.file_name, run.options.progname, run.options.volname));
        if (names_refused.status != 0) {
            return fail(names_refused.report, names_refused.status);
        }
    }

    const platform::BoundedRead read = run.file_name.empty()
                                           ? platform::read_input_up_to(form::largest_opened + 1)
                                           : platform::read_file_up_to(run.list, form::largest_opened + 1);
    if (!read.made()) {
        return fail("folioscriber-make: " + run.list + ": " + read.reason + "\n", 1);
    }
    const std::string_view bytes(reinterpret_cast<const char*>(read.value.data()), read.value.size());
    const bool every = run.options.several_sheets();
    form::OpeningOptions options = opening_options(run.options);
    options.sheet = every ? "" : options.sheet;
    // A workbook is opened once, for every sheet chosen to be read from.
    sheets::Workbook workbook;
    form::FileOpening opening = form::open_file(bytes, run.file_name, options, tools::zlib_inflate, workbook);
    const Refusal refusal = refusal_of(opening, run);
    if (refusal.status != 0) {
        return fail(refusal.report, refusal.status);
    }
    if (every) {
        return make_every_sheet(workbook, run);
    }
    if (run.options.sheet) {
        const Refusal names_refused = name_refusal(run, opening.names);
        if (names_refused.status != 0) {
            return fail(names_refused.report, names_refused.status);
        }
    }
    const ListOutcome outcome = list_outcome(opening, run);
    if (!outcome.problems.empty()) {
        return fail(outcome.problems, 1);
    }
    return write_after_checks(outcome.outputs, run, outcome.notes, [&](Writing& writing) {
        write_list(outcome.outputs, run, opening.names, outcome.outputs, writing);
    });
}
