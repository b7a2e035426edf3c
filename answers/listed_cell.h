// An answer written back out as a list's cell: the text that a list's
// reading types as the answer's very codes, or why no text does, so that a
// list saved from a volume never makes another volume.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "answers/answer_rules.h"
#include "bytes/made.h"

namespace answers {

// The cell's UTF-8 text, or why none reads back as these codes, naming the
// cell as the word or the definition (side) of pair, counted from 1: empty;
// a blank at an edge, which a cell's reading drops; a byte that no
// calculator character stands for, or whose character types as another
// code; text that reads as a flash-card cloze note; more than an entry holds.
bytes::Made<std::string> listed_cell(std::string_view codes, Side side, std::size_t pair);

}  // namespace answers
