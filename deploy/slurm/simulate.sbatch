#!/usr/bin/env bash
# One shard of a `karvold simulate` per task of a Slurm job array; the array's size is the number of shards.
#   sbatch --array=1-8 deploy/slurm/simulate.sbatch RESULTS [simulate options: --stages 1-10 --runs 20 --seed 1]
# Each task writes RESULTS/shard-K-of-N.csv and its table into RESULTS/shard-K-of-N.txt; once every task is done,
#   karvold simulate [the same options] --merge RESULTS/shard-*-of-N.csv --csv all.csv --plot all.png
# gives the table and plot of the whole simulation (deploy/README.md).
#SBATCH --job-name=karvold-simulate
#SBATCH --output=karvold-simulate-%A_%a.log
#SBATCH --cpus-per-task=1
set -euo pipefail

results="${1:?usage: sbatch --array=1-N simulate.sbatch RESULTS [simulate options]}"
shift
: "${SLURM_ARRAY_TASK_ID:?not a task of a job array: submit with sbatch --array=1-N}"
# The shard is the task's place in the array, whatever numbers the array was given.
count="${SLURM_ARRAY_TASK_COUNT:?}"
index=$((SLURM_ARRAY_TASK_ID - SLURM_ARRAY_TASK_MIN + 1))
karvold="${KARVOLD:-karvold}"
mkdir -p "$results"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
name="$results/shard-$index-of-$count"
"$karvold" simulate "$@" --shard "$index/$count" --jobs "${SLURM_CPUS_PER_TASK:-1}" --data-dir "$data" \
  --csv "$name.csv.part" >"$name.txt"
# Renamed once whole, so that a merge never takes a shard still being written.
mv "$name.csv.part" "$name.csv"
