#!/usr/bin/env bash
# Every line ctest prints fits in 160 columns. ctest pads each result line to the longest name and prints 47 columns
# around it while there are fewer than 10000 tests ("1209/1209 Test #1209: ", the dots, "   Passed    0.01 sec"),
# so no name may pass 110, which leaves a few columns to spare.
set -uo pipefail
ctest="$1"
build="$2"
limit=110
names=$("$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
if [ -z "$names" ]; then
  echo "ctest lists no tests in $build"
  exit 1
fi
long=$(awk -v limit="$limit" 'length($0) > limit { print length($0) ": " $0 }' <<<"$names")
if [ -n "$long" ]; then
  echo "ctest names longer than $limit characters; shorten the suite, case or parameter name:"
  echo "$long"
  exit 1
fi
echo "$(wc -l <<<"$names") names, the longest $(awk '{ print length($0) }' <<<"$names" | sort -n | tail -1) characters"
