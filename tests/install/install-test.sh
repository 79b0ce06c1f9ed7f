#!/bin/sh
# Makes the Debian package as the README does, installs it into a temporary
# root and starts the installed copy the way a desktop does: from its menu
# entry's Exec line, with a fresh home, no SONORITH_HOME and the build tree
# out of reach. It must link the installed data into the learner's data
# folder, reach its log-in dialog and end cleanly when asked to stop; the
# package carries the program's version; the menu entry and the
# software-centre description must pass their validators.
# Usage: install-test.sh <build folder> [grab.png]
set -eu
build=$1
grab=${2:-}
id=org.sonorith.Sonorith
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The Debian package, made as the README says, and installed by unpacking it
# into a root of its own (the system's packages stay as they are).
cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
deb=$(ls "$work"/package/sonorith_*.deb)
version=$(dpkg-deb -f "$deb" Version)
[ "$version" = "6.4.1.0" ] || fail "the package's version is $version, not the program's 6.4.1.0"
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in *libqt6widgets6*) ;; *) fail "the package does not depend on the libraries it links: $depends" ;; esac
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x $deb"
rm -rf "$work/package"
prefix=$work/root/usr

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"
for size in 16 22 24 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}px icon"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "the menu entry names another icon"

# The Exec line names the program to find on PATH, as a desktop runs it.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
program=$(PATH="$prefix/bin" command -v "${exec_line%% *}") || fail "Exec=$exec_line is not installed"

# A display of our own; the log-in dialog is found by its title.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -n1 "$work/display")
[ "$display" != ":" ] || fail "Xvfb did not start"

home=$work/home
mkdir -p "$home"
sandbox=""
[ "$(id -u)" = 0 ] && sandbox="QTWEBENGINE_DISABLE_SANDBOX=1"

# Starts the installed copy as the menu does (extra environment first), waits
# for its log-in dialog, checks that <data folder> was seeded, and stops it.
start_seed_and_stop() {
    data=$1
    shift
    (cd / && exec env -i HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" DISPLAY="$display" \
        SDL_AUDIODRIVER=dummy LANG=C.UTF-8 $sandbox "$@" $exec_line) >"$work/program.log" 2>&1 &
    program_pid=$!

    # Asked again until it shows (for up to five minutes: a first start on a
    # machine busy with other work may take more than two): a window that goes
    # while xdotool walks the tree makes that one search fail with an X error.
    shown=""
    for _ in $(seq 600); do
        if env DISPLAY="$display" xdotool search --onlyvisible --name "Login" >/dev/null 2>&1; then
            shown=1
            break
        fi
        sleep 0.5
    done
    [ -n "$shown" ] || { cat "$work/program.log" >&2; fail "the installed program never showed its log-in dialog"; }
    for entry in IPA.data APA.data sr_words.txt site BasicWords AdvancedWords Links; do
        [ -e "$data/$entry" ] || fail "the data folder was not seeded: $data/$entry is missing"
    done
    # The installed data is read where it is installed, not copied.
    [ -L "$data/IPA.data" ] || fail "the installed data was copied into $data"
    [ -s "$data/.sonorith-filled" ] || fail "the first start did not say it finished"
    if [ -n "$grab" ] && command -v import >/dev/null; then
        sleep 2
        mkdir -p "$(dirname "$grab")"
        DISPLAY="$display" import -window root "$grab" || true
        grab=""
    fi

    kill -TERM "$program_pid"
    status=0
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" = 0 ] || { cat "$work/program.log" >&2; fail "the program ended with status $status when asked to stop"; }
}

start_seed_and_stop "$home/.local/share/sonorith"
echo "installed program: seeded $data, showed its log-in dialog, ended cleanly"
# A learner who points SONORITH_HOME at a new folder gets it filled the same way.
start_seed_and_stop "$work/chosen" SONORITH_HOME="$work/chosen"
echo "installed program with SONORITH_HOME: seeded $data, ended cleanly"
