// The console tool's whole run: the conversation, the file, the closing message.
#include <string_view>

#include "dialogue/dialogue.h"
#include "platform/platform.h"
#include "volume/program_file.h"

namespace {

// The shared ending of both failures. Output is flushed before the error is written, so that the
// dialogue's text comes out ahead of the reason where both go to one terminal.
int stop(dialogue::Console& console, std::string_view reason)
{
    dialogue::print(console, "\n");
    dialogue::flush_output(console);
    console.write_error(reason);
    console.write_error("\n");
    return 1;
}

}  // namespace

int dialogue::run_dialogue(dialogue::Console& console, const std::string& directory)
{
    volume::Volume volume;
    if (dialogue::collect_volume(console, volume) == dialogue::Collection::input_ended) {
        return stop(console, "Input ended before the END pair; no volume written.");
    }
    // The whole image is built in memory before the file is touched, and only from a finished
    // conversation; input that ends early has returned above.
    const std::vector<std::uint8_t> image = volume::program_file_image(volume);
    const bytes::Done written =
        platform::replace_file(directory, volume::program_file_name, image.data(), image.size());
    if (!written.made()) {
        return stop(console, "Could not write OUTPUT.83P: " + written.reason);
    }
    dialogue::print(console, "\nVolume created apparently successfully!");
    dialogue::flush_output(console);
    return 0;
}
