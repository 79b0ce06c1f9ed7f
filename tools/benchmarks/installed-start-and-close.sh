#!/bin/sh
# What a learner of an installed copy waits for, beside floors measured in the
# same run, on an X server of its own:
#  - the first start (a fresh home: the installed data is linked in) to the
#    log-in window, beside a later start of the same copy (floor: <= 1.5x);
#  - the close: from Exit (the File menu already open) to the goodbye window,
#    plus from its dismissal to the process's end, beside a bare Qt window
#    with one WebEngine view closed from its File menu (floor: <= 1.5x).
# Prints each run and the medians.
#
#   [SONORITH_BENCH_PREFIX=<installed prefix>] installed-start-and-close.sh <build folder> [runs]
set -eu
build=$(cd "$1" && pwd)
runs=${2:-5}
work=$(mktemp -d)
xvfb_pid=""
pid=""
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# An installation made already (a package unpacked, say) may be named.
prefix=${SONORITH_BENCH_PREFIX:-$work/prefix}
[ -n "${SONORITH_BENCH_PREFIX:-}" ] || cmake --install "$build" --prefix "$prefix" >/dev/null
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n1 "$work/display")
sandbox=""
[ "$(id -u)" = 0 ] && sandbox="QTWEBENGINE_DISABLE_SANDBOX=1"

now() { date +%s%N; }
ms() { echo $(( ($2 - $1) / 1000000 )); }
# Waits (up to two minutes) for a visible window whose title matches; prints its id.
window() {
    for _ in $(seq 2400); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}
gone() { wait "$1" 2>/dev/null || true; }
# Opens the File menu of window $1 (of X class $2) and waits (up to a minute)
# until it shows: one more window of that class is on screen.
open_file_menu() {
    before=$(xdotool search --onlyvisible --class "$2" 2>/dev/null | wc -l)
    xdotool key --window "$1" alt+f
    for _ in $(seq 1200); do
        [ "$(xdotool search --onlyvisible --class "$2" 2>/dev/null | wc -l)" -gt "$before" ] && return 0
        sleep 0.05
    done
}
start() {
    (cd / && exec env -i HOME="$1" PATH="$prefix/bin:/usr/bin:/bin" DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy \
        LANG=C.UTF-8 $sandbox sonorith) >/dev/null 2>&1 &
    pid=$!
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for run in $(seq "$runs"); do
    home=$work/home$run
    mkdir -p "$home"
    t0=$(now); start "$home"; window "Login" >/dev/null; t1=$(now)
    kill -TERM "$pid"; gone "$pid"; pid=""
    first=$(ms "$t0" "$t1")
    t0=$(now); start "$home"; login=$(window "Login"); t1=$(now)
    later=$(ms "$t0" "$t1")

    # Log in as a new learner (a new learner is asked to confirm the name:
    # Yes is the default button), then Exit from the File menu. A window
    # that goes while xdotool looks makes that call fail: look again.
    for _ in $(seq 20); do
        if id=$(xdotool search --onlyvisible --name "^ Login" 2>/dev/null | tail -n1) && [ -n "$id" ]; then
            xdotool windowfocus --sync "$id" 2>/dev/null && xdotool key ctrl+a 2>/dev/null && xdotool type --delay 20 "ann$run" 2>/dev/null \
                && xdotool key Return 2>/dev/null || true
        fi
        sleep 1
        if id=$(xdotool search --onlyvisible --name "^Information" 2>/dev/null | tail -n1) && [ -n "$id" ]; then
            xdotool windowfocus --sync "$id" 2>/dev/null && xdotool key Return 2>/dev/null || true
        fi
        xdotool search --onlyvisible --name "^ Login" >/dev/null 2>&1 || break
    done
    main=$(window "English Pronunciation Trainer")
    sleep 3 # the window settles (the note opens, the pages load)
    xdotool windowfocus --sync "$main" || true
    # The learner opens the File menu, then closes: the close starts at Exit.
    open_file_menu "$main" sonorith
    t0=$(now); xdotool key x
    goodbye=$(window "Thank you for using Sonorith"); t1=$(now)
    xdotool windowfocus --sync "$goodbye" key Escape || xdotool key Escape
    t2=$(now); gone "$pid"; t3=$(now); pid=""
    shown=$(ms "$t0" "$t1")
    ended=$(ms "$t2" "$t3")
    close=$((shown + ended))

    env $sandbox "$build/bin/bench_bare_window_close" >/dev/null 2>&1 &
    pid=$!
    bare_window=$(window "Bare WebEngine window")
    sleep 3
    xdotool windowfocus --sync "$bare_window"
    open_file_menu "$bare_window" bench_bare_window_close
    t0=$(now); xdotool key x; gone "$pid"; t1=$(now); pid=""
    bare=$(ms "$t0" "$t1")
    echo "run $run: first start $first ms, later start $later ms; close $close ms (goodbye shown $shown ms, ended $ended ms after it), bare close $bare ms"
    echo "$first $later $close $bare" >>"$work/figures"
done
first=$(cut -d' ' -f1 "$work/figures" | median)
later=$(cut -d' ' -f2 "$work/figures" | median)
close=$(cut -d' ' -f3 "$work/figures" | median)
bare=$(cut -d' ' -f4 "$work/figures" | median)
echo "median first start $first ms vs later start $later ms: ratio $(echo "scale=2; $first / $later" | bc) (floor 1.5)"
echo "median close $close ms vs bare WebEngine window close $bare ms: ratio $(echo "scale=2; $close / $bare" | bc) (floor 1.5)"
