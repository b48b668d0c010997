#!/usr/bin/env bash
# Bounded libFuzzer run over the record's text helpers and heading
# normalisation, in the sanitizer build only.
#   fuzz_text.sh BUILD_DIR SOURCE_DIR
# The library is built a second time with clang (libFuzzer needs clang's
# instrumentation and sanitizer runtimes), inside BUILD_DIR/fuzz-clang, so
# later runs rebuild only what changed. Exit 77 skips: not the sanitizer
# build, or no clang with libFuzzer on this machine.
# FUZZ_TEXT_SECONDS sets the fuzzing time (default 45).
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
seconds=${FUZZ_TEXT_SECONDS:-45}

if ! grep -q '^VENDRAL_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "fuzz_text: not the sanitizer build; skipped"
  exit 77
fi
cxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$cxx" ]; then
  echo "fuzz_text: clang++ not found; skipped"
  exit 77
fi
work="$build/fuzz-clang"
mkdir -p "$work"
probe="$work/probe.cpp"
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe" -o "$work/probe" >/dev/null 2>&1; then
  echo "fuzz_text: clang has no libFuzzer runtime (libclang-rt-dev); skipped"
  exit 77
fi

# The library with coverage instrumentation and both sanitizers.
cmake -S "$src" -B "$work/lib" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVENDRAL_SANITIZE=ON -DVENDRAL_TESTS=OFF -DVENDRAL_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >"$work/configure.log" 2>&1 \
  || { tail -20 "$work/configure.log"; echo "fuzz_text: the clang configuration failed; skipped"; exit 77; }
# A library source that this clang cannot compile (g++ builds the library
# everywhere else) only matters when the target needs it: keep going, drop
# the failed objects, and let the link decide.
partial=0
if ! cmake --build "$work/lib" --target vendral -j4 >"$work/build.log" 2>&1; then
  partial=1
  cmake --build "$work/lib" --target vendral -j4 -- -k >>"$work/build.log" 2>&1 || true
  grep -oE '[^ ]*CMakeFiles/vendral\.dir/[^ ]*\.o\] Error' "$work/build.log" | sed 's/\] Error$//' \
    | sort -u | while read -r obj; do rm -f "$work/lib/$obj"; done
  echo "fuzz_text: not every library source builds with $cxx:"
  grep -E ' error: ' "$work/build.log" | sort -u | head -5
fi
lib="$work/lib/libvendral.a"
if [ "$partial" = 1 ]; then
  # The objects that did build, of sources still in the tree.
  lib="$work/libvendral-partial.a"
  rm -f "$lib"
  objdir="$work/lib/CMakeFiles/vendral.dir"
  (cd "$objdir" && find . -name '*.cpp.o' | sed 's|^\./||') | while read -r obj; do
    [ -f "$src/${obj%.o}" ] && printf '%s\0' "$objdir/$obj"
  done | xargs -0 -r ar rcs "$lib"
fi

"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src" -c "$src/tests/fuzz/text_fuzz.cpp" -o "$work/text_fuzz.o"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$work/text_fuzz.o" "$lib" \
    -o "$work/text_fuzz"; then
  if [ "$partial" = 1 ]; then
    echo "fuzz_text: the target needs a source that $cxx cannot build; skipped"
    exit 77
  fi
  exit 1
fi

# A few field-like seeds (the provider takes its numbers from the end).
corpus="$work/corpus"
mkdir -p "$corpus"
seed() { printf "$2" >"$corpus/seed-$1"; }
seed v-heading '\x00\x00\x00\x00VV\x1faSmith, John,\x1fd1950-'
seed m-escape '\x01\x01\x1b\x67abc\x1bsx \x1b(Bx\x88The \x89end'
seed u-marks '\x03\x01\xc2\x98The \xc2\x9ctitle e\xcc\x81 \xd9\xa3.'
seed p-title '\x00\x02p\x1fa  The title /\x1fcby me.\x1f'

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$work"
./text_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" 2>&1 | tail -25
exit "${PIPESTATUS[0]}"
