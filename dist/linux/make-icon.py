#!/usr/bin/env python3
"""Writes dist/linux/castlewatch.svg, the desktop icon, from the game's own art: the castle under
a sky, with a sword across it. Run it again when that art changes; the build rasterizes the
result to the sizes desktops ask for."""
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
ART = os.path.join(ROOT, 'content', 'Graphic')
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'castlewatch.svg')


def nested(path, x, y, width, height):
    """The art file as an <svg> placed in the box (x, y, width, height), its aspect kept."""
    text = open(os.path.join(ART, path)).read()
    head = re.match(r'<svg\b[^>]*>', text).group(0)
    view_box = re.search(r'viewBox="([^"]+)"', head).group(1)
    body = text[len(head):text.rindex('</svg>')]
    return (f'<svg x="{x}" y="{y}" width="{width}" height="{height}" viewBox="{view_box}" '
            f'preserveAspectRatio="xMidYMax meet">{body}</svg>')


def main():
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#6c9be0"/><stop offset="1" stop-color="#cfe0f5"/></linearGradient>'
        '<clipPath id="tile"><rect x="8" y="8" width="240" height="240" rx="44"/></clipPath></defs>',
        '<g clip-path="url(#tile)">',
        '<rect x="8" y="8" width="240" height="240" fill="url(#sky)"/>',
        '<ellipse cx="128" cy="262" rx="170" ry="60" fill="#5fa33d"/>',
        '<ellipse cx="128" cy="270" rx="170" ry="56" fill="#3f7429" opacity="0.35"/>',
        nested('Castle/castle.svg', 28, 30, 200, 190),
        '</g>',
        nested('UI/Icons/swords-tab.svg', 136, 124, 118, 118),
        '<rect x="8" y="8" width="240" height="240" rx="44" fill="none" stroke="#2b1d14" stroke-width="6"/>',
        '</svg>',
    ]
    with open(OUT, 'w') as f:
        f.write('\n'.join(parts) + '\n')


if __name__ == '__main__':
    main()
