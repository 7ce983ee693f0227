#!/bin/sh
# Runs the drive-wide search benchmarks beside `find DIR -iname MASK | sort`
# on the same tree in the same run, and prints each ratio (ours / find's).
# Usage: bench/filelist_vs_find.sh [build directory]
set -e
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
out=$(mktemp)
"$build/tessaron_bench" --benchmark_filter='DriveSearch|FindSort' --benchmark_format=json >"$out"
python3 - "$out" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]}
for mask in ("AllFiles", "DocFiles"):
    ours, find = runs["BM_DriveSearch" + mask], runs["BM_FindSort" + mask]
    print(f"{mask}: list filled in {ours:.0f} ms, find | sort {find:.0f} ms, ratio {ours / find:.2f}")
PY
rm -f "$out"
