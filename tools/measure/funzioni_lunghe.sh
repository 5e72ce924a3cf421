#!/bin/sh
# Lists the functions of src longer than a limit (default 60 lines), longest first,
# as "lines file:start name"; the last line counts them. Uses Universal Ctags' end field.
# Usage: tools/measure/funzioni_lunghe.sh [limit] [folder]
limite=${1:-60}
cartella=${2:-src}
ctags -R --languages=C++ --kinds-C++=f --fields=+ne -x --_xformat='%{line} %{end} %{input} %{scope}::%{name}' "$cartella" 2>/dev/null |
  awk -v l="$limite" '{ n = $2 - $1 + 1; if (n > l) printf "%d %s:%d %s\n", n, $3, $1, $4 }' |
  sort -rn | awk '{ print } END { printf "%d functions over the limit\n", NR }'
