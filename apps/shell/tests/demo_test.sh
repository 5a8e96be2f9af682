#!/usr/bin/env bash
# The sample game end to end, as scripts/demo plays it, with the shell, pack and devserver of
# this build: the script starts, the echo message makes its round trip to the devserver, the
# boot component hides the loading screen once the script reports its set-up complete, and the
# hot update to 1.1.0 fetches the changed bundles that the second launch plays on; the scripted
# player drags the ranking list and flicks the shop's cards. The pictures of the policy dialog
# and of the update's size dialog match their references in golden/ (within picdiff's
# tolerance); a picture that does not is kept in render_failures/ of the build folder, with the
# picture of its differences.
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
expect "[farm] ranking: jumped to rank 5001 of 10000"
expect "[farm] ranking: a drag scrolled rank"
expect "[farm] shop: the counter shows 123.5T coins"
expect "[farm] shop: a flick settled on card 4 of 4"
# The rewarded ad doubles the harvest; the second launch asks for the splash ad, and both its
# analytics events reach ThinkingData in the SDK log.
expect "the ad was watched"
expect '[sdk] {"frame":'
expect '"service":"IronSource","type":"event","name":"onRewardedVideoAdRewarded"'
expect '"service":"LocalNotifications","type":"call","name":"sendNotification"'
expect '"service":"ThinkingData","type":"call","name":"track","args":{"appId":"demo-thinking-project","name":"ad_start_splash"'
expect '"name":"ad_end_splash","properties":{"success":false}'
expect "obr-- 首次登录游戏，不播放广告！"
expect "[farm] the music plays"
expect "[farm] the sparkle of harvest 1 is over"
expect "the crop is ripe (growth 2)"
expect "the farmer harvested the crop at (4.0, 2.0)"
expect "the ripe crop pulses (true) and the farmer's portrait shows"
expect "the prize wheel stopped at 135 degrees"
expect "the harvest's coins are on their way to the counter"
expect "[farm] the map \"farm\" is loaded; the barn is at (0, 0, 0)"
expect "[farm] the farmhand sets off: Climb at 2.0 a second"
expect "[farm] the farmhand passed waypoint 5"
expect "[farm] the farmhand reached the field"
expect "[farm] the barn door opens for the farmhand (true, idle_0)"
expect "[farm] the barn door is shut again behind him"
expect "[farm] the delivery truck unloads at the gate"
expect "[farm] the delivery truck has left the farm"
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
