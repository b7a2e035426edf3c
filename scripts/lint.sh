#!/usr/bin/env bash
# Static checks of the sources: formatting, clang-tidy and cppcheck. Any
# finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

tool_sources=$(git ls-files 'dialogue/*.cpp' 'folioscriber-list/*.cpp' 'volume/*.cpp' 'platform/*.cpp' 'web/*.cpp')
all_sources=$(git ls-files '*.cpp' '*.h')

clang-format --dry-run --Werror $all_sources

cmake --preset test >/dev/null
clang-tidy -p build/test --quiet $(git ls-files 'dialogue/*.cpp' 'folioscriber-list/*.cpp' 'volume/*.cpp' \
    'platform/posix.cpp' 'platform/replace_file.cpp' 'platform/read_file.cpp')

cppcheck --enable=warning,style,performance,portability --error-exitcode=1 --std=c++20 --quiet \
    --inline-suppr --suppress=missingIncludeSystem -I . $tool_sources
echo "lint: clean"
