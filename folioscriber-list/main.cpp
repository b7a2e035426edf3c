// folioscriber-list FILE: prints the answers that build the volume in FILE
// again, one per line, so that `folioscriber < list` writes the same file.
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "volume/answer_list.h"
#include "volume/volume_reader.h"

namespace {

constexpr std::string_view usage =
    "usage: folioscriber-list FILE  (prints the answers of a .83P volume; FILE - reads standard input)\n";

int fail(const std::string& file, const std::string& reason)
{
    platform::write_error("folioscriber-list: " + file + ": " + reason + "\n");
    return 1;
}

// Prints text, all that standard output gets, and says so when it did not
// all arrive: a list lost on a full disk must not look like a list written.
int print(std::string_view text, const char* what)
{
    std::string reason = platform::write_output(text);
    if (reason.empty()) {
        reason = platform::finish_output();
    }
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
    const std::string argument = argc == 2 ? argv[1] : "";
    if (argument == "--help") {
        return print(usage, "usage");
    }
    if (argc != 2 || argument.empty() || (argument.front() == '-' && argument != "-")) {
        platform::write_error(usage);
        return 2;
    }

    std::vector<std::uint8_t> bytes;
    const std::string failure = argument == "-" ? platform::read_input_start(largest_variable_file + 1, bytes)
                                                : platform::read_file_start(argument, largest_variable_file + 1, bytes);
    if (!failure.empty()) {
        return fail(argument, failure);
    }
    const VolumeReading reading = read_volume_file(bytes);
    if (!reading.accepted) {
        return fail(argument, reading.reason);
    }
    const AnswerList list = list_answers(reading.volume);
    if (!list.typable) {
        return fail(argument, list.problem);
    }
    return print(list.text, "list");
}
