#!/bin/bash
# Many starts in a row, each on a fresh X server: N without a session bus (as in CI, over
# ssh or under a bare window manager, where libdbus runs dbus-launch at the first widget)
# and N with one (dbus-run-session, as on a desktop). Every start must show the window
# within 5 s; the program is then ended by SIGTERM, and whatever of it is left (its process
# group: a child it forked, say) by SIGKILL. Prints one line per start that failed, then
# the counts and the slowest window of each kind; exit status 1 when any start failed.
#
#   bench/many_starts.sh [N] [PROGRAM]    (default 200 of each, build-asan/app/korvelix)
#
# The program is copied with its modules, sounds and help into a temporary folder, so its
# settings land there; HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR point there too. For the
# sanitizer build the sanitizer options of scripts/test apply.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

if [[ ${1:-} == --one ]]; then
  # One start, on the display xvfb-run gave: prints "<ms to the window>" or "hang <what>".
  program=$2
  export QT_QPA_PLATFORM=xcb
  started=$(date +%s%N)
  setsid "$program" >"$3/output" 2>&1 &
  pid=$!
  ms=""
  while :; do
    elapsed=$((($(date +%s%N) - started) / 1000000))
    if xdotool search --all --onlyvisible --pid "$pid" --name KORVELIX >/dev/null 2>&1; then
      ms=$elapsed
      break
    fi
    ((elapsed < 5000)) && kill -0 "$pid" 2>/dev/null || break
    sleep 0.02
  done
  if [[ -n $ms ]]; then
    echo "$ms"
  else
    echo "hang: no window in 5 s; processes: $(ps -o pid=,stat=,comm= -g "$pid" | tr -s ' \n' ' ')"
  fi
  kill -TERM "$pid" 2>/dev/null
  for ((tenth = 0; tenth < 50; ++tenth)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  # setsid made the program the leader of a group of its own: end the group, program or not.
  kill -KILL -- "-$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exit 0
fi

runs=${1:-200}
program=${2:-$root/build-asan/app/korvelix}
[[ $runs =~ ^[1-9][0-9]*$ && -x $program ]] || {
  echo "usage: $0 [N] [PROGRAM]" >&2
  exit 2
}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source_folder=$(dirname "$program")
mkdir -p "$work/program/modules" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/program/korvelix"
cp "$source_folder"/*.WAV "$source_folder"/*.HLP "$work/program/" 2>/dev/null
cp "$source_folder"/modules/*.so "$work/program/modules/" 2>/dev/null
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime

# One start on a fresh X server; sets $result. A server that another xvfb-run took at the
# same moment (a shared machine) is no start of the program: that start is made again.
start_once() {
  local bus=$1 tries
  for ((tries = 0; tries < 5; ++tries)); do
    local command=("$0" --one "$work/program/korvelix" "$work")
    [[ $bus == session ]] && command=(dbus-run-session -- "${command[@]}")
    result=$(env -u DBUS_SESSION_BUS_ADDRESS timeout 60 xvfb-run -a -n $((100 + RANDOM % 800)) \
      -s "-screen 0 1280x1024x24 -nolisten tcp" "${command[@]}" 2>"$work/errors")
    grep -q "could not connect to display" "$work/output" 2>/dev/null || return 0
    retried=$((retried + 1))
  done
}

failed=0
for bus in none session; do
  slowest=0
  good=0
  retried=0
  for ((run = 1; run <= runs; ++run)); do
    : >"$work/output"
    start_once "$bus"
    if [[ $result =~ ^[0-9]+$ ]]; then
      good=$((good + 1))
      ((result > slowest)) && slowest=$result
    else
      failed=$((failed + 1))
      echo "$bus bus, start $run: ${result:-xvfb-run gave no answer}; it said: $(head -c 400 "$work/output") $(head -c 400 "$work/errors")"
    fi
  done
  echo "$bus bus: $good of $runs starts showed the window within 5 s (slowest ${slowest} ms;" \
    "$retried started again for want of an X server)"
done
((failed == 0))
