#!/usr/bin/env bash
# The step from a hundred thousand persons to a million, in one run:
#   bench/milione.sh [REPEATS] [BUILD_DIR] [WORK_DIR]
# (defaults 3, build, a temporary folder; MILLION_REPEATS sets the runs of the
# million-person import apart, default REPEATS). It makes the 102,340- and the
# 1,023,400-person files with gedcom_gen and imports each REPEATS times, inserts the same
# rows through the sqlite3 shell (as gedcom_misura.sh does), then on the imported
# archives measures the person and family lists on 1 M (elenchi_bench), every search kind
# on 100k and 1 M (ricerca_bench), the descendant chart of Malcolm III over 30
# generations (34,205 boxes) on the 100k archive as a PowerPoint file and as printed
# sheets to PDF (chart_bench), and the report of every record of the 100k archive to RTF
# (report_bench). It prints the medians, the ratios and the peak memories, and the
# fingerprints of the chart's outputs (slide XML, PDF pages, SVG), which must not change
# from one build to another. Run it by hand; it is never part of the tests. On a shared
# machine read the cpu seconds: the wall times of a starved process mean little.
set -euo pipefail

VOLTE=${1:-3}
VOLTE_M=${MILLION_REPEATS:-$VOLTE}
BUILD=$(cd "${2:-build}" && pwd)
LAVORO=${3:-$(mktemp -d "${TMPDIR:-/tmp}/stirpo_milione.XXXXXX")}
mkdir -p "$LAVORO"
. "$(dirname "$0")/misura_comune.sh"

for p in gedcom_gen gedcom_import elenchi_bench ricerca_bench chart_bench report_bench; do
    [ -x "$BUILD/bench/$p" ] || { echo "missing $BUILD/bench/$p: build the bench programs first" >&2; exit 2; }
done
command -v "$SQLITE" >/dev/null || { echo "missing the sqlite3 shell" >&2; exit 2; }

export QT_QPA_PLATFORM=offscreen
# "wall cpu peakMB": the medians of a file of such lines. On a shared machine the cpu
# seconds (user + system) are the steadier figure.
colonne() {
    echo "$(awk '{print $1}' "$1" | mediana) $(awk '{print $2 + $3}' "$1" | mediana) $(awk '{print $4 / 1024}' "$1" | mediana)"
}
tempo() { echo "$1" | awk '{printf "%.2f s wall, %.2f s cpu, %.0f MB peak", $1, $2, $3}'; }

# importa N: the file of about N persons made, imported VOLTE times; the archive stays.
importa() {
    local n=$1 volte=$2 ged="$LAVORO/p$1.ged" arch="$LAVORO/p$1.rdb"
    [ -s "$ged" ] || "$BUILD/bench/gedcom_gen" "$ged" "$n" > "$LAVORO/gen$n.out"
    : > "$LAVORO/import$n.t"
    for i in $(seq 1 "$volte"); do
        rm -f "$arch"
        misura "$LAVORO/import$n.t" "$BUILD/bench/gedcom_import" "$ged" "$arch" > "$LAVORO/import$n.out"
        echo "  run $i: $(tail -1 "$LAVORO/import$n.t" | awk '{printf "%.2f s wall, %.2f s cpu, %.0f MB peak", $1, $2 + $3, $4 / 1024}')" >&2
    done
}

# shell N: the rows of archive N inserted by the sqlite3 shell into the same tables and
# indexes, one transaction, VOLTE times.
shell_inserisce() {
    local n=$1 volte=$2 schema="$LAVORO/schema$1.sql" sql="$LAVORO/inserisci$1.sql"
    prepara_shell "$LAVORO/p$1.rdb" "$schema" "$sql"
    : > "$LAVORO/shell$n.t"
    for i in $(seq 1 "$volte"); do inserisci_shell "$schema" "$sql" "$LAVORO/shell$n.t"; done
    rm -f "$LAVORO/shell.db"
}

PICCOLO=102340
GRANDE=1023400
echo "== import of $PICCOLO ($VOLTE runs) and $GRANDE ($VOLTE_M runs) requested persons"
importa $PICCOLO "$VOLTE"
importa $GRANDE "$VOLTE_M"
for n in $PICCOLO $GRANDE; do
    echo "file $n:       $(cat "$LAVORO/gen$n.out")"
    echo "  $(grep -E '^rows written' "$LAVORO/import$n.out")"
done
# The rows of the 100k archive, each table sorted on all its columns (the archive's
# creation day left out): the same rows give the same checksum whatever their order.
A="$LAVORO/p$PICCOLO.rdb"
: > "$LAVORO/righe.txt"
for t in Principale $RIGHE; do righe_ordinate "$A" "$t" >> "$LAVORO/righe.txt"; done
echo "rows of the 100k archive, checksum $(sha256sum < "$LAVORO/righe.txt" | cut -c1-64)"
echo "== sqlite3 shell: the same rows into the same tables and indexes ($VOLTE and $VOLTE_M runs)"
shell_inserisce $PICCOLO "$VOLTE"
shell_inserisce $GRANDE "$VOLTE_M"

A100="$LAVORO/p$PICCOLO.rdb"
A1M="$LAVORO/p$GRANDE.rdb"
PERSONE100=$("$SQLITE" "$A100" "SELECT count(*) FROM Individuo")
PERSONE1M=$("$SQLITE" "$A1M" "SELECT count(*) FROM Individuo")

echo "== lists on $PERSONE1M persons"
misura "$LAVORO/elenchi.t" "$BUILD/bench/elenchi_bench" "$A1M" > "$LAVORO/elenchi.out" 2> "$LAVORO/elenchi.err" || true
echo "== search on $PERSONE100 and $PERSONE1M persons"
"$BUILD/bench/ricerca_bench" "$A100" > "$LAVORO/ricerca100.out" 2> "$LAVORO/ricerca100.err" || true
"$BUILD/bench/ricerca_bench" "$A1M" > "$LAVORO/ricerca1M.out" 2> "$LAVORO/ricerca1M.err" || true

echo "== chart and report on $PERSONE100 persons"
RADICE=$("$SQLITE" "$A100" "SELECT IndiId FROM Individuo WHERE Nome LIKE 'Malcolm_III Canmore%' ORDER BY rowid LIMIT 1")
: > "$LAVORO/ppt.t"; : > "$LAVORO/pdf.t"; : > "$LAVORO/report.t"
for i in $(seq 1 "$VOLTE"); do
    misura "$LAVORO/ppt.t" "$BUILD/bench/chart_bench" "$A100" "$RADICE" 30 pptx "$LAVORO/albero.pptx" > "$LAVORO/ppt.out"
    misura "$LAVORO/pdf.t" "$BUILD/bench/chart_bench" "$A100" "$RADICE" 30 pdf "$LAVORO/albero.pdf" > "$LAVORO/pdf.out"
    misura "$LAVORO/report.t" "$BUILD/bench/report_bench" "$A100" "$LAVORO/relazione.rtf" > "$LAVORO/report.out"
done
"$BUILD/bench/chart_bench" "$A100" "$RADICE" 30 svg "$LAVORO/albero.svg" > "$LAVORO/svg.out"

# The seconds of a step of chart_bench's output (the second number of its line).
passo() { awk -v c="$2" 'index($0, c) == 1 {for (i = 1; i <= NF; ++i) if ($i == "s") {print $(i - 1); exit}}' "$1"; }
# Its processor seconds (the number after "cpu").
cpu() { awk -v c="$2" 'index($0, c) == 1 {for (i = 1; i < NF; ++i) if ($i == "cpu") {print $(i + 1); exit}}' "$1"; }

echo
echo "== figures (medians; wall seconds, peak MB of the whole process)"
I1=$(colonne "$LAVORO/import$PICCOLO.t"); I2=$(colonne "$LAVORO/import$GRANDE.t")
S1=$(colonne "$LAVORO/shell$PICCOLO.t"); S2=$(colonne "$LAVORO/shell$GRANDE.t")
echo "import $PERSONE100 persons:      $(tempo "$I1")"
echo "import $PERSONE1M persons:     $(tempo "$I2")"
echo "$I1 $I2" | awk '{printf "import 1 M / 100k:            %.2f times the wall time, %.2f times the cpu, %.2f times the memory\n", $4 / $1, $5 / $2, $6 / $3}'
echo "sqlite3 shell, 100k rows:     $(tempo "$S1")"
echo "sqlite3 shell, 1 M rows:      $(tempo "$S2")"
echo "$I1 $S1 $I2 $S2" | awk '{printf "import / shell:               %.2f wall, %.2f cpu at 100k; %.2f wall, %.2f cpu at 1 M\n", $1 / $4, $2 / $5, $7 / $10, $8 / $11}'
echo "person list on 1 M:           $(grep -E '^first opening' "$LAVORO/elenchi.out" | sed 's/^first opening: //')"
echo "                              $(grep -E '^memory at rest' "$LAVORO/elenchi.out")"
echo "family list on 1 M:           $(grep -A1 -E '^families' "$LAVORO/elenchi.out" | tail -1 | sed 's/^ *first opening: //')"
echo "elenchi_bench whole run:      $(awk '{printf "%.2f s wall, %.2f s cpu, %.0f MB peak", $1, $2 + $3, $4 / 1024}' "$LAVORO/elenchi.t")"
echo "search, every kind (seconds, hits) on $PERSONE100 | on $PERSONE1M:"
paste -d'|' <(grep -E '^kind' "$LAVORO/ricerca100.out") <(grep -E '^kind' "$LAVORO/ricerca1M.out" | sed 's/^kind *[0-9]*: //') |
    sed 's/^/  /; s/|/  |  /'
grep -E '^narrowing' "$LAVORO/ricerca100.out" | sed 's/^/  100k: /'
grep -E '^narrowing' "$LAVORO/ricerca1M.out" | sed 's/^/  1 M:  /'
echo "$(grep -E '^root' "$LAVORO/ppt.out")"
P=$(colonne "$LAVORO/ppt.t"); D=$(colonne "$LAVORO/pdf.t"); R=$(colonne "$LAVORO/report.t")
echo "  PowerPoint (whole process): $(tempo "$P"); the writing alone $(passo "$LAVORO/ppt.out" PowerPoint) s, cpu $(cpu "$LAVORO/ppt.out" PowerPoint) s;$(tail -1 "$LAVORO/ppt.out")"
echo "  PDF sheets (whole process): $(tempo "$D"); the printing alone $(passo "$LAVORO/pdf.out" printed) s, cpu $(cpu "$LAVORO/pdf.out" printed) s"
echo "  $(grep -E 'sheets \(' "$LAVORO/pdf.out" | sed 's/^ *//')"
echo "report of every record to RTF: $(tempo "$R")"
echo "  $(grep -E '^report' "$LAVORO/report.out")"
echo "  $(grep -E '^rtf' "$LAVORO/report.out")"
echo "== fingerprints of the outputs (the same before and after a change)"
# The slides in the package's order, which the writer keeps.
echo "slide XML     $(unzip -p "$LAVORO/albero.pptx" 'ppt/slides/slide*.xml' | sha256sum | cut -c1-64)"
command -v pdfinfo > /dev/null && echo "PDF pages     $(pdfinfo "$LAVORO/albero.pdf" | awk '/^Pages:/ {print $2}')"
echo "SVG           $(sha256sum < "$LAVORO/albero.svg" | cut -c1-64)"
echo "work folder   $LAVORO"
