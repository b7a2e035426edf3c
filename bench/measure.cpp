// Runs a command several times with standard input from a file (or through a
// pipe fed from that file) and standard output discarded, and prints the
// median wall time in milliseconds and the largest peak resident size in KiB.
// With --remove, PATH is removed before each run, and with --empty every file
// in DIR, so that every run starts from the same state.
//   measure [--remove PATH | --empty DIR] RUNS INPUT file|pipe COMMAND [ARGS...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Sample {
    double milliseconds;
    long peak_kib;
};

Sample run_once(char** command, const char* input, bool through_pipe, const std::string& piped)
{
    int pipe_ends[2] = {-1, -1};
    if (through_pipe && ::pipe(pipe_ends) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = through_pipe ? pipe_ends[0] : ::open(input, O_RDONLY);
        const int null = ::open("/dev/null", O_WRONLY);
        if (in < 0 || null < 0 || ::dup2(in, 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0) {
            ::_exit(126);
        }
        if (through_pipe) {
            ::close(pipe_ends[1]);
        }
        ::execvp(command[0], command);
        ::_exit(127);
    }
    if (through_pipe) {
        ::close(pipe_ends[0]);
        std::size_t done = 0;
        while (done < piped.size()) {
            const ssize_t wrote = ::write(pipe_ends[1], piped.data() + done, piped.size() - done);
            if (wrote <= 0) {
                break;
            }
            done += static_cast<std::size_t>(wrote);
        }
        ::close(pipe_ends[1]);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const auto stop = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "%s failed with status %d\n", command[0], status);
        std::exit(2);
    }
    return {std::chrono::duration<double, std::milli>(stop - start).count(), usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv)
{
    const char* remove_path = nullptr;
    const char* empty_directory = nullptr;
    if (argc > 2 && (std::strcmp(argv[1], "--remove") == 0 || std::strcmp(argv[1], "--empty") == 0)) {
        (std::strcmp(argv[1], "--remove") == 0 ? remove_path : empty_directory) = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: measure [--remove PATH | --empty DIR] RUNS INPUT file|pipe COMMAND [ARGS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const bool through_pipe = std::strcmp(argv[3], "pipe") == 0;
    std::string piped;
    if (through_pipe) {
        std::ifstream in(argv[2], std::ios::binary);
        piped.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<double> times;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        if (remove_path != nullptr) {
            ::unlink(remove_path);
        }
        if (empty_directory != nullptr) {
            for (const auto& entry : std::filesystem::directory_iterator(empty_directory)) {
                std::filesystem::remove(entry.path());
            }
        }
        const Sample sample = run_once(argv + 4, argv[2], through_pipe, piped);
        times.push_back(sample.milliseconds);
        peak = std::max(peak, sample.peak_kib);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.3f %ld\n", times[times.size() / 2], peak);
}
