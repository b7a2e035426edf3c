// Whose words name the choice a note or a problem points to: the command
// line's options, or the page's controls.
#pragma once

namespace text {

enum class OptionWords { command_line, page };

}  // namespace text
