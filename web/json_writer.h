// The page's results written as JSON: text as it is, the calculator's codes
// as the page keeps them, numbers, keys and lists, appended to one string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace json_writer {

// UTF-8 text, as it is.
void put_text(std::string& json, std::string_view text);
// Calculator codes, one character a code (U+0000 to U+00FF), as the page keeps them.
void put_codes(std::string& json, std::string_view codes);
// A message said on its own, as a sentence.
void put_sentence(std::string& json, std::string_view clause);
void put_number(std::string& json, std::size_t number);
void put_signed(std::string& json, int number);
// The key of an object's next member, after a comma where one came before.
void put_key(std::string& json, std::string_view key);
// The entries in a list, each put by put.
template <typename List, typename Put>
void put_list(std::string& json, const List& list, Put put)
{
    json += '[';
    bool first = true;
    for (const auto& entry : list) {
        if (!first) {
            json += ',';
        }
        first = false;
        put(json, entry);
    }
    json += ']';
}

}  // namespace json_writer
