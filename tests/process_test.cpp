// Runs the built tool as a separate process in a scratch directory, with
// standard input from a file, and checks what it printed, its exit status and
// what it left on disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "example_volume.h"
#include "scratch_directory.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t unprivileged = 65534;  // nobody

struct Limits {
    bool unprivileged = false;
    std::optional<rlim_t> file_size;
    mode_t umask = 022;
};

const Limits as_nobody{.unprivileged = true, .file_size = std::nullopt, .umask = 022};

struct ToolRun {
    std::string output;
    std::string error;
    int status = -1;
};

std::string drain(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// Output goes through pipes, which a file size limit does not touch. The
// transcripts here are far below a pipe's capacity, so reading after the
// child has exited cannot block it.
ToolRun run_tool(const fs::path& binary, const fs::path& directory, const std::string& input, const Limits& limits = {})
{
    const ScratchDirectory input_directory;
    const fs::path input_path = input_directory.path / "input.txt";
    write_file(input_path, input);
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open(input_path.c_str(), O_RDONLY);
        if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0 ||
            ::chdir(directory.c_str()) != 0) {
            ::_exit(126);
        }
        ::umask(limits.umask);
        if (limits.file_size) {
            ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
            const rlimit limit{*limits.file_size, *limits.file_size};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (limits.unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(unprivileged) != 0 || ::setuid(unprivileged) != 0)) {
            ::_exit(125);
        }
        ::execl(binary.c_str(), "folioscriber", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ToolRun run;
    run.output = drain(out[0]);
    run.error = drain(err[0]);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

std::string source_file(const char* name) { return *read_file(fs::path(FOLIOSCRIBER_SOURCE_DIR) / name); }

const std::string example_transcript =
    "Folioscriber for Brindlewick\nWord lists as TI-83 program files, version 1.0\n\n"
    "Program name (Max 8 char; only chars A-Z and 0-9): Volume name: \n"
    "** Type END for word and definition when you are done **\n\n"
    "Word (16 characters max): Definition (16 characters max): "
    "Word (16 characters max): Definition (16 characters max): "
    "Word (16 characters max): Definition (16 characters max): \n"
    "Volume created apparently successfully!";
const std::string before_failure = example_transcript.substr(0, example_transcript.rfind('\n') + 1);
const std::string old_file = "an older volume";

class ProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Copied where an unprivileged user can reach it; the build tree may not be.
        binary = tools.path / "folioscriber";
        fs::copy_file(FOLIOSCRIBER_BINARY, binary);
        fs::permissions(tools.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    }

    // The tool cannot write OUTPUT.83P: checks the report and that nothing changed.
    void expect_write_failure(const ToolRun& run, const fs::path& directory, const std::string& reason)
    {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, before_failure);
        EXPECT_EQ(run.error, "Could not write OUTPUT.83P: " + reason + "\n");
        EXPECT_EQ(list_directory(directory), "OUTPUT.83P\n");
    }

    ScratchDirectory tools;
    ScratchDirectory work;
    fs::path binary;
};

TEST_F(ProcessTest, CompletedRunWritesTheVolume)
{
    const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, example_transcript);
    EXPECT_EQ(run.error, "");
    const std::vector<std::uint8_t> expected = example_file();
    EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), std::string(expected.begin(), expected.end()));
    EXPECT_EQ(list_directory(work.path), "OUTPUT.83P\n");
}

TEST_F(ProcessTest, NewFileHasOrdinaryPermissions)
{
    const ToolRun run = run_tool(binary, work.path, "A\n\nEND\nEND\n", {.unprivileged = false, .file_size = std::nullopt, .umask = 027});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(fs::status(work.path / "OUTPUT.83P").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProcessTest, EarlyEndWritesNothing)
{
    write_file(work.path / "OUTPUT.83P", old_file);
    const ToolRun run = run_tool(binary, work.path, "ANIMALS\nPets\nCAT\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.output.ends_with("Definition (16 characters max): \n"));
    EXPECT_EQ(run.error, "Input ended before the END pair; no volume written.\n");
    EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), old_file);
    EXPECT_EQ(list_directory(work.path), "OUTPUT.83P\n");
}

TEST_F(ProcessTest, DirectoryNamedLikeTheFile)
{
    fs::create_directory(work.path / "OUTPUT.83P");
    const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"));
    expect_write_failure(run, work.path, "Is a directory");
    EXPECT_TRUE(fs::is_directory(work.path / "OUTPUT.83P"));
}

TEST_F(ProcessTest, WriteFailingPartWay)
{
    write_file(work.path / "OUTPUT.83P", old_file);
    const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"), {.file_size = 60});
    expect_write_failure(run, work.path, "File too large");
    EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), old_file);
}

// Permission bits bind only an unprivileged user: as root these cases run as nobody.
class UnprivilegedProcessTest : public ProcessTest {
protected:
    void SetUp() override
    {
        ProcessTest::SetUp();
        if (::geteuid() == 0) {
            const ToolRun probe = run_tool(binary, tools.path, "", as_nobody);
            if (probe.status == 125) {
                GTEST_SKIP() << "cannot switch to an unprivileged user here";
            }
        }
    }

    // Gives the scratch directory to the user the tool runs as.
    void hand_over(const fs::path& path)
    {
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(path.c_str(), unprivileged, unprivileged), 0);
        }
    }
};

TEST_F(UnprivilegedProcessTest, DirectoryNotWritable)
{
    write_file(work.path / "OUTPUT.83P", old_file);
    fs::permissions(work.path / "OUTPUT.83P", fs::perms::all);
    fs::permissions(work.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"), as_nobody);
    expect_write_failure(run, work.path, "Permission denied");
    EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), old_file);
}

TEST_F(UnprivilegedProcessTest, ReadOnlyFile)
{
    hand_over(work.path);
    write_file(work.path / "OUTPUT.83P", old_file);
    hand_over(work.path / "OUTPUT.83P");
    fs::permissions(work.path / "OUTPUT.83P", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"), as_nobody);
    expect_write_failure(run, work.path, "Permission denied");
    EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), old_file);
}

}  // namespace
