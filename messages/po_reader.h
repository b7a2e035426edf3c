// A gettext catalogue's text (.po) read into its entries: each entry's
// context, its source text and plural, its translated forms and whether it
// is marked fuzzy, and the header's Plural-Forms.
#pragma once

#include <string_view>

#include "messages/messages.h"

namespace messages {

// The catalogue of the text, its language for the caller to name.
Catalogue read_po(std::string_view po);

}  // namespace messages
