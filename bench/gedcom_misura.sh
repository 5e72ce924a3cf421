#!/usr/bin/env bash
# Measures the GEDCOM import and export against SQLite's own shell, in one run:
#   bench/gedcom_misura.sh [INDIVIDUALS] [REPEATS] [BUILD_DIR] [WORK_DIR]
# (defaults 100000, 3, build, a temporary folder). It generates the file with
# gedcom_gen, imports it with gedcom_import REPEATS times, counts the rows written and
# prints a checksum of them sorted, inserts the same rows into a fresh SQLite file with
# the same tables and indexes through the sqlite3 shell in one transaction (REPEATS
# times), exports the archive with gedcom_export (REPEATS times), and prints the median
# times, their ratio and the peak memories. Run it by hand, under `nice` on a shared
# machine; it is never part of the tests.
set -euo pipefail

INDIVIDUI=${1:-100000}
VOLTE=${2:-3}
BUILD=$(cd "${3:-build}" && pwd)
LAVORO=${4:-$(mktemp -d "${TMPDIR:-/tmp}/stirpo_misura.XXXXXX")}
mkdir -p "$LAVORO"
. "$(dirname "$0")/misura_comune.sh"

for p in gedcom_gen gedcom_import gedcom_export; do
    [ -x "$BUILD/bench/$p" ] || { echo "missing $BUILD/bench/$p: build the bench programs first" >&2; exit 2; }
done
command -v "$SQLITE" >/dev/null || { echo "missing the sqlite3 shell" >&2; exit 2; }

TABELLE="Principale $RIGHE"

# "wall cpu peakMB" of such a line.
riga() { awk '{printf "%.2f s wall, %.2f s cpu, %.1f MB peak\n", $1, $2 + $3, $4 / 1024}'; }
# The medians of a file of such lines, column by column, as a line of the same form.
colonne() {
    local w c m
    w=$(awk '{print $1}' "$1" | mediana); c=$(awk '{print $2 + $3}' "$1" | mediana); m=$(awk '{print $4}' "$1" | mediana)
    echo "$w $c 0 $m"
}

GED="$LAVORO/bench_$INDIVIDUI.ged"
echo "== generating $INDIVIDUI individuals"
"$BUILD/bench/gedcom_gen" "$GED" "$INDIVIDUI"
echo "lines          $(wc -l < "$GED")"

echo "== import ($VOLTE runs)"
: > "$LAVORO/import.t"; : > "$LAVORO/import.s"
for i in $(seq 1 "$VOLTE"); do
    rm -f "$LAVORO/archivio.rdb"
    misura "$LAVORO/import.t" "$BUILD/bench/gedcom_import" "$GED" "$LAVORO/archivio.rdb" > "$LAVORO/import.out"
    awk '/^seconds/ {print $2}' "$LAVORO/import.out" >> "$LAVORO/import.s"
    echo "run $i: $(tail -1 "$LAVORO/import.t" | riga) (import alone $(awk '/^seconds/ {print $2}' "$LAVORO/import.out") s)"
done
grep -E '^(lines read|records|rows written|report entries)' "$LAVORO/import.out"

# The rows of the archive, each table sorted on all its columns: the same rows give
# the same checksum whatever their physical order (the archive's creation day left out).
ARCH="$LAVORO/archivio.rdb"
CONTO=0
: > "$LAVORO/righe.txt"
for t in $TABELLE; do
    n=$("$SQLITE" "$ARCH" "SELECT count(*) FROM $t")
    echo "rows $t: $n"
    case " $RIGHE " in *" $t "*) CONTO=$((CONTO + n));; esac
    righe_ordinate "$ARCH" "$t" >> "$LAVORO/righe.txt"
done
echo "rows total     $CONTO (Individuo, Dati, RelConiugi, RelFigli)"
echo "checksum       $(sha256sum < "$LAVORO/righe.txt" | cut -c1-64)"

echo "== sqlite3 shell: the same rows into the same tables and indexes, one transaction ($VOLTE runs)"
SCHEMA="$LAVORO/schema.sql"
prepara_shell "$ARCH" "$SCHEMA" "$LAVORO/inserisci.sql"
: > "$LAVORO/shell.t"
for i in $(seq 1 "$VOLTE"); do
    inserisci_shell "$SCHEMA" "$LAVORO/inserisci.sql" "$LAVORO/shell.t"
    echo "run $i: $(tail -1 "$LAVORO/shell.t" | riga)"
done
n=0; for t in $RIGHE; do n=$((n + $("$SQLITE" "$LAVORO/shell.db" "SELECT count(*) FROM $t"))); done
[ "$n" -eq "$CONTO" ] || { echo "the shell wrote $n rows, not $CONTO" >&2; exit 1; }

echo "== export ($VOLTE runs)"
: > "$LAVORO/export.t"
for i in $(seq 1 "$VOLTE"); do
    rm -f "$LAVORO/export.ged"
    misura "$LAVORO/export.t" "$BUILD/bench/gedcom_export" "$ARCH" "$LAVORO/export.ged" --utf8 > "$LAVORO/export.out"
    echo "run $i: $(tail -1 "$LAVORO/export.t" | riga)"
done
head -1 "$LAVORO/export.out"
echo "== medians of $VOLTE runs, $INDIVIDUI individuals, $CONTO rows (wall s, cpu s, peak MB)"
I=$(colonne "$LAVORO/import.t"); S=$(colonne "$LAVORO/shell.t"); E=$(colonne "$LAVORO/export.t")
echo "import         $(echo "$I" | riga) (import alone $(mediana < "$LAVORO/import.s") s)"
echo "sqlite3 shell  $(echo "$S" | riga)"
echo "export         $(echo "$E" | riga)"
echo "$I $S $E" | awk '{printf "import/shell   %.2f wall, %.2f cpu\nexport/import  %.2f wall, %.2f cpu\n", $1/$5, $2/$6, $9/$1, $10/$2}'
echo "work folder    $LAVORO"
