#!/usr/bin/env bash
# deploy/slurm/simulate.sbatch on the Slurm cluster this machine reaches: a job array of 3 shards, merged, must be
# the simulation played in one go. Skipped when no Slurm controller answers or no node is idle.
# Usage: SlurmShardTest.sh <karvold> <source folder>
set -uo pipefail
karvold="$1" source="$2"
skip() { echo "SKIP: $1"; exit 77; }
command -v sbatch >/dev/null || skip "no Slurm here (sbatch is not installed)"
timeout 10 sinfo -h >/dev/null 2>&1 || skip "no Slurm controller answers sinfo"
[ -n "$(timeout 10 sinfo -h -t idle,mix -o %n 2>/dev/null)" ] || skip "Slurm has no idle node"
# The tasks run on the cluster's nodes: the folder must be one they see, as this single-node test's /tmp is.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cd "$root" || exit 1
sim=(--stages 1-2 --runs 2 --seed 3)

"$karvold" simulate "${sim[@]}" --data-dir "$root/data" --csv whole.csv >whole.txt || { echo "FAIL: whole run"; exit 1; }
if ! KARVOLD="$karvold" timeout 300 sbatch --wait --quiet --array=4-6 --chdir "$root" \
     "$source/deploy/slurm/simulate.sbatch" "$root/results" "${sim[@]}"; then
  echo "FAIL: the job array failed:"; cat "$root"/karvold-simulate-*.log
  exit 1
fi
ls results
"$karvold" simulate "${sim[@]}" --merge results/shard-{1,2,3}-of-3.csv --csv merged.csv >merged.txt ||
  { echo "FAIL: the merge failed"; exit 1; }
cmp whole.csv merged.csv && cmp whole.txt merged.txt || { echo "FAIL: the merged shards differ from the whole run"; exit 1; }
echo "3 Slurm tasks merged to the whole simulation"
