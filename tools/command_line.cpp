#include "tools/command_line.h"

#include "bytes/utf8.h"

namespace tools {

bool is_option(std::string_view argument) { return argument.starts_with('-') && argument != "-"; }

// Every argument is shown on the fault's one line, whatever it holds.
std::string given(std::string_view option, std::string_view value)
{
    return std::string(option) + " " + (value.empty() ? std::string("\"\"") : bytes::visible_text(value));
}

std::string unknown_option(std::string_view argument) { return "unknown option " + bytes::visible_text(argument); }

std::string missing_value(std::string_view option) { return "option " + std::string(option) + " needs a value"; }

std::string second_operand(std::string_view kind, std::string_view first, std::string_view second)
{
    return "two " + std::string(kind) + "s given, " + bytes::visible_text(first) + " and " +
           bytes::visible_text(second) + ": it reads one at a time";
}

std::string missing_operand(std::string_view kind)
{
    return "no " + std::string(kind) + " given; - reads one from standard input";
}

std::string command_line_report(std::string_view tool, std::string_view fault)
{
    return std::string(tool) + ": " + std::string(fault) + "\nTry '" + std::string(tool) + " --help'.\n";
}

}  // namespace tools
