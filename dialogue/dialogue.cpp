#include "dialogue/dialogue.h"

#include <string_view>

#include "platform/platform.h"
#include "volume/program_file.h"
#include "volume/volume.h"

namespace {

constexpr std::size_t name_limit = 8;
constexpr std::size_t entry_limit = 16;

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

bool starts_with_end(std::string_view answer) { return answer.substr(0, 3) == "END"; }

int stop(Console& console, std::string_view reason)
{
    print(console, "\n");
    flush_output(console);
    console.write_error(reason);
    console.write_error("\n");
    return 1;
}

int input_ended(Console& console) { return stop(console, "Input ended before the END pair; no volume written."); }

bool ask_name(Console& console, std::string& progname)
{
    for (;;) {
        print(console, "Program name (Max 8 char; only chars A-Z and 0-9): ");
        if (!read_token(console, progname)) {
            return false;
        }
        const bool too_long = progname.size() > name_limit;
        const bool bad_start = progname.empty() || !is_capital(progname.front());
        if (too_long) {
            print(console, "No more than 8 characters!\n");
        }
        if (bad_start) {
            print(console, "First character must be a letter A - Z!\n");
        }
        if (!too_long && !bad_start) {
            return true;
        }
    }
}

bool ask_entry(Console& console, std::string_view prompt, std::string& answer)
{
    for (;;) {
        print(console, prompt);
        if (!read_line(console, answer)) {
            return false;
        }
        if (answer.size() <= entry_limit) {
            return true;
        }
        print(console, "16 characters max! Try again.\n");
    }
}

}  // namespace

int run_dialogue(Console& console, const std::string& directory)
{
    Volume volume;
    std::string progname;
    std::string volname;
    std::string word;
    std::string definition;

    print(console,
          "Folioscriber for Brindlewick\n"
          "Word lists as TI-83 program files, version 1.0\n"
          "\n");
    if (!ask_name(console, progname)) {
        return input_ended(console);
    }
    set_progname(volume, progname);
    store_tag(volume);

    print(console, "Volume name: ");
    discard_line(console);
    if (!read_line(console, volname)) {
        return input_ended(console);
    }
    store_volname(volume, volname);
    print(console, "\n** Type END for word and definition when you are done **\n\n");

    for (int pairs = 0;; ++pairs) {
        if (pairs == most_pairs - 1) {
            print(console, "Volume full: 62 pairs is the most it holds; END added.\n");
            append_string(volume, "END");
            append_string(volume, "END");
            break;
        }
        if (!ask_entry(console, "Word (16 characters max): ", word)) {
            return input_ended(console);
        }
        append_string(volume, word);
        if (!ask_entry(console, "Definition (16 characters max): ", definition)) {
            return input_ended(console);
        }
        append_string(volume, definition);
        if (starts_with_end(word) && starts_with_end(definition)) {
            break;
        }
    }

    const std::vector<std::uint8_t> image = program_file_image(volume);
    const std::string failure = platform::replace_file(directory, program_file_name, image.data(), image.size());
    if (!failure.empty()) {
        return stop(console, "Could not write OUTPUT.83P: " + failure);
    }
    print(console, "\nVolume created apparently successfully!");
    flush_output(console);
    return 0;
}
