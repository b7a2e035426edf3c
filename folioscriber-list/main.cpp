// folioscriber-list [--text] [--part N] FILE: prints the answers that build
// the volume in FILE again, one per line, so that `folioscriber < list`
// writes the same file; of a group file, each volume's in turn, or the Nth's.
// With --text it prints them in UTF-8 as the calculator shows them, for people.
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "answers/calculator_characters.h"
#include "bytes/number_text.h"
#include "form/file_opening.h"
#include "platform/platform.h"
#include "tools/command_line.h"
#include "tools/zlib_inflate.h"
#include "volume/answer_list.h"

namespace {

constexpr std::string_view usage =
    "usage: folioscriber-list [--text] [--part N] FILE  (prints the answers of a .83P volume, or of each volume of "
    "a .83G group or only its Nth, with --text as the calculator shows them; FILE - reads standard input)\n";

struct Options {
    bool text = false;
    std::size_t part = 0;  // from 1; 0 for every volume
    std::string file;
};

// The volume --part names, counted from 1, or why the text names none.
std::string part_fault(const std::string& number, std::size_t& part)
{
    const char* const end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, part);
    if (error == std::errc::result_out_of_range) {
        return tools::given("--part", number) + ": no file holds that many volumes";
    }
    if (error != std::errc() || stop != end || part == 0) {
        part = 0;
        return tools::given("--part", number) + ": not a volume's number; they count from 1";
    }
    return {};
}

// What is wrong with the command line, in one line; empty where nothing is.
// --help is read only alone.
std::string parse(const std::vector<std::string>& arguments, Options& options)
{
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        if ((argument == "--text" && options.text) || (argument == "--part" && options.part != 0)) {
            return argument + " given twice";
        }
        if (argument == "--text") {
            options.text = true;
        } else if (argument == "--part") {
            if (at + 1 == arguments.size()) {
                return tools::missing_value(argument);
            }
            std::string fault = part_fault(arguments[++at], options.part);
            if (!fault.empty()) {
                return fault;
            }
        } else if (argument == "--help") {
            return "--help goes alone, without other arguments";
        } else if (tools::is_option(argument)) {
            return tools::unknown_option(argument);
        } else if (!options.file.empty()) {
            return tools::second_operand("file", options.file, argument);
        } else {
            options.file = argument;
        }
    }
    return options.file.empty() ? tools::missing_operand("file") : "";
}

int fail(const std::string& file, const std::string& reason)
{
    platform::write_error("folioscriber-list: " + file + ": " + reason + "\n");
    return 1;
}

// Prints text, all that standard output gets, and says so when it did not
// all arrive: a list lost on a full disk must not look like a list written.
int print(std::string_view text, const char* what)
{
    const bytes::Done shown = platform::write_final_output(text);
    if (shown.made()) {
        return 0;
    }
    platform::write_error("folioscriber-list: cannot write the " + std::string(what) + ": " + shown.reason + "\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::prepare_standard_streams();
    const std::vector<std::string> arguments = platform::arguments(argc, argv);
    if (arguments.size() == 1 && arguments.front() == "--help") {
        return print(usage, "usage");
    }
    Options options;
    const std::string fault = parse(arguments, options);
    // The answers are the volume's bytes, which a console shows as the dialogue
    // took them; the messages and --text are UTF-8.
    platform::show_utf8_on_consoles(options.text ? platform::Utf8Streams::output_and_error
                                                 : platform::Utf8Streams::error);
    if (!fault.empty()) {
        platform::write_error(tools::command_line_report("folioscriber-list", fault));
        return 2;
    }

    const std::string& argument = options.file;
    const platform::BoundedRead file = argument == "-" ? platform::read_input_up_to(form::largest_opened + 1)
                                                       : platform::read_file_up_to(argument, form::largest_opened + 1);
    if (!file.made()) {
        return fail(argument, file.reason);
    }
    const form::FileOpening opening =
        form::open_file({reinterpret_cast<const char*>(file.value.data()), file.value.size()},
                        argument == "-" ? "" : argument, {}, tools::zlib_inflate);
    if (opening.kind != form::FileKind::volume && opening.kind != form::FileKind::group) {
        return fail(argument,
                    opening.kind == form::FileKind::not_a_list ? opening.reason : std::string(form::word_list_message));
    }
    if (!opening.made()) {
        return fail(argument, opening.reason);
    }
    const std::vector<volume::Volume>& volumes = opening.volumes;
    const std::size_t count = volumes.size();
    if (options.part > count) {
        return fail(argument,
                    "there is no volume " + bytes::decimal(options.part) + ": the file holds " + bytes::decimal(count));
    }
    std::string all;
    for (std::size_t part = 1; part <= count; ++part) {
        if (options.part != 0 && part != options.part) {
            continue;
        }
        const volume::AnswerList list = volume::list_answers(volumes[part - 1]);
        if (!list.made()) {
            return fail(argument,
                        (count == 1 ? "" : "volume " + bytes::decimal(part) + " of the group: ") + list.reason);
        }
        all += options.text ? answers::shown_lines(list.value) : list.value;
    }
    return print(all, "list");
}
