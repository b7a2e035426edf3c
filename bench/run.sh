#!/usr/bin/env bash
# Builds the release binary and compares it, on large hostile inputs and on a
# complete session, with a baseline run in the same way on the same input.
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

printf '\n| input | peak KiB at 1 MiB | peak KiB at 256 MiB | difference KiB (target at most 1024) |\n|---|---|---|---|\n'
printf '%s\n' "${peaks[@]}"
