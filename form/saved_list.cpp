/*
 * Turns volumes into the rows of one list, then into CSV or workbook bytes, and picks a file name
 * for it. saved_list runs first: it walks the volumes in order, has listed_pair turn each pair
 * into two cells, and stops at the first refusal, so no partial list comes back. The two writers
 * take the SavedList it made.
 */
#include "form/saved_list.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "answers/answer_rules.h"
#include "answers/calculator_characters.h"
#include "answers/listed_cell.h"
#include "messages/messages.h"
#include "rows/csv_writer.h"
#include "sheets/xlsx_writer.h"
#include "volume/list_names.h"
#include "volume/program_file.h"

namespace form {

namespace {

// Both sides must be the closing word: END with another definition is a pair of the volume's own
// and must not be dropped.
bool is_closing_pair(std::string_view word, std::string_view definition)
{
    return word == answers::closing_word && definition == answers::closing_word;
}

// The pair's cells, or why one would not read back as its answer.
bytes::Made<std::array<std::string, 2>> listed_pair(const volume::Volume& volume, int pair)
{
    std::array<std::string, 2> cells;
    // The word goes first, so where both cells fail the reason told is the word's.
    for (const bool definition : {false, true}) {
        const int answer = definition ? answers::definition_answer(pair) : answers::word_answer(pair);
        bytes::Made<std::string> cell = answers::listed_cell(
            volume.list[static_cast<std::size_t>(answer)], definition ? answers::Side::definition : answers::Side::word,
            static_cast<std::size_t>(pair) + 1);
        if (!cell.made()) {
            return {.value = {}, .reason = std::move(cell.reason)};
        }
        cells[definition ? 1 : 0] = std::move(cell.value);
    }
    return {.value = std::move(cells), .reason = {}};
}

}  // namespace

bytes::Made<SavedList> saved_list(std::span<const volume::Volume> volumes)
{
    SavedList list;
    // The heading counts in rows.size(), which the test for a list without pairs below relies on.
    list.rows.push_back({std::string(saved_headings[0]), std::string(saved_headings[1])});
    for (std::size_t at = 0; at < volumes.size(); ++at) {
        const volume::Volume& volume = volumes[at];
        // Of several volumes, a refusal names the volume.
        const auto refusal = [&](std::string reason) -> bytes::Made<SavedList> {
            return {
                .value = {},
                .reason = volumes.size() == 1
                              ? std::move(reason)
                              : messages::say(messages::Message::saved_volume_refused,
                                              {{"volume", at + 1}, {"volumes", volumes.size()}, {"reason", reason}})};
        };
        if (at == 0) {
            list.name = answers::shown_text(volume.list[answers::volname_answer]);
        }
        // Counted from 0, so end is both the end pair's place and the number of pairs before it.
        const int end = answers::pairs_in(static_cast<std::size_t>(volume.n)) - 1;
        const bool last = at + 1 == volumes.size();
        const std::string& end_word = volume.list[static_cast<std::size_t>(answers::word_answer(end))];
        const std::string& end_definition = volume.list[static_cast<std::size_t>(answers::definition_answer(end))];
        // The last volume's END and END is dropped only if a pair stands before it. A lone volume
        // with nothing else has 1 + 0 rows, not above 1, so its end pair is kept as a row; with
        // one pair, 1 + 1 passes and it is left out.
        const bool closes_as_made = is_closing_pair(end_word, end_definition) && (!last || list.rows.size() + end > 1);
        if (!closes_as_made && !last) {
            return refusal(messages::say(
                messages::Message::volume_closes_before_last,
                {{"word", answers::shown_text(end_word)}, {"definition", answers::shown_text(end_definition)}}));
        }
        for (int pair = 0; pair < (closes_as_made ? end : end + 1); ++pair) {
            bytes::Made<std::array<std::string, 2>> cells = listed_pair(volume, pair);
            if (!cells.made()) {
                return refusal(std::move(cells.reason));
            }
            list.rows.push_back(std::move(cells.value));
        }
    }
    return {.value = std::move(list), .reason = {}};
}

std::string saved_list_file_name(std::string_view progname, std::string_view volname, std::string_view extension)
{
    std::string by_volume = volume::saved_stem(volname) + std::string(extension);
    // The names are worked out from the file name alone, and both must come back unchanged.
    const volume::ListNames names = volume::list_names(by_volume, std::nullopt, std::nullopt);
    if (names.progname_problem.empty() && names.volname_problem.empty() && names.progname == progname &&
        names.volname == volname) {
        return by_volume;
    }
    return volume::saved_stem(progname) + std::string(extension);
}

// CSV has no place for list.name, so only the workbook carries it.
std::string saved_list_csv(const SavedList& list) { return rows::csv_text(list.rows); }

std::string saved_list_workbook(const SavedList& list) { return sheets::text_workbook(list.name, list.rows); }

}  // namespace form
