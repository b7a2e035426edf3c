/*
 * Appends JSON piece by piece to the caller's string, which is the only state: callers put the
 * braces themselves and follow each put_key with one value. Both string writers share put_escaped.
 */
#include "web/json_writer.h"

#include "bytes/number_text.h"
#include "bytes/sentence.h"

namespace json_writer {

namespace {

// One byte of a string's content, escaped where JSON asks.
void put_escaped(std::string& json, unsigned char c)
{
    if (c == '"' || c == '\\') {
        json += '\\';
        json += static_cast<char>(c);
    } else if (c == '\n') {
        json += "\\n";
    } else if (c < 0x20) {
        json.append("\\u").append(bytes::hex(c, 4));
    } else {
        // Bytes from 0x80 up pass unchanged, which keeps multi-byte UTF-8 sequences whole.
        json += static_cast<char>(c);
    }
}

}  // namespace

void put_text(std::string& json, std::string_view text)
{
    json += '"';
    for (const char c : text) {
        put_escaped(json, static_cast<unsigned char>(c));
    }
    json += '"';
}

void put_codes(std::string& json, std::string_view codes)
{
    json += '"';
    for (const char c : codes) {
        const auto code = static_cast<unsigned char>(c);
        // A lone high byte would not be valid UTF-8, so code 0xE9 is escaped and reads back as the
        // one character U+00E9.
        if (code >= 0x80) {
            json.append("\\u").append(bytes::hex(code, 4));
        } else {
            put_escaped(json, code);
        }
    }
    json += '"';
}

void put_sentence(std::string& json, std::string_view clause) { put_text(json, bytes::sentence(clause)); }

void put_number(std::string& json, std::size_t number) { json += bytes::decimal(number); }

void put_signed(std::string& json, int number)
{
    // Widened before negating, as the lowest int has no positive counterpart in int.
    json += number < 0 ? "-" + bytes::decimal(static_cast<std::size_t>(-static_cast<long long>(number)))
                       : bytes::decimal(static_cast<std::size_t>(number));
}

void put_key(std::string& json, std::string_view key)
{
    // The string must not be empty here: the object's opening brace has to be in it already.
    if (json.back() != '{') {
        json += ',';
    }
    put_text(json, key);
    json += ':';
}

}  // namespace json_writer
