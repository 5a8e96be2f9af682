#!/usr/bin/env bash
# A newcomer's first game: `pack new` writes a source folder, `pack build` packs it as it is,
# and the shell plays it to the line its entry script prints. An edit of the script then shows
# under --scripts without a new package.
#
#   new_game_test.sh BIN_DIR
set -uo pipefail
bin_dir=${1:?folder of the shell and pack}

work=$(mktemp -d "${TMPDIR:-/tmp}/new-game.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "new_game_test: $1" >&2
  failed=1
}

"$bin_dir/pack" new "$work/first" --name first-game || fail "pack new failed"
"$bin_dir/pack" new "$work/first" >/dev/null 2>&1 && fail "pack new wrote over a folder that is not empty"
"$bin_dir/pack" build "$work/first" "$work/package" >/dev/null || fail "pack build failed"
output=$("$bin_dir/shell" --package "$work/package" --data "$work/data" \
         --device "$work/first/device.json" --frames 600 --until-quit --dev 2>&1) ||
  fail "the shell did not run the new game to its end"
grep -qF "hello from first-game" <<<"$output" || fail "the entry script's line is missing"

play_sources() {
  "$bin_dir/shell" --package "$work/package" --data "$work/data" --frames 600 --until-quit \
    --dev --scripts "$work/first/scripts" 2>&1
}
sed -i 's/hello from first-game/edited without packing/' "$work/first/scripts/FrameworkHotfix/AppEntry.lua"
output=$(play_sources) || fail "the shell did not run the edited sources to their end"
grep -qF "edited without packing" <<<"$output" || fail "the edited script's line is missing"
grep -qF "hello from first-game" <<<"$output" && fail "the packaged script ran instead of the sources"

echo 'local broken =' >"$work/first/scripts/Broken.lua"
output=$(play_sources) && fail "sources that do not compile ran"
grep -qF "Broken.lua" <<<"$output" || fail "the compile error does not name the file"
"$bin_dir/shell" --package "$work/package" --data "$work/data" --frames 1 \
  --scripts "$work/first/scripts" >/dev/null 2>&1
[ $? = 2 ] || fail "--scripts without --dev was not refused as a wrong command line"
[ "$failed" = 0 ] || echo "$output"
exit "$failed"
