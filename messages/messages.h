// The one catalogue of what the tools and the page say (catalogue.inc), in
// the language chosen: English, the source, or a translation of po/ built
// in. Code decides by an entry's identifier and its values; a message's
// text is only ever shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace messages {

enum class Message : std::uint16_t {
#define MESSAGE(id, english) id,
#define PLURAL(id, one, other) id,
#include "messages/catalogue.inc"
#undef MESSAGE
#undef PLURAL
};

// The English of each entry, its plural after it ("" where it has none).
struct English {
    std::string_view context;
    std::string_view one;
    std::string_view other;
};
inline constexpr English english_table[] = {
#define MESSAGE(id, english) {#id, english, ""},
#define PLURAL(id, one, other) {#id, one, other},
#include "messages/catalogue.inc"
#undef MESSAGE
#undef PLURAL
};
// An entry's English, so that a text fixed elsewhere (the console
// dialogue's own) can be held to the catalogue's at compile time.
constexpr std::string_view english_text(Message message)
{
    return english_table[static_cast<std::size_t>(message)].one;
}

// An argument of a message: its name in the template, and its text; a
// number's text is its decimal, and it chooses a plural entry's form where
// it is the count.
struct Arg {
    Arg(std::string_view name, std::string_view text) : name(name), text(text) {}
    Arg(std::string_view name, std::size_t number);
    std::string_view name;
    std::string text;
    std::optional<std::size_t> number;
};

// The message in the language chosen, its arguments in place: a plural
// entry in the form its {count} takes in that language.
std::string say(Message message, std::initializer_list<Arg> args = {});
// The same, of arguments a caller gathers as it goes (the page's).
std::string say(Message message, std::span<const Arg> args);

// The languages with a catalogue, English first.
std::span<const std::string_view> languages();
// Chooses the language of everything said from here on: the first of the
// wanted (tags such as de, de_DE.UTF-8, fr-CA, in order) that has a
// catalogue, by its language alone; English where none has.
void choose_language(std::span<const std::string> wanted);
// The language chosen: en, fr, de or es.
std::string_view language();

// What the environment asks for, as gettext reads it: LANGUAGE (a list such
// as de:fr), then LC_ALL, LC_MESSAGES, LANG, the first that is set. LANGUAGE
// counts only where the locale is not C or POSIX, and a locale that is C or
// POSIX asks for English. The locale need not be installed: only its name
// is read. interface is the system's own choice (Windows' display
// language), taken where nothing is set.
struct Environment {
    std::string language_list;  // LANGUAGE
    std::string all;            // LC_ALL
    std::string messages;       // LC_MESSAGES
    std::string lang;           // LANG
    std::string interface;
};
std::vector<std::string> wanted_languages(const Environment& environment);

// The template translators start from, po/folioscriber.pot: every entry,
// its identifier as the context.
std::string template_text();

// A translation as its catalogue holds it, for the checks: each entry's
// identifier, its forms, and whether it is marked fuzzy.
struct Translated {
    std::string context;
    std::string english;
    std::string english_plural;
    std::vector<std::string> forms;
    bool fuzzy = false;
};
struct Catalogue {
    std::string_view language;
    std::string plural_forms;  // the header's Plural-Forms
    std::vector<Translated> entries;
};
// The catalogue of a language built in, as read from its .po text.
Catalogue built_in_catalogue(std::string_view language);
std::span<const English> english_entries();
// The Plural-Forms header a language's catalogue must have.
std::string_view plural_forms(std::string_view language);

}  // namespace messages
