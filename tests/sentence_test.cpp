// A message's clause said on its own, as a sentence.
#include "bytes/sentence.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SentenceTest, ACapitalFirstAndAFullStop)
{
    const struct {
        std::string clause;
        std::string sentence;
    } cases[] = {
        {"read as Windows-1252, since it is not UTF-8", "Read as Windows-1252, since it is not UTF-8."},
        {"3 sheets: Unit 1, 3 pairs", "3 sheets: Unit 1, 3 pairs."},
        {"\"x\" is read as headings", "\"x\" is read as headings."},
        {"Already capital", "Already capital."},
        {"z", "Z."},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9."},  // only an ASCII letter is made a capital
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bytes::sentence(c.clause), c.sentence) << c.clause;
    }
}

}  // namespace
