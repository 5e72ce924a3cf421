# What the measuring scripts share (gedcom_misura.sh, milione.sh): sourced by them, never
# run alone. Needs LAVORO (the work folder); SQLITE and CACHE may be set before.

SQLITE=${SQLITE:-sqlite3}
# The page cache the program gives an archive (the layer's cache_size), so that the
# shell works with the same memory.
CACHE=${CACHE:--65536}
# The tables of an archive's rows.
RIGHE="Individuo Dati RelConiugi RelFigli"

# Each timed command leaves a line "wall user system peak-KB" in its file.
misura() { local f=$1; shift; /usr/bin/time -a -o "$f" -f '%e %U %S %M' "$@"; }
mediana() { sort -g | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }

# righe_ordinate ARCHIVE TABLE: the table's rows sorted on all its columns under a line
# "## TABLE", so that the same rows give the same checksum whatever their physical order
# (the archive's creation day left out).
righe_ordinate() {
    local c
    c=$("$SQLITE" "$1" "SELECT group_concat(name, ',') FROM pragma_table_info('$2') WHERE '$2' <> 'Principale' OR name <> 'Data'")
    echo "## $2"
    "$SQLITE" -list -nullvalue '<null>' "$1" "SELECT $c FROM $2 ORDER BY $(echo "$c" | sed 's/,/ COLLATE BINARY,/g') COLLATE BINARY"
}

# prepara_shell ARCHIVE SCHEMA SQL: writes the tables and indexes of the archive's rows
# into SCHEMA, and into SQL the statements that copy its rows in one transaction. The
# rows are read from the archive, attached: the cost measured is the engine's own insert
# into the tables and their indexes, with no parsing of any text.
prepara_shell() {
    local t
    "$SQLITE" "$1" "SELECT sql || ';' FROM sqlite_master WHERE type = 'table' AND name IN ('Individuo','Dati','RelConiugi','RelFigli')
                    UNION ALL SELECT sql || ';' FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL
                    AND tbl_name IN ('Individuo','Dati','RelConiugi','RelFigli')" > "$2"
    {
        echo "PRAGMA cache_size = $CACHE;"
        echo "ATTACH '$1' AS sorgente;"
        echo "BEGIN;"
        for t in $RIGHE; do echo "INSERT INTO main.$t SELECT * FROM sorgente.$t ORDER BY rowid;"; done
        echo "COMMIT;"
    } > "$3"
}

# inserisci_shell SCHEMA SQL TIMES: one timed run of the shell over a fresh database
# $LAVORO/shell.db made from SCHEMA, its line added to TIMES.
inserisci_shell() {
    rm -f "$LAVORO/shell.db"
    "$SQLITE" "$LAVORO/shell.db" < "$1"
    misura "$3" "$SQLITE" "$LAVORO/shell.db" < "$2"
}
