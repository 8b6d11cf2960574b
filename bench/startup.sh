#!/bin/bash
# The start-up benchmark: how long from the fork until the first pixels of the window and
# of the first game reach the screen, for the Release program, for a bare Qt window, and
# for the same bare window with one line of text in the game's menu font.
#
#   bench/startup.sh [RUNS]          (default 7 runs of each program)
#
# Builds the Release program, the bare window and the screen probe into build-release/
# (through ccache when it is installed; KORVELIX_STARTUP_BUILD names another folder), then
# under one Xvfb with openbox starts the three programs in turn, so that whatever else
# the machine does weighs on all alike. One unmeasured run of each warms the disk cache.
# Prints every run, the medians, their ratio, the goals and the machine's load.
# KORVELIX_STARTUP_GAME names another build of the program to measure against the same bare
# window, for example an older commit's, to compare two builds in one sitting.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVELIX_STARTUP_BUILD:-$root/build-release}
runs=${1:-7}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [RUNS]" >&2; exit 2; }

if [[ -z ${KORVELIX_STARTUP_INSIDE:-} ]]; then
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKORVELIX_BUILD_TESTS=OFF \
    "${launcher[@]}" >/dev/null
  cmake --build "$build" -j2 --target korvelix korvelix_bare_window korvelix_startup_probe \
    >/dev/null
  export KORVELIX_STARTUP_INSIDE=1 KORVELIX_STARTUP_BUILD=$build
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -br -nolisten tcp" "$0" "$runs"
fi

probe=$build/bench/korvelix_startup_probe
game=${KORVELIX_STARTUP_GAME:-$build/app/korvelix}
bare=$build/bench/korvelix_bare_window
export QT_QPA_PLATFORM=xcb
# Qt's runtime folder, set as a desktop session would (and without its warning).
runtime=""
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  runtime=$(mktemp -d)
  export XDG_RUNTIME_DIR=$runtime
fi
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
"$probe" --wait-wm || { echo "openbox did not start" >&2; exit 1; }

# Each row: "bare|text|game window_ms game_ms vmhwm_kb".
results=$(mktemp)
trap 'kill $wm 2>/dev/null || true; rm -f "$results"; [[ -z $runtime ]] || rm -rf "$runtime"' EXIT
run_once() {  # $1: bare, text or game; $2: keep (1) or warm-up (0)
  local line
  if [[ $1 == bare ]]; then
    line=$("$probe" --hold 200 "$bare") || { echo "$1: run left out" >&2; return 0; }
  elif [[ $1 == text ]]; then
    line=$("$probe" --hold 200 "$bare" --text) || { echo "$1: run left out" >&2; return 0; }
  else
    line=$("$probe" --game --hold 1000 "$game") || { echo "$1: run left out" >&2; return 0; }
  fi
  line=$(sed -E 's/[a-z_]+=//g' <<<"$line")
  if [[ $2 == 1 ]]; then
    echo "$1 $line" >>"$results"
    printf '%-5s window %7s ms  game %7s ms  peak %6s kB\n' "$1" $line
  fi
}
run_once bare 0
run_once text 0
run_once game 0
for ((i = 0; i < runs; ++i)); do
  run_once bare 1
  run_once text 1
  run_once game 1
done

median() {  # $1: program, $2: column (2 window, 3 game, 4 peak)
  awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
bare_window=$(median bare 2)
text_window=$(median text 2)
game_window=$(median game 2)
game_first=$(median game 3)
game_peak=$(median game 4)
echo
echo "medians over $runs alternating runs each, from the fork:"
echo "  bare Qt window, window pixels:     $bare_window ms"
echo "  the same with a line of text:      $text_window ms"
echo "  korvelix, window pixels:           $game_window ms"
echo "  korvelix, first game pixels:       $game_first ms"
echo "  korvelix, peak memory (VmHWM):     $game_peak kB"
awk -v b="$bare_window" -v t="$text_window" -v w="$game_window" -v g="$game_first" 'BEGIN {
  printf "  window ratio text window / bare:   %.2f, %.1f ms later\n", t / b, t - b
  printf "  window ratio korvelix / bare:      %.2f (goal at most 1.15), %.1f ms later\n", w / b, w - b
  printf "  first game after the window:       %.1f ms (goal at most 200 + 15)\n", g - w
}'
echo "load: $(uptime)"
