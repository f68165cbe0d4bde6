#!/bin/sh
# Opens Varnock in a real SDL window under Xvfb, then checks its screenshot and window tree.
# Usage: WindowSmoke.sh BIN_DIR
set -eu
bin=$1
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'idle\nscreenshot %s/screen.png\ndump %s/tree.txt\nclose\n' "$dir" "$dir" > "$dir/script.txt"
xvfb-run -a -s "-screen 0 800x800x24" "$bin/varnock" --device "$dir/device" --script "$dir/script.txt" \
  2> "$dir/stderr.txt" || { cat "$dir/stderr.txt"; exit 1; }
if grep -q "running headless" "$dir/stderr.txt"; then
  cat "$dir/stderr.txt"
  echo "the SDL window did not open"
  exit 1
fi
test -s "$dir/screen.png" || { echo "no screenshot"; exit 1; }
grep -q '^Varnock "Varnock"' "$dir/tree.txt" || { cat "$dir/tree.txt"; echo "no main window"; exit 1; }
echo "window opened; screenshot and window tree written"
