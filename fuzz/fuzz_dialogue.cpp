// Runs the whole dialogue on each input, delivered in pieces whose size the
// first byte picks, and checks that the run ends in one of its two ways and
// that a written file is a consistent volume.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "dialogue/console.h"
#include "dialogue/dialogue.h"
#include "file_check.h"
#include "scratch_directory.h"

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchDirectory directory;
    const std::filesystem::path file_path = directory.path / "OUTPUT.83P";
    std::filesystem::remove(file_path);

    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 97;
    std::size_t offset = 0;
    std::string output;
    std::string error;
    dialogue::Console console = dialogue::make_console(
        [&](char* buffer, std::size_t capacity) {
            const std::size_t count = std::min({capacity, piece, size - offset});
            std::memcpy(buffer, data + offset, count);
            offset += count;
            return count;
        },
        [&](std::string_view text) { output += text; }, [&](std::string_view text) { error += text; });
    const int status = dialogue::run_dialogue(console, directory.path.string());

    // The most any input byte can cause is a refused name with both messages.
    if (output.size() > 4096 + 128 * size) {
        fail("output grew faster than the input");
    }
    const auto file = read_file(file_path);
    if (status == 0) {
        if (!output.ends_with("\nVolume created apparently successfully!") || !error.empty() || !file) {
            fail("completed run without its file or closing message");
        }
        const std::string problem = check_volume_file(*file);
        if (!problem.empty()) {
            fail("inconsistent file: " + problem);
        }
    } else if (status != 1 || error != "Input ended before the END pair; no volume written.\n" ||
               !output.ends_with("\n") || file) {
        fail("run ended neither with a volume nor with the input-ended message");
    }
    return 0;
}
