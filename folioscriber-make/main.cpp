// folioscriber-make [options] LIST: writes the volumes of a word list as
// .83P files, or reports every problem and writes nothing.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answers/calculator_characters.h"
#include "common/number_text.h"
#include "folioscriber-make/zlib_inflate.h"
#include "lists/list_volumes.h"
#include "platform/platform.h"
#include "sheets/spreadsheet.h"
#include "volume/group_file.h"
#include "volume/program_file.h"

namespace {

constexpr std::string_view usage =
    "usage: folioscriber-make [-p NAME] [-v TEXT] [-o DIR] [-f] [-g] [reading options] LIST\n"
    "Writes the volumes of a word list (a .csv file, one pair a line with a tab between, or an .xlsx or\n"
    ".ods spreadsheet) as .83P files.\n"
    "  -p, --program NAME     the program name; made from the list's file name if not given\n"
    "  -v, --volume TEXT      the volume name; the list's file name without its extension if not given\n"
    "  -o, --output-dir DIR   where the files go; the current directory if not given\n"
    "  -f, --force            replace files that exist\n"
    "  -g, --group            write the volumes into TI-83 group files (.83G), as few as hold them\n"
    "Reading the list:\n"
    "  --sheet NAME|N         the spreadsheet's sheet to read, by name or number; the first if not given\n"
    "  --encoding NAME        utf-8, utf-16, windows-1252 or mac-roman; otherwise UTF-8 or UTF-16 where\n"
    "                         the text shows it, else Windows-1252\n"
    "  --header, --no-header  skip the first row, or never; otherwise it is skipped where both its\n"
    "                         cells are heading words (Word, Definition, Espa\xC3\xB1ol, English, ...)\n"
    "  --separator TEXT       between word and definition: the text, or tab, comma or semicolon\n"
    "  --row-separator TEXT   between pairs: the text, or newline or semicolon\n"
    "                         (with either, cells are not quoted and a row splits at its first separator)\n"
    "LIST - reads standard input as a tab-separated list or a spreadsheet, and then needs -p.\n";

struct Options {
    std::optional<std::string> progname;
    std::optional<std::string> volname;
    std::optional<std::string> directory;
    bool force = false;
    bool group = false;
    bool help = false;
    ListReading reading;
    std::optional<std::string> sheet;
    std::optional<std::string> list;
};

// False when the command line is wrong.
bool parse(const std::vector<std::string>& arguments, Options& options)
{
    std::optional<std::string> encoding;
    std::optional<std::string> separator;
    std::optional<std::string> row_separator;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        std::optional<std::string>* const value = argument == "-p" || argument == "--program"      ? &options.progname
                                                  : argument == "-v" || argument == "--volume"     ? &options.volname
                                                  : argument == "-o" || argument == "--output-dir" ? &options.directory
                                                  : argument == "--encoding"                       ? &encoding
                                                  : argument == "--separator"                      ? &separator
                                                  : argument == "--row-separator"                  ? &row_separator
                                                  : argument == "--sheet"                          ? &options.sheet
                                                                                                   : nullptr;
        if (value != nullptr) {
            if (at + 1 == arguments.size()) {
                return false;
            }
            *value = arguments[++at];
        } else if (argument == "-f" || argument == "--force") {
            options.force = true;
        } else if (argument == "-g" || argument == "--group") {
            options.group = true;
        } else if (argument == "--header" || argument == "--no-header") {
            options.reading.heading = argument == "--header" ? HeadingRow::skipped : HeadingRow::kept;
        } else if (argument == "--help") {
            options.help = true;
        } else if ((argument.starts_with('-') && argument != "-") || options.list) {
            return false;
        } else {
            options.list = argument;
        }
    }
    if (encoding) {
        const std::optional<ListEncoding> named = encoding_named(*encoding);
        if (!named) {
            return false;
        }
        options.reading.encoding = *named;
    }
    // An empty folder would name the root; an empty separator splits nothing; an empty sheet name is none.
    if (separator == "" || row_separator == "" || options.directory == "" || options.sheet == "") {
        return false;
    }
    options.reading.separator = named_separator(separator.value_or(""));
    options.reading.row_separator = named_separator(row_separator.value_or(""));
    return options.help || options.list.has_value();
}

int fail(const std::string& report, int status)
{
    platform::write_error(report);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::prepare_standard_streams();
    Options options;
    if (!parse(platform::arguments(argc, argv), options)) {
        return fail(std::string(usage), 2);
    }
    if (options.help) {
        const std::string lost = platform::write_final_output(usage);
        return lost.empty() ? 0 : fail("folioscriber-make: cannot write the usage: " + lost + "\n", 1);
    }
    const std::string& list = *options.list;
    const bool from_input = list == "-";

    const ListNames names = list_names(from_input ? "" : list, options.progname, options.volname);
    std::string report;
    if (!names.progname_problem.empty()) {
        report +=
            "folioscriber-make: " + names.progname_problem + (options.progname ? "" : "; give one with -p") + "\n";
    }
    if (!names.volname_problem.empty()) {
        report += "folioscriber-make: " + names.volname_problem + (options.volname ? "" : "; give one with -v") + "\n";
    }
    if (!report.empty()) {
        return fail(report, 2);
    }

    const platform::BoundedRead read =
        from_input ? platform::read_input_up_to(largest_list + 1) : platform::read_file_up_to(list, largest_list + 1);
    if (!read.failure.empty()) {
        return fail("folioscriber-make: " + list + ": " + read.failure + "\n", 1);
    }
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    const std::string_view not_list = not_a_list(from_input ? "" : list, text);
    if (!not_list.empty()) {
        return fail(list + ": " + std::string(not_list) + "\n", 1);
    }
    ListVolumes made;
    if (is_spreadsheet_file(from_input ? "" : list, text)) {
        if (options.reading.encoding != ListEncoding::automatic || !options.reading.separator.empty() ||
            !options.reading.row_separator.empty()) {
            return fail("folioscriber-make: " + list +
                            " is a spreadsheet: --encoding, --separator and --row-separator read text lists\n",
                        2);
        }
        SheetReading sheet = read_spreadsheet(text, zlib_inflate, options.sheet.value_or(""));
        if (!sheet.failure.empty()) {
            return fail(list + ": " + sheet.failure + "\n", 1);
        }
        if (sheet.sheet_missing) {
            std::string missing = "folioscriber-make: " + list;
            missing.append(" ").append(missing_sheet_message(*options.sheet, sheet.sheets)).append("\n");
            return fail(missing, 2);
        }
        made = imported_volumes(import_sheet_rows(std::move(sheet.rows), options.reading), names);
    } else if (options.sheet) {
        return fail("folioscriber-make: " + list + " is text, not a spreadsheet: --sheet picks a spreadsheet's sheet\n",
                    2);
    } else {
        // Checked first without its rows, and imported with them only where it
        // has no problems: a list that writes nothing is never held row by row.
        const ListFormat format = from_input ? ListFormat::tab : list_format(list);
        ImportedList checked = check_list(text, format, options.reading);
        made = checked.problems.empty() ? list_volumes(text, format, names, options.reading)
                                        : imported_volumes(std::move(checked), names);
    }
    // How the list was read is told beside the outcome, in its report.
    std::string notes;
    for (const std::string& note : made.notes) {
        notes.append(list).append(": ").append(note).append("\n");
    }
    for (const ListProblem& problem : made.problems) {
        report += list + (problem.line == 0 ? "" : ":" + decimal(static_cast<std::size_t>(problem.line))) + ": " +
                  problem.message + "\n";
    }
    if (made.untold_problems > 0) {
        report.append(list).append(": ").append(more_problems(made.untold_problems)).append("\n");
    }
    if (!report.empty()) {
        return fail(notes + report, 1);
    }

    const std::string directory = options.directory.value_or(".");
    const auto in_directory = [&directory](const std::string& file_name) { return directory + "/" + file_name; };
    const auto shown_path = [&](const std::string& file_name) {
        return options.directory ? in_directory(file_name) : file_name;
    };
    // The files to write: each volume's, or with --group the group files that hold them.
    struct Output {
        std::string file_name;
        const std::vector<std::uint8_t>* bytes;
        std::string said;  // after the file's name in the report
    };
    std::vector<Output> outputs;
    std::vector<GroupFile> groups;
    if (options.group) {
        std::vector<std::vector<std::uint8_t>> files;
        std::transform(made.volumes.begin(), made.volumes.end(), std::back_inserter(files),
                       [](const ListVolume& volume) { return volume.file; });
        groups = group_files(files);
        for (std::size_t group = 0; group < groups.size(); ++group) {
            const GroupFile& file = groups[group];
            std::size_t pairs = 0;
            for (std::size_t volume = file.first_volume; volume < file.first_volume + file.volumes; ++volume) {
                pairs += made.volumes[volume].pairs;
            }
            const auto progname = [&](std::size_t volume) { return shown_text(made.volumes[volume].progname); };
            const std::string last = file.volumes == 1 ? "" : " to " + progname(file.first_volume + file.volumes - 1);
            outputs.push_back({.file_name = group_file_name(names.progname, group + 1, groups.size()),
                               .bytes = &file.file,
                               .said = decimal(file.volumes) + (file.volumes == 1 ? " volume" : " volumes") + " of " +
                                       decimal(pairs) + (pairs == 1 ? " pair, " : " pairs, ") +
                                       progname(file.first_volume) + last});
        }
    } else {
        std::transform(made.volumes.begin(), made.volumes.end(), std::back_inserter(outputs),
                       [](const ListVolume& volume) {
                           return Output{.file_name = volume.file_name,
                                         .bytes = &volume.file,
                                         .said = decimal(volume.pairs) + (volume.pairs == 1 ? " pair" : " pairs") +
                                                 ", \"" + shown_text(volume.volname) + "\""};
                       });
    }
    // Every file is checked before any is written, so that a refusal writes nothing.
    for (const Output& output : outputs) {
        if (!options.force && platform::exists(in_directory(output.file_name))) {
            report += "folioscriber-make: " + shown_path(output.file_name) + " already exists\n";
        }
    }
    if (!report.empty()) {
        return fail(report +
                        "folioscriber-make: nothing written; -p gives the volumes another name, -f replaces "
                        "existing files\n",
                    1);
    }
    // The files written before a failure stay, and are reported as written.
    std::string written = notes;
    for (const Output& output : outputs) {
        const std::string failure = platform::replace_file(directory, output.file_name.c_str(), output.bytes->data(),
                                                           output.bytes->size(), options.force);
        if (!failure.empty()) {
            report = "folioscriber-make: could not write " + shown_path(output.file_name) + ": " + failure + "\n";
            break;
        }
        written += shown_path(output.file_name) + ": " + output.said + "\n";
    }
    // The parts of an earlier, longer list under these names stay: told, so
    // that none of them is sent with the new ones by mistake.
    for (std::size_t part = made.volumes.size() == 1 ? 1 : made.volumes.size() + 1; report.empty() && !options.group;
         ++part) {
        const std::string file_name = volume_file_name(part_progname(names.progname, part, part));
        if (!platform::exists(in_directory(file_name))) {
            break;
        }
        written.append("folioscriber-make: ")
            .append(shown_path(file_name))
            .append(" is left in place, a part of an earlier list\n");
    }
    const std::string lost = platform::write_final_output(written);
    if (!lost.empty()) {
        report += "folioscriber-make: cannot write the report: " + lost + "\n";
    }
    return report.empty() ? 0 : fail(report, 1);
}
