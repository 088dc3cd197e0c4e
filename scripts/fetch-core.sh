#!/usr/bin/env bash
# Puts Debian's NES engine (libretro-nestopia) into a cache folder of a build,
# for the tests that run a game: the package is downloaded and unpacked there,
# never installed (installing it would pull in a whole front end). Argument: the
# build folder (default: build). Prints the core's path; does nothing when it is
# already there. Without a network it says why and leaves no core: the tests
# that need one then skip; with QUILO_REQUIRE_ENGINE=1 (as CI sets it) it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cache="$build/libretro"
package=libretro-nestopia
arch="$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -dumpmachine)"
core="$cache/usr/lib/$arch/libretro/nestopia_libretro.so"

if [ -f "$core" ]; then
  realpath "$core"
  exit 0
fi

note() {
  if [ "${QUILO_REQUIRE_ENGINE:-}" = 1 ]; then
    echo "fetch-core: $*; QUILO_REQUIRE_ENGINE=1 asks for the core" >&2
    exit 1
  fi
  echo "fetch-core: $*; the tests that need the core will skip" >&2
}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# The package lists may not know the package yet (a fresh machine or container).
if ! apt-cache show "$package" >/dev/null 2>&1; then
  $sudo apt-get update -qq >/dev/null 2>&1 || { note "could not update the package lists"; exit 0; }
fi

download="$(mktemp -d)"
trap 'rm -rf "$download"' EXIT
# As root, apt hands the download to an unprivileged user who could not write
# this private folder: root downloads it itself.
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(-o APT::Sandbox::User=root)
if ! (cd "$download" && apt-get download -qq "${sandbox[@]}" "$package" >/dev/null 2>"$download/log"); then
  note "could not download $package: $(tail -n1 "$download/log")"
  exit 0
fi
mkdir -p "$cache"
dpkg -x "$download"/"$package"_*.deb "$cache"
[ -f "$core" ] || { note "$package holds no $core"; exit 0; }
realpath "$core"
