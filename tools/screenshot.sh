#!/usr/bin/env bash
# Screenshot of the program as a user sees it: a sample GEDCOM file imported into a fresh
# archive, the program started under a virtual display with its settings in a temporary
# folder, the archive open with its list of individuals, or a person's information tree.
#
#   tools/screenshot.sh [OUT.png] [CALENDAR] [VIEW]
#
# OUT.png    where the picture goes (default docs/finestra-principale.png)
# CALENDAR   the display calendar, 0 Gregorian (default) to 5 Roman; 3 is the Hebrew
# VIEW       "elenco" (default): the list of individuals over the main window;
#            "albero": the first person's information tree, with its dates
# GED        (variable) the GEDCOM file to import (default tests/data/gedcom/kennedy.ged)
# BUILD      (variable) the build folder (default build)
#
# Needs xvfb, xdotool and imagemagick (apt-get install xvfb xdotool imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=${1:-docs/finestra-principale.png}
CAL=${2:-0}
VISTA=${3:-elenco}
GED=${GED:-tests/data/gedcom/kennedy.ged}
BUILD=${BUILD:-build}

for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "missing $tool: apt-get install xvfb xdotool imagemagick" >&2; exit 1; }
done
if [ ! -x "$BUILD/stirpo" ] || [ ! -x "$BUILD/bench/gedcom_import" ]; then
    echo "build first: make build (needs $BUILD/stirpo and $BUILD/bench/gedcom_import)" >&2
    exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Archives live in the Rdb folder of the data folder.
mkdir -p "$tmp/dati/Rdb" "$tmp/impostazioni"
archivio="$tmp/dati/Rdb/$(basename "${GED%.*}").rdb"
"$BUILD/bench/gedcom_import" "$GED" "$archivio" >/dev/null

# The archive is the start archive; the start window is the list of individuals (29);
# the notice on the file locations was read; the calendar as asked.
cat > "$tmp/impostazioni/Tuvo.ini" <<INI
[Generale]
PathMod=$tmp/dati
arc=$archivio
fia=29
mostrapos=0
cal=$CAL
INI

# Inside the virtual display: start, wait for the list, open the first person's
# information tree from the list's popup (F8, fourth entry "Informazioni"), shoot.
cat > "$tmp/dentro.sh" <<'SH'
#!/usr/bin/env bash
set -u
"$STIRPO" >"$TMP/stirpo.log" 2>&1 &
pid=$!
aspetta() { for _ in $(seq 1 120); do xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0; sleep 0.5; done; return 1; }
aspetta "Stirpo|Radicario" || true
sleep 4
# The main window fills the screen.
for w in $(xdotool search --onlyvisible --class stirpo 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "" ] && continue
    xdotool windowmove "$w" 0 0 windowsize "$w" 1280 860 2>/dev/null
    break
done
sleep 2
# The list of individuals has the focus: the first row.
xdotool key --delay 300 Down Up
sleep 1
if [ "$VISTA" = albero ]; then
    # Its popup's fourth entry, "Informazioni": the person's information tree.
    xdotool key F8
    sleep 1
    xdotool key --delay 200 Down Down Down Down Return
    sleep 3
fi
import -window root "$OUT"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
SH
chmod +x "$tmp/dentro.sh"
mkdir -p "$(dirname "$OUT")"
OUT=$(realpath -m "$OUT")
STIRPO=$(realpath "$BUILD/stirpo") TMP="$tmp" OUT="$OUT" VISTA="$VISTA" STIRPO_SETTINGS_DIR="$tmp/impostazioni" \
    xvfb-run -a -s "-screen 0 1280x860x24" "$tmp/dentro.sh"
echo "$OUT"
