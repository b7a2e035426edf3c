// The console as the dialogue sees it: answers read from raw input bytes by
// the reading rules every front end shares, and one output buffer that is
// written out whenever the reader has to wait for more input. Its input and
// output are the functions it is given; it touches no system itself.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "answers/answer_rules.h"

namespace dialogue {

// Returns what is available, waiting for at least one byte; 0 means the end.
using ReadFunction = std::function<std::size_t(char* buffer, std::size_t capacity)>;
using WriteFunction = std::function<void(std::string_view text)>;

inline constexpr std::size_t discard_limit = 80;

struct Console {
    ReadFunction read;
    WriteFunction write_output;
    WriteFunction write_error;

    // Input bytes not yet consumed lie in [begin, end) of block; carriage
    // returns are already removed and nothing after a code 26 is kept.
    std::unique_ptr<char[]> block;
    std::size_t begin = 0;
    std::size_t end = 0;
    bool source_ended = false;

    std::string output;
};

Console make_console(ReadFunction read, WriteFunction write_output, WriteFunction write_error);
// A console that reads input from memory and shows nothing, for running the
// dialogue's collection over a prepared list. input must outlive the console.
Console make_memory_console(std::string_view input);

void print(Console& console, std::string_view text);
void flush_output(Console& console);

// Each read returns false when the input has ended before an answer began.
// An answer keeps at most longest_answer characters and ends at its first NUL.

// Skips whitespace, then takes the token up to the next whitespace, which stays
// in the input. A longer token is consumed whole but only its start is kept.
bool read_token(Console& console, std::string& answer);
// Takes a line without its newline; after longest_answer characters the rest of
// the line stays in the input for the next read.
bool read_line(Console& console, std::string& answer);
// Removes the rest of the line, its newline included, but at most discard_limit
// characters.
void discard_line(Console& console);

}  // namespace dialogue
