#!/usr/bin/env bash
# An installed copy of karvold in a fresh prefix, started from outside the source tree: it must find its own
# content under PREFIX/share/karvold, pass the content check and win the first stage with the victory script.
# Usage: InstalledCopyTest.sh <cmake> <build folder> <source folder>
set -uo pipefail
cmake="$1" build="$2" source="$3"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

if ! "$cmake" --install "$build" --prefix "$root/prefix" >"$root/install.log" 2>&1; then
  echo "SKIP: the build cannot be installed here:"; cat "$root/install.log"
  exit 77
fi
cp "$source/tests/app/fixtures/victory.input.json" "$root/victory.input.json"
# No copy of the source tree's content may be reached: the installed one is the only one the run can find.
cd "$root" || exit 1
karvold="$root/prefix/bin/karvold"
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

[ -x "$karvold" ] || { echo "FAIL: no program at $karvold"; exit 1; }
[ -f "$root/prefix/share/karvold/scenes.json" ] || fail "no content under $root/prefix/share/karvold"
"$karvold" --help | grep -qF "$root/prefix/share/karvold" ||
  fail "the default --assets is not the installed content: $("$karvold" --help | grep -F -- --assets)"

if ! output=$("$karvold" check-content 2>&1); then
  fail "check-content of the installed copy failed:"; echo "$output"
fi

mkdir "$root/data"
output=$("$karvold" headless --input "$root/victory.input.json" --seconds 70 --data-dir "$root/data" 2>&1)
code=$?
if [ "$code" -ne 0 ] || ! grep -qF "battle finished: Victory" <<<"$output"; then
  fail "the installed copy did not win with the victory script (exit $code):"; tail -20 <<<"$output"
fi
exit $((failures > 0))
