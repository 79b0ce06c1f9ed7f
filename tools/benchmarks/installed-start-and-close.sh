#!/bin/sh
# What a learner of an installed copy waits for, beside floors measured in the
# same run, on an X server of its own:
#  - the first start (a fresh home: the installed data is linked in) to the
#    log-in window, beside a later start of the same copy (floor: <= 1.5x);
#  - the close: from the Exit key (the File menu already open) until the
#    goodbye window is on screen, plus from the Escape key that dismisses it
#    until the process has ended; beside the same two waits of a bare Qt
#    window with one WebEngine view whose Exit shows a dialog with a second
#    WebEngine view (floor: <= 1.5x). Both are timed by the same polling and
#    the same keys. A bare window closed from its File menu with no dialog
#    (Exit key to process end) is printed beside them.
#  - the goodbye window's text: from the Exit key until the window shows
#    text, beside a bare window whose Exit shows a plain dialog with text
#    (floor: <= 1.5x; the goal is 500 ms on a busy machine).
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
    for _ in $(seq 6000); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.02
    done
    return 1
}
gone() { wait "$1" 2>/dev/null || true; }
# Gives the keyboard to the visible window whose title matches. A window that
# goes while xdotool looks at it (BadWindow) is looked for again.
focus() {
    for _ in $(seq 20); do
        id=$(window "$1") && xdotool windowfocus --sync "$id" 2>/dev/null && { echo "$id"; return 0; }
        sleep 0.5
    done
    return 1
}
# Opens the File menu of the window titled $1 (of X class $2) and waits (up to
# a minute) until it shows: one more window of that class is on screen.
open_file_menu() {
    for _ in $(seq 20); do
        before=$(xdotool search --onlyvisible --class "$2" 2>/dev/null | wc -l)
        focus "$1" >/dev/null && xdotool key alt+f 2>/dev/null && break
        sleep 0.5
    done
    for _ in $(seq 3000); do
        [ "$(xdotool search --onlyvisible --class "$2" 2>/dev/null | wc -l)" -gt "$before" ] && return 0
        sleep 0.02
    done
}
# The close of the window titled $1 (class $2) whose process is $pid, with a
# dialog titled $3 on the way (none: "-"): sets `shown` to the Exit key to
# the dialog on screen, `drawn` to the Exit key to its text on screen (both
# by the poller, which presses the key) and `ended` to its Escape key to the
# process's end (without a dialog, `shown` is the Exit key to the end). In
# this shell, not a subshell: only this shell can wait for the process.
close_through() {
    open_file_menu "$1" "$2"
    if [ "$3" = - ]; then
        t0=$(now); xdotool key x; gone "$pid"; t1=$(now); pid=""
        shown=$(ms "$t0" "$t1") drawn=0 ended=0
        return
    fi
    figures=$("$build/bin/bench_window_text_drawn" "$3" "xdotool key x" 120)
    shown=${figures% *} drawn=${figures#* }
    focus "$3" >/dev/null || true
    t2=$(now); xdotool key Escape; gone "$pid"; t3=$(now); pid=""
    ended=$(ms "$t2" "$t3")
}
# Starts the bare window (with --goodbye or --text: and its dialog) and lets it settle.
bare() {
    env $sandbox "$build/bin/bench_bare_window_close" "$@" >/dev/null 2>&1 &
    pid=$!
    window "Bare WebEngine window" >/dev/null
    sleep 3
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
    window "English Pronunciation Trainer" >/dev/null
    sleep 6 # the window settles (the note opens, the pages load, the goodbye window is made ready)
    # The learner opens the File menu, then closes: the close starts at Exit.
    close_through "English Pronunciation Trainer" sonorith "Thank you for using Sonorith"
    program_shown=$shown program_ended=$ended program_text=$drawn
    close=$((shown + ended))
    bare --goodbye
    close_through "Bare WebEngine window" bench_bare_window_close "Bare goodbye"
    bare_shown=$shown bare_ended=$ended
    floor=$((shown + ended))
    bare
    close_through "Bare WebEngine window" bench_bare_window_close -
    plain=$shown
    bare --text
    close_through "Bare WebEngine window" bench_bare_window_close "Bare goodbye"
    text_floor=$drawn
    echo "run $run: first start $first ms, later start $later ms; close $close ms (goodbye shown $program_shown ms, its text $program_text ms, ended $program_ended ms after it), bare close with a dialog $floor ms (shown $bare_shown ms, ended $bare_ended ms), bare close without one $plain ms, bare dialog's text $text_floor ms"
    echo "$first $later $close $floor $plain $program_shown $program_ended $bare_shown $bare_ended $program_text $text_floor" >>"$work/figures"
done
column() { cut -d' ' -f"$1" "$work/figures" | median; }
first=$(column 1) later=$(column 2) close=$(column 3) floor=$(column 4) plain=$(column 5)
echo "median first start $first ms vs later start $later ms: ratio $(echo "scale=2; $first / $later" | bc) (floor 1.5)"
echo "median close $close ms (goodbye shown $(column 6) ms, ended $(column 7) ms) vs bare WebEngine window with a dialog $floor ms (shown $(column 8) ms, ended $(column 9) ms): ratio $(echo "scale=2; $close / $floor" | bc) (floor 1.5)"
echo "median bare WebEngine window closed without a dialog $plain ms"
text=$(column 10) text_floor=$(column 11)
echo "median goodbye window's text $text ms (goal 500 ms) vs a bare dialog's text $text_floor ms: ratio $(echo "scale=2; $text / $text_floor" | bc) (floor 1.5)"
