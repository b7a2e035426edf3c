// folioscriber-list [--text | --csv | --xlsx] [--part N] FILE...: prints the
// answers that build the volume in FILE again, one per line, so that
// `folioscriber < list` writes the same file; of a group file, each volume's
// in turn, or the Nth's. With --text it prints them in UTF-8 as the
// calculator shows them, for people. With --csv or --xlsx it writes the
// pairs of every volume given as a list, from which folioscriber-make makes
// the same files again.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "answers/calculator_characters.h"
#include "bytes/number_text.h"
#include "form/file_opening.h"
#include "form/saved_list.h"
#include "messages/messages.h"
#include "platform/platform.h"
#include "tools/command_line.h"
#include "tools/language.h"
#include "tools/zlib_inflate.h"
#include "volume/answer_list.h"

namespace {

using messages::Message;
using messages::say;

// What is printed: the answers as bytes or as text, or the pairs as a list.
enum class Output { answers, text, csv, xlsx };

struct Options {
    Output output = Output::answers;
    std::string output_option;  // the option that chose it
    std::size_t part = 0;       // from 1; 0 for every volume
    std::vector<std::string> files;
    bool saves_list() const { return output == Output::csv || output == Output::xlsx; }
};

// The volume --part names, counted from 1, or why the text names none.
std::string part_fault(const std::string& number, std::size_t& part)
{
    const char* const end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, part);
    if (error == std::errc::result_out_of_range) {
        return say(Message::part_beyond_any_file, {{"option", tools::given("--part", number)}});
    }
    if (error != std::errc() || stop != end || part == 0) {
        part = 0;
        return say(Message::part_not_a_number, {{"option", tools::given("--part", number)}});
    }
    return {};
}

// What is wrong with the command line, in one line; empty where nothing is.
// --help is read only alone.
std::string parse(const std::vector<std::string>& arguments, Options& options)
{
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        if (argument == options.output_option || (argument == "--part" && options.part != 0)) {
            return tools::given_twice(argument);
        }
        if (argument == "--text" || argument == "--csv" || argument == "--xlsx") {
            if (!options.output_option.empty()) {
                return say(Message::two_outputs, {{"first", options.output_option}, {"second", argument}});
            }
            options.output_option = argument;
            options.output = argument == "--text" ? Output::text : argument == "--csv" ? Output::csv : Output::xlsx;
        } else if (argument == "--part") {
            if (at + 1 == arguments.size()) {
                return tools::missing_value(argument);
            }
            std::string fault = part_fault(arguments[++at], options.part);
            if (!fault.empty()) {
                return fault;
            }
        } else if (argument == "--help") {
            return say(Message::help_goes_alone);
        } else if (tools::is_option(argument)) {
            return tools::unknown_option(argument);
        } else if (argument == "-" &&
                   std::find(options.files.begin(), options.files.end(), "-") != options.files.end()) {
            return say(Message::standard_input_twice);
        } else {
            options.files.push_back(argument);
        }
    }
    if (options.files.size() > 1 && !options.saves_list()) {
        return tools::second_operand(tools::Operand::file, options.files[0], options.files[1]);
    }
    return options.files.empty() ? tools::missing_operand(tools::Operand::file) : "";
}

int fail(const std::string& file, const std::string& reason)
{
    platform::write_error("folioscriber-list: " + (file.empty() ? "" : file + ": ") + reason + "\n");
    return 1;
}

// The volumes of a file: its one, or a group's; or why it holds none.
bytes::Made<std::vector<volume::Volume>> volumes_in(const std::string& argument)
{
    const platform::BoundedRead file = argument == "-" ? platform::read_input_up_to(form::largest_opened + 1)
                                                       : platform::read_file_up_to(argument, form::largest_opened + 1);
    if (!file.made()) {
        return {.value = {}, .reason = file.reason};
    }
    form::FileOpening opening = form::open_file({reinterpret_cast<const char*>(file.value.data()), file.value.size()},
                                                argument == "-" ? "" : argument, {}, tools::zlib_inflate);
    if (opening.kind != form::FileKind::volume && opening.kind != form::FileKind::group) {
        return {.value = {},
                .reason = opening.kind == form::FileKind::not_a_list ? opening.reason : form::word_list_message()};
    }
    if (!opening.made()) {
        return {.value = {}, .reason = opening.reason};
    }
    return {.value = std::move(opening.volumes), .reason = {}};
}

// Prints text, all that standard output gets, and says so (failed, the
// message) when it did not all arrive: a list lost on a full disk must not
// look like a list written.
int print(std::string_view text, Message failed = Message::cannot_write_list)
{
    const bytes::Done shown = platform::write_final_output(text);
    if (shown.made()) {
        return 0;
    }
    platform::write_error("folioscriber-list: " + say(failed, {{"reason", shown.reason}}) + "\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::prepare_standard_streams();
    tools::speak_the_users_language();
    const std::vector<std::string> arguments = platform::arguments(argc, argv);
    if (arguments.size() == 1 && arguments.front() == "--help") {
        return print(say(Message::list_usage), Message::cannot_write_usage);
    }
    Options options;
    const std::string fault = parse(arguments, options);
    // The answers are the volume's bytes, which a console shows as the dialogue
    // took them; the messages and --text are UTF-8.
    platform::show_utf8_on_consoles(options.output == Output::answers || options.output == Output::xlsx
                                        ? platform::Utf8Streams::error
                                        : platform::Utf8Streams::output_and_error);
    if (!fault.empty()) {
        platform::write_error(tools::command_line_report("folioscriber-list", fault));
        return 2;
    }

    if (options.output == Output::xlsx && platform::output_is_terminal()) {
        platform::write_error("folioscriber-list: " + say(Message::workbook_to_terminal) + "\n");
        return 1;
    }
    std::vector<volume::Volume> volumes;
    for (const std::string& argument : options.files) {
        bytes::Made<std::vector<volume::Volume>> read = volumes_in(argument);
        if (!read.made()) {
            return fail(argument, read.reason);
        }
        volumes.insert(volumes.end(), std::make_move_iterator(read.value.begin()),
                       std::make_move_iterator(read.value.end()));
    }
    // A fault of the volumes as one list names no file where there are several.
    const std::string argument = options.files.size() == 1 ? options.files.front() : "";
    const std::size_t count = volumes.size();
    if (options.part > count) {
        return fail(argument,
                    say(options.files.size() == 1 ? Message::no_such_volume : Message::no_such_volume_in_files,
                        {{"part", options.part}, {"count", count}}));
    }
    if (options.saves_list()) {
        const std::span<const volume::Volume> chosen =
            options.part == 0 ? std::span(volumes) : std::span(volumes).subspan(options.part - 1, 1);
        const bytes::Made<form::SavedList> list = form::saved_list(chosen);
        if (!list.made()) {
            return fail(argument, list.reason);
        }
        return print(
            options.output == Output::csv ? form::saved_list_csv(list.value) : form::saved_list_workbook(list.value),
            Message::cannot_write_list);
    }
    std::string all;
    for (std::size_t part = 1; part <= count; ++part) {
        if (options.part != 0 && part != options.part) {
            continue;
        }
        const volume::AnswerList list = volume::list_answers(volumes[part - 1]);
        if (!list.made()) {
            return fail(argument, count == 1
                                      ? list.reason
                                      : say(Message::volume_of_group, {{"part", part}, {"reason", list.reason}}));
        }
        all += options.output == Output::text ? answers::shown_lines(list.value) : list.value;
    }
    return print(all);
}
