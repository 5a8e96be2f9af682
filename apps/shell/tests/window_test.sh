#!/usr/bin/env bash
# The shell's window under a virtual display (run by CTest through xvfb-run): the sample boots
# to its policy dialog, what the window shows at a frame matches the picture --snapshot draws of
# that frame, and a click of the real (synthetic) mouse on the dialog's Agree button, sent with
# xdotool, takes the boot on to the farm's script.
#
#   window_test.sh SOURCE_DIR BIN_DIR
set -uo pipefail
source_dir=${1:?source folder}
bin_dir=${2:?folder of the shell, pack and picdiff}
work=$(mktemp -d "${TMPDIR:-/tmp}/window-test.XXXXXX")
shell_pid=""
cleanup() {
  [ -n "$shell_pid" ] && kill "$shell_pid" 2>/dev/null && wait "$shell_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window_test: $*" >&2
  echo "--- shell output" >&2
  cat "$work/shell.log" >&2 2>/dev/null
  exit 1
}

# Waits up to $2 seconds for the command $1 to succeed.
wait_for() {
  local deadline=$((SECONDS + $2))
  until eval "$1"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.2
  done
}

"$bin_dir/pack" build "$source_dir/demo" "$work/package" >/dev/null || fail "pack build failed"
# The demo's phone without its scripted player, and with the storage permission already held.
cat >"$work/device.json" <<'JSON'
{
  "platform": "Android",
  "device": {"model": "Pixel 7", "name": "window-test", "type": "Handheld",
             "operatingSystem": "Android OS 13 / API-33", "language": "English",
             "touchSupported": true, "reachability": "ReachableViaLocalAreaNetwork"},
  "screen": {"width": 1080, "height": 2400, "dpi": 420},
  "app": {"packageName": "com.tessarine.idlefarm", "version": "1.0.0", "versionCode": 1},
  "storage": {"state": "mounted", "directory": "/storage/emulated/0"},
  "files": ["/storage/emulated/0/Android/obb/com.tessarine.idlefarm/main.1.com.tessarine.idlefarm.obb"],
  "methods": [{"class": "activity", "method": "CheckStoragePermission", "answer": true}]
}
JSON

frame=45
"$bin_dir/shell" --package "$work/package" --data "$work/data" --device "$work/device.json" --dev \
  --window --seconds 60 --snapshot "$frame:$work/snapshot.png" \
  --window-shot "$frame:$work/window.png" >"$work/shell.log" 2>&1 &
shell_pid=$!

wait_for '[ -s "$work/window.png" ] || ! kill -0 $shell_pid 2>/dev/null' 30 ||
  fail "no window shot within 30 s"
[ -s "$work/window.png" ] || fail "the shell ended before frame $frame"
grep -q "Startup: the farm script runs" "$work/shell.log" &&
  fail "the boot went past the policy dialog without a click"
"$bin_dir/picdiff" "$work/snapshot.png" "$work/window.png" --tolerance 2 ||
  fail "the window does not show what the snapshot of frame $frame shows"

scale=$(sed -n 's/^shell: window .* at scale \([0-9.]*\)$/\1/p' "$work/shell.log")
[ -n "$scale" ] || fail "the shell did not say how it scaled its window"
window=$(xdotool search --sync --onlyvisible --name "Client shell" | head -n 1)
[ -n "$window" ] || fail "no window named \"Client shell\""
# Agree sits at (830, 740) from the bottom left of the 1080 x 2400 screen.
x=$(awk -v s="$scale" 'BEGIN { printf "%d", 830 * s }')
y=$(awk -v s="$scale" 'BEGIN { printf "%d", (2400 - 740) * s }')
xdotool mousemove --window "$window" "$x" "$y" click 1 || fail "xdotool could not click"

wait_for 'grep -q "Startup: the farm script runs" "$work/shell.log"' 30 ||
  fail "the click on Agree did not take the boot on to the script"
kill -TERM "$shell_pid"
wait "$shell_pid"
status=$?
shell_pid=""
[ "$status" -eq 0 ] || fail "the shell ended with exit code $status"
echo "window_test: the window matched frame $frame, and the click on Agree started the farm"
