#!/usr/bin/env bash
# Prints how many compile or test jobs this machine can run at once: one per core, but no more
# than the free memory allows (a sanitizer compile can take well over 1 GiB). PENNFOLD_JOBS
# overrides the choice.
set -euo pipefail
if [ -n "${PENNFOLD_JOBS:-}" ]; then
    echo "$PENNFOLD_JOBS"
    exit 0
fi
cores=$(nproc)
available_kib=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || echo 0)
per_job_kib=$((1536 * 1024))
by_memory=$((available_kib / per_job_kib))
jobs=$cores
[ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
[ "$jobs" -lt 1 ] && jobs=1
echo "$jobs"
