// The catalogue: the language chosen as gettext chooses it, plurals as each
// language forms them, and translations that hold every entry, each with
// the same arguments as its English.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "messages/messages.h"
#include "scratch_directory.h"

namespace {

using messages::Message;
using messages::say;

// Checks the message catalogue from three sides: which language an environment leads to, what is
// said in that language, and whether the translations and the kept template match the English
// table. The chosen language is state that outlives a test. The tests set it through
// choose_language, and say then answers in it without being told the language. TearDown therefore
// puts English back after each test, and the tests that expect English before choosing anything
// depend on that. The two catalogue tests at the end compare data and choose no language.
class MessagesTest : public testing::Test {
protected:
    void TearDown() override { messages::choose_language(std::vector<std::string>{"en"}); }
};

TEST_F(MessagesTest, TheLanguageIsChosenAsGettextChoosesIt)
{
    const struct {
        const char* label;
        messages::Environment environment;
        std::string language;
    } cases[] = {
        {"nothing set", {}, "en"},
        {"LANG", {.language_list = {}, .all = {}, .messages = {}, .lang = "de_DE.UTF-8", .interface = {}}, "de"},
        {"LC_MESSAGES before LANG",
         {.language_list = {}, .all = {}, .messages = "fr_FR", .lang = "de_DE", .interface = {}},
         "fr"},
        {"LC_ALL before them",
         {.language_list = {}, .all = "es_ES", .messages = "fr_FR", .lang = "de_DE", .interface = {}},
         "es"},
        {"LANGUAGE's list, its first with a catalogue",
         {.language_list = "pt_BR:de:fr", .all = {}, .messages = {}, .lang = "fr_FR.UTF-8", .interface = {}},
         "de"},
        {"LANGUAGE where the locale is C",
         {.language_list = "fr", .all = {}, .messages = {}, .lang = "C", .interface = {}},
         "en"},
        {"LANGUAGE where no locale is set",
         {.language_list = "fr", .all = {}, .messages = {}, .lang = {}, .interface = {}},
         "en"},
        {"C.UTF-8 is C",
         {.language_list = "de", .all = "C.UTF-8", .messages = {}, .lang = "fr_FR", .interface = {}},
         "en"},
        {"a language without a catalogue",
         {.language_list = {}, .all = {}, .messages = {}, .lang = "pt_BR.UTF-8", .interface = {}},
         "en"},
        {"the system's own where nothing is set",
         {.language_list = {}, .all = {}, .messages = {}, .lang = {}, .interface = "es-MX"},
         "es"},
        {"the environment before the system's",
         {.language_list = {}, .all = {}, .messages = {}, .lang = "de_AT", .interface = "es-MX"},
         "de"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Two steps are tested as one: wanted_languages turns the environment into a list, and
        // choose_language settles on one that has a catalogue. With LANGUAGE "pt_BR:de:fr" and
        // LANG "fr_FR.UTF-8", pt_BR has no catalogue, so the answer is "de", although LANG alone
        // would give "fr".
        messages::choose_language(messages::wanted_languages(c.environment));
        EXPECT_EQ(messages::language(), c.language);
    }
}

TEST_F(MessagesTest, AMessageIsSaidInTheLanguageChosen)
{
    EXPECT_EQ(say(Message::unknown_option, {{"option", "--x"}}), "unknown option --x");
    // A full locale name is enough here: the territory and the codeset do not keep "de_DE.UTF-8"
    // from finding the German catalogue.
    messages::choose_language(std::vector<std::string>{"de_DE.UTF-8"});
    EXPECT_EQ(say(Message::unknown_option, {{"option", "--x"}}), "unbekannte Option --x");
    EXPECT_EQ(say(Message::try_help, {{"tool", "folioscriber-make"}}),
              "Versuchen Sie \u201Efolioscriber-make --help\u201C.");
    messages::choose_language(std::vector<std::string>{"fr"});
    EXPECT_EQ(say(Message::try_help, {{"tool", "folioscriber-make"}}),
              "Essayez \u00AB\u00A0folioscriber-make --help\u00A0\u00BB.");
}

// French takes 0 and 1 as one; English, German and Spanish only 1.
TEST_F(MessagesTest, APluralTakesTheFormOfItsCountInTheLanguage)
{
    // The volume asked for stays 9 and only the count varies, so a change in the noun can come
    // only from the count. The lambda holds no language, so the same call serves again after each
    // choose_language.
    const auto said = [](std::size_t count) { return say(Message::no_such_volume, {{"part", 9}, {"count", count}}); };
    EXPECT_EQ(said(0), "there is no volume 9: the file holds 0 volumes");
    EXPECT_EQ(said(1), "there is no volume 9: the file holds 1 volume");
    EXPECT_EQ(said(2), "there is no volume 9: the file holds 2 volumes");
    messages::choose_language(std::vector<std::string>{"de"});
    EXPECT_EQ(said(0), "es gibt keinen Band 9: die Datei enth\u00E4lt 0 B\u00E4nde");
    EXPECT_EQ(said(1), "es gibt keinen Band 9: die Datei enth\u00E4lt 1 Band");
    messages::choose_language(std::vector<std::string>{"es"});
    EXPECT_EQ(said(1), "no hay volumen 9: el archivo contiene 1 volumen");
    EXPECT_EQ(said(3), "no hay volumen 9: el archivo contiene 3 vol\u00FAmenes");
}

// The names between braces.
std::set<std::string> arguments_of(const std::string& text)
{
    // A set, so a name used twice in a text counts once and the order of names, which a
    // translation may change, does not matter.
    std::set<std::string> names;
    // In "unknown option {option}" the braces are at 15 and 22, so the name is the 6 characters
    // from 16, "option". A brace that is never closed adds nothing.
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close != std::string::npos) {
            names.insert(text.substr(open + 1, close - open - 1));
        }
    }
    return names;
}

// Every entry translated, none fuzzy, each form with its English's arguments
// (a plural's count may go unsaid in a form),
// its English the catalogue's as it is now, and the plural forms the language's.
TEST_F(MessagesTest, EveryTranslationHoldsEveryEntry)
{
    for (const std::string_view language : messages::languages()) {
        // English is the side compared against, so it is not checked as a translation.
        if (language == "en") {
            continue;
        }
        SCOPED_TRACE(std::string(language));
        const messages::Catalogue catalogue = messages::built_in_catalogue(language);
        EXPECT_EQ(catalogue.plural_forms, messages::plural_forms(language));
        for (const messages::English& english : messages::english_entries()) {
            SCOPED_TRACE(std::string(english.context));
            const auto entry =
                std::find_if(catalogue.entries.begin(), catalogue.entries.end(),
                             [&english](const messages::Translated& t) { return t.context == english.context; });
            // This must be an ASSERT, since the lines below dereference entry. It ends the whole
            // test, so entries and languages after the first missing one go unchecked in that run.
            ASSERT_NE(entry, catalogue.entries.end());
            EXPECT_FALSE(entry->fuzzy);
            EXPECT_EQ(entry->english, english.one);
            EXPECT_EQ(entry->english_plural, english.other);
            ASSERT_EQ(entry->forms.size(), english.other.empty() ? 1U : 2U);
            // A plural's form may leave its count unsaid ("one problem"), as English may.
            std::set<std::string> arguments = arguments_of(std::string(english.one));
            const std::set<std::string> plural = arguments_of(std::string(english.other));
            // The arguments of both English forms are joined, so a name that stands in only one of
            // them is still required in every translated form.
            arguments.insert(plural.begin(), plural.end());
            if (!english.other.empty()) {
                // The count is added here and to each form's own names below, so leaving it out
                // makes no difference, while another name missing or added still fails. A form
                // "ein Problem" has no names of its own and becomes {count}, which equals the set
                // for "{count} problems".
                arguments.insert("count");  // which form is said, shown or not
            }
            for (const std::string& form : entry->forms) {
                EXPECT_FALSE(form.empty());
                std::set<std::string> said = arguments_of(form);
                if (!english.other.empty()) {
                    said.insert("count");
                }
                EXPECT_EQ(said, arguments) << form;
            }
        }
        // Each English entry was found above, so with distinct contexts an equal size leaves no
        // room for a stale or doubled translation.
        EXPECT_EQ(catalogue.entries.size(), messages::english_entries().size());
    }
}

// po/folioscriber.pot is the table as it is: where it is not, the test
// writes the template it should be beside the build, to copy over it.
TEST_F(MessagesTest, TheTemplateIsTheCatalogue)
{
    const std::string made = messages::template_text();
    const std::optional<std::string> kept = read_file(FOLIOSCRIBER_SOURCE_DIR "/messages/po/folioscriber.pot");
    // A kept template that could not be read is an empty optional, which equals no string, so it
    // is handled like one that differs.
    if (kept != made) {
        // Written before the expectation fails, so the file is there when the message asks for it
        // to be copied. The path is relative to the directory the test runs in; the source tree is
        // only read.
        write_file("folioscriber.pot", made);
    }
    EXPECT_EQ(kept, made) << "the catalogue changed: copy folioscriber.pot from the test's directory to messages/po/";
}

}  // namespace
