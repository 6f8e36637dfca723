#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, the address and undefined-behaviour sanitizers and the fuzzer's
# coverage over the whole engine and game, and optionally runs them, one after another, each for an equal
# share of a bounded time, starting from seeds taken from the project's real files:
#   fuzz/build.sh [build-dir]            build only
#   fuzz/build.sh [build-dir] --run SECS build, then fuzz for SECS seconds in all; fails on any crash, hang or report
# With --run each program is linked just before its share and removed after it, so the build holds one program
# (each carries the whole game) at a time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/fuzz}"
targets=(value_text_fuzzer scene_fuzzer camera_config_fuzzer preferences_file_fuzzer profile_values_fuzzer
         input_script_fuzzer command_line_fuzzer obj_mesh_fuzzer png_texture_fuzzer wav_sound_fuzzer
         binary_data_fuzzer asset_fuzzer settings_fuzzer touch_layout_fuzzer localization_fuzzer
         navigation_cache_fuzzer ogg_sound_fuzzer)

# Line tables are all the sanitizers' reports need, at half the size of full debug information.
flags="-O1 -gline-tables-only"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCITY_BUILD_FUZZ=ON -DCITY_BUILD_TESTS=OFF > /dev/null
build() { cmake --build "$out" -j "${FUZZ_BUILD_JOBS:-6}" --target "$@"; }
if [ "${2:-}" != "--run" ]; then
  build "${targets[@]}"
fi

# The real files each reader is given in the game (images and sounds kept small, so each run stays quick).
files() { find "$@" -type f -size -64k 2>/dev/null; }
seeds() {
  case "$1" in
    value_text_fuzzer) echo "$root"/fuzz/corpus/value_text/* ;;
    # The generated city is left out: each run of a copy of it would build tens of thousands of objects.
    scene_fuzzer) ls "$root"/assets/scenes/*.json | grep -v '/Game\.json$'
                  echo "$root"/assets/Prefabs/*.json "$root"/tests/fixtures/scenes/*.json "$root"/tests/fixtures/Prefabs/*.json ;;
    camera_config_fuzzer) echo "$root"/fuzz/corpus/camera_config/* ;;
    preferences_file_fuzzer) echo "$root"/fuzz/corpus/preferences_file/* "$root"/tests/fixtures/prefs/* ;;
    profile_values_fuzzer) echo "$root"/fuzz/corpus/profile_values/* ;;
    input_script_fuzzer) echo "$root"/tests/fixtures/Scripts/*.json ;;
    command_line_fuzzer) echo "$root"/fuzz/corpus/command_line/* ;;
    obj_mesh_fuzzer) files "$root"/assets/Meshes "$root"/tests/fixtures/Meshes -name '*.obj' ;;
    png_texture_fuzzer) files "$root"/assets/Textures "$root"/assets/UI "$root"/tests/fixtures/Textures -name '*.png' ;;
    wav_sound_fuzzer) files "$root"/assets/Sounds "$root"/tests/fixtures/Sounds -name '*.wav' ;;
    ogg_sound_fuzzer) files "$root"/assets/Sounds "$root"/tests/fixtures/Sounds -name '*.ogg' ;;
    binary_data_fuzzer) files "$root"/assets "$root"/tests/fixtures \( -name '*.bytes' -o -name '*.bin' \) ;;
    asset_fuzzer) grep -l '"type"' $(files "$root"/assets/Materials "$root"/assets/Animation "$root"/assets/Config \
                    "$root"/tests/fixtures/Config -name '*.json') ;;
    settings_fuzzer) echo "$root"/assets/Settings/*.json ;;
    touch_layout_fuzzer) echo "$root"/assets/Config/MobileLayouts/*.json ;;
    localization_fuzzer) echo "$root"/assets/Localization/* ;;
    navigation_cache_fuzzer) echo "$root"/fuzz/corpus/navigation_cache/* ;;
  esac
}

if [ "${2:-}" = "--run" ]; then
  seconds="${3:-60}"
  share=$(( seconds / ${#targets[@]} ))
  [ "$share" -ge 1 ] || share=1
  for target in "${targets[@]}"; do
    work="$out/corpus/$target"
    mkdir -p "$work"
    for seed in $(seeds "$target"); do
      if [ -f "$seed" ]; then cp -n "$seed" "$work/$(basename "$(dirname "$seed")")-$(basename "$seed")"; fi
    done
    limits=()
    [ "$target" = value_text_fuzzer ] && limits=(-max_len=4096) # larger seeds set the others' limit
    build "$target"
    echo "== $target for $share s"
    # A crash, a sanitizer report, a leak or an input running longer than -timeout makes the run exit non-zero.
    "$out/fuzz/$target" "$work" -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 "${limits[@]}" \
      -print_final_stats=1 -artifact_prefix="$out/$target-"
    rm -f "$out/fuzz/$target"
  done
fi
