#!/usr/bin/env bash
# Fails when an include points up the folder order: a folder may include its
# own files and those of folders below it; the subsystems sit side by side
# and never include one another. Also fails on any friend in app/, on a
# wiring object that includes the main window's header, on a system header
# outside platform/ (the rest of the program reaches the system only through
# platform/, so a port replaces that folder alone), and on a setting read or
# written past its typed handle.
set -euo pipefail
cd "$(dirname "$0")/.."

rank() {
  case "$1" in
    platform) echo 1 ;;
    core) echo 2 ;;
    controls) echo 3 ;;
    toolwin) echo 4 ;;
    menu|rom|run|play|net|input|saver|dialogs) echo 5 ;;
    app) echo 6 ;;
    *) echo 0 ;;
  esac
}

status=0
for dir in platform core controls toolwin menu rom run play net input saver dialogs app; do
  [ -d "$dir" ] || continue
  mine=$(rank "$dir")
  while IFS=: read -r file line text; do
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$text")
    [ "$target" = "$text" ] && continue
    theirs=$(rank "$target")
    [ "$theirs" -eq 0 ] && continue
    if [ "$target" != "$dir" ] && { [ "$theirs" -gt "$mine" ] || [ "$theirs" -eq "$mine" ]; }; then
      echo "$file:$line: $dir may not include $target: $text"
      status=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' "$dir" || true)
done

# The composition reaches other classes only through their public faces.
if grep -rnwE --include='*.h' --include='*.cpp' '^[[:space:]]*friend' app; then
  echo "app/ may not declare friends"
  status=1
fi
# The wiring objects get what they need through their constructors, never the whole window.
if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"app/QuiloWindow\.h"' app/*Wiring.*; then
  echo "app/*Wiring.* may not include app/QuiloWindow.h: pass the narrow interfaces it needs"
  status=1
fi
# The system's own headers (POSIX, the sound library, the loader) belong to platform/.
system_headers='#include <(unistd|fcntl|dirent|poll|dlfcn|pwd|grp|termios|pthread|spawn|sched|semaphore|glob|fnmatch|libgen|(sys|alsa|netinet|arpa|SDL2)/[^>]+)\.h>'
for dir in core controls toolwin menu rom run play net input saver dialogs app assets; do
  [ -d "$dir" ] || continue
  if grep -rnE --include='*.h' --include='*.cpp' "$system_headers" "$dir"; then
    echo "$dir/ may not include system headers: reach the system through platform/"
    status=1
  fi
done
if grep -nE "$system_headers" main.cpp; then
  echo "main.cpp may not include system headers: reach the system through platform/"
  status=1
fi
# Quilo.ini's keys are spelt once, in core/Settings.h; the program reads and
# writes them only through the typed handles of core/TypedSetting.h.
if grep -rnE --include='*.h' --include='*.cpp' '\b(Read|Write)Setting\(' \
    platform core controls toolwin menu rom run play net input saver dialogs app main.cpp |
    grep -vE '^core/(ConfigFile\.(h|cpp)|TypedSetting\.h):'; then
  echo "read and write settings through their typed handles (core/TypedSetting.h)"
  status=1
fi
exit $status
