#!/bin/sh
# Runs tree_on_bus with its reader on an accessibility bus of their own: a virtual X
# display and a private session bus, which starts the accessibility bus on demand.
#   read_tree_on_bus.sh <tree_on_bus> <make_sample_books> <read_tree.py>
# Exits 77 (the check skipped) only when this machine lacks the tools; ./dev installs them.
set -eu
probe=$1 make_books=$2 script=$3
# The bus's Python bindings are Debian's packages: the reader runs on Debian's Python.
python=/usr/bin/python3

skip() { echo "skipped: $*"; exit 77; }
for tool in Xvfb dbus-run-session timeout "$python"; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] || skip "at-spi2-core is not installed"
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null ||
  skip "Python's AT-SPI bindings (python3-gi, gir1.2-atspi-2.0) are not installed"

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
"$make_books" "$work/books" >/dev/null
mkdir -m 700 "$work/runtime"

# The display chooses a free number itself and writes it once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }

# The program gives up on its reader by itself; this bounds a bus that hangs.
status=0
DISPLAY=":$(cat "$work/display")" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" HOME="$work" \
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  timeout -k 10 150 dbus-run-session -- "$probe" "$work/books" "$python" "$script" || status=$?
exit "$status"
