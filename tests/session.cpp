/*
 * Drives the dialogue on a console whose reads come from the given pieces and whose writes are
 * gathered in a SessionResult. The shorter overloads lead to the first: one cuts the input into
 * chunks, the other adds a directory that lasts for that call, so the file's bytes are read into
 * the result before it goes.
 */
#include "session.h"

#include <algorithm>
#include <cstring>

#include "dialogue/console.h"
#include "dialogue/dialogue.h"

SessionResult run_session(const std::vector<std::string>& pieces, const ScratchDirectory& directory)
{
    SessionResult result;
    std::size_t piece = 0;
    std::size_t offset = 0;
    dialogue::Console console = dialogue::make_console(
        [&](char* buffer, std::size_t capacity) {
            result.output_at_each_read.push_back(result.output);
            if (piece == pieces.size()) {
                return std::size_t{0};
            }
            const std::string& source = pieces[piece];
            // A piece longer than the buffer is spread over several reads, and no read joins two
            // pieces. An empty piece would return 0, just as the end of input does.
            const std::size_t size = std::min(capacity, source.size() - offset);
            std::memcpy(buffer, source.data() + offset, size);
            offset += size;
            if (offset == source.size()) {
                ++piece;
                offset = 0;
            }
            return size;
        },
        [&](std::string_view text) {
            result.output += text;
            ++result.output_writes;
        },
        [&](std::string_view text) { result.error += text; });
    result.status = dialogue::run_dialogue(console, directory.path.string());
    result.file = read_file(directory.path / "OUTPUT.83P");
    return result;
}

SessionResult run_session(const std::string& input, std::size_t chunk, const ScratchDirectory& directory)
{
    std::vector<std::string> pieces;
    // chunk must not be 0, or start would stand still.
    for (std::size_t start = 0; start < input.size(); start += chunk) {
        pieces.push_back(input.substr(start, chunk));
    }
    return run_session(pieces, directory);
}

SessionResult run_session(const std::string& input, std::size_t chunk)
{
    const ScratchDirectory directory;
    return run_session(input, chunk, directory);
}

volume::Volume collected_volume(const std::string& input)
{
    dialogue::Console console = dialogue::make_memory_console(input);
    volume::Volume volume;
    dialogue::collect_volume(console, volume);
    return volume;
}
