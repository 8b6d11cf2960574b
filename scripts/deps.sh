# Shared by scripts/run and scripts/test: installs the Debian packages the build, the
# game and the tests need, only those that are missing, through sudo when not root.
KORVELIX_PACKAGES=(
  build-essential cmake pkg-config clang
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins
  qt6-translations-l10n
  libgl-dev libx11-dev libfontconfig-dev fonts-dejavu-core fonts-liberation
  libclang-rt-14-dev
  xvfb xauth xdotool openbox
  dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
  dpkg-dev file lintian appstream desktop-file-utils man-db
)

korvelix_install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}
