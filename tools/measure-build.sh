#!/usr/bin/env bash
# measure-build.sh [step...]
# Runs the steps of test.sh (all, or those named, e.g. build_test or
# run_test+build_sanitize; see tools/test-stages.sh)
# in cold build folders under $LUMIRA_BUILD_ROOT (default build-measure/,
# removed first) with the compiler cache off, and reports for each stage
# its CPU-seconds (user + system, children included) and wall time, the
# machine's load, and the ten slowest translation units of each build
# (from ninja's log). Each stage's output goes to <root>/logs/<stage>.log;
# the report is printed and kept in <root>/report.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

export LUMIRA_BUILD_ROOT=${LUMIRA_BUILD_ROOT:-build-measure}
export CCACHE_DISABLE=1
. tools/test-stages.sh
stages=("$@")
[ ${#stages[@]} -eq 0 ] && stages=("${LUMIRA_STEPS[@]}")

root=$LUMIRA_BUILD_ROOT
rm -rf "$root"
mkdir -p "$root/logs"
report=$root/report.txt
: >"$report"
say() { echo "$*" | tee -a "$report"; }

say "measure-build: $(git rev-parse --short HEAD) on $(nproc) cores, jobs $LUMIRA_JOBS, $(date -u +%FT%TZ)"
printf '%-28s %9s %9s %9s %9s  %s\n' stage cpu-s user-s sys-s wall-s "load (1 min) before/after" | tee -a "$report"
total_cpu=0; total_wall=0; failed=""
for stage in "${stages[@]}"; do
  load0=$(cut -d' ' -f1 /proc/loadavg)
  TIMEFORMAT='%R %U %S'
  { time (run_step "$stage" >"$root/logs/$stage.log" 2>&1) ; } 2>"$root/logs/$stage.time" || failed="$failed $stage"
  read -r wall user sys <"$root/logs/$stage.time"
  load1=$(cut -d' ' -f1 /proc/loadavg)
  cpu=$(awk "BEGIN { print $user + $sys }")
  total_cpu=$(awk "BEGIN { print $total_cpu + $cpu }"); total_wall=$(awk "BEGIN { print $total_wall + $wall }")
  printf '%-28s %9.0f %9.0f %9.0f %9.0f  %s / %s\n' "$stage" "$cpu" "$user" "$sys" "$wall" "$load0" "$load1" | tee -a "$report"
  case " $failed " in *" $stage "*) say "  $stage FAILED: see $root/logs/$stage.log"; break ;; esac
done
printf '%-28s %9.0f %9s %9s %9.0f\n' total "$total_cpu" "" "" "$total_wall" | tee -a "$report"
say "uptime: $(uptime)"

# The ten slowest units of each build folder: ninja's log holds start and
# end (ms) of each output.
for log in "$root"/*/.ninja_log; do
  [ -f "$log" ] || continue
  say ""
  say "ten slowest translation units of $(dirname "$log"):"
  awk -F'\t' '!/^#/ && $4 ~ /\.o$/ { printf "%8.1f s  %s\n", ($2 - $1) / 1000, $4 }' "$log" |
    sort -rn | head -10 | tee -a "$report"
  awk -F'\t' '!/^#/ { if ($4 ~ /\.o$/) { n++; c += $2 - $1 } else if ($4 !~ /\.(a|ninja)$/ && $4 ~ /[^\/]+$/) { l += $2 - $1 } }
    END { printf "  %d objects, %.0f s compiling (sum of ninja times), %.0f s linking and other steps\n", n, c / 1000, l / 1000 }' "$log" |
    tee -a "$report"
done
[ -z "$failed" ]
