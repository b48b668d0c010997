#!/usr/bin/env bash
# Reading one record file through MarcRecordIn (iso2709_bench --read) and
# through `yaz-marcdump -n`, taking turns on the same cached file: odd runs
# start with yaz, even runs with Vendral. Prints each run's seconds and MB/s
# for both, then the medians.
#
#   bench/read_against_yaz.sh BUILD_DIR FILE [RUNS]   (RUNS: default 7)
#
# Make FILE with `BUILD_DIR/iso2709_bench --make FILE 200`.
set -euo pipefail

build=${1:?usage: read_against_yaz.sh BUILD_DIR FILE [RUNS]}
file=${2:?usage: read_against_yaz.sh BUILD_DIR FILE [RUNS]}
runs=${3:-7}
bench="$build/iso2709_bench"
command -v yaz-marcdump >/dev/null || { echo "yaz-marcdump is missing (Debian package yaz)" >&2; exit 1; }
[ -x "$bench" ] || { echo "$bench is missing" >&2; exit 1; }

megabytes=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1e6 }')
# Read once by each, so that both find the file cached.
cat "$file" >/dev/null
"$bench" --read "$file" >/dev/null
yaz-marcdump -n "$file" >/dev/null 2>&1

seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

echo "file $file, $megabytes MB, $runs runs"
printf "%-4s %-7s %10s %10s %10s %10s\n" run first "yaz s" "yaz MB/s" "vendral s" "vendral MB/s"
yaz_all=()
vendral_all=()
for ((i = 1; i <= runs; i++)); do
    if ((i % 2)); then
        first=yaz
        y=$(seconds yaz-marcdump -n "$file")
        v=$(seconds "$bench" --read "$file")
    else
        first=vendral
        v=$(seconds "$bench" --read "$file")
        y=$(seconds yaz-marcdump -n "$file")
    fi
    yaz_all+=("$y")
    vendral_all+=("$v")
    awk -v i="$i" -v f="$first" -v y="$y" -v v="$v" -v mb="$megabytes" \
        'BEGIN { printf "%-4d %-7s %10.3f %10.1f %10.3f %10.1f\n", i, f, y, mb / y, v, mb / v }'
done

median() { printf "%s\n" "$@" | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
ym=$(median "${yaz_all[@]}")
vm=$(median "${vendral_all[@]}")
awk -v y="$ym" -v v="$vm" -v mb="$megabytes" 'BEGIN {
    printf "median yaz %.3f s (%.1f MB/s), Vendral %.3f s (%.1f MB/s): Vendral %.2fx yaz\n", y, mb / y, v, mb / v, y / v
}'
