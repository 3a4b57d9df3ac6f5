#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# a build directory of their own, replays each target's corpus from fuzz/corpus/, then fuzzes
# every target at once for a bounded time. A crash, leak, hang or sanitizer report fails; the
# input that caused it is left in BUILD_DIR/artifacts/.
#
# FUZZ_SECONDS (default 60) is how long each target is fuzzed; FUZZ_RUNS, when set, bounds the
# number of executions instead (for a long run by hand). BUILD_DIR defaults to build-fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

build_dir=${BUILD_DIR:-build-fuzz}
targets=(game_state discovery_answer channel_lines rest_reply)

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja \
  -DCARDTABLE_FUZZ=ON -DBUILD_TESTING=OFF -DCARDTABLE_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target fuzzers

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/.ci/lsan.supp
export QT_QPA_PLATFORM=offscreen

# Per target: its dictionary, and what else it needs. The discovery target builds a window and
# starts two channel threads per answer, whose memory is freed only after the answer returns;
# leaks are checked once at its exit instead of after every input.
options_of() {
  case $1 in
    rest_reply) echo "-dict=fuzz/dict/http.dict" ;;
    discovery_answer) echo "-dict=fuzz/dict/json.dict -detect_leaks=0" ;;
    game_state) echo "-dict=fuzz/dict/json.dict -max_len=8192" ;;
    *) echo "-dict=fuzz/dict/json.dict" ;;
  esac
}

common=(-rss_limit_mb=2560 -timeout=10 -print_final_stats=1)
artifacts=$build_dir/artifacts
mkdir -p "$artifacts"

echo "fuzz: replaying the corpus"
for target in "${targets[@]}"; do
  # shellcheck disable=SC2046
  "$build_dir/fuzz/fuzz_$target" "${common[@]}" $(options_of "$target") -runs=0 \
    -artifact_prefix="$artifacts/$target-" "fuzz/corpus/$target" >"$build_dir/replay-$target.log" 2>&1 \
    || { cat "$build_dir/replay-$target.log"; echo "fuzz: $target failed on its corpus" >&2; exit 1; }
done

if [ -n "${FUZZ_RUNS:-}" ]; then
  bound=(-runs="$FUZZ_RUNS")
else
  bound=(-max_total_time="${FUZZ_SECONDS:-60}")
fi
echo "fuzz: fuzzing ${targets[*]} (${bound[*]})"
declare -A pids
for target in "${targets[@]}"; do
  # New inputs go to a scratch corpus, so fuzzing leaves the repository's seeds as they are.
  scratch=$build_dir/corpus/$target
  mkdir -p "$scratch"
  # shellcheck disable=SC2046
  "$build_dir/fuzz/fuzz_$target" "${common[@]}" $(options_of "$target") "${bound[@]}" \
    -artifact_prefix="$artifacts/$target-" "$scratch" "fuzz/corpus/$target" >"$build_dir/fuzz-$target.log" 2>&1 &
  pids[$target]=$!
done

failed=()
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build_dir/fuzz-$target.log" | grep -o '[0-9]*$' || true)
    echo "fuzz: $target passed after ${runs:-?} executions"
  else
    tail -n 60 "$build_dir/fuzz-$target.log"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}; inputs in $artifacts" >&2
  exit 1
fi
