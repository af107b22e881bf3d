#!/usr/bin/env bash
# `simulate --shard` slices merged with `simulate --merge` give the whole simulation's CSV and table byte for byte,
# whatever order the shards are named in; shards that do not add up to it are refused, naming file and line.
# Usage: ShardMergeTest.sh <karvold>
set -uo pipefail
karvold="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cd "$root" || exit 1
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
sim=(--stages 2-3 --runs 3 --seed 7 --data-dir "$root/data")

"$karvold" simulate "${sim[@]}" --jobs 4 --csv whole.csv >whole.txt || { echo "FAIL: the whole run failed"; exit 1; }
# 6 runs in 4 slices: sizes 1, 2, 1, 2, one slice crossing from stage 2 into stage 3.
for k in 1 2 3 4; do
  "$karvold" simulate "${sim[@]}" --jobs 2 --shard "$k/4" --csv "shard$k.csv" >/dev/null || fail "shard $k/4 failed"
done
[ "$(cat shard*.csv | grep -vc '^stage,')" -eq 6 ] || fail "the shards do not hold 6 runs between them"
"$karvold" simulate "${sim[@]}" --merge shard3.csv shard1.csv shard4.csv shard2.csv --csv merged.csv >merged.txt ||
  fail "the merge failed"
cmp whole.csv merged.csv || fail "the merged CSV differs from the whole run's"
cmp whole.txt merged.txt || fail "the merged table differs from the whole run's"

{ head -1 shard2.csv; tail -1 shard2.csv; tail -1 shard2.csv; } >twice.csv
sed 's/,Victory,/,Won,/; s/,Defeat,/,Lost,/' shard2.csv >badline.csv
tail -n +2 shard1.csv >noheader.csv
sed '2s/\.\([0-9]\)\([0-9]\)\([0-9]\),/.\1\2\30,/' shard1.csv >rewritten.csv
expect() {  # expect <what it shows> <text the error must hold> <simulate arguments...>
  local name="$1" text="$2" output
  shift 2
  if output=$("$karvold" simulate "$@" 2>&1) || ! grep -qF -- "$text" <<<"$output"; then
    fail "$name: expected a failure with '$text', got: $output"
  fi
}
expect "a missing shard" "run 2 of stage 2 (seed" "${sim[@]}" --merge shard1.csv shard3.csv shard4.csv
expect "a run twice" "twice.csv:3: run 3 of stage 2 is already at twice.csv:2" "${sim[@]}" --merge twice.csv
expect "a file twice" "shard1.csv: the same file as shard1.csv" "${sim[@]}" --merge shard1.csv shard1.csv
expect "another seed" "shard1.csv:2: seed" --stages 2-3 --runs 3 --seed 8 --merge shard1.csv
expect "a stage outside" "shard4.csv:2: stage 3 is not one of the simulation's" --stages 2 --runs 3 --seed 7 \
  --merge shard4.csv
expect "a damaged line" "badline.csv:2: not a run line" "${sim[@]}" --merge badline.csv
expect "a number written otherwise" "rewritten.csv:2: not a run line" "${sim[@]}" --merge rewritten.csv
expect "no header" "noheader.csv:1: expected the header" "${sim[@]}" --merge noheader.csv
expect "a folder" "--merge $root: not a file" "${sim[@]}" --merge "$root"
expect "the output among the inputs" "--csv shard1.csv is also a --merge file" "${sim[@]}" --merge shard1.csv \
  --csv shard1.csv
expect "more slices than runs" "--shard 7/7: the simulation has only 6 runs" "${sim[@]}" --shard 7/7
expect "a slice past the count" "expected K/N with 1 <= K <= N" "${sim[@]}" --shard 5/4
cmp -s shard1.csv <(head -1 whole.csv; sed -n 2p whole.csv) || fail "the first slice is not the first run"
exit $((failures > 0))
