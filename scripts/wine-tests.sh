#!/usr/bin/env bash
# Cross-builds the tools and the in-process test suite for Windows, runs that
# suite under Wine, then runs the process-level tests against the Windows
# builds of the tools under Wine. Needs g++-mingw-w64-x86-64 and wine64.
set -euo pipefail
cd "$(dirname "$0")/.."
wine=/usr/lib/wine/wine64
source scripts/build-lock.sh

export WINEDEBUG=-all
WINEPREFIX=$(mktemp -d)
export WINEPREFIX
# One Wine server for the whole run, so that each test does not start its own.
"${wine%64}server64" -p
trap '"${wine%64}server64" -k || true; rm -rf "$WINEPREFIX"' EXIT
"$wine" cmd /c exit >/dev/null 2>&1 || true  # sets up the prefix before any test reads stderr

# A test of the Windows build that fails is run again, up to three times in
# all (the windows-test preset): under a Wine server busy with other stages,
# a test's process may fail to start, with no output and no time taken. A
# test that fails on its own fails every time.
echo "== in-process tests of the Windows build, under Wine"
cmake --workflow --preset windows-test

echo "== process-level tests of the .exe tools, under Wine"
locked windows cmake --workflow --preset windows >/dev/null
locked test sh -c 'cmake --preset test >/dev/null && cmake --build --preset test --target process_tests >/dev/null'
FOLIOSCRIBER_WINE=$wine FOLIOSCRIBER_TOOL=$PWD/build/windows/folioscriber.exe \
    FOLIOSCRIBER_LIST_TOOL=$PWD/build/windows/folioscriber-list.exe \
    FOLIOSCRIBER_MAKE_TOOL=$PWD/build/windows/folioscriber-make.exe ./build/test/tests/process_tests

echo "== the tools' letters on a console, under Wine"
# Wine gives a program run in a terminal a console; the tests above run the
# tools in pipes, which get the bytes themselves. The tools' UTF-8 shows as
# its letters there; the answers folioscriber-list prints without --text are
# the calculator's bytes, which the console shows in its code page as before.
on_console() { script -qec "$(printf '%q ' "$@")" /dev/null | tr -d '\r'; }
FOLIOSCRIBER_CONSOLE=1 on_console "$wine" build/windows-test/tests/unit_tests.exe --gtest_filter='ConsoleTest.*' >/dev/null
tools=$PWD/build/windows
shown=$WINEPREFIX/shown
mkdir "$shown"
printf 'caf\xC3\xA9\tcoffee\n' | (cd "$shown" && "$wine" "$tools/folioscriber-make.exe" -p CAFE - >/dev/null)
(cd "$shown" && on_console "$wine" "$tools/folioscriber-list.exe" --text CAFE.83P) | grep -F $'caf\xC3\xA9' >/dev/null
listed=$(cd "$shown" && on_console "$wine" "$tools/folioscriber-list.exe" CAFE.83P)
grep -F caf <<<"$listed" >/dev/null
if grep -F $'caf\xEF\xBF\xBD' <<<"$listed" >/dev/null; then
    echo "the answers' bytes were shown as UTF-8 that is not"
    exit 1
fi
(cd "$shown" && on_console "$wine" "$tools/folioscriber-make.exe" $'n\xC3\xB6t.csv' || true) |
    grep -F $'folioscriber-make: n\xC3\xB6t.csv: No such file or directory' >/dev/null
echo "letters shown"
