/*
 * Checks the blank scans against plain byte loops. Each scanner in the table runs from each start
 * in a string, the end included, and must stop where scan_bytes stops. One test puts each byte
 * value at each of 40 positions among blanks and among letters, another uses random mixtures, and
 * a third checks find_byte alone.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bytes/scan.h"

namespace {

using Scan = const char* (*)(const char*, const char*);

struct Scanner {
    const char* label;
    Scan skip_blanks;
    Scan find_blank;
};

const Scanner scanners[] = {
    {"in use", bytes::skip_blanks, bytes::find_blank},
    {"words", bytes::scan_words::scan<false>, bytes::scan_words::scan<true>},
#ifdef FOLIOSCRIBER_SSE2
    {"sse2", bytes::scan_sse2::scan<false>, bytes::scan_sse2::scan<true>},
#endif
};

// The plain byte loops are the reference for every faster scan.
void expect_same_stops(const std::string& bytes)
{
    for (const Scanner& scanner : scanners) {
        SCOPED_TRACE(scanner.label);
        // Moving the start changes the alignment and the length left, and the last start leaves an
        // empty range.
        for (std::size_t start = 0; start <= bytes.size(); ++start) {
            const char* first = bytes.data() + start;
            const char* last = bytes.data() + bytes.size();
            ASSERT_EQ(scanner.skip_blanks(first, last), bytes::scan_bytes<false>(first, last)) << start;
            ASSERT_EQ(scanner.find_blank(first, last), bytes::scan_bytes<true>(first, last)) << start;
        }
    }
}

TEST(ScanTest, EveryByteValueAtEveryPosition)
{
    for (int value = 0; value < 256; ++value) {
        for (std::size_t position = 0; position < 40; ++position) {
            std::string blanks(40, ' ');
            blanks[position] = static_cast<char>(value);
            expect_same_stops(blanks);
            std::string letters(40, 'x');
            letters[position] = static_cast<char>(value);
            expect_same_stops(letters);
        }
    }
}

TEST(ScanTest, RandomMixturesOfBlanksAndOthers)
{
    // A fixed seed makes a failing mixture come back on the next run.
    std::mt19937 random(20261222);
    // The length is given because the text holds a \0, where a plain C string would end.
    const std::string alphabet = std::string("\t\n\v\f\r \0\x1A\x08\x0E\x1F!A\x80\x89\xA0\xFF", 18);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 70, ' ');
        // Even rounds give long runs of blanks, odd ones long runs of 'w', so both scans travel
        // far.
        const bool mostly_blank = round % 2 == 0;
        for (char& c : bytes) {
            if (random() % 8 == 0) {
                c = alphabet[random() % alphabet.size()];
            } else if (!mostly_blank) {
                c = 'w';
            }
        }
        expect_same_stops(bytes);
    }
}

TEST(ScanTest, FindByteStopsAtTheFirstOrTheEnd)
{
    const std::string bytes = "ab\ncd\n";
    EXPECT_EQ(bytes::find_byte(bytes.data(), bytes.data() + bytes.size(), '\n'), bytes.data() + 2);
    EXPECT_EQ(bytes::find_byte(bytes.data(), bytes.data() + 2, '\n'), bytes.data() + 2);
    EXPECT_EQ(bytes::find_byte(bytes.data(), bytes.data() + bytes.size(), '\0'), bytes.data() + bytes.size());
}

}  // namespace
