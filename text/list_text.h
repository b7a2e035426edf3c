// A list file's bytes as UTF-8 text: spreadsheets save lists as UTF-8, as
// UTF-16 ("Unicode Text") or in the Windows code page of the school
// computer; older Mac spreadsheets in Mac Roman, each line ended by a CR alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/option_words.h"

namespace text {

enum class ListEncoding { automatic, utf8, utf16, windows1252, mac_roman };

// The encoding a command line or the page names, in any case: utf-8,
// utf-16, windows-1252 or mac-roman, or another usual name of one (utf8,
// latin1, cp1252, macintosh, ...).
std::optional<ListEncoding> encoding_named(std::string_view name);
// The encodings' names, as the usage and a refusal of a name give them:
// "utf-8, utf-16, windows-1252 or mac-roman".
std::string encoding_names();

struct ListText {
    std::string_view text;  // UTF-8 without a byte order mark; views bytes or decoded
    std::string decoded;    // the text where it is not the bytes themselves
    // The encoding the bytes were read in, which a line not well-formed in
    // it is told to be not in: UTF-8 or UTF-16 (a code page's lines are all
    // well-formed). Such a line holds bytes that are not UTF-8 in text.
    ListEncoding encoding = ListEncoding::utf8;
    bool well_formed = false;  // known to be UTF-8 throughout, so no line needs checking again
    std::string note;          // how the text was read, where the list does not say so itself
};

// Automatic: a byte order mark says UTF-8 or UTF-16 (LE or BE); a first line
// whose every other byte is zero is UTF-16 without one; well-formed UTF-8 is
// UTF-8; anything else is Windows-1252 or Mac Roman, whichever puts fewer of
// its characters where words do not have them, and the note says which, and
// how to choose the other in the words of the front end. In a text without
// any LF a CR alone ends a line, and is read as an LF. The result views bytes
// where it can (UTF-8 whose lines do not end in a CR alone): keep bytes alive
// as long as the text.
ListText list_text(std::string_view bytes, ListEncoding encoding, OptionWords words = OptionWords::command_line);

}  // namespace text
