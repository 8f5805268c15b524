#!/usr/bin/env bash
# Prints the accessibility tree of the running program as a screen reader
# sees it through AT-SPI, for a person to read (not a test). Runs the program
# on a virtual display inside a private D-Bus session:
#   tools/dump-atspi.sh [build/veldantis] [seconds to wait]
# Needs the Debian packages: xvfb dbus at-spi2-core python3-pyatspi
set -euo pipefail
program=${1:-"$(dirname "$0")/../build/veldantis"}
wait=${2:-3}
exec dbus-run-session -- bash -c '
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  xvfb-run -a -s "-screen 0 1024x768x24" "$0" & app=$!
  sleep "$1"
  python3 - <<PY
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
  kill $app
' "$program" "$wait"
