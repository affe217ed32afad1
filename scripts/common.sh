# Shared by the set-up scripts: the Debian packages the project needs, and their installation.
# shellcheck shell=bash

# To build and run the game.
PLAY_PACKAGES=(cmake g++ make qt6-base-dev qt6-wayland libpng-dev libgl-dev libxcb1-dev fonts-liberation fonts-dejavu-core)
# Also to build and run every test and benchmark.
TEST_PACKAGES=("${PLAY_PACKAGES[@]}" xvfb xauth openbox xdotool x11-utils imagemagick
               libx11-dev clang libclang-rt-14-dev
               clang-tidy cppcheck desktop-file-utils appstream libglib2.0-bin procps
               dbus at-spi2-core python3-pyatspi qt6-gtk-platformtheme weston xwayland mutter lintian dpkg-dev
               orca speech-dispatcher gsettings-desktop-schemas)

# Installs what is missing of the given packages: by itself when run as root, else it says
# which command to run.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# Configures and builds into build/ (or $BUILD_DIR).
build_project() {
  local dir=${BUILD_DIR:-build}
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}
