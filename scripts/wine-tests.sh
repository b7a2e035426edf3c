#!/usr/bin/env bash
# Cross-builds the tools and the in-process test suite for Windows, runs that
# suite under Wine, then runs the process-level tests against the Windows
# builds of the tools under Wine. Needs g++-mingw-w64-x86-64 and wine64.
set -euo pipefail
cd "$(dirname "$0")/.."
wine=/usr/lib/wine/wine64

export WINEDEBUG=-all
WINEPREFIX=$(mktemp -d)
export WINEPREFIX
# One Wine server for the whole run, so that each test does not start its own.
"${wine%64}server64" -p
trap '"${wine%64}server64" -k || true; rm -rf "$WINEPREFIX"' EXIT
"$wine" cmd /c exit >/dev/null 2>&1 || true  # sets up the prefix before any test reads stderr

echo "== in-process tests of the Windows build, under Wine"
cmake --workflow --preset windows-test

echo "== process-level tests of the .exe tools, under Wine"
cmake --workflow --preset windows >/dev/null
cmake --preset test >/dev/null
cmake --build --preset test --target process_tests >/dev/null
FOLIOSCRIBER_WINE=$wine FOLIOSCRIBER_TOOL=$PWD/build/windows/folioscriber.exe \
    FOLIOSCRIBER_LIST_TOOL=$PWD/build/windows/folioscriber-list.exe \
    FOLIOSCRIBER_MAKE_TOOL=$PWD/build/windows/folioscriber-make.exe ./build/test/tests/process_tests
