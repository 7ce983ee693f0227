#!/bin/sh
# The whole-process figures of Tessaron on a desktop, side by side with their
# baselines in one run, run by hand:
#
#   bench/desktop_bench.sh [BUILD [BEFORE_BUILD]]
#
# BUILD (default build/) is measured; BEFORE_BUILD, a build of an earlier
# state of the program, is measured beside it. In a window (a private Xvfb,
# 1280x1024, so that the picture is scaled twice): the peak memory, the time
# from the start to the first complete frame (bench/window_probe.c) and the
# processor and wake-ups of 20 s of idling, for Tessaron on the demo
# installation, a minimal SDL2 window with a renderer
# (bench/sdl_window_baseline.c), xlogo, dmenu and rofi where installed. Then
# the Google Benchmark figures of the hand-off, the runner's start and the
# snapshot from each build's tessaron_bench.
#
# Needs Xvfb, the Xlib and Damage headers, x11-apps and dmenu (apt-get install
# xvfb libxdamage-dev x11-apps dmenu rofi). RUNS (default 5) first-frame runs
# are made per program, the median is shown; IDLE (default 20) seconds idle.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
before=""
[ -n "$2" ] && before=$(cd "$2" && pwd)
runs=${RUNS:-5}
idle=${IDLE:-20}
work=$(mktemp -d /tmp/tessaron-desktop-bench-XXXXXX)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

cc -O2 -o "$work/window_probe" "$top/bench/window_probe.c" -lX11 -lXdamage
cc -O2 -o "$work/sdl_window" "$top/bench/sdl_window_baseline.c" $(pkg-config --cflags --libs sdl2)

# A private X server, so that nothing else draws or takes the processor.
n=70
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$n"
for i in 1 2 3 4 5 6 7 8 9 10; do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.2
done
unset WAYLAND_DISPLAY TS_DISPLAY TS_INPUT TS_SNAPSHOT TS_CLOCK SDL_VIDEODRIVER

# The demo installation, as tools/demo runs it.
demo() {
    rm -rf "$work/demo"
    cp -r "$top/demo" "$work/demo"
}

# median FIELD FILE: the median of FIELD=value over the lines of FILE.
median() {
    sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$2" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

# probe NAME [-s TEXT] -- PROGRAM ARGS: first frame (median of RUNS), then one
# run with IDLE seconds of idling for the processor, wake-ups and memory.
probe() {
    name=$1
    shift
    out="$work/$name.txt"
    : >"$out"
    i=0
    while [ "$i" -lt "$runs" ]; do
        (cd "$work/demo" && "$work/window_probe" -i 0 "$@") >>"$out" 2>/dev/null || true
        i=$((i + 1))
    done
    (cd "$work/demo" && "$work/window_probe" -i "$idle" "$@") >"$work/$name.idle" 2>/dev/null || true
    printf '%-26s %10s %10s %12s %10s\n' "$name" "$(median first_frame_ms "$out")" \
        "$(median peak_rss_kb "$work/$name.idle")" "$(median idle_cpu_ms "$work/$name.idle")" \
        "$(median wakeups_per_s "$work/$name.idle")"
}

echo "In a window (Xvfb 1280x1024, picture scaled twice); first frame: median of $runs runs"
printf '%-26s %10s %10s %12s %10s\n' "program" "frame ms" "peak KB" "idle cpu ms" "wakeups/s"
demo
export TS_DRIVES="C=$work/demo"
probe "tessaron" -- "$build/tessaron"
if [ -n "$before" ]; then
    demo
    probe "tessaron (before)" -- "$before/tessaron"
fi
# The accelerated window, kept as an option.
demo
export TS_WINDOW=accelerated
probe "tessaron, accelerated" -- "$build/tessaron"
unset TS_WINDOW
probe "minimal SDL2 window" -- "$work/sdl_window"
probe "xlogo" -- xlogo
probe "dmenu" -s "one" -- dmenu
command -v rofi >/dev/null && probe "rofi" -s "one" -- rofi -dmenu

echo
echo "Hand-off, runner start, snapshot (Google Benchmark, real time)"
unset DISPLAY
filter='BM_HandOffCycle|BM_TwoBareProcessStarts|BM_TsrunStart|BM_BareProcessStart|BM_Snapshot'
for b in "$build" $before; do
    echo "== $b"
    "$b/tessaron_bench" --benchmark_filter="$filter" 2>/dev/null | grep '^BM_'
done
