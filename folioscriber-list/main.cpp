// folioscriber-list FILE: prints the answers that build the volume in FILE
// again, one per line, so that `folioscriber < list` writes the same file.
// With --text it prints them in UTF-8 as the calculator shows them, for people.
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "volume/answer_list.h"
#include "volume/calculator_characters.h"
#include "volume/volume_reader.h"

namespace {

constexpr std::string_view usage =
    "usage: folioscriber-list [--text] FILE  (prints the answers of a .83P volume, with --text as the calculator "
    "shows them; FILE - reads standard input)\n";

int fail(const std::string& file, const std::string& reason)
{
    platform::write_error("folioscriber-list: " + file + ": " + reason + "\n");
    return 1;
}

// Prints text, all that standard output gets, and says so when it did not
// all arrive: a list lost on a full disk must not look like a list written.
int print(std::string_view text, const char* what)
{
    const std::string reason = platform::write_final_output(text);
    if (reason.empty()) {
        return 0;
    }
    platform::write_error("folioscriber-list: cannot write the " + std::string(what) + ": " + reason + "\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::prepare_standard_streams();
    const std::vector<std::string> arguments = platform::arguments(argc, argv);
    const bool text = arguments.size() == 2 && arguments.front() == "--text";
    const std::string argument = arguments.size() == 1 || text ? arguments.back() : "";
    if (argument == "--help" && !text) {
        return print(usage, "usage");
    }
    if (argument.empty() || (argument.front() == '-' && argument != "-")) {
        platform::write_error(usage);
        return 2;
    }

    const platform::BoundedRead file = argument == "-" ? platform::read_input_up_to(largest_variable_file + 1)
                                                       : platform::read_file_up_to(argument, largest_variable_file + 1);
    if (!file.failure.empty()) {
        return fail(argument, file.failure);
    }
    const VolumeReading reading = read_volume_file(file.bytes);
    if (!reading.accepted) {
        return fail(argument, reading.reason);
    }
    const AnswerList list = list_answers(reading.volume);
    if (!list.typable) {
        return fail(argument, list.problem);
    }
    return print(text ? shown_lines(list.text) : list.text, "list");
}
