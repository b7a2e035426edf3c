#include "dialogue/console.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "bytes/scan.h"

namespace dialogue {

namespace {

constexpr std::size_t block_size = std::size_t{64} * 1024;
// Output is held until the reader waits, or until it grows this large.
constexpr std::size_t output_limit = std::size_t{64} * 1024;

// Refills the block once it is used up; false once the input has ended.
bool fill(Console& console)
{
    while (console.begin == console.end) {
        if (console.source_ended) {
            return false;
        }
        flush_output(console);
        char* const block = console.block.get();
        std::size_t got = console.read(block, block_size);
        if (got == 0) {
            console.source_ended = true;
            return false;
        }
        const char* const stop = bytes::find_byte(block, block + got, answers::end_of_input);
        if (stop != block + got) {
            got = static_cast<std::size_t>(stop - block);
            console.source_ended = true;  // nothing after code 26 is ever read
        }
        char* const first_return = block + (bytes::find_byte(block, block + got, '\r') - block);
        char* const kept_end = std::remove(first_return, block + got, '\r');
        console.begin = 0;
        console.end = static_cast<std::size_t>(kept_end - block);
    }
    return true;
}

const char* next(const Console& console) { return console.block.get() + console.begin; }
const char* last(const Console& console) { return console.block.get() + console.end; }
void consume_to(Console& console, const char* position)
{
    console.begin = static_cast<std::size_t>(position - console.block.get());
}

// Adds the characters [first, last) of an answer, which ends at its first NUL
// and holds at most longest_answer characters; the rest are read and dropped.
void keep(std::string& answer, bool& cut, const char* first, const char* last)
{
    if (cut) {
        return;
    }
    const char* const nul = bytes::find_byte(first, last, '\0');
    cut = nul != last;
    const std::size_t room = answers::longest_answer - answer.size();
    answer.append(first, std::min(room, static_cast<std::size_t>(nul - first)));
    cut = cut || answer.size() == answers::longest_answer;
}

}  // namespace

Console make_console(ReadFunction read, WriteFunction write_output, WriteFunction write_error)
{
    Console console;
    console.read = std::move(read);
    console.write_output = std::move(write_output);
    console.write_error = std::move(write_error);
    console.block = std::make_unique<char[]>(block_size);
    return console;
}

Console make_memory_console(std::string_view input)
{
    return make_console(
        [input, offset = std::size_t{0}](char* buffer, std::size_t capacity) mutable {
            const std::size_t count = std::min(capacity, input.size() - offset);
            std::memcpy(buffer, input.data() + offset, count);
            offset += count;
            return count;
        },
        [](std::string_view) {}, [](std::string_view) {});
}

void print(Console& console, std::string_view text)
{
    console.output.append(text);
    if (console.output.size() >= output_limit) {
        flush_output(console);
    }
}

void flush_output(Console& console)
{
    if (!console.output.empty()) {
        console.write_output(console.output);
        console.output.clear();
    }
}

bool read_token(Console& console, std::string& answer)
{
    answer.clear();
    for (;;) {
        if (!fill(console)) {
            return false;
        }
        const char* const start = bytes::skip_blanks(next(console), last(console));
        consume_to(console, start);
        if (start != last(console)) {
            break;
        }
    }
    bool cut = false;
    do {
        const char* const stop = bytes::find_blank(next(console), last(console));
        keep(answer, cut, next(console), stop);
        consume_to(console, stop);
        if (stop != last(console)) {
            break;
        }
    } while (fill(console));
    return true;
}

bool read_line(Console& console, std::string& answer)
{
    answer.clear();
    bool cut = false;
    std::size_t taken = 0;
    while (taken < answers::longest_answer) {
        if (!fill(console)) {
            return taken > 0;  // a last line without a newline is still an answer
        }
        const std::size_t room = answers::longest_answer - taken;
        const char* const first = next(console);
        const char* const limit = first + std::min(room, console.end - console.begin);
        const char* const newline = bytes::find_byte(first, limit, '\n');
        keep(answer, cut, first, newline);
        taken += static_cast<std::size_t>(newline - first);
        if (newline != limit) {
            consume_to(console, newline + 1);
            return true;
        }
        consume_to(console, limit);
    }
    // A newline right after the longest line still belongs to it.
    if (fill(console) && *next(console) == '\n') {
        ++console.begin;
    }
    return true;
}

void discard_line(Console& console)
{
    std::size_t removed = 0;
    while (removed < discard_limit && fill(console)) {
        const char* const first = next(console);
        const char* const limit = first + std::min(discard_limit - removed, console.end - console.begin);
        const char* const newline = bytes::find_byte(first, limit, '\n');
        if (newline != limit) {
            consume_to(console, newline + 1);
            return;
        }
        removed += static_cast<std::size_t>(limit - first);
        consume_to(console, limit);
    }
}

}  // namespace dialogue
