#!/usr/bin/env bash
# The sample game end to end, as scripts/demo plays it, with the shell, pack and devserver of
# this build: the script starts, the echo message makes its round trip to the devserver, the
# boot component hides the loading screen once the script reports its set-up complete, and the
# hot update to 1.1.0 fetches the changed bundles that the second launch plays on. The pictures
# of the policy dialog and of the update's size dialog match their references in golden/ (within
# picdiff's tolerance); a picture that does not is kept in render_failures/ of the build folder,
# with the picture of its differences.
#
#   demo_test.sh SOURCE_DIR BIN_DIR
set -uo pipefail
source_dir=${1:?source folder}
bin_dir=${2:?folder of the shell, pack and devserver}

pictures=$(mktemp -d "${TMPDIR:-/tmp}/demo-pictures.XXXXXX")
trap 'rm -rf "$pictures"' EXIT
output=$("$source_dir/scripts/demo" --bin "$bin_dir" --pictures "$pictures" 2>&1)
status=$?
echo "$output"

failed=0
expect() {
  if ! grep -qF -- "$1" <<<"$output"; then
    echo "demo_test: missing from the output: $1" >&2
    failed=1
  fi
}
expect "[farm] Startup: the farm script runs"
expect "the round trip is complete"
expect "AppSetupCompleted raised"
expect "report: inactive Boot/Canvas/Loading"
expect "shell: the app quit after"
expect "resource res/i18n/en.bundle"
expect "planted \"Champ de blé doré\""
expect "[farm] the music plays"
expect "[farm] the sparkle of harvest 1 is over"
expect "the crop is ripe (growth 2)"
expect "the farmer harvested the crop at (4.0, 2.0)"
failures="$bin_dir/../render_failures"
for picture in policy update_size; do
  if ! "$bin_dir/picdiff" "$source_dir/apps/shell/tests/golden/$picture.png" \
      "$pictures/$picture.png" --diff "$pictures/$picture.diff.png"; then
    mkdir -p "$failures"
    cp "$pictures/$picture".*png "$failures/" 2>/dev/null
    echo "demo_test: $picture.png differs from its reference; see $failures" >&2
    failed=1
  fi
done
if [ "$status" -ne 0 ]; then
  echo "demo_test: scripts/demo ended with exit code $status" >&2
  failed=1
fi
exit "$failed"
