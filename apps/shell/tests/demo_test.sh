#!/usr/bin/env bash
# The sample game end to end, as scripts/demo plays it, with the shell, pack and devserver of
# this build: the script starts, the echo message makes its round trip to the devserver, the
# boot component hides the loading screen once the script reports its set-up complete, and the
# hot update to 1.1.0 fetches the changed bundles that the second launch plays on; the scripted
# player drags the ranking list and flicks the shop's cards.
#
#   demo_test.sh SOURCE_DIR BIN_DIR
set -uo pipefail
source_dir=${1:?source folder}
bin_dir=${2:?folder of the shell, pack and devserver}

output=$("$source_dir/scripts/demo" --bin "$bin_dir" 2>&1)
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
expect "[farm] ranking: jumped to rank 5001 of 10000"
expect "[farm] ranking: a drag scrolled rank"
expect "[farm] shop: the counter shows 123.5T coins"
expect "[farm] shop: a flick settled on card 4 of 4"
if [ "$status" -ne 0 ]; then
  echo "demo_test: scripts/demo ended with exit code $status" >&2
  failed=1
fi
exit "$failed"
