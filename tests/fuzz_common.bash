# Shared by the bounded libFuzzer runs (tests/fuzz_*.sh), in the sanitizer
# build only. The library is built a second time with clang (libFuzzer needs
# clang's instrumentation and sanitizer runtimes), inside BUILD_DIR/fuzz-clang,
# so later runs rebuild only what changed; the runs take turns at that build.
# Exit 77 skips: not the sanitizer build, or no clang with libFuzzer here.
#   fuzz_prepare NAME BUILD_DIR SOURCE_DIR   sets build, src, work and lib
#   fuzz_link TARGET                         builds tests/fuzz/TARGET.cpp
#   fuzz_run TARGET SECONDS MAX_LEN          runs it over $work/corpus-TARGET

fuzz_prepare() {
  fuzz_name=$1
  build=$(cd "$2" && pwd)
  src=$(cd "$3" && pwd)
  if ! grep -q '^VENDRAL_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
    echo "$fuzz_name: not the sanitizer build; skipped"
    exit 77
  fi
  cxx=$(command -v clang++ || command -v clang++-14 || true)
  if [ -z "$cxx" ]; then
    echo "$fuzz_name: clang++ not found; skipped"
    exit 77
  fi
  work="$build/fuzz-clang"
  mkdir -p "$work"
  exec 9>"$work/build.lock"
  flock 9
  probe="$work/probe.cpp"
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe"
  if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe" -o "$work/probe" >/dev/null 2>&1; then
    echo "$fuzz_name: clang has no libFuzzer runtime (libclang-rt-dev); skipped"
    exit 77
  fi

  # The library with coverage instrumentation and both sanitizers.
  cmake -S "$src" -B "$work/lib" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVENDRAL_SANITIZE=ON -DVENDRAL_TESTS=OFF -DVENDRAL_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >"$work/configure.log" 2>&1 \
    || { tail -20 "$work/configure.log"; echo "$fuzz_name: the clang configuration failed; skipped"; exit 77; }
  # A library source that this clang cannot compile (g++ builds the library
  # everywhere else) only matters when the target needs it: keep going, drop
  # the failed objects, and let the link decide.
  partial=0
  if ! cmake --build "$work/lib" --target vendral -j4 >"$work/build.log" 2>&1; then
    partial=1
    cmake --build "$work/lib" --target vendral -j4 -- -k >>"$work/build.log" 2>&1 || true
    grep -oE '[^ ]*CMakeFiles/vendral\.dir/[^ ]*\.o\] Error' "$work/build.log" | sed 's/\] Error$//' \
      | sort -u | while read -r obj; do rm -f "$work/lib/$obj"; done
    echo "$fuzz_name: not every library source builds with $cxx:"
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
}

fuzz_link() {
  local target=$1
  "$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$src" -c "$src/tests/fuzz/$target.cpp" -o "$work/$target.o"
  if ! "$cxx" -fsanitize=fuzzer,address,undefined "$work/$target.o" "$lib" -o "$work/$target"; then
    if [ "$partial" = 1 ]; then
      echo "$fuzz_name: the target needs a source that $cxx cannot build; skipped"
      exit 77
    fi
    exit 1
  fi
  flock -u 9
  corpus="$work/corpus-$target"
  mkdir -p "$corpus"
}

fuzz_run() {
  local target=$1 seconds=$2 max_len=$3
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  cd "$work"
  # libFuzzer's own failure status is 77, which ctest reads as a skip.
  "./$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 -rss_limit_mb=2048 \
    -error_exitcode=1 -timeout_exitcode=1 -print_final_stats=1 "$corpus" 2>&1 | tail -25
  return "${PIPESTATUS[0]}"
}
