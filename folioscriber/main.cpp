// Wires the real standard streams and the current directory into the dialogue.
// Command-line arguments are ignored.
#include "dialogue/console.h"
#include "dialogue/dialogue.h"
#include "platform/platform.h"

int main()
{
    platform::prepare_standard_streams();
    // A reader that has gone (`| head`) does not decide whether the volume is
    // written: the closing message is lost, the status stays.
    platform::survive_closed_pipes();
    dialogue::Console console =
        dialogue::make_console(platform::read_input, platform::write_output, platform::write_error);
    return dialogue::run_dialogue(console, ".");
}
