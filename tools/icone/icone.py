#!/usr/bin/env python3
"""Draws the pictures the trees, lists and toolbars share, as SVG files under data/icons:

    tag/NN.svg      the tag image list, 1 to 33, one picture per number the tag trees,
                    tag lists and link lists show (the numbers of the tag icons)
    barra/NN.svg    the list windows' toolbar pictures: the "NUOVO" picture of each kind
                    (2, 4, 6, 9, 10, 11, 33, 34, 35, 47) and the record buttons (17, 23,
                    26, 27, 31, 52); the tag dictionary's "EVENTO" button: 38 off, 39 on,
                    40 not available
    colonna/N.svg   the sorted column's header: 1 descending, 2 ascending

    python3 tools/icone/icone.py data/icons
"""
import os
import sys

# number: (background, foreground, label, shape); shape "q" square, "c" circle, "d" diamond
TAG = {
    1: ("#6b7a8f", "#ffffff", "?", "q"),     # spare
    2: ("#6b7a8f", "#ffffff", "…", "q"),     # spare
    3: ("#37474f", "#ffffff", "H", "q"),     # HEAD
    4: ("#5d4037", "#ffffff", "M", "q"),     # SUBM, ANCI, DESI
    5: ("#795548", "#ffffff", "C", "q"),     # SUBN
    6: ("#1565c0", "#ffffff", "I", "c"),     # INDI, ASSO, ALIA
    7: ("#2e7d32", "#ffffff", "F", "c"),     # FAM, FAMS, FAMC
    8: ("#6a1b9a", "#ffffff", "R", "q"),     # REPO
    9: ("#ad1457", "#ffffff", "S", "q"),     # SOUR
    10: ("#f9a825", "#ffffff", "N", "q"),    # NOTE
    11: ("#00838f", "#ffffff", "O", "q"),    # OBJE
    12: ("#c62828", "#ffffff", "E", "d"),    # _HIST
    13: ("#1976d2", "#ffffff", "♂♀", "c"),   # HUSB, WIFE
    14: ("#43a047", "#ffffff", "c", "c"),    # CHIL
    15: ("#66bb6a", "#1b5e20", "c", "d"),    # CHIL of a family in a person's tree
    16: ("#d81b60", "#ffffff", "s", "q"),    # a source kept inside the record
    17: ("#8d6e63", "#ffffff", "D", "q"),    # DATE
    18: ("#ff6f00", "#ffffff", "", "c"),     # _MARK: a bookmark ribbon
    19: ("#90a4ae", "#263238", "·", "q"),    # any other tag
    20: ("#0d47a1", "#ffffff", "Aa", "q"),   # NAME
    21: ("#4527a0", "#ffffff", "Sx", "q"),   # SEX
    22: ("#e53935", "#ffffff", "e", "d"),    # events
    23: ("#fb8c00", "#ffffff", "a", "d"),    # attributes
    24: ("#546e7a", "#ffffff", "Ch", "q"),   # CHAN
    25: ("#00695c", "#ffffff", "@", "q"),    # ADDR
    26: ("#455a64", "#ffffff", "t", "c"),    # TIME
    27: ("#00796b", "#ffffff", "Tel", "q"),  # PHON
    28: ("#6b7a8f", "#ffffff", "+", "q"),    # spare
    29: ("#6b7a8f", "#ffffff", "-", "q"),    # spare
    30: ("#0097a7", "#ffffff", "o", "q"),    # an object kept inside the record
    31: ("#283593", "#ffffff", "G", "c"),    # _GROUP
    32: ("#3949ab", "#ffffff", "g", "c"),    # _GPART
    33: ("#00acc1", "#ffffff", "", "q"),     # _TPIC: a framed picture
}


def forma(tipo, colore):
    if tipo == "c":
        return f'<circle cx="16" cy="16" r="14" fill="{colore}" stroke="#00000055" stroke-width="1.5"/>'
    if tipo == "d":
        return f'<path d="M16 1.5 L30.5 16 L16 30.5 L1.5 16 Z" fill="{colore}" stroke="#00000055" stroke-width="1.5"/>'
    return f'<rect x="2" y="2" width="28" height="28" rx="6" fill="{colore}" stroke="#00000055" stroke-width="1.5"/>'


DISEGNI = {
    18: '<path d="M11 7 L21 7 L21 25 L16 20.5 L11 25 Z" fill="#ffffff"/>',
    33: ('<rect x="8" y="9" width="16" height="14" fill="none" stroke="#ffffff" stroke-width="2"/>'
         '<path d="M9.5 21.5 L14 15.5 L17 19 L19 17 L22.5 21.5 Z" fill="#ffffff"/>'
         '<circle cx="19.5" cy="12.8" r="1.6" fill="#ffffff"/>'),
}


def etichetta(testo, colore):
    corpo = {1: 18, 2: 13}.get(len(testo), 10)
    return (f'<text x="16" y="16" dy="0.35em" text-anchor="middle" font-family="DejaVu Sans, Arial, sans-serif" '
            f'font-weight="bold" font-size="{corpo}" fill="{colore}">{testo}</text>')


def svg(contenuto):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">'
            + contenuto + '</svg>\n')


def scrivi(percorso, testo):
    os.makedirs(os.path.dirname(percorso), exist_ok=True)
    with open(percorso, "w", encoding="utf-8") as f:
        f.write(testo)


def main(cartella):
    for n, (fondo, segno, testo, tipo) in TAG.items():
        segno_disegnato = DISEGNI.get(n) or etichetta(testo, segno)
        scrivi(os.path.join(cartella, "tag", f"{n:02d}.svg"), svg(forma(tipo, fondo) + segno_disegnato))
    stella = "M16 3 L19.8 11.8 L29.3 12.6 L22.1 18.9 L24.2 28.2 L16 23.3 L7.8 28.2 L9.9 18.9 L2.7 12.6 L12.2 11.8 Z"
    barra = {
        38: f'<path d="{stella}" fill="none" stroke="#c62828" stroke-width="2.2" stroke-linejoin="round"/>',
        39: f'<path d="{stella}" fill="#e53935" stroke="#8e0000" stroke-width="1.6" stroke-linejoin="round"/>',
        40: f'<path d="{stella}" fill="#cfd8dc" stroke="#90a4ae" stroke-width="1.6" stroke-linejoin="round"/>',
    }
    # A new record of a kind: the kind's badge with a plus at its corner.
    piu = ('<circle cx="25" cy="25" r="6.5" fill="#ffffff" stroke="#2e7d32" stroke-width="1.5"/>'
           '<path d="M25 21 L25 29 M21 25 L29 25" stroke="#2e7d32" stroke-width="2.4"/>')
    nuovi = {2: 12, 4: 10, 6: 11, 9: 8, 10: 9, 11: 7, 33: 3, 34: 4, 35: 5, 47: 31}
    for n, tag in nuovi.items():
        fondo, segno, testo, tipo = TAG[tag]
        barra[n] = forma(tipo, fondo) + etichetta(testo, segno) + piu
    comandi = {
        17: ("#546e7a", "≡"),      # RELAZIONE: the list into a report
        23: ("#1e88e5", "i"),      # INFORMAZIONI: the tag tree
        26: ("#43a047", "✓"),      # SELEZIONA
        27: ("#e53935", "✗"),      # ELIMINA
        31: ("#fb8c00", "✎"),      # APRI
        52: ("#607d8b", "…"),      # OPZIONI
    }
    for n, (fondo, testo) in comandi.items():
        barra[n] = forma("q", fondo) + etichetta(testo, "#ffffff")
    for n, disegno in barra.items():
        scrivi(os.path.join(cartella, "barra", f"{n}.svg"), svg(disegno))
    colonna = {
        1: '<path d="M6 11 L26 11 L16 23 Z" fill="#37474f"/>',     # descending
        2: '<path d="M6 21 L26 21 L16 9 Z" fill="#37474f"/>',      # ascending
    }
    for n, disegno in colonna.items():
        scrivi(os.path.join(cartella, "colonna", f"{n}.svg"), svg(disegno))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/icons")
