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
  || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/lib" --target vendral -j4 >"$work/build.log" 2>&1 \
  || { tail -40 "$work/build.log"; exit 1; }

"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src" "$src/tests/fuzz/text_fuzz.cpp" "$work/lib/libvendral.a" -o "$work/text_fuzz"

# A few seeds so the run starts from field-like texts in every set.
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
