// The console tool's whole run: the conversation, the file, the closing message.
#include <string_view>

#include "dialogue/dialogue.h"
#include "platform/platform.h"
#include "volume/program_file.h"

namespace {

int stop(Console& console, std::string_view reason)
{
    print(console, "\n");
    flush_output(console);
    console.write_error(reason);
    console.write_error("\n");
    return 1;
}

}  // namespace

int run_dialogue(Console& console, const std::string& directory)
{
    Volume volume;
    if (collect_volume(console, volume) == Collection::input_ended) {
        return stop(console, "Input ended before the END pair; no volume written.");
    }
    const std::vector<std::uint8_t> image = program_file_image(volume);
    const Done written = platform::replace_file(directory, program_file_name, image.data(), image.size());
    if (!written.made()) {
        return stop(console, "Could not write OUTPUT.83P: " + written.reason);
    }
    print(console, "\nVolume created apparently successfully!");
    flush_output(console);
    return 0;
}
