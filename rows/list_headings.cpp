#include "rows/list_headings.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "bytes/utf8.h"

namespace rows {

namespace {

// Every heading word in small letters without accents, as folded() makes them.
// clang-format off
constexpr std::string_view heading_words[] = {
    // What the columns hold: English, French, Spanish, German, Italian, Portuguese, Dutch
    "word", "words", "fact", "facts", "value", "values", "term", "terms", "front", "back", "question", "questions", "answer", "answers", "definition",
    "definitions", "meaning", "meanings", "translation", "translations", "explanation", "description", "concept",
    "vocabulary",
    "mot", "mots", "terme", "termes", "definition", "definitions", "sens", "signification", "traduction",
    "explication", "notion", "reponse", "reponses", "recto", "verso", "vocabulaire",
    "palabra", "palabras", "termino", "terminos", "definicion", "significado", "traduccion", "explicacion",
    "descripcion", "concepto", "pregunta", "respuesta", "anverso", "reverso", "vocabulario",
    "wort", "worter", "begriff", "begriffe", "bedeutung", "erklarung", "ubersetzung", "beschreibung", "frage",
    "antwort", "vorderseite", "ruckseite", "vokabel", "vokabeln",
    "parola", "parole", "termine", "termini", "definizione", "significato", "traduzione", "spiegazione",
    "descrizione", "concetto", "domanda", "risposta", "fronte", "retro", "vocabolo", "vocaboli",
    "palavra", "palavras", "termo", "termos", "definicao", "traducao", "explicacao", "descricao", "conceito",
    "pergunta", "resposta", "frente", "vocabulo",
    "woord", "woorden", "begrip", "begrippen", "definitie", "betekenis", "vertaling", "uitleg", "omschrijving",
    "beschrijving", "vraag", "antwoord", "voorkant", "achterkant",
    // The languages, each in English, French, Spanish, German, Italian, Portuguese and Dutch
    "english", "anglais", "ingles", "englisch", "inglese", "engels",
    "french", "francais", "frances", "franzosisch", "francese", "frans",
    "spanish", "espagnol", "espanol", "spanisch", "spagnolo", "espanhol", "spaans",
    "german", "allemand", "aleman", "deutsch", "tedesco", "alemao", "duits",
    "italian", "italien", "italiano", "italienisch", "italiaans",
    "portuguese", "portugais", "portugues", "portugiesisch", "portoghese", "portugees",
    "dutch", "neerlandais", "neerlandes", "niederlandisch", "olandese", "holandes", "nederlands",
    "latin", "latino", "latein", "latim", "latijn",
    "chinese", "chinois", "chino", "chinesisch", "cinese", "chines", "chinees",
    "japanese", "japonais", "japones", "japanisch", "giapponese", "japans",
    "russian", "russe", "ruso", "russisch", "russo",
    "greek", "grec", "griego", "griechisch", "greco", "grego", "grieks",
    "arabic", "arabe", "arabisch", "arabo",
    "hebrew", "hebreu", "hebreo", "hebraisch", "ebraico", "hebraico", "hebreeuws",
};

// The Latin-1 letters from U+00C0 on without their accents, small; "" for × and ÷.
constexpr std::string_view unaccented[] = {
    // U+00C0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    // U+00D0
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "ss",
    // U+00E0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    // U+00F0
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",
};
// clang-format on

// The cell in small letters without accents, or "" where it holds anything
// but letters: no heading word does.
std::string folded(std::string_view cell)
{
    std::string text;
    for (std::size_t at = 0; at < cell.size();) {
        const bytes::Utf8Point point = bytes::decode_utf8(cell, at);
        if (point.length == 0) {
            return {};
        }
        at += point.length;
        const char32_t c = point.point;
        if (c >= 'A' && c <= 'Z') {
            text += static_cast<char>(c - 'A' + 'a');
        } else if (c >= 'a' && c <= 'z') {
            text += static_cast<char>(c);
        } else if (c >= 0xC0 && c <= 0xFF && !unaccented[c - 0xC0].empty()) {
            text += unaccented[c - 0xC0];
        } else if (c >= 0x300 && c <= 0x36F) {
            continue;  // a combining accent, as a decomposed letter has
        } else {
            return {};
        }
    }
    return text;
}

// The headings of a column of row numbers, as folded() makes them, after
// any closing dot (No., Nr.) and with ° and º as o (N°).
constexpr std::string_view numbering_words[] = {"no", "nr", "num", "number", "nummer", "numero"};

bool is_heading_word(std::string_view cell)
{
    const std::string word = folded(cell);
    return !word.empty() &&
           std::find(std::begin(heading_words), std::end(heading_words), word) != std::end(heading_words);
}

}  // namespace

bool is_numbering_heading(std::string_view cell)
{
    if (cell == "#") {
        return true;
    }
    std::string spelled(cell.ends_with('.') ? cell.substr(0, cell.size() - 1) : cell);
    for (const std::string_view degree : {"\u00B0", "\u00BA"}) {
        for (std::size_t at = spelled.find(degree); at != std::string::npos; at = spelled.find(degree)) {
            spelled.replace(at, degree.size(), "o");
        }
    }
    const std::string word = folded(spelled);
    return !word.empty() &&
           std::find(std::begin(numbering_words), std::end(numbering_words), word) != std::end(numbering_words);
}

bool is_heading_row(std::string_view word, std::string_view definition)
{
    const auto heads = [](std::string_view cell) { return is_heading_word(cell) || is_numbering_heading(cell); };
    return heads(word) && heads(definition);
}

}  // namespace rows
