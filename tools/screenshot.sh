#!/usr/bin/env bash
# Screenshot of the program as a user sees it: a sample GEDCOM file imported into a fresh
# archive, the program started under a virtual display with its settings in a temporary
# folder, the archive open with its list of individuals and a person's information tree.
#
#   tools/screenshot.sh [OUT.png] [CALENDAR]
#
# OUT.png    where the picture goes (default docs/finestra-principale.png)
# CALENDAR   the display calendar, 0 Gregorian (default) to 5 Roman; 3 is the Hebrew
# GED        (variable) the GEDCOM file to import (default tests/data/gedcom/kennedy.ged)
# BUILD      (variable) the build folder (default build)
#
# Needs xvfb, xdotool and imagemagick (apt-get install xvfb xdotool imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=${1:-docs/finestra-principale.png}
CAL=${2:-0}
GED=${GED:-tests/data/gedcom/kennedy.ged}
BUILD=${BUILD:-build}

for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "missing $tool: apt-get install xvfb xdotool imagemagick" >&2; exit 1; }
done
[ -x "$BUILD/stirpo" ] && [ -x "$BUILD/bench/gedcom_import" ] || make build BUILD="$BUILD"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/dati" "$tmp/impostazioni"
archivio="$tmp/dati/$(basename "${GED%.*}").rdb"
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
# The list of individuals has the focus: the first row, then its popup.
xdotool key --delay 300 Down Up
sleep 1
xdotool key F8
sleep 1
xdotool key --delay 200 Down Down Down Down Return
sleep 3
import -window root "$OUT"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
SH
chmod +x "$tmp/dentro.sh"
mkdir -p "$(dirname "$OUT")"
OUT=$(realpath -m "$OUT")
STIRPO=$(realpath "$BUILD/stirpo") TMP="$tmp" OUT="$OUT" STIRPO_SETTINGS_DIR="$tmp/impostazioni" \
    xvfb-run -a -s "-screen 0 1280x860x24" "$tmp/dentro.sh"
echo "$OUT"
