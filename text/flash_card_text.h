// A flash-card app's HTML field as the text it shows: its sounds and tags
// taken out, the breaks between lines and blocks made blanks, and every
// character reference decoded. In time linear in the field, whatever it holds.
#pragma once

#include <string>
#include <string_view>

namespace text {

std::string flash_card_text(std::string_view html);

// True when the field is a cloze note's ({{c1::...}}), which has no word and definition.
bool is_cloze(std::string_view field);

}  // namespace text
