# Shared by scripts/run and scripts/test: what the project needs from Debian, and the build.

RB_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

RB_PACKAGES=(
  cmake ninja-build g++ ccache mold lld pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libvulkan-dev
  qcoro-qt6-dev qtkeychain-qt6-dev libcpp-httplib-dev libicu-dev libfontconfig-dev
  dbus-daemon gnome-keyring breeze-icon-theme dunst xvfb qt6-translations-l10n
  xdg-desktop-portal fuse3 desktop-file-utils appstream file man-db
)

rb_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whichever of the packages are missing.
rb_install_missing() {
  local missing=()
  for p in "${RB_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    rb_sudo apt-get update -qq
    rb_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# rb_build DIR [cmake options...]
rb_build() {
  local dir=$1
  shift
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
  # ccache only where its folder already holds a cache (or RB_CCACHE=1 asks for one): on a fresh
  # folder it costs a clean build several minutes and gives nothing back.
  local ccache=OFF
  if [ "${RB_CCACHE:-}" = 1 ] || [ -n "$(ls -A "$CCACHE_DIR" 2>/dev/null)" ]; then
    ccache=ON
  fi
  # mold links the tests several times faster than the default linker; lld lays the program's
  # start-up code out first (cmake/Roadbrindle.cmake).
  # Optimised lightly and without debug information: the precompiled headers stay small and a
  # clean build stays quick on two cores. RB_BUILD_TYPE=Debug gives a debugging build.
  cmake -S "$RB_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${RB_BUILD_TYPE:-Release} \
    -DCMAKE_CXX_FLAGS_RELEASE="-O1" -DRB_CCACHE=$ccache -DRB_LINKER=mold -DRB_STARTUP_ORDER=ON "$@" >/dev/null
  cmake --build "$dir" --parallel "${RB_JOBS:-$(nproc)}"
}
