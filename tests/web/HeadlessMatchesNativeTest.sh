#!/usr/bin/env bash
# The web build's headless program under node against the desktop program: one input script, each run in a data
# folder of its own, and the outcome line ("battle finished: ...") and then the whole log compared, frame for frame.
# Exits 77 (ctest's skip) when there is no web build or no node, saying what builds it.
# Usage: HeadlessMatchesNativeTest.sh NATIVE_KARVOLD WEB_BUILD_FOLDER INPUT_SCRIPT
set -uo pipefail
native="$1"
web="$2/karvold-headless.js"
script="$3"

if [ ! -f "$web" ]; then
  echo "SKIP: no web build at $web; 'make web-headless' builds it (scripts/install-deps --web first)"
  exit 77
fi
if ! command -v node >/dev/null 2>&1; then
  echo "SKIP: no node to run $web; scripts/install-deps --web installs it"
  exit 77
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir "$root/native-data" "$root/web-data"
"$native" headless --input "$script" --data-dir "$root/native-data" >"$root/native.out" 2>"$root/native.log"
native_status=$?
node "$web" headless --input "$script" --data-dir "$root/web-data" >"$root/web.out" 2>"$root/web.log"
web_status=$?
if [ "$native_status" -ne 0 ] || [ "$web_status" -ne 0 ]; then
  echo "FAIL: exit status native $native_status, web $web_status"
  tail -n 5 "$root/native.log" "$root/web.log"
  exit 1
fi

native_outcome=$(grep -m 1 "battle finished:" "$root/native.log")
web_outcome=$(grep -m 1 "battle finished:" "$root/web.log")
if [ -z "$native_outcome" ]; then
  echo "FAIL: the native run logged no battle's end; its log ends:"
  tail -n 5 "$root/native.log"
  exit 1
fi
if [ "$native_outcome" != "$web_outcome" ]; then
  echo "FAIL: the outcome differs"
  echo "  native: $native_outcome"
  echo "  web:    ${web_outcome:-(none logged)}"
  exit 1
fi
echo "outcome: $native_outcome"

# The summary line names each run's own data folder; what comes before it is the run.
sed 's/; data folder .*//' "$root/native.out" >"$root/native.summary"
sed 's/; data folder .*//' "$root/web.out" >"$root/web.summary"
if ! diff -u "$root/native.log" "$root/web.log" >"$root/log.diff" ||
  ! diff -u "$root/native.summary" "$root/web.summary" >>"$root/log.diff"; then
  echo "FAIL: the outcome matches but the logs differ from their first differing line on (native -, web +):"
  head -n 20 "$root/log.diff"
  exit 1
fi
echo "the logs match, $(wc -l <"$root/native.log") lines; $(cat "$root/native.summary")"
