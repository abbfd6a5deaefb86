#!/usr/bin/env bash
# Builds the fuzz targets with clang 14 (libFuzzer, address, leak and
# undefined-behaviour sanitizers, every library instrumented) into
# build-fuzz/ and runs each for a bounded time on its seed corpus.
#   tests/fuzz/run_fuzzers.sh [SECONDS] [TARGET...]    default 60 s, every target
# New inputs go to a work corpus per target under the output folder
# (SKELVANE_FUZZ_DIR, default build-fuzz/fuzz), so the seeds stay as
# committed; crashing, leaking, hanging and oversized inputs are kept there
# too, named after their target. Exits non-zero when any target found one.
# The mutations follow a fixed seed (SKELVANE_FUZZ_SEED, default 1; 0 lets
# libFuzzer choose), so a short run from the committed seeds walks the same
# inputs on every machine and a finding can be replayed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-60}"
shift || true
seed="${SKELVANE_FUZZ_SEED:-1}"
build="${SKELVANE_FUZZ_BUILD_DIR:-$root/build-fuzz}"
out="${SKELVANE_FUZZ_DIR:-$build/fuzz}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

# Line tables only: the reports keep file and line, the build is quicker.
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKELVANE_FUZZ=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$flags" >/dev/null
ninja -C "$build" fuzz_targets

if [ -z "$(ls -A "$here/prx_corpus" 2>/dev/null)" ]; then
  mkdir -p "$here/prx_corpus"
  "$build/bin/make_prx_corpus" "$here/prx_corpus"
fi

supp="$root/tests/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:print_stacktrace=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# Per target: the longest input and the largest single allocation (MiB) that
# its format can justify; docs/robustness.md gives the reasoning.
#  prx_fuzz: inputs up to 64 KiB hold at most about 210 bones, whose records
#    and matrix take well under 1 MiB; read without a size they reach the
#    matrix with at most about 700 bones, under 0.5 MiB.
#  scene_file_fuzz: every count is checked against the bytes that hold it, so
#    a block is at most a few times the input; the largest are the meshes of
#    primitives, under 10 MiB with up to 200 segments.
#  scene_json_fuzz: text of 32 KiB describes a few thousand vertices; the
#    exclusion sets the target admits need 2 MiB; primitives as above.
#  asset_import_fuzz: the precheck holds PLY and OFF counts to the file size;
#    assimp's arrays for 16 KiB of text stay within a few MiB.
#  editor_events_fuzz: the input only chooses a small scene and the events;
#    the editor's largest block is its back buffer, well under 1 MiB.
declare -A max_len=([prx_fuzz]=65536 [scene_file_fuzz]=65536 [scene_json_fuzz]=32768 [asset_import_fuzz]=16384
  [editor_events_fuzz]=4096)
declare -A malloc_mb=([prx_fuzz]=2 [scene_file_fuzz]=32 [scene_json_fuzz]=32 [asset_import_fuzz]=64
  [editor_events_fuzz]=64)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(prx_fuzz scene_file_fuzz scene_json_fuzz asset_import_fuzz editor_events_fuzz)

failed=()
for t in "${targets[@]}"; do
  name="${t%_fuzz}"
  work="$out/${name}_work"
  mkdir -p "$work"
  dict=()
  [ -f "$here/$name.dict" ] && dict=(-dict="$here/$name.dict")
  echo "== $t: $seconds s"
  if ! "$build/bin/$t" -seed="$seed" -max_total_time="$seconds" -timeout=10 -max_len="${max_len[$t]}" \
      -malloc_limit_mb="${malloc_mb[$t]}" -rss_limit_mb=2048 "${dict[@]}" -print_final_stats=1 \
      -artifact_prefix="$out/$t-" "$work" "$here/${name}_corpus"; then
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz findings in: ${failed[*]} (inputs in $out)" >&2
  exit 1
fi
