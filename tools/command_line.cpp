/*
 * Words the faults of a command line as strings, and itself neither prints nor exits. A fault
 * worded here or by a tool goes through command_line_report, which puts the tool's name before it
 * and the hint about help after it.
 */
#include "tools/command_line.h"

#include "bytes/utf8.h"
#include "messages/messages.h"

namespace tools {

using messages::Message;
using messages::say;

// "-o" and "--" are options; "-" and an empty argument are not.
bool is_option(std::string_view argument) { return argument.starts_with('-') && argument != "-"; }

// Every argument is shown on the fault's one line, whatever it holds.
std::string given(std::string_view option, std::string_view value)
{
    // An empty value would leave nothing to see after the option, so a pair of quotes stands for
    // it.
    return std::string(option) + " " + (value.empty() ? std::string("\"\"") : bytes::visible_text(value));
}

std::string unknown_option(std::string_view argument)
{
    return say(Message::unknown_option, {{"option", bytes::visible_text(argument)}});
}

std::string missing_value(std::string_view option) { return say(Message::missing_value, {{"option", option}}); }

std::string given_twice(std::string_view option) { return say(Message::given_twice, {{"option", option}}); }

std::string second_operand(Operand kind, std::string_view first, std::string_view second)
{
    return say(kind == Operand::list ? Message::two_lists_given : Message::two_files_given,
               {{"first", bytes::visible_text(first)}, {"second", bytes::visible_text(second)}});
}

std::string missing_operand(Operand kind)
{
    return say(kind == Operand::list ? Message::no_list_given : Message::no_file_given);
}

std::string command_line_report(std::string_view tool, std::string_view fault)
{
    // Both line breaks are added here, so fault comes without one.
    return std::string(tool) + ": " + std::string(fault) + "\n" + say(Message::try_help, {{"tool", tool}}) + "\n";
}

}  // namespace tools
