/*
 * Gives the program's messages in the chosen language. wanted_languages turns the environment into
 * an ordered list of tags, choose_language takes the first that has a catalogue and stores its
 * forms in the one Chosen, and say reads them from there, falling back to english_table entry by
 * entry. Until choose_language is called, say answers in English. template_text writes the same
 * English table out as a .po template.
 */
#include "messages/messages.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "bytes/number_text.h"
#include "messages/embedded_po.h"
#include "messages/po_reader.h"

namespace messages {

namespace {

// A language added here needs its row in plural_rules too, or plural_rule gives it the English
// rule.
constexpr std::array<std::string_view, 4> language_names = {"en", "fr", "de", "es"};

// Which form of a plural entry a count takes: gettext's Plural-Forms of
// each language, as its catalogue's header says it.
struct PluralRule {
    std::string_view language;
    std::string_view header;
    bool (*singular)(std::size_t count);  // cppcheck-suppress unusedStructMember ; called by say
};
constexpr PluralRule plural_rules[] = {
    {"en", "nplurals=2; plural=(n != 1);", [](std::size_t n) { return n == 1; }},
    {"fr", "nplurals=2; plural=(n > 1);", [](std::size_t n) { return n <= 1; }},
    {"de", "nplurals=2; plural=(n != 1);", [](std::size_t n) { return n == 1; }},
    {"es", "nplurals=2; plural=(n != 1);", [](std::size_t n) { return n == 1; }},
};

const PluralRule& plural_rule(std::string_view language)
{
    const auto* found = std::find_if(std::begin(plural_rules), std::end(plural_rules),
                                     [language](const PluralRule& rule) { return rule.language == language; });
    // The first row, English, stands in for an unknown language, so callers need no check.
    return found != std::end(plural_rules) ? *found : plural_rules[0];
}

// The language chosen, and each entry's forms in it where its catalogue
// translates the entry (not fuzzy); English otherwise.
struct Chosen {
    // Points into language_names, not into the caller's tag, so it outlives the tags given to
    // choose_language.
    std::string_view language = "en";
    std::vector<std::vector<std::string>> forms;
};
Chosen& chosen()
{
    static Chosen chosen;
    return chosen;
}

// The language a tag names (de_DE.UTF-8, fr-CA, es), where it has a catalogue.
std::optional<std::string_view> catalogue_language(std::string_view tag)
{
    std::string primary;
    for (const char c : tag) {
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        // The cast comes first because tolower is undefined for negative char values, which bytes
        // outside ASCII can be.
        primary += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const auto* found = std::find(language_names.begin(), language_names.end(), primary);
    return found != language_names.end() ? std::optional(*found) : std::nullopt;
}

bool is_c_locale(std::string_view locale)
{
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.") || locale.starts_with("POSIX.");
}

// The template with each {name} an argument's text; a name no argument has stays as written.
std::string filled(std::string_view text, std::span<const Arg> args)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // A brace that is never closed counts as no brace at all: the rest of the text is copied
        // as written.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, open - at));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto arg = std::find_if(args.begin(), args.end(), [name](const Arg& a) { return a.name == name; });
        out.append(arg != args.end() ? std::string_view(arg->text) : text.substr(open, close - open + 1));
        // The search goes on in the template after the brace, so braces inside an argument's text
        // are not filled in again. In "{count} rows" open is 0 and close 6, and copying resumes at
        // 7.
        at = close + 1;
    }
    return out;
}

}  // namespace

// Keeps the number beside its decimal text: say needs it to pick singular or plural, filled only
// the text.
Arg::Arg(std::string_view name, std::size_t number) : name(name), text(bytes::decimal(number)), number(number) {}

std::string say(Message message, std::initializer_list<Arg> args)
{
    return say(message, std::span(args.begin(), args.size()));
}

std::string say(Message message, std::span<const Arg> args)
{
    // The message's value is its row in english_table and in Chosen's forms, so the enumeration
    // and the table must keep the same order.
    const auto index = static_cast<std::size_t>(message);
    const English& english = english_table[index];
    const auto count = std::find_if(args.begin(), args.end(), [](const Arg& a) { return a.name == "count"; });
    const bool plural = !english.other.empty();
    const Chosen& now = chosen();
    // Without a numeric argument named "count" a plural entry takes its singular. A count of 0 is
    // singular in French but plural in English.
    const bool singular =
        !plural || count == args.end() || !count->number || plural_rule(now.language).singular(*count->number);
    if (index < now.forms.size() && !now.forms[index].empty()) {
        const std::vector<std::string>& forms = now.forms[index];
        // The clamp lets a translation with a single form serve both cases; the check above rules
        // out an empty list, where size() - 1 would wrap.
        return filled(forms[std::min<std::size_t>(singular ? 0 : 1, forms.size() - 1)], args);
    }
    return filled(singular ? english.one : english.other, args);
}

std::span<const std::string_view> languages() { return language_names; }

void choose_language(std::span<const std::string> wanted)
{
    Chosen& now = chosen();
    // Clears the earlier choice first, so a second call leaves no forms of the old language
    // behind.
    now = {};
    for (const std::string& tag : wanted) {
        const std::optional<std::string_view> found = catalogue_language(tag);
        if (found) {
            now.language = *found;
            break;
        }
    }
    // English needs no catalogue: with forms left empty, say goes straight to english_table.
    if (now.language == "en") {
        return;
    }
    const Catalogue catalogue = built_in_catalogue(now.language);
    // One slot for each English entry; a slot left empty is how say knows that an entry has no
    // translation.
    now.forms.resize(std::size(english_table));
    for (const Translated& entry : catalogue.entries) {
        // Entries are matched by context alone, not by their English text, so contexts must be
        // unique: a repeated one would only reach its first row.
        const auto* english = std::find_if(std::begin(english_table), std::end(english_table),
                                           [&entry](const English& e) { return e.context == entry.context; });
        // One empty form rejects the whole entry, so that no count shows a blank message. all_of
        // is also true for no forms at all, hence the separate empty() test below.
        const bool translated =
            std::all_of(entry.forms.begin(), entry.forms.end(), [](const std::string& form) { return !form.empty(); });
        if (english != std::end(english_table) && !entry.fuzzy && translated && !entry.forms.empty()) {
            now.forms[static_cast<std::size_t>(english - std::begin(english_table))] = entry.forms;
        }
    }
}

std::string_view language() { return chosen().language; }

std::vector<std::string> wanted_languages(const Environment& environment)
{
    const std::string& locale = !environment.all.empty()        ? environment.all
                                : !environment.messages.empty() ? environment.messages
                                                                : environment.lang;
    // A C locale settles on English before the language list is looked at.
    if (is_c_locale(locale)) {
        return {"en"};
    }
    std::vector<std::string> wanted;
    // The list counts only where a locale is set. For "fr:de" the ends are 2 and 5, then at
    // becomes 6 and the loop stops; empty items, as in "fr::de", are skipped.
    for (std::size_t at = 0; at <= environment.language_list.size() && !locale.empty();) {
        const std::size_t end = std::min(environment.language_list.find(':', at), environment.language_list.size());
        if (end > at) {
            wanted.push_back(environment.language_list.substr(at, end - at));
        }
        at = end + 1;
    }
    // The locale comes after the list, as the last resort. The interface language is used only
    // without a locale; if it is empty too, its tag matches no catalogue and choose_language stays
    // with English.
    wanted.push_back(!locale.empty() ? locale : environment.interface);
    return wanted;
}

std::string template_text()
{
    std::string pot =
        "# The messages of Folioscriber's tools and page. Made from messages/catalogue.inc.\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n\"\n";
    const auto quoted = [](std::string_view text) {
        std::string out = "\"";
        for (const char c : text) {
            // Each arm makes a std::string, since adding a char to a bare literal would move its
            // pointer instead of joining text.
            out += c == '"' || c == '\\' ? std::string("\\") + c : c == '\n' ? std::string("\\n") : std::string(1, c);
        }
        return out + "\"";
    };
    for (const English& entry : english_table) {
        pot += "\nmsgctxt " + quoted(entry.context) + "\nmsgid " + quoted(entry.one) + "\n";
        // A plural entry gets two empty msgstr forms, matching the two that say chooses between.
        pot += entry.other.empty() ? "msgstr \"\"\n"
                                   : "msgid_plural " + quoted(entry.other) + "\nmsgstr[0] \"\"\nmsgstr[1] \"\"\n";
    }
    return pot;
}

Catalogue built_in_catalogue(std::string_view language)
{
    Catalogue catalogue = read_po(embedded_po(language));
    // read_po is given only the text, so the language is filled in here.
    catalogue.language = language;
    return catalogue;
}

std::span<const English> english_entries() { return english_table; }

std::string_view plural_forms(std::string_view language) { return plural_rule(language).header; }

}  // namespace messages
