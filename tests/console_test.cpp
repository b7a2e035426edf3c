// The tools' UTF-8 on a Windows console: shown as its characters, a
// character that two writes split too. It needs standard output to be a
// console: scripts/wine-tests.sh runs it in a terminal, where Wine gives it
// one, and sets FOLIOSCRIBER_CONSOLE so that it fails rather than skips.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"

TEST(ConsoleTest, CharactersSplitBetweenWritesShowWhole)
{
    HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO screen{};
    if (GetConsoleScreenBufferInfo(console, &screen) == 0) {
        ASSERT_EQ(std::getenv("FOLIOSCRIBER_CONSOLE"), nullptr) << "standard output is not a console";
        GTEST_SKIP() << "standard output is not a console";
    }
    platform::show_utf8_on_consoles(platform::Utf8Streams::output_and_error);
    // é, then ’ (three bytes) split after its first and after its second, then U+1F600 (four).
    for (const char* piece : {"\ncaf\xC3", "\xA9 \xE2", "\x80", "\x99 \xF0\x9F", "\x98\x80\n"}) {
        ASSERT_TRUE(platform::write_output(piece).made());
    }
    ASSERT_NE(GetConsoleScreenBufferInfo(console, &screen), 0);
    std::wstring row(9, L'\0');
    DWORD read = 0;
    const COORD start{0, static_cast<SHORT>(screen.dwCursorPosition.Y - 1)};
    ASSERT_NE(ReadConsoleOutputCharacterW(console, row.data(), static_cast<DWORD>(row.size()), start, &read), 0);
    row.resize(read);
    EXPECT_EQ(row, L"caf\u00E9 \u2019 \U0001F600");
}
