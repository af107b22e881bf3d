#!/usr/bin/env bash
# bench-compare over two made-up benchmark binaries: they run alternately, each pinned to the core asked for and given
# the filter, and every figure is printed with the median of each side over the rounds and the ratio new/old.
set -uo pipefail
compare="$1/scripts/bench-compare"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# fake <name> <step_cpu_med_ms of each run, in order, round and round>: a binary that writes Google Benchmark's JSON report, one
# benchmark with counters and one that failed, and logs its side, core and arguments.
fake() {
  cat >"$root/$1" <<SCRIPT
#!/usr/bin/env bash
values=($2)
n=\$(cat "$root/$1.count" 2>/dev/null || echo 0)
echo \$((n + 1)) >"$root/$1.count"
echo "$1 \$(taskset -pc \$\$ | sed 's/.*: //') \$*" >>"$root/calls"
for a in "\$@"; do case "\$a" in --benchmark_out=*) out="\${a#--benchmark_out=}" ;; esac; done
echo "a stray line on standard output"
cat >"\$out" <<JSON
{"context": {}, "benchmarks": [
 {"name": "BM_Walk/100/iterations:1", "run_name": "BM_Walk/100/iterations:1", "run_type": "iteration",
  "iterations": 1, "real_time": 10, "cpu_time": 20, "time_unit": "ms", "step_cpu_med_ms": \${values[n % \${#values[@]}]},
  "stalled_unit_s": 0},
 {"name": "BM_Jam", "run_name": "BM_Jam", "run_type": "iteration", "error_occurred": true,
  "error_message": "a unit got past the standing gate", "iterations": 0}
]}
JSON
SCRIPT
  chmod +x "$root/$1"
}
fake old "1 9 2"
fake new "6 2 4"
cpu=$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')

output=$(python3 "$compare" "$root/old" "$root/new" --rounds 3 --cpu "$cpu" --filter 'BM_W.*' 2>"$root/err") ||
  fail "the comparison failed: $(cat "$root/err")"
grep -qE '^BM_Walk/100/iterations:1 +step_cpu_med_ms +2\.0000 +4\.0000 +2\.000$' <<<"$output" ||
  fail "medians 2 and 4, ratio 2, expected in:
$output"
grep -qE '^BM_Walk/100/iterations:1 +real_time +10\.00 +10\.00 +1\.000$' <<<"$output" || fail "real_time in: $output"
grep -qE '^BM_Walk/100/iterations:1 +stalled_unit_s +0\.0000 +0\.0000 +=$' <<<"$output" || fail "0 against 0: $output"
grep -qE '^BM_Jam +error: a unit got past the standing gate$' <<<"$output" || fail "the failed benchmark in: $output"
[ "$(cut -d' ' -f1 "$root/calls" | tr '\n' ' ')" = "old new new old old new " ] ||
  fail "runs not alternating, the first of each round in turn: $(cut -d' ' -f1 "$root/calls" | tr '\n' ' ')"
[ "$(cut -d' ' -f2 "$root/calls" | sort -u)" = "$cpu" ] || fail "not every run on core $cpu: $(cat "$root/calls")"
[ "$(grep -c -- '--benchmark_format=json.* --benchmark_filter=BM_W\.\*$' "$root/calls")" -eq 6 ] ||
  fail "a run without the filter or the JSON format: $(cat "$root/calls")"
[ ! -s "$root/err" ] || fail "progress written outside a terminal: $(cat "$root/err")"

# Drawing on a software renderer runs threads of its own: a core list pins both sides to the same cores.
pair="$((cpu - 1)),$cpu"
: >"$root/calls"
python3 "$compare" "$root/old" "$root/new" --rounds 1 --cpu "$((cpu - 1))-$cpu" >/dev/null 2>"$root/err" ||
  fail "a core range refused: $(cat "$root/err")"
expected=$(taskset -c "$pair" bash -c 'taskset -pc $$' | sed 's/.*: //')
[ "$(cut -d' ' -f2 "$root/calls" | sort -u)" = "$expected" ] || fail "not every run on cores $pair: $(cat "$root/calls")"
for bad in x 5-3 -1 1,,2; do
  if output=$(python3 "$compare" "$root/old" "$root/new" --rounds 1 --cpu "$bad" 2>&1) ||
    ! grep -q -- "--cpu" <<<"$output"; then
    fail "--cpu $bad must be refused, naming the option: $output"
  fi
done

printf '#!/usr/bin/env bash\necho broken >&2\nexit 3\n' >"$root/broken"
chmod +x "$root/broken"
if output=$(python3 "$compare" "$root/old" "$root/broken" --rounds 1 --cpu "$cpu" 2>&1) ||
  ! grep -q "broken exited with 3" <<<"$output"; then
  fail "a binary that fails must fail the comparison, naming it: $output"
fi
exit $((failures > 0))
