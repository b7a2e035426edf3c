// Runs a built tool as a separate process in a directory, with standard input
// from a file, and collects what it printed and its exit status.
// FOLIOSCRIBER_WINE names the Wine loader that runs it when it is a Windows
// build.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

inline constexpr uid_t unprivileged = 65534;  // nobody

// Where the tool's standard output goes.
enum class Output {
    pipe,         // a pipe the test reads
    full_device,  // /dev/full, where every write fails for want of space
    closed,       // no standard output at all
    reader_gone,  // a pipe whose reading end is closed
};

struct Limits {
    bool unprivileged = false;
    std::optional<rlim_t> file_size = std::nullopt;
    mode_t umask = 022;
    Output output = Output::pipe;
    // The LANG the tool runs under; where none, LC_ALL=C.UTF-8, so that it
    // speaks English whatever the test's own environment asks for, and Wine
    // still passes a Windows build its arguments as UTF-8.
    std::string language{};
};

// The tool a variable names, or else the built one.
const char* tool_under_test(const char* variable, const char* built);
// The Wine loader the tools run under, if any.
extern const char* const wine;

#define SKIP_UNDER_WINE(why)                   \
    if (wine != nullptr) {                     \
        GTEST_SKIP() << "under Wine: " << why; \
    }

// Replaces the process with the tool (under Wine where it runs there).
[[noreturn]] void exec_tool(const std::filesystem::path& binary, const std::vector<std::string>& arguments = {});

struct ToolRun {
    std::string output;
    std::string error;
    int status = -1;
};

// A tool started and not yet waited for, with the reading ends of its output.
struct StartedTool {
    pid_t pid = -1;
    int output = -1;
    int error = -1;
    std::string command;  // the tool and its arguments, as a failure under Wine tells them
};

StartedTool start_tool(const std::filesystem::path& binary, const std::filesystem::path& directory,
                       const std::string& input, const Limits& limits = {},
                       const std::vector<std::string>& arguments = {});
// Waits for the tool; a death by a signal is the status 128 + its number.
ToolRun finish_tool(const StartedTool& started);
ToolRun run_tool(const std::filesystem::path& binary, const std::filesystem::path& directory, const std::string& input,
                 const Limits& limits = {}, const std::vector<std::string>& arguments = {});

// A file of the source tree, such as examples/animals.txt.
std::string source_file(const char* name);
