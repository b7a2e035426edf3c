/*
 * Turns the number of a code's locale tag into the separators, AM and PM texts and words that a
 * value is shown with. Each language's words stand in one constant, and each row of a table joins
 * a tag to its own separators and a pointer to those words, so countries can share a language and
 * still differ in punctuation. A lookup scans the table for the exact tag and falls back to the
 * first row. All of it is constant data, so lookups change no state.
 */
#include "formats/format_locale.h"

#include <algorithm>
#include <iterator>

namespace formats {

namespace {

// The words as LibreOffice Calc 7.4 shows them under each language's tags
// (tests/lists/locales.xlsx and LibreOffice's CSV of it).
// clang-format off
constexpr LanguageWords english = {
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
     "December"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    "TRUE", "FALSE"};
// Must stay above the Austrian words, which take their day names and truth words from here; a
// change to those changes both. Days run from Sunday, as in every language here.
constexpr LanguageWords german = {
    {"Januar", "Februar", "M\u00E4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
     "Dezember"},
    {"Jan", "Feb", "M\u00E4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
    {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
    {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
    "WAHR", "FALSCH"};
// Austria's January.
constexpr LanguageWords austrian = {
    {"J\u00E4nner", "Februar", "M\u00E4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
     "November", "Dezember"},
    {"J\u00E4n", "Feb", "M\u00E4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
    german.days, german.short_days, german.true_word, german.false_word};
constexpr LanguageWords french = {
    {"janvier", "f\u00E9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\u00FBt", "septembre", "octobre",
     "novembre", "d\u00E9cembre"},
    {"janv.", "f\u00E9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\u00FBt", "sept.", "oct.", "nov.", "d\u00E9c."},
    {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
    {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."},
    "VRAI", "FAUX"};
// Shared by es-ES and es-MX, whose rows differ only in their decimal and thousands marks.
constexpr LanguageWords spanish = {
    {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre", "noviembre",
     "diciembre"},
    {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"},
    {"domingo", "lunes", "martes", "mi\u00E9rcoles", "jueves", "viernes", "s\u00E1bado"},
    {"dom", "lun", "mar", "mi\u00E9", "jue", "vie", "s\u00E1b"},
    "VERDADERO", "FALSO"};
constexpr LanguageWords italian = {
    {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre",
     "novembre", "dicembre"},
    {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"},
    {"domenica", "luned\u00EC", "marted\u00EC", "mercoled\u00EC", "gioved\u00EC", "venerd\u00EC", "sabato"},
    {"dom", "lun", "mar", "mer", "gio", "ven", "sab"},
    "VERO", "FALSO"};
// One set for Portugal and Brazil, so a word changed for one changes for the other.
constexpr LanguageWords portuguese = {
    {"janeiro", "fevereiro", "mar\u00E7o", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro",
     "novembro", "dezembro"},
    {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"},
    {"domingo", "segunda-feira", "ter\u00E7a-feira", "quarta-feira", "quinta-feira", "sexta-feira", "s\u00E1bado"},
    {"dom", "seg", "ter", "qua", "qui", "sex", "s\u00E1b"},
    "VERDADEIRO", "FALSO"};
constexpr LanguageWords dutch = {
    {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september", "oktober", "november",
     "december"},
    {"jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec"},
    {"zondag", "maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag"},
    {"zo", "ma", "di", "wo", "do", "vr", "za"},
    "WAAR", "ONWAAR"};

// What LibreOffice writes between French and Portuguese thousands.
constexpr std::string_view no_break_space = "\u00A0";

// Rows fill this by position, and swapped separators would still compile.
struct TaggedLocale {
    // The whole number, language and country together: 0x407 and 0x807 are both German, but write
    // 1.234,5 and 1'234.5.
    std::uint32_t tag;
    FormatLocale locale;
};
// US English first; then each tag's decimal, thousands, date's /, AM, PM and words.
constexpr TaggedLocale tagged_locales[] = {
    {0x409,  {".", ",", "/", "AM", "PM", &english}},                               // en-US
    {0x407,  {",", ".", ".", "vorm.", "nachm.", &german}},                         // de-DE
    {0x807,  {".", "'", ".", "vorm.", "nachm.", &german}},                         // de-CH
    {0xC07,  {",", ".", ".", "vorm.", "nachm.", &austrian}},                       // de-AT
    {0x40C,  {",", no_break_space, "/", "AM", "PM", &french}},                     // fr-FR
    {0x80C,  {",", ".", "/", "AM", "PM", &french}},                                // fr-BE
    {0xC0C,  {",", no_break_space, "-", "AM", "PM", &french}},                     // fr-CA
    {0x100C, {".", "'", ".", "AM", "PM", &french}},                                // fr-CH
    {0xC0A,  {",", ".", "/", "a.\u00A0m.", "p.\u00A0m.", &spanish}},               // es-ES
    {0x80A,  {".", ",", "/", "a.\u00A0m.", "p.\u00A0m.", &spanish}},               // es-MX
    {0x410,  {",", ".", "/", "a.m.", "p.m.", &italian}},                           // it-IT
    {0x816,  {",", no_break_space, "-", "AM", "PM", &portuguese}},                 // pt-PT
    {0x416,  {",", ".", "/", "AM", "PM", &portuguese}},                            // pt-BR
    {0x413,  {",", ".", "-", "AM", "PM", &dutch}},                                 // nl-NL
    {0x813,  {",", ".", "/", "AM", "PM", &dutch}},                                 // nl-BE
    {0x809,  {".", ",", "/", "AM", "PM", &english}},                               // en-GB
    {0x1009, {".", ",", "-", "AM", "PM", &english}},                               // en-CA
};
// clang-format on

}  // namespace

// Relies on the en-US row staying first in the table.
const FormatLocale& us_english() { return tagged_locales[0].locale; }

// The reference is to static data, so it stays valid for the whole run. The 0 of an untagged code
// has no row and gives US English, as does a tag such as [$-de-DE], which read_bracket turns into
// 0 because it isn't wholly hexadecimal.
const FormatLocale& format_locale(std::uint32_t tag)
{
    // Only an equal tag matches: 0x1407 gets US English, not the German of 0x407. The first match
    // wins, so a second row with the same tag would never be reached.
    const auto* found = std::find_if(std::begin(tagged_locales), std::end(tagged_locales),
                                     [tag](const TaggedLocale& tagged) { return tagged.tag == tag; });
    return found == std::end(tagged_locales) ? us_english() : found->locale;
}

}  // namespace formats
