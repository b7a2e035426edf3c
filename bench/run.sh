#!/usr/bin/env bash
# Builds the release binaries and compares them, on large hostile inputs, on a
# complete session and on a long list, with a baseline run in the same way on
# the same input; the long list also as an .xlsx workbook against its CSV;
# the largest list checked against Python's csv module, and its peak memory;
# and every sheet of a workbook of many against its first sheet alone.
# Prints a table of medians; the machine is shared, so read the ratios.
#   bench/run.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}

cmake --workflow --preset release >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O2 -o "$work/measure" bench/measure.cpp
c++ -std=c++20 -O2 -o "$work/empty" bench/empty.cpp
c++ -std=c++20 -O2 -static -o "$work/durable_write" bench/durable_write.cpp
tool=$PWD/build/release/folioscriber
maker=$PWD/build/release/folioscriber-make

# size in MiB, kind, file
make_input() {
    local bytes=$(($1 * 1024 * 1024))
    case $2 in
    blank-lines) head -c "$bytes" /dev/zero | tr '\0' '\n' >"$3" ;;
    name-token) head -c "$bytes" /dev/zero | tr '\0' 'A' >"$3" ;;
    word-line) { printf 'A\nV\n'; head -c "$bytes" /dev/zero | tr '\0' 'x'; printf '\n'; } >"$3" ;;
    esac
}
{
    printf 'FULL\nSixty-two pairs\n'
    for i in $(seq 1 62); do printf 'word %d\ndefinition %d\n' "$i" "$i"; done
} >"$work/session.txt"

measure() { (cd "$work" && ./measure "$@"); }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

printf '| input | tool ms | baseline | baseline ms | ratio | target |\n|---|---|---|---|---|---|\n'
for kind in blank-lines name-token word-line; do
    make_input 256 "$kind" "$work/input"
    read -r tool_ms tool_peak_256 < <(measure "$runs" "$work/input" file "$tool")
    read -r base_ms _ < <(measure "$runs" "$work/input" file wc -l)
    target=2; [ "$kind" = word-line ] && target=3
    printf '| 256 MiB %s | %s | wc -l | %s | %s | %s |\n' "$kind" "$tool_ms" "$base_ms" "$(ratio "$tool_ms" "$base_ms")" "$target"
    make_input 1 "$kind" "$work/input"
    read -r _ tool_peak_1 < <(measure "$runs" "$work/input" file "$tool")
    peaks+=("| $kind | $tool_peak_1 | $tool_peak_256 | $((tool_peak_256 - tool_peak_1)) |")
done
# A new volume each run, against the same durable write of a 114-byte file and,
# for the record, against a program that does nothing; the last row replaces
# the previous run's file.
read -r tool_ms _ < <(measure --remove OUTPUT.83P "$runs" "$work/session.txt" pipe "$tool")
read -r durable_ms _ < <(measure --remove OUTPUT.83P "$runs" "$work/session.txt" pipe "$work/durable_write")
read -r base_ms _ < <(measure "$runs" "$work/session.txt" pipe "$work/empty")
printf '| 62-pair session, piped | %s | durable write of 114 bytes | %s | %s | 1.2 |\n' "$tool_ms" "$durable_ms" "$(ratio "$tool_ms" "$durable_ms")"
printf '| 62-pair session, piped | %s | empty C++ program | %s | %s | - |\n' "$tool_ms" "$base_ms" "$(ratio "$tool_ms" "$base_ms")"
read -r tool_ms _ < <(measure "$runs" "$work/session.txt" pipe "$tool")
printf '| 62-pair session, piped, replacing OUTPUT.83P | %s | empty C++ program | %s | %s | - |\n' "$tool_ms" "$base_ms" "$(ratio "$tool_ms" "$base_ms")"

# A 10,000-pair CSV made into its 162 volumes, against the durable write of
# 162 files of the same names and sizes; new files each run, then replacing
# the previous run's files. The two take turns, one run each a round, so that
# the disk's drift from second to second touches both alike.
awk 'BEGIN { print "word,definition"; for (i = 1; i <= 10000; i++) printf "word %d,\"a meaning, %d\"\n", i, i }' >"$work/list.csv"
mkdir "$work/out"
"$maker" -o "$work/out" "$work/list.csv" >/dev/null
mapfile -t files < <(cd "$work/out" && stat -c '%n %s' *.83P | tr ' ' '\n')
count=$((${#files[@]} / 2))
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Prints the median of each; the arguments are the two measure setups, given as array names.
by_turns() {
    local -n first=$1 second=$2
    local a=() b=() ms
    for ((round = 0; round < runs; round++)); do
        read -r ms _ < <(measure "${first[@]}") && a+=("$ms")
        read -r ms _ < <(measure "${second[@]}") && b+=("$ms")
    done
    echo "$(median "${a[@]}") $(median "${b[@]}")"
}
make_new=(--empty out 1 list.csv file "$maker" -o out list.csv)
write_new=(--empty out 1 list.csv file "$work/durable_write" out "${files[@]}")
make_again=(1 list.csv file "$maker" -f -o out list.csv)
write_again=(1 list.csv file "$work/durable_write" out "${files[@]}")
read -r make_ms durable_ms < <(by_turns make_new write_new)
printf '| 10,000-pair CSV to %d volumes | %s | durable write of the %d files | %s | %s | 1.3 |\n' "$count" "$make_ms" "$count" "$durable_ms" "$(ratio "$make_ms" "$durable_ms")"
read -r make_ms durable_ms < <(by_turns make_again write_again)
printf '| 10,000-pair CSV to %d volumes, replacing them | %s | durable write of the %d files | %s | %s | - |\n' "$count" "$make_ms" "$count" "$durable_ms" "$(ratio "$make_ms" "$durable_ms")"

# The same 10,000 pairs as an .xlsx workbook, written by openpyxl where a
# Python has it, against the CSV, each run to new files; the two take turns.
xlsx_python=
for python in python3 /usr/bin/python3; do
    if "$python" -c 'import openpyxl' 2>/dev/null; then xlsx_python=$python && break; fi
done
if [ -n "$xlsx_python" ]; then
    "$xlsx_python" bench/list_xlsx.py "$work/list.csv" "$work/list.xlsx"
    make_csv=(--empty out 1 list.csv file "$maker" -o out list.csv)
    make_xlsx=(--empty out 1 list.xlsx file "$maker" -o out list.xlsx)
    read -r xlsx_ms csv_ms < <(by_turns make_xlsx make_csv)
    printf '| 10,000-pair .xlsx to %d volumes | %s | the same list as CSV | %s | %s | 1.3 |\n' "$count" "$xlsx_ms" "$csv_ms" "$(ratio "$xlsx_ms" "$csv_ms")"
else
    printf '| 10,000-pair .xlsx | - | skipped: no Python with openpyxl (python3-openpyxl) | - | - | 1.3 |\n'
fi

# A 16 MiB CSV list of some 626,000 pairs whose last row is too long, so that
# the whole list is read and checked and nothing written, against a Python 3
# csv.reader that reads the same file with the same checks of each cell's
# length; the two take turns. Then the tool's peak memory against the list's size.
awk -v limit=$((16 * 1024 * 1024)) 'BEGIN {
    bad = "a word far too long for any answer,x\n"
    size = 16
    print "word,definition"
    for (i = 1; ; i++) {
        line = i % 10 == 0 ? sprintf("word %d,\"a, %d\"\n", i, i) : sprintf("word %d,meaning %d\n", i, i)
        if (size + length(line) + length(bad) > limit) break
        printf "%s", line
        size += length(line)
    }
    printf "%s", bad
}' >"$work/long.csv"
long_pairs=$(($(wc -l <"$work/long.csv") - 1))
long_kib=$(($(stat -c %s "$work/long.csv") / 1024))
# The interpreter itself, not a version manager's shim in front of it.
csv_python=$(python3 -c 'import sys; print(sys.executable)' 2>/dev/null) || csv_python=
if [ -n "$csv_python" ]; then
    cat >"$work/long_check.py" <<'PYTHON'
import csv
import sys

limit = 16  # the core's entry_limit
problems = 0
with open(sys.argv[1], newline="", encoding="utf-8") as list_file:
    for line, row in enumerate(csv.reader(list_file), 1):
        if len(row) < 2 or not 0 < len(row[0]) <= limit or not 0 < len(row[1]) <= limit:
            problems += 1
            print(f"{sys.argv[1]}:{line}: 16 characters max!", file=sys.stderr)
sys.exit(1 if problems else 0)
PYTHON
    check_tool=(1 long.csv file "$maker" -o out long.csv)
    check_python=(1 long.csv file "$csv_python" long_check.py long.csv)
    read -r tool_ms python_ms < <(by_turns check_tool check_python)
    printf '| 16 MiB CSV of %d pairs, a bad row last | %s | Python csv.reader, same checks | %s | %s | 0.2 |\n' "$long_pairs" "$tool_ms" "$python_ms" "$(ratio "$tool_ms" "$python_ms")"
else
    printf '| 16 MiB CSV, a bad row last | - | skipped: no python3 | - | - | 0.2 |\n'
fi
read -r _ long_peak < <(measure "$runs" "$work/long.csv" file "$maker" -o "$work/out" "$work/long.csv")
printf '| 16 MiB CSV of %d pairs, a bad row last: peak KiB | %s | the list'"'"'s size, KiB | %s | %s | 4 |\n' "$long_pairs" "$long_peak" "$long_kib" "$(ratio "$long_peak" "$long_kib")"

# 16 MiB lists whose every row is a problem, told the first hundred and
# counted after: each row a word with no calculator character (EUR sign, tab,
# x), against the same rows with a word that types (the 3-byte less-or-equal
# sign, so that both are the same bytes and rows), the last row bad so that
# it is read and checked and nothing written; the two take turns. Then the
# peak memory of that list, of the one refused whole and of lists whose every
# row is too long, has no definition or would end the list, against the list's size.
all_bad() {
    awk -v limit=$((16 * 1024 * 1024)) -v row="$1" -v last="$2" 'BEGIN {
        row = row "\n"
        for (size = length(last) + 1; size + length(row) <= limit; size += length(row)) printf "%s", row
        print last
    }' >"$work/$3"
}
all_bad $'\xE2\x82\xAC\tx' $'\xE2\x82\xAC\tx' bad.txt
all_bad $'\xE2\x89\xA4\tx' $'\xE2\x82\xAC\tx' typed.txt
bad_rows=$(wc -l <"$work/bad.txt")
check_bad=(1 bad.txt file "$maker" -o out bad.txt)
check_typed=(1 typed.txt file "$maker" -o out typed.txt)
read -r bad_ms typed_ms < <(by_turns check_bad check_typed)
printf '| 16 MiB of %d rows, every one a problem | %s | the same rows typed, a bad row last | %s | %s | 1.5 |\n' "$bad_rows" "$bad_ms" "$typed_ms" "$(ratio "$bad_ms" "$typed_ms")"
# Rows refused whole, for text after a closing quote, against the same rows quoted well.
all_bad $'"ab"c\tx' $'"ab"c\tx' after-quote.txt
all_bad $'"abc"\tx' $'"ab"c\tx' quoted.txt
whole_rows=$(wc -l <"$work/after-quote.txt")
check_whole=(1 after-quote.txt file "$maker" -o out after-quote.txt)
check_quoted=(1 quoted.txt file "$maker" -o out quoted.txt)
read -r whole_ms quoted_ms < <(by_turns check_whole check_quoted)
printf '| 16 MiB of %d rows, every one refused whole | %s | the same rows quoted well, a bad row last | %s | %s | 1.5 |\n' "$whole_rows" "$whole_ms" "$quoted_ms" "$(ratio "$whole_ms" "$quoted_ms")"
all_bad 'a word far too long for any answer,x' 'a word far too long for any answer,x' too-long.csv
all_bad 'word' 'word' no-definition.txt
all_bad $'END\tEND' $'END\tEND' ending.txt
for bad in bad.txt after-quote.txt too-long.csv no-definition.txt ending.txt; do
    read -r _ bad_peak < <(measure "$runs" "$work/$bad" file "$maker" -o "$work/out" "$work/$bad")
    bad_kib=$(($(stat -c %s "$work/$bad") / 1024))
    printf '| 16 MiB, every row a problem (%s): peak KiB | %s | the list'"'"'s size, KiB | %s | %s | 4 |\n' "$bad" "$bad_peak" "$bad_kib" "$(ratio "$bad_peak" "$bad_kib")"
done

# Lists beyond ASCII: 16 MiB CSV lists in the shape of the list above, every
# cell with calculator characters beyond ASCII, each against the same list
# with an ASCII letter for each such character (the same rows, fewer bytes),
# the two taking turns; the accented list also against the Python check
# above. A bad row last, so each is read and checked whole.
beyond_ascii_list() {
    LC_ALL=C awk -v limit=$((16 * 1024 * 1024)) -v word="$1" -v definition="$2" 'BEGIN {
        bad = "a word far too long for any answer,x\n"
        size = 16
        print "word,definition"
        for (i = 1; ; i++) {
            line = sprintf("%s %d,%s %d\n", word, i, definition, i)
            if (size + length(line) + length(bad) > limit) break
            printf "%s", line
            size += length(line)
        }
        printf "%s", bad
    }'
}
beyond_ascii_list 'wéñüç' 'mçüñé' >"$work/accented.csv"
beyond_ascii_list 'λαβδα' 'γαμμα' >"$work/greek.csv"
beyond_ascii_list 'x°√π→y' 'µ≤≥≠∫×' >"$work/symbols.csv"
for list in accented greek symbols; do
    LC_ALL=C.UTF-8 sed 's/[^ -~]/a/g' "$work/$list.csv" >"$work/$list-ascii.csv"
    check_list=(1 "$list.csv" file "$maker" -o out "$list.csv")
    check_ascii=(1 "$list-ascii.csv" file "$maker" -o out "$list-ascii.csv")
    read -r list_ms ascii_ms < <(by_turns check_list check_ascii)
    target=1.5; [ "$list" = accented ] || target=-
    printf '| 16 MiB %s CSV, a bad row last | %s | the same list in ASCII letters | %s | %s | %s |\n' "$list" "$list_ms" "$ascii_ms" "$(ratio "$list_ms" "$ascii_ms")" "$target"
done
if [ -n "$csv_python" ]; then
    check_accented=(1 accented.csv file "$maker" -o out accented.csv)
    check_python=(1 accented.csv file "$csv_python" long_check.py accented.csv)
    read -r tool_ms python_ms < <(by_turns check_accented check_python)
    printf '| 16 MiB accented CSV, a bad row last | %s | Python csv.reader, same checks | %s | %s | 0.25 |\n' "$tool_ms" "$python_ms" "$(ratio "$tool_ms" "$python_ms")"
else
    printf '| 16 MiB accented CSV, a bad row last | - | skipped: no python3 | - | - | 0.25 |\n'
fi

# A 100,000-row .xlsx (openpyxl) whose last row is too long, so that the
# whole sheet is read and checked and nothing written, against unzip -p of
# the parts it reads (inflating alone); the two take turns. Then its peak
# memory against the size of those parts unpacked.
if [ -n "$xlsx_python" ] && command -v unzip >/dev/null; then
    awk 'BEGIN { print "word,definition"; for (i = 1; i < 100000; i++) printf "word %d,\"a meaning, %d\"\n", i, i
        print "a word far too long for any answer,x" }' >"$work/rows.csv"
    "$xlsx_python" bench/list_xlsx.py "$work/rows.csv" "$work/rows.xlsx"
    mapfile -t sheet_parts < <(unzip -Z1 "$work/rows.xlsx" | grep -E '^xl/(workbook\.xml|_rels/workbook\.xml\.rels|styles\.xml|sharedStrings\.xml|worksheets/sheet1\.xml)$')
    unpacked_kib=$(($(unzip -p "$work/rows.xlsx" "${sheet_parts[@]}" | wc -c) / 1024))
    check_xlsx=(1 rows.xlsx file "$maker" -o out rows.xlsx)
    unzip_parts=(1 rows.xlsx file unzip -p rows.xlsx "${sheet_parts[@]}")
    read -r xlsx_ms unzip_ms < <(by_turns check_xlsx unzip_parts)
    printf '| 100,000-row .xlsx, a bad row last | %s | unzip -p of the parts it reads | %s | %s | 1.5 |\n' "$xlsx_ms" "$unzip_ms" "$(ratio "$xlsx_ms" "$unzip_ms")"
    read -r _ xlsx_peak < <(measure "$runs" "$work/rows.xlsx" file "$maker" -o "$work/out" "$work/rows.xlsx")
    printf '| the same workbook: peak KiB | %s | the parts unpacked, KiB | %s | %s | 4 |\n' "$xlsx_peak" "$unpacked_kib" "$(ratio "$xlsx_peak" "$unpacked_kib")"
else
    printf '| 100,000-row .xlsx, a bad row last | - | skipped: no Python with openpyxl (python3-openpyxl), or no unzip | - | - | 1.5 |\n'
fi

# Every sheet of a workbook of 64 sheets, each its own list of 50 pairs,
# sharing one large body of text (a note of some 18 KB beside every row, in
# the third column: 59 MB of .xlsx shared strings, or of .ods content),
# made into files with --sheet all, against the same workbook made for its
# first sheet alone (--sheet 1); the two take turns. Both are written by
# bench/sheets_workbook.py with Python's zipfile alone.
if [ -n "$csv_python" ]; then
    for kind in xlsx ods; do
        "$csv_python" bench/sheets_workbook.py "$kind" 64 50 18400 "$work/sheets.$kind"
        every_sheet=(--empty out 1 "sheets.$kind" file "$maker" -o out --sheet all "sheets.$kind")
        first_sheet=(--empty out 1 "sheets.$kind" file "$maker" -o out --sheet 1 "sheets.$kind")
        read -r every_ms first_ms < <(by_turns every_sheet first_sheet)
        printf '| 64-sheet .%s sharing 59 MB of text, --sheet all | %s | the same workbook, --sheet 1 | %s | %s | - |\n' "$kind" "$every_ms" "$first_ms" "$(ratio "$every_ms" "$first_ms")"
    done
else
    printf '| 64-sheet workbooks, --sheet all | - | skipped: no python3 | - | - | - |\n'
fi

# 10,000 rows whose numbers are all under one style, its code 0; and 1,020
# commas (in a section no cell uses), against the same rows under the code 0:
# a style's code is read once, in time linear in it. Both are written by
# bench/format_code_workbook.py with Python's zipfile alone.
if [ -n "$csv_python" ]; then
    "$csv_python" bench/format_code_workbook.py "0;$(printf ',%.0s' $(seq 1020))" 10000 "$work/commas.xlsx"
    "$csv_python" bench/format_code_workbook.py 0 10000 "$work/zero.xlsx"
    make_commas=(--empty out 1 commas.xlsx file "$maker" -o out commas.xlsx)
    make_zero=(--empty out 1 zero.xlsx file "$maker" -o out zero.xlsx)
    read -r commas_ms zero_ms < <(by_turns make_commas make_zero)
    printf '| 10,000 rows under a code of 1,020 commas | %s | the same rows under the code 0 | %s | %s | - |\n' "$commas_ms" "$zero_ms" "$(ratio "$commas_ms" "$zero_ms")"
else
    printf '| 10,000 rows under a code of 1,020 commas | - | skipped: no python3 | - | - | - |\n'
fi

printf '\n| input | peak KiB at 1 MiB | peak KiB at 256 MiB | difference KiB (target at most 1024) |\n|---|---|---|---|\n'
printf '%s\n' "${peaks[@]}"
