#include "tool_run.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "scratch_directory.h"

namespace fs = std::filesystem;

const char* tool_under_test(const char* variable, const char* built)
{
    const char* tool = std::getenv(variable);
    return tool != nullptr ? tool : built;
}
const char* const wine = std::getenv("FOLIOSCRIBER_WINE");

namespace {

// Under Wine a test that fails says what every tool it ran wrote: a status
// alone does not tell the tool's own failure from Wine's.
class RunsOfTheTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& /*test*/) override { runs.clear(); }
    void OnTestEnd(const testing::TestInfo& test) override
    {
        if (test.result()->Failed()) {
            for (const std::string& run : runs) {
                std::cout << run;
            }
        }
        runs.clear();
    }
    void add(const std::string& command, const ToolRun& run)
    {
        runs.push_back(command + ": status " + std::to_string(run.status) + "\nits standard output:\n" + run.output +
                       "\nits standard error:\n" + run.error + "\n");
    }

private:
    std::vector<std::string> runs;
};

RunsOfTheTest* runs_of_the_test()
{
    static RunsOfTheTest* const listener = [] {
        auto* made = new RunsOfTheTest;
        testing::UnitTest::GetInstance()->listeners().Append(made);  // owned by the listeners
        return made;
    }();
    return listener;
}
const bool runs_told = wine != nullptr && runs_of_the_test() != nullptr;

}  // namespace

void exec_tool(const fs::path& binary, const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{binary.string()};
    if (wine != nullptr) {
        command.insert(command.begin(), wine);
    }
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : command) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

namespace {

// Reads what an exited child left in a pipe. Not until the end of the pipe: a
// helper the child started (Wine's server) may still hold its write end.
std::string drain(int fd)
{
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

}  // namespace

namespace {

// Points the child's standard output where limits say.
bool redirect_output(Output output, int pipe_end)
{
    switch (output) {
        case Output::pipe:
            return ::dup2(pipe_end, 1) >= 0;
        case Output::full_device: {
            const int full = ::open("/dev/full", O_WRONLY);
            return full >= 0 && ::dup2(full, 1) >= 0;
        }
        case Output::closed:
            return ::close(1) == 0;
        case Output::reader_gone: {
            int gone[2];
            return ::pipe(gone) == 0 && ::close(gone[0]) == 0 && ::dup2(gone[1], 1) >= 0;
        }
    }
    return false;
}

}  // namespace

namespace {

// The descriptor moved to one above 2 (closed on exec), or -1.
int above_standard_streams(int fd)
{
    if (fd < 0 || fd > 2) {
        return fd;
    }
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return moved;
}

}  // namespace

// Output goes through pipes, which a file size limit does not touch. The
// transcripts here are far below a pipe's capacity, so the child never waits
// for them to be read.
StartedTool start_tool(const fs::path& binary, const fs::path& directory, const std::string& input,
                       const Limits& limits, const std::vector<std::string>& arguments)
{
    const ScratchDirectory input_directory;
    const fs::path input_path = input_directory.path / "input.txt";
    write_file(input_path, input);
    // Each descriptor above the standard three: a test run with no standard
    // input (as CI runs) would open the input as descriptor 0, which the
    // child's dup2 onto itself leaves close-on-exec, so that the tool started
    // with no standard input and, under Wine, failed with no message.
    const int in = above_standard_streams(::open(input_path.c_str(), O_RDONLY | O_CLOEXEC));
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    if (::pipe(out) == 0) {
        out[0] = above_standard_streams(out[0]);
        out[1] = above_standard_streams(out[1]);
    }
    if (::pipe(err) == 0) {
        err[0] = above_standard_streams(err[0]);
        err[1] = above_standard_streams(err[1]);
    }
    if (in < 0 || out[0] < 0 || out[1] < 0 || err[0] < 0 || err[1] < 0) {
        ADD_FAILURE() << "input or pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::dup2(in, 0) < 0 || !redirect_output(limits.output, out[1]) || ::dup2(err[1], 2) < 0 ||
            ::chdir(directory.c_str()) != 0) {
            ::_exit(126);
        }
        // The tool starts as from a shell: no signal ignored or blocked (a test
        // may ignore SIGPIPE while it feeds pipes).
        for (const int signal_number : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) {
            ::signal(signal_number, SIG_DFL);
        }
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::umask(limits.umask);
        for (const char* const variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            ::unsetenv(variable);
        }
        if (limits.language.empty()) {
            ::setenv("LC_ALL", "C.UTF-8", 1);
        } else {
            ::setenv("LANG", limits.language.c_str(), 1);
        }
        if (limits.file_size) {
            ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
            const rlimit limit{*limits.file_size, *limits.file_size};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (limits.unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(unprivileged) != 0 || ::setuid(unprivileged) != 0)) {
            ::_exit(125);
        }
        exec_tool(binary, arguments);
    }
    ::close(in);
    ::close(out[1]);
    ::close(err[1]);
    std::string command = binary.string();
    for (const std::string& argument : arguments) {
        command += " " + argument;
    }
    return {.pid = child, .output = out[0], .error = err[0], .command = command};
}

ToolRun finish_tool(const StartedTool& started)
{
    if (started.pid < 0) {
        return {};
    }
    int status = 0;
    ::waitpid(started.pid, &status, 0);
    ToolRun run;
    run.output = drain(started.output);
    run.error = drain(started.error);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (runs_told) {
        runs_of_the_test()->add(started.command, run);
    }
    return run;
}

ToolRun run_tool(const fs::path& binary, const fs::path& directory, const std::string& input, const Limits& limits,
                 const std::vector<std::string>& arguments)
{
    return finish_tool(start_tool(binary, directory, input, limits, arguments));
}

std::string source_file(const char* name) { return *read_file(fs::path(FOLIOSCRIBER_SOURCE_DIR) / name); }
