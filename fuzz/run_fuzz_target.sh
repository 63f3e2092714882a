#!/bin/sh
# Fuzzes one target for QUILLMERE_FUZZ_SECONDS seconds (5 when unset).
#   run_fuzz_target.sh <target> <corpus to grow> <seed inputs> <folder for crashing inputs>
# Ends non-zero when the target crashed, leaked its time on one input, or failed a check.
set -eu
target=$1 corpus=$2 seeds=$3 crashes=$4
mkdir -p "$corpus" "$crashes"
exec "$target" -max_total_time="${QUILLMERE_FUZZ_SECONDS:-5}" -timeout=10 -rss_limit_mb=2048 \
  -max_len=4096 -print_final_stats=1 -artifact_prefix="$crashes/$(basename "$target")-" "$corpus" "$seeds"
