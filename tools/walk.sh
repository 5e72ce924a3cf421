#!/usr/bin/env bash
# Runs the program on a virtual 1024x768 screen with settings of its own, so that a
# developer can walk through its windows by keys and clicks and take screenshots.
#
#   tools/walk.sh start [-l it|en] [-g FILE.ged | -a ARCHIVE.rdb] [-s KEY=VALUE]... [-r WxH]
#       starts Xvfb and ./build/stirpo; -g imports the file into a new archive first
#       (build/bench/gedcom_import), -a copies an archive; either is opened at start.
#       -s adds a key of the [Generale] settings section (fia=29 opens the person list),
#       or of another with SECTION/KEY=VALUE (Grafica/nug=12, the chart generations);
#       -r another screen size (800x600). The program runs in the environment's locale
#       (LANG=C LC_ALL=C tools/walk.sh start ... for a machine with the C locale).
#   tools/walk.sh shot FILE.png     screenshot of the whole screen
#   tools/walk.sh key KEY...        xdotool key (e.g. ctrl+s Return alt+f)
#   tools/walk.sh type TEXT         types the text into the focused window
#   tools/walk.sh click X Y [N]     clicks (N times, 1 by default) at screen X, Y
#   tools/walk.sh windows           lists the visible windows: id, geometry, title
#   tools/walk.sh x ARGS...         any xdotool command on the walk's screen
#   tools/walk.sh stop              ends the program and the screen
#
# The state (screen number, process ids, home, settings, archive) lives in $WALK_DIR,
# /tmp/stirpo-walk by default: one walk at a time per folder.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
WALK_DIR=${WALK_DIR:-/tmp/stirpo-walk}

die() { echo "walk: $*" >&2; exit 1; }
display() { [ -f "$WALK_DIR/display" ] || die "not started"; echo ":$(cat "$WALK_DIR/display")"; }
xdo() { DISPLAY=$(display) xdotool "$@"; }

start() {
    local lingua=1 ged="" archivio="" altre=() schermo=1024x768
    while getopts "l:g:a:s:r:" o; do
        case $o in
        l) case $OPTARG in it) lingua=1 ;; en) lingua=2 ;; *) die "language it or en" ;; esac ;;
        g) ged=$OPTARG ;;
        a) archivio=$OPTARG ;;
        s) altre+=("$OPTARG") ;;
        r) [[ $OPTARG =~ ^[0-9]+x[0-9]+$ ]] || die "screen size as WxH"; schermo=$OPTARG ;;
        *) die "usage: start [-l it|en] [-g FILE.ged | -a ARCHIVE.rdb] [-s KEY=VALUE]... [-r WxH]" ;;
        esac
    done
    [ -x "$BUILD/stirpo" ] || die "no $BUILD/stirpo: make build first"
    [ ! -f "$WALK_DIR/pid" ] || die "already started in $WALK_DIR (walk.sh stop)"
    rm -rf "$WALK_DIR"
    mkdir -p "$WALK_DIR/home" "$WALK_DIR/settings" "$WALK_DIR/archives"

    local rdb=""
    if [ -n "$ged" ]; then
        rdb=$WALK_DIR/archives/$(basename "${ged%.*}").rdb
        "$BUILD/bench/gedcom_import" "$ged" "$rdb" >"$WALK_DIR/import.log" 2>&1 ||
            die "import failed, see $WALK_DIR/import.log"
    elif [ -n "$archivio" ]; then
        rdb=$WALK_DIR/archives/$(basename "$archivio")
        cp "$archivio" "$rdb"
    fi

    # The program reads its start archive ("arc") only when it is listed in the archive
    # tree, whose folders are dir0..dir25; "mostrapos=0" skips the data-folder notice and
    # an empty "versione" the version check.
    {
        echo "[Generale]"
        echo "lin=$lingua"
        echo "PathMod=$WALK_DIR/data"
        echo "dir0=$WALK_DIR/archives"
        [ -z "$rdb" ] || echo "arc=$rdb"
        echo "mostrapos=0"
        echo "versione="
        for kv in "${altre[@]}"; do [[ ${kv%%=*} == */* ]] || echo "$kv"; done
        # SECTION/KEY=VALUE: a key of another section.
        for kv in "${altre[@]}"; do
            [[ ${kv%%=*} == */* ]] || continue
            printf '\n[%s]\n%s\n' "${kv%%/*}" "${kv#*/}"
        done
    } >"$WALK_DIR/settings/Tuvo.ini"

    # A free screen number: the first without a lock file.
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "${schermo}x24" -nolisten tcp >"$WALK_DIR/xvfb.log" 2>&1 &
    echo $! >"$WALK_DIR/xvfb.pid"
    echo "$n" >"$WALK_DIR/display"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done

    (cd "$WALK_DIR/home" &&
        DISPLAY=":$n" HOME="$WALK_DIR/home" XDG_CONFIG_HOME="$WALK_DIR/home/.config" \
            STIRPO_SETTINGS_DIR="$WALK_DIR/settings" QT_QPA_PLATFORM=xcb \
            exec "$BUILD/stirpo" >"$WALK_DIR/stirpo.log" 2>&1) &
    echo $! >"$WALK_DIR/pid"
    # The opening window stays three seconds; the main window follows it.
    for _ in $(seq 100); do
        xdo search --onlyvisible --name "Stirpo" >/dev/null 2>&1 && break
        sleep 0.2
    done
    sleep 4
    echo "walk: screen :$n, program $(cat "$WALK_DIR/pid"), state in $WALK_DIR"
}

windows() {
    local w
    for w in $(xdo search --onlyvisible --name "" 2>/dev/null); do
        local g
        g=$(xdo getwindowgeometry "$w" | awk '/Position/ {p=$2} /Geometry/ {print p, $2}')
        printf '%s %s %s\n' "$w" "$g" "$(xdo getwindowname "$w")"
    done
}

stop() {
    local f
    for f in pid xvfb.pid; do
        [ -f "$WALK_DIR/$f" ] || continue
        kill "$(cat "$WALK_DIR/$f")" 2>/dev/null || true
        rm -f "$WALK_DIR/$f"
    done
    rm -f "$WALK_DIR/display"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case $cmd in
start) start "$@" ;;
shot)
    [ $# -eq 1 ] || die "usage: shot FILE.png"
    mkdir -p "$(dirname "$1")"
    DISPLAY=$(display) import -window root "$1"
    ;;
key) xdo key --delay 80 "$@"; sleep 0.5 ;;
type) xdo type --delay 30 "$*"; sleep 0.3 ;;
click)
    xdo mousemove "$1" "$2" click --repeat "${3:-1}" --delay 120 1; sleep 0.5 ;;
windows) windows ;;
x) xdo "$@" ;;
stop) stop ;;
*) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; [ -z "$cmd" ] || exit 1 ;;
esac
