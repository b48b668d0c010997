# Shared by the fuzz scripts (tests/fuzz_*.sh): a bounded libFuzzer run of
# one target, in the sanitizer build only.
#   run_fuzz_target BUILD_DIR SOURCE_DIR NAME SECONDS
# runs tests/fuzz/NAME.cpp; the caller defines write_seeds, which writes
# seed files into the folder it is given.
# The library is built a second time with clang (libFuzzer needs clang's
# instrumentation and sanitizer runtimes), inside BUILD_DIR/fuzz-clang, so
# later runs rebuild only what changed. Exit 77 skips: not the sanitizer
# build, or no clang with libFuzzer on this machine.
run_fuzz_target() {
  local build src name seconds
  build=$(cd "$1" && pwd)
  src=$(cd "$2" && pwd)
  name=$3
  seconds=$4

  if ! grep -q '^VENDRAL_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
    echo "$name: not the sanitizer build; skipped"
    exit 77
  fi
  local cxx
  cxx=$(command -v clang++ || command -v clang++-14 || true)
  if [ -z "$cxx" ]; then
    echo "$name: clang++ not found; skipped"
    exit 77
  fi
  local work="$build/fuzz-clang"
  mkdir -p "$work"
  local probe="$work/probe-$name.cpp"
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe"
  if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe" -o "$work/probe-$name" >/dev/null 2>&1; then
    echo "$name: clang has no libFuzzer runtime (libclang-rt-dev); skipped"
    exit 77
  fi

  # The library with coverage instrumentation and both sanitizers; several
  # targets share it, so one build at a time.
  exec 9>"$work/lib.lock"
  flock 9
  cmake -S "$src" -B "$work/lib" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVENDRAL_SANITIZE=ON -DVENDRAL_TESTS=OFF -DVENDRAL_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >"$work/configure-$name.log" 2>&1 \
    || { tail -20 "$work/configure-$name.log"; echo "$name: the clang configuration failed; skipped"; exit 77; }
  # A library source that this clang cannot compile (g++ builds the library
  # everywhere else) only matters when the target needs it: keep going, drop
  # the failed objects, and let the link decide.
  local partial=0
  if ! cmake --build "$work/lib" --target vendral -j4 >"$work/build-$name.log" 2>&1; then
    partial=1
    cmake --build "$work/lib" --target vendral -j4 -- -k >>"$work/build-$name.log" 2>&1 || true
    grep -oE '[^ ]*CMakeFiles/vendral\.dir/[^ ]*\.o\] Error' "$work/build-$name.log" | sed 's/\] Error$//' \
      | sort -u | while read -r obj; do rm -f "$work/lib/$obj"; done
    echo "$name: not every library source builds with $cxx:"
    grep -E ' error: ' "$work/build-$name.log" | sort -u | head -5
  fi
  local lib="$work/lib/libvendral.a"
  if [ "$partial" = 1 ]; then
    # The objects that did build, of sources still in the tree.
    lib="$work/libvendral-partial-$name.a"
    rm -f "$lib"
    local objdir="$work/lib/CMakeFiles/vendral.dir"
    (cd "$objdir" && find . -name '*.cpp.o' | sed 's|^\./||') | while read -r obj; do
      [ -f "$src/${obj%.o}" ] && printf '%s\0' "$objdir/$obj"
    done | xargs -0 -r ar rcs "$lib"
  fi
  flock -u 9

  "$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$src" -c "$src/tests/fuzz/$name.cpp" -o "$work/$name.o"
  if ! "$cxx" -fsanitize=fuzzer,address,undefined "$work/$name.o" "$lib" -o "$work/$name"; then
    if [ "$partial" = 1 ]; then
      echo "$name: the target needs a source that $cxx cannot build; skipped"
      exit 77
    fi
    exit 1
  fi

  local corpus="$work/corpus-$name"
  mkdir -p "$corpus"
  write_seeds "$corpus"

  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  cd "$work"
  "./$name" -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" 2>&1 | tail -25
  exit "${PIPESTATUS[0]}"
}
