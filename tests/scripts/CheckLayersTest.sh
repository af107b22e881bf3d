#!/usr/bin/env bash
# The layer check on small source trees: a clean one passes, each broken rule is reported with its file and line.
set -uo pipefail
check="$1/scripts/check-layers"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

tree() {  # tree <name>: a fresh source tree with two layers below game/data and one above
  rm -rf "${root:?}/$1"
  mkdir -p "$root/$1"/{platform/engine/physics,core/events,game/data,tests/game/data,tests/support}
  printf 'set(KARVOLD_FOLDERS\n    platform/engine\n    core/events\n    game/data)\nset(KARVOLD_ENGINE_SUBSYSTEMS physics)\n' \
    >"$root/$1/CMakeLists.txt"
  echo '#include <vector>' >"$root/$1/platform/engine/Object.h"
  echo '#include "platform/engine/Object.h"' >"$root/$1/platform/engine/physics/Body.h"
  echo '#include "platform/engine/physics/Body.h"' >"$root/$1/core/events/Handler.h"
  printf '#include "core/events/Handler.h"\n#include <string>\n' >"$root/$1/game/data/Unit.h"
  printf '#include "game/data/Unit.h"\n#include "tests/support/Fixture.h"\n#include <gtest/gtest.h>\n' \
    >"$root/$1/tests/game/data/UnitTest.cpp"
  echo '#include "game/data/Unit.h"' >"$root/$1/tests/support/Fixture.h"
}

expect() {  # expect <tree> <exit code> <text the output must hold>
  local output code
  output=$(bash "$check" "$root/$1" 2>&1)
  code=$?
  if [ "$code" -ne "$2" ] || ! grep -qF -- "$3" <<<"$output"; then
    echo "FAIL $1: expected exit $2 and '$3', got exit $code:"
    echo "$output"
    failures=$((failures + 1))
  fi
}

tree clean
expect clean 0 "every include follows the layer order"

tree back-include
echo '#include "game/data/Unit.h"' >>"$root/back-include/platform/engine/Object.h"
expect back-include 1 'platform/engine/Object.h:2: platform/engine includes "game/data/Unit.h" of game/data'

tree subsystem-order
echo '#include "platform/engine/physics/Body.h"' >>"$root/subsystem-order/platform/engine/Object.h"
expect subsystem-order 1 'platform/engine/Object.h:2: platform/engine includes "platform/engine/physics/Body.h"'

tree test-above-its-layer
echo '#include "game/data/Unit.h"' >>"$root/test-above-its-layer/core/events/Handler.h"
expect test-above-its-layer 1 'core/events/Handler.h:2: core/events includes "game/data/Unit.h"'

tree unknown-folder
echo '#include "tools/Thing.h"' >>"$root/unknown-folder/game/data/Unit.h"
expect unknown-folder 1 'game/data/Unit.h:3: includes "tools/Thing.h", which is in no layer'

tree library-through-a-header
echo '#include <nlohmann/json.hpp>' >>"$root/library-through-a-header/platform/engine/physics/Body.h"
expect library-through-a-header 1 \
  'game/data/Unit.h: game code reaches the library header nlohmann/json.hpp (platform/engine/physics/Body.h)'

exit $((failures > 0))
