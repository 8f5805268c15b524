#!/usr/bin/env bash
# Prints the accessibility tree of the running program as a screen reader
# sees it through AT-SPI, for a person to read (not a test). Runs the program
# on a virtual display inside a private D-Bus session, on a database of its
# own in a temporary folder:
#   tools/dump-atspi.sh [build/veldantis] [seconds to wait]
# Needs the Debian packages: xvfb dbus at-spi2-core python3-pyatspi. pyatspi
# is Debian's, so the tree is read with Debian's Python (set PYTHON to use
# another that has it).
set -euo pipefail
program=${1:-"$(dirname "$0")/../build/veldantis"}
wait=${2:-3}
python=${PYTHON:-/usr/bin/python3}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
dbus-run-session -- bash -c '
  set -u
  program=$0 wait=$1 python=$2 folder=$3
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  bus=$!
  # Xvfb picks a free display and writes its number once it is ready.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$folder/display" 2>/dev/null &
  server=$!
  for _ in $(seq 50); do [ -s "$folder/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$folder/display")
  "$program" --database "$folder/holland.mdb" &
  app=$!
  sleep "$wait"
  "$python" - <<PY || true
import pyatspi
def walk(node, depth=0):
    try:
        states = [pyatspi.stateToString(s) for s in node.getState().getStates()]
        print("  " * depth + f"[{node.getRoleName()}] {node.name!r} {node.description!r} {states}")
        for child in node:
            walk(child, depth + 1)
    except Exception as error:
        print("  " * depth + f"<{error}>")
for app in pyatspi.Registry.getDesktop(0):
    if app and "veldantis" in (app.name or "").lower():
        walk(app)
PY
  kill "$app" 2>/dev/null; wait "$app" 2>/dev/null
  kill "$server" "$bus" 2>/dev/null; wait "$server" "$bus" 2>/dev/null
  exit 0
' "$program" "$wait" "$python" "$folder"
