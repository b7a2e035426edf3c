// What both tools say of a command line they cannot run: the fault in one
// line, then where the usage is, on standard error with exit status 2. The
// faults both tools meet are worded here once; a tool words its own.
#pragma once

#include <string>
#include <string_view>

namespace tools {

// An argument that is an option: it begins with -, and is not - (standard input) alone.
bool is_option(std::string_view argument);

// An option and its value as a fault names them: -o "", --encoding latin1.
std::string given(std::string_view option, std::string_view value);

std::string unknown_option(std::string_view argument);
std::string missing_value(std::string_view option);
std::string given_twice(std::string_view option);
// What the tool reads: folioscriber-make a list, folioscriber-list a file.
enum class Operand { list, file };
std::string second_operand(Operand kind, std::string_view first, std::string_view second);
std::string missing_operand(Operand kind);

// The lines standard error gets: "tool: fault", then "Try 'tool --help'.".
std::string command_line_report(std::string_view tool, std::string_view fault);

}  // namespace tools
