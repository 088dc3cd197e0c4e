#!/usr/bin/env bash
# The Debian package: built with cpack from a build made for the prefix /usr
# (the build folder given as $2 when it is one, else a folder of its own
# beside it), its control fields and contents checked against what
# `cmake --install` puts there, installed for real with apt-get, started from
# /usr/bin with a fresh HOME (its settings land in the per-user folder), and
# removed again; Debian's lintian reports no error on it. Needs root or sudo:
# skipped (77) without them.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[ -n "${2:-}" ] || fail "usage: deb.sh <executable> <build folder>"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "e2e deb: skipped, installing a package needs root or sudo"
  exit 77
fi
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps missing: scripts/deps.sh installs dpkg-dev"
# A quilo already installed would be replaced, then removed.
if dpkg-query -W -f='${Status}' quilo 2>/dev/null | grep -q "ok installed" || [ -e /usr/bin/quilo ]; then
  fail "quilo is already installed in /usr; remove it before this test"
fi

build="$(realpath "$2")"
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
if ! grep -qx 'CMAKE_INSTALL_PREFIX:PATH=/usr' "$build/CMakeCache.txt"; then
  # Built once, then only brought up to date.
  launcher=$(sed -n 's/^CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=//p' "$build/CMakeCache.txt")
  log="$build/package.log"
  { cmake -S "$source_dir" -B "$build/package" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DQUILO_TESTS=OFF -DQUILO_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" &&
    cmake --build "$build/package" -j"$(nproc)" --target quilo; } >"$log" 2>&1 ||
    fail "the package's build failed: $(tail -n 20 "$log")"
  build="$build/package"
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/quilo_${version}_amd64.deb"
rm -f "$deb"
(cd "$build" && cpack -G DEB) >"$build/cpack.log" 2>&1 || fail "cpack failed: $(tail -n 20 "$build/cpack.log")"
[ -f "$deb" ] || fail "no $deb: $(ls "$build"/*.deb 2>/dev/null)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quilo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no Maintainer or Description"
[ "$(field Suggests)" = libretro-nestopia ] || fail "Suggests: $(field Suggests)"
# The libraries the executable links, found by dpkg-shlibdeps, and the face.
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 fonts-wine; do
  grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done

[ "$(field Section)" = otherosfs ] || fail "Section: $(field Section) (emulators are in otherosfs)"
case "$(field Maintainer)" in *@localhost*) fail "Maintainer at localhost: $(field Maintainer)" ;; esac

# Debian's checker finds no error in the package (warnings and notes are printed).
command -v lintian >/dev/null || fail "lintian missing: scripts/deps.sh installs it"
report=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$report" ] || echo "$report"
! grep -q '^E:' <<<"$report" || fail "lintian reports errors"
contents=$(dpkg-deb -c "$deb")
for doc in /usr/share/doc/quilo/copyright /usr/share/doc/quilo/changelog.gz /usr/share/man/man6/quilo.6.gz; do
  grep -q " \.$doc\$" <<<"$contents" || fail "no $doc in the package"
done

# The same files `cmake --install` puts under /usr, and nothing else.
staged="$(mktemp -d)"
trap 'rm -rf "$staged"' EXIT
DESTDIR="$staged" cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
installed=$(cd "$staged" && find . -type f | sed 's|^\./|/|' | sort)
packaged=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort)
[ "$installed" = "$packaged" ] || fail "the package holds $packaged, cmake --install gives $installed"
grep -qx /usr/bin/quilo <<<"$packaged" || fail "no /usr/bin/quilo in the package"

# Installed for real, through apt-get as a user would.
remove() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quilo >/dev/null 2>&1 || true; }
trap 'remove; rm -rf "$staged"' EXIT
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null \
  || fail "apt-get install failed"
dpkg-query -W -f='${Status}' quilo | grep -q "ok installed" || fail "not installed"
[ -x /usr/bin/quilo ] || fail "no /usr/bin/quilo"
grep -qx Exec=quilo /usr/share/applications/quilo.desktop || fail "no menu entry"
[ "$(identify -format '%m %wx%h' /usr/share/icons/hicolor/128x128/apps/quilo.png)" = "PNG 128x128" ] || fail "no icon"

# In a subshell: the X server's clean-up must not replace the removal above.
(run_under_xvfb /usr/bin/quilo <<'EOS'
export HOME="$(dirname "$PWD")/home"
unset XDG_DATA_HOME
mkdir "$HOME"
cd "$HOME"
/usr/bin/quilo & pid=$!
wait_for_window $pid >/dev/null || fail "no window"
settings="$HOME/.local/share/quilo"
wait_until test -f "$settings/Quilo.ini" || fail "no Quilo.ini in $settings"
head -n1 "$settings/Quilo.ini" | grep -q "^RomsDir=$settings/Roms" || fail "RomsDir line: $(head -n1 "$settings/Quilo.ini")"
for folder in Roms Saves Patches Multimedia; do [ -d "$settings/$folder" ] || fail "no $folder folder"; done
[ ! -e /usr/bin/Quilo.ini ] || fail "settings were written among the system's programs"
stop $pid
EOS
)

remove
! dpkg-query -W -f='${Status}' quilo 2>/dev/null | grep -q "ok installed" || fail "still installed after apt-get remove"
[ ! -e /usr/bin/quilo ] || fail "/usr/bin/quilo left after apt-get remove"
echo "e2e deb: ok"
