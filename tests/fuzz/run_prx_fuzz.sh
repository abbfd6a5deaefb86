#!/usr/bin/env bash
# Builds the PRX reader's fuzz target with clang 14 (libFuzzer, address and
# undefined-behaviour sanitizers) and runs it for a bounded time on the seed
# corpus.
#   tests/fuzz/run_prx_fuzz.sh [SECONDS]    default 60
# New inputs go to a work corpus under the output folder
# (SKELVANE_FUZZ_DIR, default build/fuzz), so the seeds stay as committed;
# crashing inputs are kept there too. Exits non-zero when a crash was found.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-60}"
out="${SKELVANE_FUZZ_DIR:-$root/build/fuzz}"
cxx="${CXX_FUZZ:-clang++-14}"
mkdir -p "$out/prx_work"

sources=(prx/prxfile.cpp deform/boneframe.cpp host/matrix3.cpp host/decomp.cpp host/quat.cpp host/object.cpp host/ref.cpp
  host/mesh.cpp)
"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root" \
  "$here/prx_fuzz.cpp" "${sources[@]/#/$root/}" -o "$out/prx_fuzz"

corpus="$here/prx_corpus"
if [ -z "$(ls -A "$corpus" 2>/dev/null)" ]; then
  mkdir -p "$corpus"
  "$cxx" -std=c++20 -O1 -I"$root/tests" "$here/make_prx_corpus.cpp" -o "$out/make_prx_corpus"
  "$out/make_prx_corpus" "$corpus"
fi

# Inputs up to 64 KiB hold at most about 210 bones, whose records and matrix
# take well under 1 MiB; read without a size they reach the matrix with at
# most about 700 bones, under 0.5 MiB. A block above 2 MiB means memory spent
# on a count the bytes cannot justify.
"$out/prx_fuzz" -max_total_time="$seconds" -max_len=65536 -malloc_limit_mb=2 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$out/" "$out/prx_work" "$corpus"
