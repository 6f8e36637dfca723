#!/usr/bin/env bash
# Builds the value-text fuzzer with clang's libFuzzer and the address and undefined-behaviour sanitizers, and
# optionally runs it for a bounded time over the seed corpus:
#   fuzz/build.sh [build-dir]            build only
#   fuzz/build.sh [build-dir] --run SECS build, then fuzz for SECS seconds; fails on any crash, hang or report
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/fuzz}"
mkdir -p "$out"

flags=(-std=c++20 -O1 -g -Wall -Wextra -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -fno-omit-frame-pointer -I"$root")
sources=("$root/fuzz/value_text_fuzzer.cpp" "$root/src/core/ZorvaSerializier.cpp" "$root/src/core/DateTime.cpp"
         "$root"/src/core/serialization/*.cpp)
objects=()
pids=()
for source in "${sources[@]}"; do
  object="$out/obj/$(basename "${source%.cpp}").o"
  mkdir -p "$out/obj"
  clang++ "${flags[@]}" -c "$source" -o "$object" &
  pids+=($!)
  objects+=("$object")
done
for pid in "${pids[@]}"; do wait "$pid"; done
clang++ "${flags[@]}" "${objects[@]}" -o "$out/value_text_fuzzer"

if [ "${2:-}" = "--run" ]; then
  seconds="${3:-60}"
  work="$out/value_text_corpus"
  mkdir -p "$work"
  cp -n "$root"/fuzz/corpus/value_text/* "$work/" 2>/dev/null || true
  # A crash, a sanitizer report, a leak or an input running longer than -timeout makes the run exit non-zero.
  "$out/value_text_fuzzer" "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$out/"
fi
