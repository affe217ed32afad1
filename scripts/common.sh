# Shared by the set-up scripts: the Debian packages the project needs, and their installation.
# shellcheck shell=bash

# To build and run the game.
# (file and dpkg-dev: what cpack needs to make the Debian package.)
PLAY_PACKAGES=(cmake g++ make qt6-base-dev qt6-wayland libpng-dev libgl-dev libxcb1-dev fonts-liberation fonts-dejavu-core
               file dpkg-dev)
# Also to build and run every test and benchmark.
TEST_PACKAGES=("${PLAY_PACKAGES[@]}" xvfb xauth openbox xdotool x11-utils imagemagick xclip
               libx11-dev clang libclang-rt-14-dev
               clang-tidy cppcheck desktop-file-utils appstream libglib2.0-bin procps
               dbus at-spi2-core python3-pyatspi qt6-gtk-platformtheme weston xwayland mutter lintian dpkg-dev debhelper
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
    # The whole of apt's output goes to SETUP_LOG; only its end is shown, on a failure.
    local log=${SETUP_LOG:-$PWD/setup.log}
    echo "Installing ${#missing[@]} Debian packages (apt's output in $log): ${missing[*]}"
    if ! { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; } \
        >"$log" 2>&1; then
      tail -n 40 "$log" >&2
      echo "Installing the packages failed; the whole output is in $log" >&2
      exit 1
    fi
    echo "Installed."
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
