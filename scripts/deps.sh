#!/usr/bin/env bash
# Installs the Debian packages Quilo needs to build, run and test; quiet when
# everything is already there.
set -euo pipefail
packages=(build-essential cmake qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev libgtest-dev
          xvfb xauth xdotool imagemagick fonts-dejavu-core fonts-dejavu-extra fonts-wine x11-utils
          clang clang-format libclang-rt-14-dev
          retroarch-dev # the engine interface's header, checked against our declarations
          libasound2-dev # the game's sound (the .deb gets libasound2 through its shlibdeps)
          libsdl2-dev # game controllers, through SDL's game controller layer (likewise)
          # The sound test's private servers: PulseAudio with ALSA's pulse plugin, PipeWire
          # with its session manager (on a private session bus) and pulse server; parec
          # records them. PipeWire's ALSA plugin conflicts with pulseaudio: the test
          # unpacks it into the build folder instead.
          pulseaudio pulseaudio-utils libasound2-plugins pipewire pipewire-pulse wireplumber dbus-daemon
          python3 # the sound test judges its recordings with a small script
          weston xwayland qt6-wayland # the Wayland test: a headless compositor with XWayland
          dpkg-dev # the Debian package: dpkg-shlibdeps finds its dependencies
          lintian) # and Debian's checker judges it
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
