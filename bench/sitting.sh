#!/bin/bash
# Every benchmark docs/performance.md quotes, in one sitting, for one build or for two
# side by side (an older build against this one, say). With two, each benchmark runs on
# the first build, then the second, then the first and the second again, so a change in
# the machine's load shows as a difference between the two runs of one build rather than
# between the builds. The load average is printed before each run.
#
#   bench/sitting.sh OUT BUILD [BUILD2]
#
# BUILD is a build folder (with the benchmarks built in it: `cmake --build BUILD -j2`);
# OUT a folder for the outputs, one console text per benchmark, build and run. Prints the
# lines of the aggregates (median, p99 and so on) as they come.
set -euo pipefail

out=$1
shift
builds=("$@")
[[ ${#builds[@]} -ge 1 && ${#builds[@]} -le 2 ]] || {
  echo "usage: $0 OUT BUILD [BUILD2]" >&2
  exit 2
}
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen

tenfold=(--benchmark_repetitions=10 --benchmark_report_aggregates_only=true)
# name, then the arguments
runs=(
  "bench_fleet ${tenfold[*]}"
  "bench_new_game ${tenfold[*]}"
  "bench_solver ${tenfold[*]}"
  "bench_painting ${tenfold[*]}"
  "bench_single_solution"
  "bench_puzzle_code"
  "bench_help_viewer --benchmark_repetitions=5 --benchmark_report_aggregates_only=true"
  "bench_sound_player"
)

rounds=1
[[ ${#builds[@]} -eq 2 ]] && rounds=2
for run in "${runs[@]}"; do
  read -r -a words <<<"$run"
  name=${words[0]}
  for round in $(seq "$rounds"); do
    for index in "${!builds[@]}"; do
      build=${builds[$index]}
      program=$build/bench/$name
      if [[ ! -x $program ]]; then
        echo "== $name: not built in $build"
        continue
      fi
      file=$out/$name.build$((index + 1)).run$round.txt
      echo "== $name, build $((index + 1)) ($build), run $round, load $(cut -d' ' -f1-3 /proc/loadavg)"
      "$program" "${words[@]:1}" >"$file" 2>&1
      grep -E '_(median|p99|max|mean) ' "$file" || true
    done
  done
done
