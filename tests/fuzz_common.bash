# Shared by the bounded libFuzzer runs (tests/fuzz_*.sh): checks that this
# is the sanitizer build and that clang has libFuzzer, builds the library a
# second time with clang's instrumentation in BUILD_DIR/fuzz-clang, and
# links one target. Source it, then call:
#   fuzz_prepare NAME BUILD_DIR SOURCE_DIR      sets $build $src $cxx $work
#   fuzz_link NAME tests/fuzz/FILE.cpp          builds $work/NAME
# Either exits 77 (skip) when the machine cannot run the fuzzer.

fuzz_prepare() {
  local name=$1
  build=$(cd "$2" && pwd)
  src=$(cd "$3" && pwd)
  if ! grep -q '^VENDRAL_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
    echo "$name: not the sanitizer build; skipped"
    exit 77
  fi
  cxx=$(command -v clang++ || command -v clang++-14 || true)
  if [ -z "$cxx" ]; then
    echo "$name: clang++ not found; skipped"
    exit 77
  fi
  work="$build/fuzz-clang"
  mkdir -p "$work"
  local probe="$work/probe-$name.cpp"
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe"
  if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe" -o "$work/probe-$name" >/dev/null 2>&1; then
    echo "$name: clang has no libFuzzer runtime (libclang-rt-dev); skipped"
    exit 77
  fi
}

# The library with coverage instrumentation and both sanitizers, built under
# a lock since the fuzz runs share it and may run side by side. A library
# source that this clang cannot compile (g++ builds the library everywhere
# else) only matters when the target needs it: keep going, drop the failed
# objects, and let the link decide.
fuzz_build_library() {
  local name=$1
  cmake -S "$src" -B "$work/lib" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVENDRAL_SANITIZE=ON -DVENDRAL_TESTS=OFF -DVENDRAL_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >"$work/configure.log" 2>&1 \
    || { tail -20 "$work/configure.log"; echo "$name: the clang configuration failed; skipped"; exit 77; }
  partial=0
  if ! cmake --build "$work/lib" --target vendral -j4 >"$work/build.log" 2>&1; then
    partial=1
    cmake --build "$work/lib" --target vendral -j4 -- -k >>"$work/build.log" 2>&1 || true
    grep -oE '[^ ]*CMakeFiles/vendral\.dir/[^ ]*\.o\] Error' "$work/build.log" | sed 's/\] Error$//' \
      | sort -u | while read -r obj; do rm -f "$work/lib/$obj"; done
    echo "$name: not every library source builds with $cxx:"
    grep -E ' error: ' "$work/build.log" | sort -u | head -5
  fi
  lib="$work/lib/libvendral.a"
  if [ "$partial" = 1 ]; then
    # The objects that did build, of sources still in the tree.
    lib="$work/libvendral-partial.a"
    rm -f "$lib"
    local objdir="$work/lib/CMakeFiles/vendral.dir"
    (cd "$objdir" && find . -name '*.cpp.o' | sed 's|^\./||') | while read -r obj; do
      [ -f "$src/${obj%.o}" ] && printf '%s\0' "$objdir/$obj"
    done | xargs -0 -r ar rcs "$lib"
  fi
}

fuzz_link() {
  local name=$1 source=$2
  exec 9>"$work/lib.lock"
  if command -v flock >/dev/null; then flock 9; fi
  fuzz_build_library "$name"
  "$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$src" -c "$src/$source" -o "$work/$name.o"
  if ! "$cxx" -fsanitize=fuzzer,address,undefined "$work/$name.o" "$lib" -o "$work/$name"; then
    if [ "$partial" = 1 ]; then
      echo "$name: the target needs a source that $cxx cannot build; skipped"
      exit 77
    fi
    exit 1
  fi
  exec 9>&-
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
}
