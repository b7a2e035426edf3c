// Runs the built tool as a separate process in a scratch directory, with
// standard input from a file, and checks what it printed, its exit status and
// what it left on disk. FOLIOSCRIBER_TOOL and FOLIOSCRIBER_LIST_TOOL name
// other builds to test.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "example_volume.h"
#include "file_check.h"
#include "scratch_directory.h"
#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

// With no size limit set, a run under these limits differs from a default one in the user it runs
// as. The 022 umask would leave 0644 of a file created with mode 0666.
const Limits as_nobody{.unprivileged = true, .file_size = std::nullopt, .umask = 022};

// Prompts follow one another without line breaks because the answers come from a file, so nothing
// echoes them or their newlines. A change to a prompt in the tool has to be made here too.
const std::string example_transcript =
    "Folioscriber for Brindlewick\nWord lists as TI-83 program files, version 1.0\n\n"
    "Program name (Max 8 char; only chars A-Z and 0-9): Volume name: \n"
    "** Type END for word and definition when you are done **\n\n"
    "Word (16 characters max): Definition (16 characters max): "
    "Word (16 characters max): Definition (16 characters max): "
    "Word (16 characters max): Definition (16 characters max): \n"
    "Volume created apparently successfully!";
// What the tool prints when the write fails: the transcript up to and including its last newline,
// without the success line. It is computed from example_transcript, so it must stay below it;
// namespace-scope objects in one file are initialised in order of definition.
const std::string before_failure = example_transcript.substr(0, example_transcript.rfind('\n') + 1);
// This text is no valid volume, so a test that finds it afterwards knows the file was not
// replaced, and one that finds the example's bytes knows that it was.
const std::string old_file = "an older volume";

// Keeps the copied programs in tools and runs them in work. The separation matters because tests
// compare the whole listing of work, where a copied binary or a trace log would show up as
// something the tool left behind.
class ProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Copied where an unprivileged user can reach it; the build tree may not be.
        binary = copy_tool("FOLIOSCRIBER_TOOL", FOLIOSCRIBER_BINARY);
        lister = copy_tool("FOLIOSCRIBER_LIST_TOOL", FOLIOSCRIBER_LIST_BINARY);
        // This is mode 0755: another user needs search permission on the directory to reach the
        // copies in it, and gets no right to change them.
        fs::permissions(tools.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    }

    // The copy keeps the file name of the tool under test. Both copies go into one directory and
    // copy_file throws if its target exists, so two builds chosen through the environment must
    // have different file names.
    fs::path copy_tool(const char* variable, const char* built)
    {
        const char* const tool = tool_under_test(variable, built);
        const fs::path copy = tools.path / fs::path(tool).filename();
        fs::copy_file(tool, copy);
        return copy;
    }

    // The tool cannot write OUTPUT.83P: checks the report and that nothing
    // changed. Without a reason, any reason the system gives will do.
    void expect_write_failure(const ToolRun& run, const fs::path& directory, const std::string& reason = "")
    {
        // Shared by the tests where the failure must leave OUTPUT.83P as the directory's sole
        // entry. What the entry contains is left to the caller to check, since it may be an old
        // file or even a directory.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output, before_failure);
        const std::string prefix = "Could not write OUTPUT.83P: ";
        if (reason.empty()) {
            // The prefix must be followed by at least two more characters, which leaves room for a
            // reason of one character and the newline. A message that stops after the colon
            // therefore fails.
            EXPECT_TRUE(run.error.starts_with(prefix) && run.error.size() > prefix.size() + 1) << run.error;
        } else {
            EXPECT_EQ(run.error, prefix + reason + "\n");
        }
        // An exact listing also proves that no temporary file stayed behind. The entry must have
        // been there before the run, because a failed write creates none.
        EXPECT_EQ(list_directory(directory), "OUTPUT.83P\n");
    }

    ScratchDirectory tools;
    ScratchDirectory work;
    fs::path binary;
    fs::path lister;
};

// Runs that end in a volume or in the end of the input: the transcript, the
// report, and what is left on disk, with or without an older volume there.
TEST_F(ProcessTest, CompletedAndEndedRuns)
{
    // The same answers with \r\n in place of \n must give the same transcript and the same bytes
    // on disk as the plain file.
    std::string crlf;
    for (const char c : source_file("examples/animals.txt")) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const std::vector<std::uint8_t> example = example_file();
    const std::string new_file(example.begin(), example.end());
    const std::string ended = "Input ended before the END pair; no volume written.\n";
    // In the third case the word END has been read when code 26 arrives, so its definition is
    // missing, the pair is incomplete and the final END is not read. That literal is split after
    // \x1A because a hex escape takes in all hex digits that follow, and the E of END is one.
    const struct {
        const char* label;
        std::string input;
        bool older_volume;
        int status;
        // For a run with status 1 this is compared with the tail of the output, so such a case
        // need not repeat the prompts before it.
        std::string output;  // the whole transcript, or for an ended run its end
        std::string error;
        std::string file;
    } cases[] = {
        {"completed run", source_file("examples/animals.txt"), false, 0, example_transcript, "", new_file},
        {"CRLF lines, and nothing read after code 26", crlf + "\x1A" + "never read\n", false, 0, example_transcript, "",
         new_file},
        {"code 26 before the end definition",
         "A\r\nV\r\nEND\r\n\x1A"
         "END\r\n",
         true, 1, "Definition (16 characters max): \n", ended, old_file},
        {"input ended after a word", "ANIMALS\nPets\nCAT\n", true, 1, "Definition (16 characters max): \n", ended,
         old_file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new directory for each case, so that a volume written by one case cannot pass for the
        // result of the next.
        const ScratchDirectory directory;
        if (c.older_volume) {
            write_file(directory.path / "OUTPUT.83P", old_file);
        }
        const ToolRun run = run_tool(binary, directory.path, c.input);
        EXPECT_EQ(run.status, c.status);
        if (c.status == 0) {
            EXPECT_EQ(run.output, c.output);
        } else {
            EXPECT_TRUE(run.output.ends_with(c.output)) << run.output;
        }
        EXPECT_EQ(run.error, c.error);
        // read_file gives an optional, so a missing file compares unequal and fails here instead
        // of crashing the test.
        EXPECT_EQ(read_file(directory.path / "OUTPUT.83P"), c.file);
        EXPECT_EQ(list_directory(directory.path), "OUTPUT.83P\n");
    }
}

TEST_F(ProcessTest, NewFileHasOrdinaryPermissions)
{
    SKIP_UNDER_WINE("Windows files have no permission bits");
    // The umask 027 differs from the usual 022 so that the result shows it was applied: 0666
    // without the bits of 027 is 0640, read and write for the owner and read for the group.
    const ToolRun run = run_tool(binary, work.path, "A\n\nEND\nEND\n",
                                 {.unprivileged = false, .file_size = std::nullopt, .umask = 027});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(fs::status(work.path / "OUTPUT.83P").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProcessTest, ReplacedFileKeepsItsPermissions)
{
    SKIP_UNDER_WINE("Windows files have no permission bits");
    const std::vector<std::uint8_t> expected = example_file();
    struct Case {
        mode_t mode;
        mode_t umask;
    };
    // The last case has a umask that would strip the group and other bits: 0664 under 077 would
    // become 0600, so keeping 0664 shows that the old mode is set explicitly. 0200 covers a file
    // that its owner may write but not read.
    for (const Case each : {Case{0600, 022}, Case{0640, 022}, Case{0200, 022}, Case{0755, 022}, Case{0664, 077}}) {
        // The mode is printed in decimal, so a failure for 0600 is labelled 384.
        SCOPED_TRACE(std::to_string(each.mode));
        fs::remove(work.path / "OUTPUT.83P");
        write_file(work.path / "OUTPUT.83P", old_file);
        ASSERT_EQ(::chmod((work.path / "OUTPUT.83P").c_str(), each.mode), 0);
        const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"), {.umask = each.umask});
        EXPECT_EQ(run.status, 0);
        struct stat written {};
        ASSERT_EQ(::stat((work.path / "OUTPUT.83P").c_str(), &written), 0);
        // The mask drops the file type bits of st_mode and keeps the permission bits along with
        // set-user-id, set-group-id and sticky, so a special bit gained on the way would fail too.
        EXPECT_EQ(written.st_mode & 07777, each.mode);
        ::chmod((work.path / "OUTPUT.83P").c_str(), 0600);  // readable here whoever runs the test
        EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), std::string(expected.begin(), expected.end()));
    }
}

// No output reaching anyone, even a pipe whose reader has gone (a closed
// pager, `| head -c 10`), does not keep the volume from being written.
TEST_F(ProcessTest, LostOutputLeavesTheStatusOfTheWrite)
{
    const std::vector<std::uint8_t> expected = example_file();
    // Three ways to lose standard output: a pipe nobody reads, a closed descriptor and a device
    // that is full. The status has to reflect the volume alone, so each expects 0 and an empty
    // error stream.
    for (const Output output : {Output::reader_gone, Output::closed, Output::full_device}) {
        SCOPED_TRACE(static_cast<int>(output));
        // Starting from the old text shows that the volume was really replaced in this round, and
        // is not the one the previous round wrote.
        write_file(work.path / "OUTPUT.83P", old_file);
        const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"), {.output = output});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.error, "");
        EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), std::string(expected.begin(), expected.end()));
        EXPECT_EQ(list_directory(work.path), "OUTPUT.83P\n");
    }
}

TEST_F(ProcessTest, DirectoryNamedLikeTheFile)
{
    // A directory cannot be replaced by renaming a file onto it. The listing in
    // expect_write_failure shows names alone, so the check that it is still a directory is made
    // separately below.
    fs::create_directory(work.path / "OUTPUT.83P");
    const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"));
    expect_write_failure(run, work.path, "Is a directory");
    EXPECT_TRUE(fs::is_directory(work.path / "OUTPUT.83P"));
}

TEST_F(ProcessTest, WriteFailingPartWay)
{
    write_file(work.path / "OUTPUT.83P", old_file);
    // The example volume is 114 bytes long, so a limit of 60 lets the write begin but not finish.
    // The old file must survive, which a tool writing straight into OUTPUT.83P could not manage.
    const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"), {.file_size = 60});
    // Wine's C runtime has its own words for the failed write.
    expect_write_failure(run, work.path, wine == nullptr ? "File too large" : "");
    EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), old_file);
}

TEST_F(ProcessTest, FullDisk)
{
    // A small file system of its own, filled up, so that the new file cannot be written.
    if (::mount("tmpfs", work.path.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << std::strerror(errno);
    }
    // Unmounts when the test body is left by any path, including a failed assertion. That comes
    // before the fixture's work directory is destroyed, which could not be removed while something
    // is mounted on it. It holds a reference, so the path must outlive it.
    struct Unmount {
        const fs::path& path;
        ~Unmount() { ::umount(path.c_str()); }
    } unmount{work.path};
    // Written before the filler, while there is still room for it.
    write_file(work.path / "OUTPUT.83P", old_file);
    {
        // The inner scope closes the filler before the tool starts, so its buffered data has been
        // flushed and the space is really taken.
        std::ofstream filler(work.path / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // The stream turns false at the first write that fails, which ends the loop. With 64k of
        // space that takes at most about sixteen blocks of 4096 bytes.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, before_failure);
    EXPECT_EQ(run.error, "Could not write OUTPUT.83P: No space left on device\n");
    // The filler belongs in this listing, which is why expect_write_failure, expecting OUTPUT.83P
    // alone, cannot be used here.
    EXPECT_EQ(list_directory(work.path), "OUTPUT.83P\nfiller\n");
    EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), old_file);
}

// Kills the tool at random moments of a long piped run: whenever it dies,
// OUTPUT.83P is the old file or the complete new one, never anything between.
TEST_F(ProcessTest, KilledAtAnyMomentLeavesTheOldOrTheNewFile)
{
    SKIP_UNDER_WINE("Wine's server keeps a killed program's standard input open, so the piped run never ends");
    // The refused lines come to about 2 MB (2000 lines of 1001 bytes). They stretch the run, so
    // that random delays can fall at many different points of it.
    std::string input = "KILLED\nA long run\n";
    for (int i = 0; i < 2000; ++i) {
        input += std::string(1000, 'x') + "\n";  // each refused as too long
    }
    // No END follows these 62 pairs, yet the uninterrupted run below must leave a valid volume, so
    // the tool has to finish by itself after the last of them. With fewer pairs the input would
    // end early and no volume would be written.
    for (int i = 0; i < 62; ++i) {
        input += "word " + std::to_string(i) + "\ndefinition\n";
    }
    ::signal(SIGPIPE, SIG_IGN);
    const fs::path target = work.path / "OUTPUT.83P";

    // Returns how long the run took; kills it after delay unless that is zero.
    auto run_piped = [&](std::chrono::microseconds delay) {
        // The tool reads from in[0] and the writer thread feeds in[1]. Each process must close the
        // end it does not use: a write end left open in the child would keep it from seeing the
        // end of its input.
        int in[2];
        if (::pipe(in) != 0) {
            ADD_FAILURE() << "pipe";
            return std::chrono::microseconds{0};
        }
        const auto start = std::chrono::steady_clock::now();
        // The fork comes before the writer thread is started, so this round's thread is not
        // running when the process is duplicated.
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            // The child drops its output, since nobody would read it, and leaves with 126 if any
            // step of its setup fails. _exit skips the exit handlers and stream buffers copied
            // from the test process.
            if (::dup2(in[0], 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0 || ::chdir(work.path.c_str()) != 0) {
                ::_exit(126);
            }
            ::close(in[1]);
            exec_tool(binary);
        }
        ::close(in[0]);
        // A thread is needed because the input is far larger than a pipe's buffer: writing it here
        // would block until the tool had read most of it, and the kill could not be timed. With
        // SIGPIPE ignored and the parent's read end closed, writing after the tool's death returns
        // an error and ends the loop.
        std::thread writer([&] {
            for (std::size_t done = 0; done < input.size();) {
                const ssize_t wrote = ::write(in[1], input.data() + done, input.size() - done);
                if (wrote <= 0) {
                    break;
                }
                // A write to a pipe may take fewer bytes than asked for, so the loop goes on from
                // where the last one stopped.
                done += static_cast<std::size_t>(wrote);
            }
            ::close(in[1]);
        });
        // The child has not been waited for yet, so its process id is still its own even if it has
        // already ended, and the signal cannot reach an unrelated process.
        if (delay.count() > 0) {
            std::this_thread::sleep_for(delay);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Joined after the child is gone: from then on the writer cannot stay blocked, because the
        // pipe has no reader left.
        writer.join();
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    };

    // A run without a kill gives both the time that the delays are scaled to and the complete file
    // that later rounds are compared with.
    const std::chrono::microseconds full_run = run_piped(std::chrono::microseconds{0});
    const auto new_file = read_file(target);
    ASSERT_TRUE(new_file.has_value());
    ASSERT_EQ(check_volume_file(*new_file), "");

    // The fixed seed repeats the same sequence of random numbers, though where each kill lands
    // still depends on the machine's speed.
    std::mt19937 random(20261222);
    int old_seen = 0;
    int new_seen = 0;
    for (int round = 0; round < 300; ++round) {
        // Puts the old text back, so that a complete new file found after the kill was written in
        // this round.
        write_file(target, old_file);
        // Delays reach 20 per cent past the measured time, so some kills come close to or after
        // the end. A full run of 50000 microseconds gives a limit of 60001 and delays from 1 to
        // 60001. The added ones avoid a modulo by zero and a delay of zero, which would mean no
        // kill.
        const auto limit = static_cast<unsigned>(full_run.count() * 12 / 10) + 1;
        run_piped(std::chrono::microseconds{1 + random() % limit});
        const auto left = read_file(target);
        ASSERT_TRUE(left.has_value()) << round;
        if (*left == old_file) {
            ++old_seen;
        } else {
            // Anything that is not the old text must equal the complete file byte for byte; an
            // empty or shortened file stops the test here.
            ASSERT_EQ(*left, *new_file) << round;
            ++new_seen;
        }
        for (const auto& entry : fs::directory_iterator(work.path)) {
            if (entry.path() != target) {
                fs::remove(entry.path());  // a temporary file the kill left behind
            }
        }
    }
    // The two counts are printed and not checked, because how the kills divide depends on timing.
    // A count of zero means that one side of the rename was not exercised.
    std::printf("killed runs: %d left the old file, %d the new one\n", old_seen, new_seen);
}

// The tool run under strace, which logs the calls named in trace and makes the
// calls named in inject fail; strace works on a statically linked program.
class TracedProcessTest : public ProcessTest {
protected:
    void SetUp() override
    {
        // The base part has to run first, as it makes the copies that the tests trace and the
        // tools directory that receives the log.
        ProcessTest::SetUp();
        SKIP_UNDER_WINE("strace follows the Wine loader, not the Windows program");
        for (const char* candidate : {"/usr/bin/strace", "/bin/strace"}) {
            if (::access(candidate, X_OK) == 0) {
                // The loop does not stop at the first hit, so where both paths exist the second
                // one is used.
                strace = candidate;
            }
        }
        if (strace.empty()) {
            GTEST_SKIP() << "strace is not installed; install strace to run this test";
        }
        // An installed strace may still be forbidden to trace, as in some containers, so it is
        // tried on a trivial program. Skipping in SetUp keeps the test body from running.
        if (run_tool(strace, work.path, "", {}, {"-o", "/dev/null", "true"}).status != 0) {
            GTEST_SKIP() << "strace cannot trace a program here";
        }
    }

    // strace's arguments that run program under filter.
    std::vector<std::string> traced_command(const std::string& filter, const fs::path& program,
                                            const std::vector<std::string>& arguments = {})
    {
        // -f follows child processes and makes each log line start with a process id, which the
        // tests that parse the log rely on. The log goes to tools so that it does not appear in
        // listings of work.
        std::vector<std::string> command{"-f", "-qq", "-o", (tools.path / "trace").string()};
        // LeakSanitizer cannot work under ptrace.
        command.insert(command.end(), {"-E", "ASAN_OPTIONS=detect_leaks=0", "-e", filter, program.string()});
        // These come after the program's path, so strace hands them to the program and does not
        // read them as its own options.
        command.insert(command.end(), arguments.begin(), arguments.end());
        return command;
    }

    ToolRun traced(const std::string& filter, const std::string& input)
    {
        return run_tool(strace, work.path, input, {}, traced_command(filter, binary));
    }

    // The traced calls, one per line.
    std::vector<std::string> trace_lines()
    {
        std::vector<std::string> lines;
        // The optional is dereferenced unchecked, so a traced run must have come first. A later
        // traced run overwrites the log, so it has to be read before the next one starts.
        std::istringstream log(*read_file(tools.path / "trace"));
        for (std::string line; std::getline(log, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::string strace;
};

TEST_F(TracedProcessTest, FailedDataSyncIsAFailedWrite)
{
    write_file(work.path / "OUTPUT.83P", old_file);
    // when=1 picks the first fsync, the one on the temporary file's data. It comes before the
    // rename, so the failure must leave the old file in place and remove the temporary one.
    const ToolRun run = traced("inject=fsync:error=EIO:when=1", source_file("examples/animals.txt"));
    expect_write_failure(run, work.path, "Input/output error");
    EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), old_file);
}

TEST_F(TracedProcessTest, FailedDirectorySyncIsReportedWithTheNewFileInPlace)
{
    write_file(work.path / "OUTPUT.83P", old_file);
    // The second fsync is the directory's, made after the rename. The new file can no longer be
    // taken back, so the tool reports failure with status 1 although OUTPUT.83P already holds the
    // new bytes.
    const ToolRun run = traced("inject=fsync:error=EIO:when=2", source_file("examples/animals.txt"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, before_failure);
    EXPECT_EQ(run.error,
              "Could not write OUTPUT.83P: Input/output error (the new file is in place, but may not survive a "
              "crash)\n");
    const std::vector<std::uint8_t> expected = example_file();
    EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), std::string(expected.begin(), expected.end()));
    EXPECT_EQ(list_directory(work.path), "OUTPUT.83P\n");
}

TEST_F(TracedProcessTest, DataIsSyncedBeforeTheRenameAndTheDirectoryAfterIt)
{
    const ToolRun run =
        traced("trace=openat,open,fsync,rename,renameat,renameat2", source_file("examples/animals.txt"));
    ASSERT_EQ(run.status, 0);
    // The calls from the temporary file's creation on, without the process id strace puts first.
    std::vector<std::string> calls;
    // Lines before the first mention of a .tmp name, such as the opening of shared libraries, are
    // dropped; from there on everything is kept, so an unexpected extra call makes the count below
    // fail.
    for (const std::string& line : trace_lines()) {
        // Cuts off the leading digits and spaces: "1234 fsync(3) = 0" becomes "fsync(3) = 0".
        const std::string call = line.substr(line.find_first_not_of("0123456789 "));
        if (call.find(".tmp\"") != std::string::npos || !calls.empty()) {
            calls.push_back(call);
        }
    }
    // The second group captures the descriptor that the call returned, which the fsync after it
    // must name. The digits in the file name are the process id.
    const std::regex opened_temporary(R"(open(at)?\(.*"\./OUTPUT\.83P\.[0-9]+-0\.tmp", .*O_CREAT.* = (\d+))");
    const std::regex renamed(R"(rename(at2?)?\(.*"\./OUTPUT\.83P\.[0-9]+-0\.tmp", .*"\./OUTPUT\.83P".*\) = 0)");
    const std::regex opened_directory(R"(open(at)?\(.*"\.", O_RDONLY.*O_DIRECTORY.* = (\d+))");
    std::smatch match;
    // The five are: open the temporary file, sync it, rename it, open the directory, sync that.
    // The count is asserted first because the checks below index into the list.
    ASSERT_EQ(calls.size(), 5U) << ::testing::PrintToString(calls);
    ASSERT_TRUE(std::regex_match(calls[0], match, opened_temporary)) << calls[0];
    // Builds a pattern for a successful fsync of one particular descriptor, so syncing some other
    // file does not count. The " +=" allows for the spaces strace pads short calls with before the
    // equals sign.
    const auto synced = [](const std::string& handle) { return std::regex("fsync\\(" + handle + "\\) += 0"); };
    EXPECT_TRUE(std::regex_match(calls[1], synced(match[2].str()))) << calls[1];
    EXPECT_TRUE(std::regex_match(calls[2], renamed)) << calls[2];
    ASSERT_TRUE(std::regex_match(calls[3], match, opened_directory)) << calls[3];
    EXPECT_TRUE(std::regex_match(calls[4], synced(match[2].str()))) << calls[4];
}

// The sync is held up, as on a slow USB stick, long enough for a signal to
// arrive while the temporary file exists.
TEST_F(TracedProcessTest, SignalDuringTheWriteRemovesTheTemporaryFile)
{
    const std::regex temporary_name(R"(OUTPUT\.83P\.([0-9]+)-0\.tmp)");
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal_number));
        for (const auto& entry : fs::directory_iterator(work.path)) {
            fs::remove(entry.path());  // what an earlier round left
        }
        write_file(work.path / "OUTPUT.83P", old_file);
        // The delay is in microseconds, so the first fsync is held for one second. start_tool
        // returns while the run is still going, which leaves that second for finding the temporary
        // file and sending the signal.
        const StartedTool started = start_tool(strace, work.path, source_file("examples/animals.txt"), {},
                                               traced_command("inject=fsync:delay_enter=1000000:when=1", binary));
        // The temporary file's name carries the tool's process id.
        std::optional<pid_t> tool;
        siginfo_t ended{};
        // WNOHANG makes waitid return at once, with si_pid still 0 while strace runs, so the loop
        // also stops if the run ends without the file being seen. WNOWAIT leaves the ended process
        // to be collected by finish_tool.
        while (!tool && ::waitid(P_PID, started.pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0) {
            for (const auto& entry : fs::directory_iterator(work.path)) {
                std::smatch match;
                const std::string name = entry.path().filename().string();
                if (std::regex_match(name, match, temporary_name)) {
                    tool = std::stoi(match[1].str());
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (tool) {
            ::kill(*tool, signal_number);
        }
        // The run is collected before the assertion on tool, so a failing test does not leave a
        // process behind.
        const ToolRun run = finish_tool(started);
        ASSERT_TRUE(tool.has_value()) << "the run ended before its temporary file was seen";
        // The shell's convention for a death by signal: SIGTERM is 15, so the status is 143.
        EXPECT_EQ(run.status, 128 + signal_number);
        EXPECT_EQ(run.error, "");
        EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), old_file);
        EXPECT_EQ(list_directory(work.path), "OUTPUT.83P\n");
    }
}

// Closing standard output is where a file on a network file system reports a
// write that did not reach it.
TEST_F(TracedProcessTest, FailedCloseOfTheListIsAFailure)
{
    const std::string answers = source_file("examples/animals.txt");
    ASSERT_EQ(run_tool(binary, work.path, answers).status, 0);
    const std::string volume = *read_file(work.path / "OUTPUT.83P");
    // Which close is standard output's, counted as strace counts them.
    ASSERT_EQ(run_tool(strace, work.path, volume, {}, traced_command("trace=close", lister, {"-"})).status, 0);
    int closes = 0;
    int output_close = 0;
    for (const std::string& line : trace_lines()) {
        if (line.find(" close(") != std::string::npos) {
            ++closes;
            // If descriptor 1 is closed more than once, the last time counts. Zero means never,
            // since counting starts at one.
            if (line.find(" close(1)") != std::string::npos) {
                output_close = closes;
            }
        }
    }
    ASSERT_NE(output_close, 0) << "standard output is never closed";
    const ToolRun run =
        run_tool(strace, work.path, volume, {},
                 traced_command("inject=close:error=EIO:when=" + std::to_string(output_close), lister, {"-"}));
    EXPECT_EQ(run.status, 1);
    // The list itself has been written in full by the time the close fails, so the status and the
    // message are the sole signs of trouble.
    EXPECT_EQ(run.output, answers);
    EXPECT_EQ(run.error, "folioscriber-list: cannot write the list: Input/output error\n");
}

// Runs the lister in the same directory in which the tool under binary writes volumes, so a test
// can pass data between the two in either direction.
class ListProcessTest : public ProcessTest {
protected:
    ToolRun list(const std::vector<std::string>& arguments, const std::string& input = "", const Limits& limits = {})
    {
        return run_tool(lister, work.path, input, limits, arguments);
    }
};

TEST_F(ListProcessTest, ListsTheAnswersThatWriteTheSameFileAgain)
{
    const std::string answers = source_file("examples/animals.txt");
    ASSERT_EQ(run_tool(binary, work.path, answers).status, 0);
    const std::string written = *read_file(work.path / "OUTPUT.83P");
    // The file is named in the first round and read from standard input in the second. The volume
    // is supplied as input both times, but is needed just for "-".
    for (const std::string argument : {"OUTPUT.83P", "-"}) {
        SCOPED_TRACE(argument);
        const ToolRun run = list({argument}, written);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, answers);
        EXPECT_EQ(run.error, "");
        // With the old file gone, the comparison below can succeed only if the second run wrote
        // the volume anew from the listed answers.
        fs::remove(work.path / "OUTPUT.83P");
        const ToolRun again = run_tool(binary, work.path, run.output);
        ASSERT_EQ(again.status, 0) << again.error;
        EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), written);
    }
}

TEST_F(ListProcessTest, TextShowsTheAnswersAsTheCalculatorDoes)
{
    // Bytes as the console stores them: é and ñ as the calculator's codes, a
    // store arrow (0x1C), `[` (θ), `$` (a small 4) and a code with no character.
    const std::string answers = "SPANISH\nEspa\xB5ol\ncaf\x96\ncoffee\nni\xB5o \x1C [$\nchild \xF0\nEND\nEND\n";
    ASSERT_EQ(run_tool(binary, work.path, answers).status, 0);
    const std::string written = *read_file(work.path / "OUTPUT.83P");
    for (const std::string argument : {"OUTPUT.83P", "-"}) {
        SCOPED_TRACE(argument);
        // The same volume is listed twice: with --text the calculator's codes become UTF-8
        // characters, and without it the original bytes come back unchanged, ready to be typed in
        // again.
        const ToolRun run = list({"--text", argument}, written);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, "SPANISH\nEspañol\ncafé\ncoffee\nniño → θ⁴\nchild ⍰\nEND\nEND\n");
        EXPECT_EQ(run.error, "");
        EXPECT_EQ(list({argument}, written).output, answers);
    }
}

// What is the same is the program; the file around it is folioscriber's own.
TEST_F(ListProcessTest, AnotherProgramsFileComesBackAsTheSameProtectedProgram)
{
    using namespace bytes::file_layout;
    const std::vector<std::uint8_t> example = example_file();
    std::vector<std::uint8_t> other = example;
    // The comment is cleared over its whole width before the shorter text goes in, so that nothing
    // of the old one remains behind it.
    std::fill_n(other.begin() + static_cast<std::ptrdiff_t>(comment_field.at), comment_field.size, 0);
    put_text(other, comment_field, "Written by another program");
    other[type_field.at] = program;
    // The changed type byte alters the sum, so the checksum must be computed again or the lister
    // would refuse the file as damaged. It covers the bytes from section_at up to the checksum
    // field and keeps the low 16 bits.
    unsigned sum = 0;
    for (std::size_t i = section_at; i < checksum_field(other.size()).at; ++i) {
        sum += other[i];
    }
    put_word(other, checksum_field(other.size()), sum & 0xFFFFU);
    const ToolRun listed = list({"-"}, std::string(other.begin(), other.end()));
    ASSERT_EQ(listed.status, 0) << listed.error;
    ASSERT_EQ(run_tool(binary, work.path, listed.output).status, 0);
    // The file is compared with the untouched example, so neither the foreign comment nor the
    // other type may survive listing and writing again.
    EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), std::string(example.begin(), example.end()));
}

TEST_F(ListProcessTest, StatusesAndMessages)
{
    const std::vector<std::uint8_t> example = example_file();
    std::string damaged(example.begin(), example.end());
    // Byte 80 is the last letter of the volume name, an s (115). An x (120) adds 5 while the
    // stored checksum stays as it was, which gives the 3115 and 3120 in the expected message.
    damaged[80] = 'x';
    write_file(work.path / "DAMAGED.83P", damaged);
    write_file(work.path / "ANIMALS.83P", std::string(example.begin(), example.end()));
    std::string untypable = damaged;
    // A line feed (10) in the name is something no typed answer could contain. The checksum is
    // corrected below, because otherwise the damage would be reported before the name is looked
    // at.
    untypable[80] = '\n';
    unsigned sum = 0;
    for (std::size_t i = 55; i < 112; ++i) {
        // The cast keeps bytes above 127 from counting as negative where char is signed. The loop
        // takes in bytes 55 to 111, just before the checksum.
        sum += static_cast<unsigned char>(untypable[i]);
    }
    // The low byte comes first. The sum is now 3115 - 115 + 10 = 3010, or 0x0BC2, so 0xC2 is
    // stored at 112 and 0x0B at 113.
    untypable[112] = static_cast<char>(sum & 0xFFU);
    untypable[113] = static_cast<char>((sum >> 8U) & 0xFFU);
    write_file(work.path / "UNTYPABLE.83P", untypable);
    // 100000 bytes is above the 65592 that the message names as the largest file, so the size is
    // refused whatever the content.
    write_file(work.path / "HUGE.83P", std::string(100000, 'x'));
    fs::create_directory(work.path / "FOLDER");
    write_file(work.path / "words.csv", "gato,cat\n");
    fs::copy_file(fs::path(FOLIOSCRIBER_SOURCE_DIR) / "tests/lists/words-calc.xlsx", work.path / "words.xlsx");
    // These four bytes open a ZIP archive; the rest of a package is not needed for the message
    // expected below.
    write_file(work.path / "deck.apkg", "PK\x03\x04");
    const std::string word_list = "a word list, not a volume: folioscriber-make makes its volumes\n";

    // Compared in full, so a change to the help text in the lister has to be repeated here word
    // for word.
    const std::string usage =
        "usage: folioscriber-list [--text | --csv | --xlsx] [--part N] FILE...\n"
        "Prints the answers of a .83P volume, or of each volume of a .83G group, or only the Nth, that\n"
        "folioscriber takes to write the volume again.\n"
        "  --text     the answers as the calculator shows them, in UTF-8\n"
        "  --csv      the pairs as a CSV list, for a spreadsheet; of several volumes, a group's or the FILEs\n"
        "             given, the pairs of the whole list in order\n"
        "  --xlsx     the same list as an .xlsx workbook, to standard output (not a terminal)\n"
        "  --part N   only the Nth volume\n"
        "FILE - reads standard input. folioscriber-make -p NAME -v VOLUME LIST makes the list's volumes again:\n"
        "  folioscriber-list --xlsx PETS.83P > pets.xlsx; folioscriber-make -p PETS -v Pets pets.xlsx\n";
    struct Expected {
        std::vector<std::string> arguments;
        int status;
        std::string output;
        std::string error;
    };
    // The cases share one directory and run in order, so none may change the files prepared above.
    // UNTYPABLE.83P appears with and without --text because both listings must refuse it in the
    // same words.
    const std::vector<Expected> cases{
        {{"--help"}, 0, usage, ""},
        {{"--part", "2", "ANIMALS.83P"},
         1,
         "",
         "folioscriber-list: ANIMALS.83P: there is no volume 2: the file holds 1 volume\n"},
        {{"--text", "UNTYPABLE.83P"},
         1,
         "",
         "folioscriber-list: UNTYPABLE.83P: the volume name cannot be typed: a line break ends an answer\n"},
        {{"MISSING.83P"}, 1, "", "folioscriber-list: MISSING.83P: No such file or directory\n"},
        {{"FOLDER"},
         1,
         "",
         "folioscriber-list: FOLDER: " + std::string(wine ? "Permission denied" : "Is a directory") + "\n"},
        {{"DAMAGED.83P"},
         1,
         "",
         "folioscriber-list: DAMAGED.83P: damaged: the stored checksum is 3115 but the bytes sum to 3120\n"},
        {{"HUGE.83P"},
         1,
         "",
         "folioscriber-list: HUGE.83P: the file is larger than any TI-83 variable file (65592 bytes)\n"},
        {{"UNTYPABLE.83P"},
         1,
         "",
         "folioscriber-list: UNTYPABLE.83P: the volume name cannot be typed: a line break ends an answer\n"},
        // Word lists are the maker's.
        {{"words.csv"}, 1, "", "folioscriber-list: words.csv: " + word_list},
        {{"words.xlsx"}, 1, "", "folioscriber-list: words.xlsx: " + word_list},
        {{"deck.apkg"},
         1,
         "",
         "folioscriber-list: deck.apkg: a flash-card package, not text: export its notes as plain text\n"},
    };
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.arguments.empty() ? "no argument" : expected.arguments.front());
        const ToolRun run = list(expected.arguments);
        EXPECT_EQ(run.status, expected.status);
        EXPECT_EQ(run.output, expected.output);
        EXPECT_EQ(run.error, expected.error);
    }
}

TEST_F(ListProcessTest, OutputThatCannotBeWrittenIsAFailure)
{
    ASSERT_EQ(run_tool(binary, work.path, source_file("examples/animals.txt")).status, 0);
    const std::string volume = *read_file(work.path / "OUTPUT.83P");
    const std::string full = "No space left on device\n";
    const std::string closed = "Bad file descriptor\n";
    struct Case {
        std::string argument;
        Output output;
        std::string error;
    };
    // Here the list is the product of the run, so losing it is a failure, unlike the volume
    // writer, whose status depends on its file. The full device reports no space and the closed
    // descriptor a bad one, for a named file, standard input and the help text alike.
    const std::vector<Case> cases{
        {"OUTPUT.83P", Output::full_device, "folioscriber-list: cannot write the list: " + full},
        {"-", Output::full_device, "folioscriber-list: cannot write the list: " + full},
        {"OUTPUT.83P", Output::closed, "folioscriber-list: cannot write the list: " + closed},
        {"-", Output::closed, "folioscriber-list: cannot write the list: " + closed},
        {"--help", Output::full_device, "folioscriber-list: cannot write the usage: " + full},
        {"--help", Output::closed, "folioscriber-list: cannot write the usage: " + closed},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.argument + (each.output == Output::closed ? " >&-" : " >/dev/full"));
        // The volume is passed as input in each case, though just the "-" cases read it.
        const ToolRun run = list({each.argument}, volume, {.output = each.output});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.error, each.error);
    }
}

// Permission bits bind only an unprivileged user: as root these cases run as nobody.
class UnprivilegedProcessTest : public ProcessTest {
protected:
    void SetUp() override
    {
        ProcessTest::SetUp();
        // Without root the tests already run as an ordinary user and no switch is needed.
        if (::geteuid() == 0 && wine == nullptr) {
            // A trial run with empty input, made in tools so that work stays untouched. The tool's
            // own status does not matter here; 125 stands for a switch of user that failed.
            const ToolRun probe = run_tool(binary, tools.path, "", as_nobody);
            if (probe.status == 125) {
                GTEST_SKIP() << "cannot switch to an unprivileged user here";
            }
        }
    }

    // Gives the scratch directory to the user the tool runs as.
    void hand_over(const fs::path& path)
    {
        // Does nothing unless the test runs as root, since otherwise the files already belong to
        // the user the tool runs as. A failed ASSERT leaves just this function, so the calling
        // test carries on with the failure recorded.
        if (::geteuid() == 0 && wine == nullptr) {
            ASSERT_EQ(::chown(path.c_str(), unprivileged, unprivileged), 0);
        }
    }
};

TEST_F(UnprivilegedProcessTest, DirectoryNotWritable)
{
    SKIP_UNDER_WINE("a directory's permission bits do not bind a Windows program");
    write_file(work.path / "OUTPUT.83P", old_file);
    // The file is open to everyone, so the refusal can come only from the directory, which lacks
    // write permission and so admits no temporary file and no rename. The file has to be created
    // before those bits are taken away.
    fs::permissions(work.path / "OUTPUT.83P", fs::perms::all);
    fs::permissions(work.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"), as_nobody);
    expect_write_failure(run, work.path, "Permission denied");
    EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), old_file);
}

// A file without any write permission bit is not replaced by its owner nor
// by root, who may write it anyway. Wine shows such a file as one with the
// read-only attribute, which the Windows build refuses to replace whoever runs it.
TEST_F(UnprivilegedProcessTest, ReadOnlyFile)
{
    // The user can create and rename files in a directory of their own, which leaves the old
    // file's mode as the one reason to refuse.
    hand_over(work.path);
    std::vector<Limits> users{Limits{}};  // the test's own user: root, when the suite runs as root
    if (wine == nullptr) {
        users.push_back(as_nobody);
    }
    // 0400 and 0555 show that the read and execute bits make no difference. In the trace label the
    // mode is decimal, so 0444 reads 292.
    for (const mode_t mode : {0444, 0400, 0555}) {
        for (const Limits& user : users) {
            SCOPED_TRACE(std::to_string(mode) + (user.unprivileged ? " as nobody" : " as the test's user"));
            // Removing a file needs write permission on the directory and not on the file, so the
            // read-only file of the previous round is no obstacle.
            fs::remove(work.path / "OUTPUT.83P");
            write_file(work.path / "OUTPUT.83P", old_file);
            // Makes the user the file's owner, who could change its mode, so the test shows that
            // even an owner is refused. The mode is set afterwards, because write_file needs the
            // file writable.
            hand_over(work.path / "OUTPUT.83P");
            ASSERT_EQ(::chmod((work.path / "OUTPUT.83P").c_str(), mode), 0);
            const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"), user);
            expect_write_failure(run, work.path, "Permission denied");
            EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), old_file);
        }
    }
}

// Root gives the new file the old one's owner and group; a user who may
// write another's file replaces it with one of their own, in the old group
// where they belong to it (here where a set-group-id directory would give the
// new file another group).
TEST_F(UnprivilegedProcessTest, ReplacedFileKeepsItsOwnerWherePossible)
{
    SKIP_UNDER_WINE("Windows files have no owner and group ids");
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    struct Case {
        uid_t owner;
        gid_t group;
        mode_t mode;
        Limits user;
        gid_t directory_group;
        uid_t new_owner;
        gid_t new_group;
    };
    // In the first two cases root keeps the old owner and group. In the third, nobody replaces a
    // file of root's and gets both ids of their own, not belonging to group 0. In the fourth the
    // directory would hand down group 0, but the user belongs to the old file's group, so that one
    // is restored.
    const std::vector<Case> cases{
        {unprivileged, unprivileged, 0600, Limits{}, unprivileged, unprivileged, unprivileged},
        {0, unprivileged, 0640, Limits{}, unprivileged, 0, unprivileged},
        {0, 0, 0666, as_nobody, unprivileged, unprivileged, unprivileged},
        {0, unprivileged, 0666, as_nobody, 0, unprivileged, unprivileged},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::to_string(each.owner) + ":" + std::to_string(each.group) +
                     (each.user.unprivileged ? " as nobody" : " as root") + " in a directory of group " +
                     std::to_string(each.directory_group));
        ASSERT_EQ(::chown(work.path.c_str(), unprivileged, each.directory_group), 0);
        // The set-group-id bit is set where the directory's group differs from the user's, and
        // makes new files take the directory's group. Without it the fourth case would get the
        // expected group by default and prove nothing.
        ASSERT_EQ(::chmod(work.path.c_str(), each.directory_group == unprivileged ? 0755 : 02755), 0);
        const fs::path target = work.path / "OUTPUT.83P";
        fs::remove(target);
        write_file(target, old_file);
        ASSERT_EQ(::chown(target.c_str(), each.owner, each.group), 0);
        ASSERT_EQ(::chmod(target.c_str(), each.mode), 0);
        const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"), each.user);
        EXPECT_EQ(run.status, 0) << run.error;
        struct stat written {};
        ASSERT_EQ(::stat(target.c_str(), &written), 0);
        EXPECT_EQ(written.st_uid, each.new_owner);
        EXPECT_EQ(written.st_gid, each.new_group);
        // The mode must survive even where the owner changes, as in the cases that run as nobody.
        EXPECT_EQ(written.st_mode & 07777, each.mode);
        EXPECT_EQ(list_directory(work.path), "OUTPUT.83P\n");
    }
}

// Without read permission on the directory an unprivileged user cannot open
// it to sync it, so the rename is not known to be on the disk.
TEST_F(UnprivilegedProcessTest, UnreadableDirectoryIsAFailedDirectorySync)
{
    SKIP_UNDER_WINE("a directory's permission bits do not bind a Windows program");
    hand_over(work.path);
    write_file(work.path / "OUTPUT.83P", old_file);
    hand_over(work.path / "OUTPUT.83P");
    // 0333 allows creating and renaming entries but not opening the directory for reading. The
    // volume is therefore written and put in place, and just the last step, the directory's sync,
    // fails.
    ASSERT_EQ(::chmod(work.path.c_str(), 0333), 0);
    const ToolRun run = run_tool(binary, work.path, source_file("examples/animals.txt"), as_nobody);
    // Read permission is given back before the checks, since a test not run as root could not list
    // the directory without it.
    ASSERT_EQ(::chmod(work.path.c_str(), 0755), 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, before_failure);
    EXPECT_EQ(
        run.error,
        "Could not write OUTPUT.83P: Permission denied (the new file is in place, but may not survive a crash)\n");
    const std::vector<std::uint8_t> expected = example_file();
    // The status is 1, yet the new bytes must be there: the failure concerns whether the rename
    // would outlast a crash and not the content.
    EXPECT_EQ(read_file(work.path / "OUTPUT.83P"), std::string(expected.begin(), expected.end()));
    EXPECT_EQ(list_directory(work.path), "OUTPUT.83P\n");
}

}  // namespace
