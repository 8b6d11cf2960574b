#!/usr/bin/env bash
# Installs the built program into a temporary prefix and uses it as a player would:
# the files in their places, the program started under Xvfb from another folder with a
# fresh home, closed like a window manager closes it, and its settings saved in the
# per-user folder because the installed folder cannot be written by the player. A second
# run starts from settings put in the per-user folder and must keep them.
#
#   install_test.sh BUILD-FOLDER CLOSE-WINDOW-PROGRAM
#
# Exits 77 (skipped) when xvfb-run or xdotool is missing.
set -euo pipefail

self="$(readlink -f "$0")"
build="$(readlink -f "$1")"
close_window="$(readlink -f "$2")"

if [ "${3:-}" = --under-x ]; then
  # Inside xvfb-run: start the program, wait for its window, ask for the help, close it.
  shift 3
  log="$1"
  help_title="$2"
  shift 2
  "$@" >>"$log" 2>&1 &
  pid=$!
  window="$(timeout 30 xdotool search --sync --onlyvisible --name ' KORVELIX  V ' | head -n 1)" || {
    echo "FAIL: no main window appeared"
    kill "$pid" 2>/dev/null || true
    exit 1
  }
  sleep 1  # the first game starts 200 ms after the window shows
  echo "cwd=$(readlink "/proc/$pid/cwd")"
  if [ -n "$help_title" ]; then
    # "?" is the menu bar's last item: the first one met going leftwards along the bar.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    help=missing
    for dx in $(seq 450 -5 60); do
      [ "$dx" -lt "$WIDTH" ] || continue
      xdotool mousemove $((X + dx)) $((Y + 10)) click 1
      sleep 0.1
      if xdotool search --onlyvisible --name "^$help_title\$" >/dev/null 2>&1; then
        help=shown
        break
      fi
    done
    echo "help=$help"
  fi
  "$close_window" "$window"
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program did not end after its window was closed"
    kill "$pid"
    exit 1
  fi
  wait "$pid" && echo "exit=0" || echo "exit=$?"
  exit 0
fi

for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed; the installed program cannot be started"
    exit 77
  fi
done

work="$(mktemp -d)"
chmod 755 "$work"
program_folder=""
cleanup() {
  # A folder made read-only for the player is made writable again so it can be removed.
  [ -n "$program_folder" ] && chmod u+w "$program_folder" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

prefix="$work/prefix"
echo "== cmake --install $build --prefix $prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"
  echo "FAIL: cmake --install failed"
  exit 1
}

# The link in bin leads to the program in its own folder, with the sounds and help.
link="$prefix/bin/korvelix"
[ -L "$link" ] || fail "$link is not a symbolic link"
case "$(readlink "$link")" in
  /*) fail "the link $link is absolute: $(readlink "$link")" ;;
esac
program="$(readlink -f "$link")"
program_folder="$(dirname "$program")"
[ -x "$program" ] || fail "the link leads to no program: $program"
[ "$program_folder" != "$prefix/bin" ] || fail "the program is not in a folder of its own"
for file in modules/korvelix_sound.so WAT.WAV APP.WAV KORVELIX_FR.HLP KORVELIX_EN.HLP; do
  [ -s "$program_folder/$file" ] || fail "$file is not beside the installed program"
done

entry="$prefix/share/applications/korvelix.desktop"
if [ -f "$entry" ]; then
  for line in "[Desktop Entry]" "Type=Application" "Name=Korvelix" "Exec=$link" "Icon=korvelix" \
    "Categories=Game;LogicGame;" "Terminal=false"; do
    grep -qxF "$line" "$entry" || fail "korvelix.desktop lacks the line $line"
  done
else
  fail "no desktop entry at $entry"
fi
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/korvelix.png"
  if [ -f "$icon" ]; then
    # PNG signature, then the IHDR width and height.
    header="$(od -An -tx1 -N24 "$icon" | tr -d ' \n')"
    [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "the $size icon is not a PNG file"
    [ "${header:32:16}" = "$(printf '%08x%08x' "$size" "$size")" ] ||
      fail "the $size icon is not $size x $size"
  else
    fail "no icon at $icon"
  fi
done
for file in share/man/man6/korvelix.6.gz share/doc/korvelix/copyright; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
ls "$prefix"/share/metainfo/*.metainfo.xml >/dev/null 2>&1 || fail "no AppStream metainfo installed"

# The player: a fresh home, a current folder elsewhere, and no right to write into the
# installed folder. Run as root, the test plays as the user nobody (root may write
# anywhere); otherwise the installed folder is made read-only, as a system install is.
home="$work/home"
elsewhere="$work/elsewhere"
mkdir -p "$home" "$elsewhere"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home" "$elsewhere"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod a-w "$program_folder"
fi
settings="$home/.config/korvelix/korvelix.ini"

# -ac: the player started as another user may use the display without its cookie. The
# program gets the X display even when the tests around run on the offscreen platform.
run_program() {
  local help_title="$1"
  (cd "$elsewhere" &&
    env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
      xvfb-run -a -s "-ac -screen 0 1280x1024x24" \
      "$self" "$build" "$close_window" --under-x "$work/program.log" "$help_title" \
      "${as_player[@]}" env QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/.config" "$link") \
    >"$work/run.out" 2>&1 || true
  cat "$work/run.out"
  grep -q '^FAIL' "$work/run.out" && failures=$((failures + 1))
  grep -qxF "cwd=$program_folder" "$work/run.out" ||
    fail "the program did not work in its own folder, where its sounds and help are"
  grep -qxF "exit=0" "$work/run.out" || fail "the program did not end normally"
  return 0
}

crlf() { printf '%s\r\n' "$@"; }

echo "== first run: no settings yet"
run_program "Korvelix - Aide"
grep -qxF "help=shown" "$work/run.out" || fail "the French help was not shown"
if [ -f "$settings" ]; then
  [ "$(cat "$settings")" = "$(crlf "[KORVELIX]" "LANGUAGE=FRENCH" "LEVEL=1")" ] ||
    fail "unexpected settings after the first run: $(od -c "$settings")"
else
  fail "no settings file in the per-user folder $settings"
fi
[ ! -e "$program_folder/korvelix.ini" ] || fail "settings were written beside the installed program"

echo "== second run: English, level 3 from the per-user folder"
rm -f "$settings"
mkdir -p "$(dirname "$settings")"
crlf "[KORVELIX]" "LANGUAGE=ENGLISH" "LEVEL=3" >"$settings"
if [ "$(id -u)" -eq 0 ]; then chown -R 65534:65534 "$home"; fi
run_program "Korvelix - Help"
grep -qxF "help=shown" "$work/run.out" || fail "the English help was not shown"
[ "$(cat "$settings")" = "$(crlf "[KORVELIX]" "LANGUAGE=ENGLISH" "LEVEL=3")" ] ||
  fail "the settings read from the per-user folder were not kept: $(od -c "$settings")"

if [ "$failures" -ne 0 ]; then
  echo "-- program output:"
  cat "$work/program.log" 2>/dev/null || true
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed program: files in place, started from the desktop's command, settings per user"
