#!/usr/bin/env bash
# The Debian package, checked as Debian's tools and a player would check it. One step per
# CTest test; `make` builds the package that the other steps look at.
#
#   package_test.sh make     BUILD VERSION
#   package_test.sh lint     BUILD VERSION
#   package_test.sh metadata BUILD VERSION SOURCE
#   package_test.sh play     BUILD VERSION CLOSE-WINDOW-PROGRAM SCREEN-PIXELS-PROGRAM
#
# Exits 77 (skipped) when a tool the step needs is missing.
set -euo pipefail

step="$1"
build="$(readlink -f "$2")"
version="$3"
shift 3

need() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed"
      exit 77
    fi
  done
}
need dpkg dpkg-deb
deb="$build/packages/korvelix_${version}_$(dpkg --print-architecture).deb"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "$1"
  exit 0
}
need_package() {
  [ -f "$deb" ] || {
    echo "FAIL: no package $deb"
    exit 1
  }
}

# ---------------------------------------------------------------------------------------
if [ "$step" = make ]; then
  cpack="${KORVELIX_CPACK:-cpack}"
  need "$cpack" dpkg-shlibdeps
  rm -f "$deb"
  (cd "$build" && "$cpack" -G DEB --config "$build/CPackConfig.cmake") || fail "cpack failed"
  [ -f "$deb" ] || fail "cpack did not make $deb"
  finish "made $deb"
fi

# ---------------------------------------------------------------------------------------
if [ "$step" = lint ]; then
  need lintian
  need_package
  # Warnings kept on purpose, one tag a line, with the reason in docs/packaging.md. None today.
  kept_warnings=()
  out="$(lintian --info "$deb" 2>&1 | grep -v 'running with root privileges' || true)"
  echo "$out"
  grep -q '^E: ' <<<"$out" && fail "lintian reports errors"
  while IFS= read -r line; do
    tag="$(sed -E 's/^W: [^:]+: ([^ ]+).*/\1/' <<<"$line")"
    kept=no
    for allowed in "${kept_warnings[@]}"; do
      [ "$tag" = "$allowed" ] && kept=yes
    done
    [ "$kept" = yes ] || fail "lintian warning: $line"
  done < <(grep '^W: ' <<<"$out" || true)
  finish "lintian: no errors and no warnings"
fi

# ---------------------------------------------------------------------------------------
if [ "$step" = metadata ]; then
  need desktop-file-validate appstreamcli man file
  need_package
  source_dir="$(readlink -f "$1")"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT

  # The control file: what dpkg and the software centres show.
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = korvelix ] || fail "Package is $(field Package)"
  [ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
  [ "$(field Section)" = games ] || fail "Section is $(field Section)"
  [ -n "$(field Maintainer)" ] || fail "no Maintainer"
  description="$(field Description)"
  [ "$(wc -l <<<"$description")" -ge 3 ] || fail "no long description: $description"
  depends="$(field Depends)"
  echo "Depends: $depends"
  # Put there by dpkg-shlibdeps from the libraries the program and its wave player module
  # link, with versions.
  for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6; do
    grep -qF ", $library (>= " <<<", $depends" || fail "Depends lacks $library (>= ...)"
  done

  # A font with Arial's metrics, which the windows' layout is made for.
  recommends="$(field Recommends)"
  grep -qE '(^|[ ,|])fonts-liberation2?( |,|$)' <<<"$recommends" ||
    fail "Recommends names no font with Arial's metrics: $recommends"

  dpkg-deb -x "$deb" "$work/root"
  root="$work/root"
  [ "$(readlink "$root/usr/games/korvelix")" = ../lib/korvelix/korvelix ] ||
    fail "/usr/games/korvelix is not a link to ../lib/korvelix/korvelix"
  for file in korvelix modules/korvelix_sound.so WAT.WAV APP.WAV KORVELIX_FR.HLP KORVELIX_EN.HLP; do
    [ -s "$root/usr/lib/korvelix/$file" ] || fail "/usr/lib/korvelix/$file is missing"
  done
  file_info="$(file -b "$root/usr/lib/korvelix/korvelix" 2>/dev/null || echo "no file command")"
  grep -q ', stripped' <<<"$file_info" || fail "the program is not stripped: $file_info"
  for size in 16 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/korvelix.png"
    if [ -f "$icon" ]; then
      header="$(od -An -tx1 -N24 "$icon" | tr -d ' \n')"
      [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "the $size icon is not a PNG file"
      [ "${header:32:16}" = "$(printf '%08x%08x' "$size" "$size")" ] || fail "the $size icon is not $size x $size"
    else
      fail "no icon at $icon"
    fi
  done

  # The desktop entry: no error and no warning, and it starts the packaged game.
  entry="$root/usr/share/applications/korvelix.desktop"
  out="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate failed"
  [ -z "$out" ] || fail "desktop-file-validate says: $out"
  grep -qxF "Exec=/usr/games/korvelix" "$entry" || fail "the desktop entry does not start /usr/games/korvelix"

  # The AppStream metainfo: valid, and saying what the package and the repository hold.
  metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
  if [ -f "${metainfo[0]}" ]; then
    out="$(appstreamcli validate --no-net "${metainfo[0]}" 2>&1)" || fail "appstreamcli validate failed"
    echo "$out"
    grep -qE '^[EW]: ' <<<"$out" && fail "appstreamcli reports errors or warnings"
    grep -qF "<release version=\"$version\"" "${metainfo[0]}" || fail "the metainfo's release is not $version"
    id="$(sed -nE 's/.*<id>([^<]+)<\/id>.*/\1/p' "${metainfo[0]}")"
    [ "$(basename "${metainfo[0]}")" = "$id.metainfo.xml" ] || fail "the metainfo file is not named after its id $id"
    shot="$source_dir/packaging/screenshot.png"
    header="$(od -An -tx1 -N24 "$shot" | tr -d ' \n')"
    width=$((16#${header:32:8}))
    height=$((16#${header:40:8}))
    grep -qE "<image type=\"source\" width=\"$width\" height=\"$height\">[^<]*/screenshot.png</image>" \
      "${metainfo[0]}" || fail "the screenshot entry does not name packaging/screenshot.png ($width x $height)"
  else
    fail "no metainfo in /usr/share/metainfo"
  fi

  # The manual page, shown without a warning.
  page="$root/usr/share/man/man6/korvelix.6.gz"
  if [ -f "$page" ]; then
    warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "man warns: $warnings"
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '\.config/korvelix/korvelix\.ini' ||
      fail "the manual page does not name the settings file"
  else
    fail "no manual page at $page"
  fi

  copyright="$root/usr/share/doc/korvelix/copyright"
  head -n 1 "$copyright" | grep -qF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
  grep -qxF 'License: MIT' "$copyright" || fail "the copyright file does not give the MIT licence"
  grep -qxF 'License: CC0-1.0' "$copyright" || fail "the copyright file does not give CC0-1.0 for the metadata"
  [ -f "$root/usr/share/doc/korvelix/changelog.gz" ] || fail "no changelog.gz"
  finish "package metadata valid"
fi

# ---------------------------------------------------------------------------------------
# The unpacked program played by an ordinary user: started from /usr/games under Xvfb, one
# ship mark put on a blank square with a real click, closed as a window manager closes
# it; its settings must then be in that user's ~/.config/korvelix.
if [ "$step" = play ] && [ "${1:-}" = --under-x ]; then
  shift
  screen_pixels="$1"
  log="$2"
  shift 2
  "$@" >>"$log" 2>&1 &
  pid=$!
  window="$(timeout 30 xdotool search --sync --onlyvisible --name ' KORVELIX  V ' | head -n 1)" || {
    echo "FAIL: no main window appeared"
    kill "$pid" 2>/dev/null || true
    exit 1
  }
  sleep 1 # the first game starts 200 ms after the window shows
  eval "$(xdotool getwindowgeometry --shell "$window")"
  pixel() { "$screen_pixels" "$1" "$2" 1 1; }
  # The board's drawing area starts with the aqua header corner, below the menu bar.
  top=""
  y=0
  while read -r r g b; do
    if [ "$r $g $b" = "0 255 255" ]; then
      top=$((Y + y))
      break
    fi
    y=$((y + 1))
  done < <("$screen_pixels" $((X + 37)) "$Y" 1 120)
  left=""
  x=0
  while read -r r g b; do
    if [ "$r $g $b" = "0 255 255" ]; then
      left=$((X + x))
      break
    fi
    x=$((x + 1))
  done < <("$screen_pixels" "$X" $((${top:-$Y} + 20)) 60 1)
  if [ -z "$top" ] || [ -z "$left" ]; then
    echo "FAIL: no board on the screen"
  else
    # The first blank (white) square, row by row; the pixel 5, 5 inside a square is sea
    # under a ship mark.
    moved=no
    for row in $(seq 1 10); do
      for column in $(seq 1 10); do
        sx=$((left + 41 * column + 5))
        sy=$((top + 41 * row + 5))
        [ "$(pixel "$sx" "$sy")" = "255 255 255" ] || continue
        xdotool mousemove $((sx + 15)) $((sy + 15)) click 3
        sleep 0.3
        after="$(pixel "$sx" "$sy")"
        echo "ship mark on square $column, $row: $after"
        [ "$after" != "255 255 255" ] && moved=yes
        break 2
      done
    done
    [ "$moved" = yes ] || echo "FAIL: no ship mark appeared where the player clicked"
  fi
  "$CLOSE_WINDOW" "$window"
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

if [ "$step" = play ]; then
  need xvfb-run xdotool setpriv
  need_package
  export CLOSE_WINDOW
  CLOSE_WINDOW="$(readlink -f "$1")"
  screen_pixels="$(readlink -f "$2")"
  self="$(readlink -f "$0")"
  work="$(mktemp -d)"
  chmod 755 "$work"
  program_folder="$work/root/usr/lib/korvelix"
  cleanup() {
    chmod u+w "$program_folder" 2>/dev/null || true
    rm -rf "$work"
  }
  trap cleanup EXIT

  dpkg-deb -x "$deb" "$work/root"
  home="$work/home"
  mkdir -p "$home"
  # Root may write anywhere: as root the player is the user nobody, who cannot write in
  # the unpacked root's folders; otherwise the program's folder is made read-only, as
  # /usr/lib/korvelix is for a player.
  as_player=()
  if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$home"
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    chmod a-w "$program_folder"
  fi
  (cd "$home" &&
    env HOME="$home" XDG_CONFIG_HOME= \
      xvfb-run -a -s "-ac -screen 0 1280x1024x24" \
      "$self" play "$build" "$version" --under-x "$screen_pixels" "$work/program.log" \
      "${as_player[@]}" env QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME= \
      "$work/root/usr/games/korvelix") >"$work/run.out" 2>&1 || true
  cat "$work/run.out"
  grep -q '^FAIL' "$work/run.out" && failures=$((failures + 1))
  grep -qxF "exit=0" "$work/run.out" || fail "the program did not end normally"

  settings="$home/.config/korvelix/korvelix.ini"
  if [ -f "$settings" ]; then
    [ "$(cat "$settings")" = "$(printf '%s\r\n' "[KORVELIX]" "LANGUAGE=FRENCH" "LEVEL=1")" ] ||
      fail "unexpected settings: $(od -c "$settings")"
    if [ "$(id -u)" -eq 0 ]; then
      [ "$(stat -c %u "$settings")" = 65534 ] || fail "the settings were not written by the player"
    fi
  else
    fail "no settings file at $settings"
  fi
  [ ! -e "$program_folder/korvelix.ini" ] || fail "settings were written beside the packaged program"
  if [ "$failures" -ne 0 ]; then
    echo "-- program output:"
    cat "$work/program.log" 2>/dev/null || true
  fi
  finish "packaged program: played by an ordinary user, settings in ~/.config/korvelix"
fi

echo "unknown step: $step"
exit 2
