#!/usr/bin/env bash
# The salvage's figures on archives of three sizes, in one run:
#   bench/recupero_figure.sh [BUILD_DIR] [WORK_DIR] [PERSONS]
# (defaults build, a temporary folder, 102340). It makes the synthetic archive of about
# PERSONS persons (gedcom_gen, gedcom_import) and imports pres2020.ged and royal92.ged from
# the shared GEDCOM folder (STIRPO_GEDCOM, default ../shared/gedcom beside the checkout),
# then runs recupero_figure on each: every damage it makes (cuts, zeroed pages, each header
# field, each catalogue root, crafted pages), each copy recovered by archive_check under
# /usr/bin/time -v, and its table of rows on intact pages, kept, made up, seconds and peak
# memory. The archives and their copies are deleted at the end. Run it by hand; it is never
# part of the tests.
set -euo pipefail

BUILD=$(cd "${1:-build}" && pwd)
LAVORO=${2:-$(mktemp -d "${TMPDIR:-/tmp}/stirpo_recupero.XXXXXX")}
PERSONE=${3:-102340}
GEDCOM=${STIRPO_GEDCOM:-$(cd "$(dirname "$0")/../.." && pwd)/shared/gedcom}
mkdir -p "$LAVORO"
trap 'rm -rf "$LAVORO"' EXIT

for p in gedcom_gen gedcom_import archive_check recupero_figure; do
    [ -x "$BUILD/bench/$p" ] || { echo "missing $BUILD/bench/$p: build the bench programs first" >&2; exit 2; }
done
export QT_QPA_PLATFORM=offscreen

archivi=()
for g in pres2020 royal92; do
    "$BUILD/bench/gedcom_import" "$GEDCOM/$g.ged" "$LAVORO/$g.rdb" >/dev/null
    archivi+=("$LAVORO/$g.rdb")
done
"$BUILD/bench/gedcom_gen" "$LAVORO/sintetico.ged" "$PERSONE" >/dev/null
"$BUILD/bench/gedcom_import" "$LAVORO/sintetico.ged" "$LAVORO/sintetico.rdb" >/dev/null
rm -f "$LAVORO/sintetico.ged"
archivi+=("$LAVORO/sintetico.rdb")

for a in "${archivi[@]}"; do
    echo "### $(basename "$a")"
    "$BUILD/bench/recupero_figure" "$a" "$BUILD/bench/archive_check"
    echo
done
