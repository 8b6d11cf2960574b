#!/bin/bash
# What Orca says while a player walks the board by keys at one key a second, and how many
# seconds of speech that is per kind of key. A harness run by hand, never by the tests.
#
#   bench/orca/orca_speech.sh [english|french] [OUT_DIR]
#
# Installs what is missing (Orca, speech-dispatcher with its espeak-ng module, espeak-ng,
# the AT-SPI bus, dbus-x11, xdotool, openbox), then under its own X server (xvfb-run -a)
# and its own session bus (dbus-run-session) starts the AT-SPI bus, openbox,
# speech-dispatcher speaking through espeak-ng into libao's null driver (nothing is heard,
# speech is still made), Orca with its debug log, and then a copy of the program with its
# own settings file beside it (HOME, XDG folders and XDG_RUNTIME_DIR are private, so
# nothing of the user's changes). It plays a scripted walk with xdotool, one key a second,
# writing each key's time and kind to a timeline, and hands the debug log and the timeline
# to orca_speech.py, which prints the table.
#
# KORVELIX_ORCA_WALK says what is played:
#   walk  (default) arrows, marks, H, F2, a level change and a language switch by the menus;
#   news  F2 ten times and ten level changes by Alt + the Level menu's letter, each followed
#         by two arrows: is "New game, level n" said each time?
#   game  a whole level-1 game, won by following hints (orca_game.py), with a look around
#         every other round;
#   round4 the greeting, arrows against the edges, F10 and Right along the whole menu bar,
#         Down on "?", the help by paragraphs, Escape back from the help and the about window;
#   commands the single solution mode's commands: a ship mark undone, redone and undone,
#         water filled along a row whose number is 0, that fill undone, the code copied
#         (Ctrl+C), typed and pasted into the open dialog (Ctrl+O), and the daily puzzle
#         chosen from the Puzzle menu;
#   escape the about window, the help and the statistics each opened and closed by Escape
#         ten times, each followed by an arrow: does the board have the keys back, every time?
#         (escape.log says it for each close).
# KORVELIX_ORCA_PROGRAM names the program to play (default build/app/korvelix);
# KORVELIX_ORCA_PAUSE the seconds between keys (default 1).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
language=${1:-english}
[[ $language == english || $language == french ]] || {
  echo "usage: $0 [english|french] [OUT_DIR]" >&2
  exit 2
}
out=${2:-$root/build/orca-speech-$language}
program=${KORVELIX_ORCA_PROGRAM:-$root/build/app/korvelix}
pause=${KORVELIX_ORCA_PAUSE:-1}
walk=${KORVELIX_ORCA_WALK:-walk}
[[ $walk == walk || $walk == news || $walk == game || $walk == escape || $walk == round4 ||
  $walk == commands ]] || {
  echo "KORVELIX_ORCA_WALK is walk, news, game, escape, round4 or commands, not $walk" >&2
  exit 2
}

if [[ -z ${KORVELIX_ORCA_INSIDE:-} ]]; then
  [[ -x $program ]] || { echo "no program at $program (build it first)" >&2; exit 1; }
  # Orca runs once per user: a second one quits at once, and this run would hear nothing.
  if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "Orca already runs for this user: one run at a time" >&2
    exit 1
  fi
  # shellcheck source=../../scripts/deps.sh
  source "$root/scripts/deps.sh"
  korvelix_install_missing orca python3-pyatspi speech-dispatcher speech-dispatcher-espeak-ng \
    espeak-ng at-spi2-core dbus-x11 dbus-daemon xdotool openbox xvfb xauth locales
  # The desktop speaks the language measured: Orca takes its voice and its own words from
  # the locale, so the French run has a French desktop.
  desktop_locale=$([[ $language == french ]] && echo fr_FR.UTF-8 || echo en_US.UTF-8)
  if ! locale -a | grep -qix "${desktop_locale/UTF-8/utf8}"; then
    sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    "${sudo[@]}" localedef -i "${desktop_locale%%.*}" -f UTF-8 "$desktop_locale"
  fi
  export KORVELIX_ORCA_LOCALE=$desktop_locale
  mkdir -p "$out"
  export KORVELIX_ORCA_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" "$language" "$out"
fi

# ---- Inside the private X server and session bus.
out=$(cd "$out" && pwd)
work=$(mktemp -d /tmp/korvelix-orca.XXXXXX)
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export LANG=$KORVELIX_ORCA_LOCALE LANGUAGE=${KORVELIX_ORCA_LOCALE%%_*}
unset LC_ALL
unset QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON

started=()  # the PIDs this script started, stopped in reverse order at the end
stop_all() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null || true
  done
  sleep 0.5
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill -9 "${started[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop_all EXIT

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/at-spi.log" 2>&1 &
started+=($!)
openbox --sm-disable >/dev/null 2>&1 &
started+=($!)

# speech-dispatcher from a copy of the system's configuration, its sound sent through libao
# to the null driver; the espeak-ng module still synthesises every utterance.
cp -r /etc/speech-dispatcher "$work/speechd"
cat >>"$work/speechd/speechd.conf" <<'EOF'
AudioOutputMethod "libao"
DefaultModule espeak-ng
EOF
echo "default_driver=null" >"$HOME/.libao"
rm -rf "$out/speechd"
mkdir -p "$out/speechd"
speech-dispatcher -s -t 0 -C "$work/speechd" -L "$out/speechd" -l 4 >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 50); do
  [[ -S $XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock ]] && break
  sleep 0.1
done

debug_log=$out/orca-debug.out
rm -f "$debug_log"
# Orca writes its debug log through a buffer, so a line may reach the file only when later
# ones fill it; the game walk acts on what Orca said, so the log is opened line-buffered.
mkdir -p "$work/orca-python"
cat >"$work/orca-python/sitecustomize.py" <<'EOF'
import builtins
import os

_open = builtins.open
_log = os.environ.get("KORVELIX_ORCA_DEBUG_LOG")


def _open_log_line_buffered(file, mode="r", *args, **kwargs):
    if _log and file == _log and "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = _open_log_line_buffered
EOF
KORVELIX_ORCA_DEBUG_LOG=$debug_log PYTHONPATH=$work/orca-python \
  orca --debug-file="$debug_log" >"$out/orca-stderr.log" 2>&1 &
orca_pid=$!
started+=("$orca_pid")
disown "$orca_pid"
for _ in $(seq 300); do
  grep -q "ORCA: Initialized\|ATSPI registry initialized" "$debug_log" 2>/dev/null && break
  sleep 0.1
done
sleep 3

# The program in a folder of its own: it keeps its settings file beside itself.
game_dir=$work/game
mkdir -p "$game_dir/modules"
program_dir=$(dirname "$program")
cp "$program" "$program_dir"/*.WAV "$program_dir"/*.HLP "$game_dir/"
[[ -f $program_dir/modules/korvelix_sound.so ]] &&
  cp "$program_dir/modules/korvelix_sound.so" "$game_dir/modules/"
word=${language^^}
# H needs the single solution mode; the news are heard with it off, as most players have it.
mode='UNIQUE=1\r\n'
[[ $walk == news ]] && mode=''
printf "[KORVELIX]\r\nLANGUAGE=%s\r\nLEVEL=1\r\n$mode" "$word" >"$game_dir/korvelix.ini"

timeline=$out/timeline.txt
: >"$timeline"
mark() {  # $1: kind, $2: key (or -)
  echo "$(date +%H:%M:%S.%N) $1 $2" >>"$timeline"
}

mark startup -
(cd "$work" && exec "$game_dir/korvelix") >"$out/game.log" 2>&1 &
game_pid=$!
started+=("$game_pid")
window=$(xdotool search --sync --onlyvisible --pid "$game_pid" | head -1)
sleep 4
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 1

press() {  # $1: kind, then the keys, each one a second apart
  local kind=$1 key
  shift
  for key in "$@"; do
    mark "$kind" "$key"
    xdotool key --clearmodifiers "$key"
    sleep "$pause"
  done
}

# F10, then Alt alone, which does not always reach the menu bar, again after Escape, until
# Orca says the bar's first item.
open_menu_bar() {
  local attempt before key
  for attempt in 1 2 3; do
    for key in F10 Alt; do
      before=$(grep -c "SPEECH OUTPUT" "$debug_log" || true)
      press menu "$key"
      # Orca may speak a second or two late.
      for _ in 1 2 3 4 5 6 7 8; do
        if grep "SPEECH OUTPUT" "$debug_log" | tail -n +"$((before + 1))" |
          grep -q "SPEECH OUTPUT: '\(New\|Nouveau\)\."; then
          echo "menu bar reached by $key, round $attempt" >>"$out/menu.log"
          return 0
        fi
        sleep 0.25
      done
      press menu Escape
    done
  done
  echo "menu bar not reached" >>"$out/menu.log"
  return 1
}

# Whether Orca said something matching the pattern since the log had `before` utterances;
# it may speak a second or two late.
said_since() {  # $1: before, $2: grep pattern
  local _
  for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do
    grep "SPEECH OUTPUT" "$debug_log" | tail -n +"$(($1 + 1))" | grep -q "$2" && return 0
    sleep 0.25
  done
  return 1
}
utterances() { grep -c "SPEECH OUTPUT" "$debug_log" || true; }

# Opens a menu by Alt + its letter and goes down its items until Orca says the one wanted
# ($3, the start of what Orca says), then presses Return on it as `kind` ($4).
choose_item() {  # $1: the menu's letter, $2: how many items it has, $3: item, $4: kind
  local before tries
  before=$(utterances)
  press menu "alt+$1"
  for ((tries = 0; tries <= $2; tries++)); do
    if said_since "$before" "SPEECH OUTPUT: '$3"; then
      press "$4" Return
      return 0
    fi
    before=$(utterances)
    press menu Down
  done
  echo "item $3 not reached in menu $1" >>"$out/menu.log"
  press menu Escape
  return 1
}

walk_default() {
  # The first key shows the cursor on A1 (and again after New, a level change or a
  # language switch, which hide it).
  press first Right
  press along Right Right Right Right
  press row Down Down Down
  press along Left Left
  press mark w
  press along Right
  press mark s s
  press row Down
  press hint h h
  press new F2
  press first Right
  press along Right
  press row Down Down
  # A new level through the menu bar by keys: F10 (or Alt alone) to the bar, Escape, then
  # the Level menu by Alt + its letter, down to its third item, level 3. (With the mode on
  # the bar holds Hint, Statistics, Puzzle, Undo and Redo before Level.)
  if open_menu_bar; then
    press menu Escape
    if [[ $language == english ]]; then
      choose_item l 4 "For experts" level && press first Right
    else
      choose_item v 4 "Pour experts" level && press first Right
    fi
  fi
  press along Right
  press row Down
  # The other language through its menu, by Alt + its letter.
  if [[ $language == english ]]; then
    choose_item a 2 "Français" language && press first Right
  else
    choose_item l 2 "English" language && press first Right
  fi
  press along Right Right
  press row Down Down
  press mark w
  press new F2
  press first Right
  press along Right
  press row Down
}

# Ten F2s and ten level changes, each followed by two arrows, with a pause for the news.
walk_news() {
  local i level letter items
  if [[ $language == english ]]; then
    letter=l
    items=("Easy" "Difficult" "For experts")
  else
    letter=v
    items=("Facile" "Difficile" "Pour experts")
  fi
  for i in $(seq 10); do
    press new F2
    press first Right
    press along Right
  done
  for i in $(seq 10); do
    level=$((i % 3))  # 1, 2, 0 (level 1), ...: each a change
    choose_item "$letter" 4 "${items[level]}" level || true
    press first Right
    press along Right
  done
}

# Each window opened, left a second and closed by Escape, ten times, then after a pause an
# arrow (left and right in turn): the board has the keys back when Orca names a square.
walk_escape() {
  local window round before arrow=Right
  : >"$out/escape.log"
  # The first arrow of a run only shows the cursor on the square already said.
  press first Right
  for window in about help statistics; do
    for round in $(seq 10); do
      case $window in
        about) press open alt+i ;;
        help) press open F1 ;;
        statistics) press open "alt+s" ;;
      esac
      press back Escape
      sleep 1
      before=$(utterances)
      press after "$arrow"
      [[ $arrow == Right ]] && arrow=Left || arrow=Right
      if said_since "$before" "SPEECH OUTPUT: '[A-J]\(10\|[1-9]\) \|SPEECH OUTPUT: '\(Edge\|Bord\)"; then
        echo "$window $round back" >>"$out/escape.log"
      else
        echo "$window $round lost" >>"$out/escape.log"
        # Tab and back round the ship panel gives the board the keys again.
        press lost Tab Tab Tab Tab Tab Tab
      fi
    done
  done
  echo "keys back after $(grep -c ' back$' "$out/escape.log") of $(wc -l <"$out/escape.log") closes" \
    >>"$out/escape.log"
}

# What the fourth round of speech work asked for, each kind of key timed apart.
walk_round4() {
  press first Right
  press edge Left Up
  press along Right
  press edge Up
  # The bar with the mode on: Nouveau, Indice, Statistiques, Niveau, Langue, Info, ?.
  press menu F10
  press bar Right Right Right Right Right Right
  press bar_down Down
  press menu Escape Escape
  press help F1
  press paragraph Down Down Down
  press back Escape
  press along Right
  press open alt+i
  press back Escape
  press along Left
}

# The single solution mode's commands, each timed apart.
walk_commands() {
  local i before daily
  press first Right
  press mark s
  press undo ctrl+z
  press redo ctrl+y
  press undo ctrl+z
  # Down the column to a row whose number is 0 (said "0 to find" in the mode), else along
  # the last row to such a column: Space on a blank square of it fills it with water,
  # which never loses.
  local found=0
  for i in $(seq 18); do
    before=$(utterances)
    if ((i <= 9)); then press row Down; else press along Right; fi
    # On a blank square: Space on a ship fills around the ship instead.
    if said_since "$before" "SPEECH OUTPUT: '\(0 to find\|0 à trouver\)" &&
      said_since "$before" "SPEECH OUTPUT: '[A-J][0-9]* \(vide\|empty\)"; then
      found=1
      break
    fi
  done
  if ((found)); then
    press fill space
    press undo ctrl+z
  fi
  press code ctrl+c
  sleep 6
  # The code typed into the open dialog: two characters heard as typed, then the whole code
  # pasted over them, and Return opens its puzzle.
  press ask ctrl+o
  press type 8 k
  press type ctrl+a ctrl+v
  press opened Return
  [[ $language == english ]] && daily="Daily puzzle" || daily="Puzzle du jour"
  choose_item p 4 "$daily" daily && press first Right
  press along Right
}

: >"$out/menu.log"
case $walk in
  walk) walk_default ;;
  news) walk_news ;;
  escape) walk_escape ;;
  round4) walk_round4 ;;
  commands) walk_commands ;;
  game)
    python3 "$root/bench/orca/orca_game.py" --language "$language" --log "$debug_log" \
      --timeline "$timeline" --pause "$pause" | tee "$out/game.txt" || true
    ;;
esac
sleep 2
mark end -

cp "$game_dir/korvelix.ini" "$out/korvelix-after.ini" 2>/dev/null || true
kill "$game_pid" 2>/dev/null || true
python3 "$root/bench/orca/orca_speech.py" --language "$language" "$debug_log" "$timeline" |
  tee "$out/table.txt"
