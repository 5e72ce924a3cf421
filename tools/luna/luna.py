#!/usr/bin/env python3
"""Draws the 24 moon-phase pictures of the date dialog as one SVG picture: 4 columns and
6 rows of 72 x 72 cells, numbered row by row from the top left; cell k shows the moon
(k + 1) x 29.5 / 24 days into the lunar month, lit from the right while it waxes.

    python3 tools/luna/luna.py > data/icons/luna.svg
"""
import math

CELLA, COLONNE, RIGHE, RAGGIO = 72, 4, 6, 30
BUIO, LUCE, BORDO = "#2e3142", "#f3edc8", "#8a8fa8"


def parte_illuminata(cx, cy, r, fase):
    """The lit part as a path: the lit half's outer arc, then the terminator back."""
    rx = abs(math.cos(2 * math.pi * fase)) * r
    if fase <= 0.5:
        esterno = f"M {cx} {cy - r} A {r} {r} 0 0 1 {cx} {cy + r}"
        ritorno = 0 if fase < 0.25 else 1
    else:
        esterno = f"M {cx} {cy - r} A {r} {r} 0 0 0 {cx} {cy + r}"
        ritorno = 0 if fase < 0.75 else 1
    return f'{esterno} A {rx:.3f} {r} 0 0 {ritorno} {cx} {cy - r} Z'


def main():
    print(f'<svg xmlns="http://www.w3.org/2000/svg" width="{CELLA * COLONNE}" height="{CELLA * RIGHE}" '
          f'viewBox="0 0 {CELLA * COLONNE} {CELLA * RIGHE}">')
    for k in range(COLONNE * RIGHE):
        fase = (k + 1) * 29.5 / 24 / 29.5
        cx = (k % COLONNE) * CELLA + CELLA // 2
        cy = (k // COLONNE) * CELLA + CELLA // 2
        print(f'<circle cx="{cx}" cy="{cy}" r="{RAGGIO}" fill="{BUIO}"/>')
        if fase < 1:
            print(f'<path d="{parte_illuminata(cx, cy, RAGGIO, fase)}" fill="{LUCE}"/>')
        print(f'<circle cx="{cx}" cy="{cy}" r="{RAGGIO}" fill="none" stroke="{BORDO}" stroke-width="1.5"/>')
    print('</svg>')


if __name__ == "__main__":
    main()
