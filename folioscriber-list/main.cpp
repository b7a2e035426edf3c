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

}  // namespace

int main(int argc, char** argv)
{
    platform::prepare_standard_streams();
    const std::vector<std::string> arguments = platform::arguments(argc, argv);
    const std::string argument = arguments.size() == 1 ? arguments.front() : "";
    if (argument == "--help") {
        platform::write_output(usage);
        return 0;
    }
    if (arguments.size() != 1 || argument.empty() || (argument.front() == '-' && argument != "-")) {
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
    platform::write_output(list.text);
    return 0;
}
