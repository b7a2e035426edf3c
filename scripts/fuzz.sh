#!/usr/bin/env bash
# Builds the fuzzers and runs each from its seed corpus with a fixed seed for a
# fixed number of runs (default 200000): the dialogue from fuzz/corpus, the
# volume file reader from fuzz/reader-corpus, the list import from
# fuzz/import-corpus, the spreadsheet reader from fuzz/spreadsheet-corpus
# (with room for whole workbooks), the number formats from
# fuzz/format-corpus, the page core's exports in any order from
# fuzz/page-corpus. New inputs go to scratch corpora, so the checked-in
# seeds stay as they are. The spreadsheet seeds named costly-* are
# workbooks of a few kilobytes that once cost seconds or minutes (namespaces
# by the thousand, blank cells and strings of 16 MiB in every row): each is
# read once more within two seconds, a bound of time an input byte.
#   scripts/fuzz.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-200000}

cmake --workflow --preset fuzz >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in dialogue:corpus:8192 reader:reader-corpus:8192 import:import-corpus:8192 \
    spreadsheet:spreadsheet-corpus:32768 number_format:format-corpus:4096 page:page-corpus:8192; do
    IFS=: read -r name corpus max_len <<<"$target"
    echo "== fuzz_$name"
    mkdir "$scratch/$name"
    "./build/fuzz/fuzz/fuzz_$name" -seed=1 -runs="$runs" -max_len="$max_len" -timeout=10 -print_final_stats=1 \
        "$scratch/$name" "fuzz/$corpus" 2>&1 |
        grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::|ERROR|SUMMARY|==[0-9]+=='
done
echo "== fuzz_spreadsheet on the costly seeds, each within 2 s"
./build/fuzz/fuzz/fuzz_spreadsheet -timeout=2 fuzz/spreadsheet-corpus/costly-* 2>&1 |
    grep -E 'Executed|ERROR|SUMMARY|==[0-9]+==|timeout'
