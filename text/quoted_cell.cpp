/*
 * Cuts a cell between code points first, then makes the kept part visible and quotes it.
 */
#include "text/quoted_cell.h"

#include "bytes/utf8.h"
#include "messages/messages.h"

namespace text {

std::string quoted_cell(std::string_view text)
{
    std::size_t at = 0;
    for (std::size_t points = 0; at < text.size() && points < quoted_characters; ++points) {
        const std::size_t length = bytes::decode_utf8(text, at).length;
        // A length of 0 still moves one byte on, so the loop ends.
        at += length == 0 ? 1 : length;
    }
    return messages::say(messages::Message::quoted_cell,
                         {{"text", bytes::visible_text(text.substr(0, at)) + (at < text.size() ? "\u2026" : "")}});
}

}  // namespace text
