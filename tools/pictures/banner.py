#!/usr/bin/env python3
"""Writes the 27 frames of the guide's banner (776 x 44) as SVG files.

    banner.py OUTDIR

writes OUTDIR/frame-00.svg ... OUTDIR/frame-26.svg. Each frame is a whole
picture; render-pictures.sh renders them and lets ImageMagick store only the
changed part of each frame in the GIF.

The story of one 2.7 s cycle (one frame = 0.1 s):
  0-7    the yellow slogan slides in from the right
  8-10   it stays
  11-17  the guide's name appears in dark blue, "Veldantis" first, then one
         character per frame
  18-19  it stays
  20-22  the closing yellow line is wiped in from the left
  23-26  it stays
The young man and the globe at the right-hand end are in every frame.
"""

import os
import sys

WIDTH, HEIGHT = 776, 44
FRAMES = 27
TEXT_RIGHT = 684          # texts live left of the portrait and the globe
TEXT_CENTRE = TEXT_RIGHT // 2

SLOGAN = "读懂你的兴趣，规划你的未来"
NAME_LATIN = "Veldantis"
NAME_CHINESE = "职业规划指南"
CLOSING = "2026 · 全国各地中学通用 · Veldantis 职业规划指南"

FONT = "WenQuanYi Zen Hei"

HEAD = f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">
  <defs>
    <linearGradient id="ground" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#e4f3fd"/>
      <stop offset="1" stop-color="#bfe0f7"/>
    </linearGradient>
    <radialGradient id="sea" cx="0.38" cy="0.35" r="0.75">
      <stop offset="0" stop-color="#6cc0f2"/>
      <stop offset="1" stop-color="#1f6fb8"/>
    </radialGradient>
    <clipPath id="textArea"><rect x="0" y="0" width="{TEXT_RIGHT}" height="{HEIGHT}"/></clipPath>
  </defs>
  <rect width="{WIDTH}" height="{HEIGHT}" fill="url(#ground)"/>
  <rect y="{HEIGHT - 3}" width="{WIDTH}" height="3" fill="#8cc4ec"/>
"""

# The globe and the young man: the same in every frame.
RIGHT_END = """
  <!-- globe -->
  <g transform="translate(711 22)">
    <circle r="17" fill="url(#sea)" stroke="#174f86" stroke-width="1.2"/>
    <path d="M-9,-12 Q-2,-15 3,-10 Q1,-5 -4,-5 Q-8,0 -5,5 Q-10,6 -13,0 Q-14,-7 -9,-12 Z" fill="#5cb85c"/>
    <path d="M4,-2 Q10,-4 13,2 Q12,9 6,12 Q3,6 5,3 Q2,1 4,-2 Z" fill="#5cb85c"/>
    <g fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="0.8">
      <ellipse rx="7" ry="17"/>
      <line x1="0" y1="-17" x2="0" y2="17"/>
      <path d="M-15.5,-7 Q0,-4 15.5,-7 M-15.5,7 Q0,10 15.5,7"/>
      <line x1="-17" y1="0" x2="17" y2="0"/>
    </g>
  </g>
  <!-- young man -->
  <g transform="translate(754 0)">
    <path d="M-19,44 Q-18,33 -8,31 L8,31 Q18,33 19,44 Z" fill="#2f66b3"/>
    <path d="M-5,31 L0,38 L5,31 Z" fill="#ffffff"/>
    <rect x="-4" y="24" width="8" height="8" fill="#e0aa84"/>
    <ellipse cx="-10" cy="17" rx="2.2" ry="3.2" fill="#e8b896"/>
    <ellipse cx="10" cy="17" rx="2.2" ry="3.2" fill="#e8b896"/>
    <ellipse cx="0" cy="16" rx="10" ry="11.5" fill="#f4cdac"/>
    <path d="M-10.5,15 Q-12,2 0,2 Q12,1 10.5,14 Q9,8 4,7 Q-2,10 -8,8 Q-10,11 -10.5,15 Z" fill="#1f1a17"/>
    <circle cx="-4" cy="16" r="1.2" fill="#1f1a17"/>
    <circle cx="4" cy="16" r="1.2" fill="#1f1a17"/>
    <path d="M-4,21 Q0,24.5 4,21" stroke="#a0483b" stroke-width="1.2" fill="none" stroke-linecap="round"/>
  </g>
</svg>
"""


def yellow_text(x, text, size, anchor="middle"):
    """Yellow lettering with a dark-blue rim so it reads on the light ground."""
    return (f'<text x="{x:.1f}" y="30" text-anchor="{anchor}" font-family="{FONT}" font-size="{size}" '
            f'font-weight="bold" fill="#ffd21f" stroke="#1d4f91" stroke-width="3.2" '
            f'stroke-linejoin="round" paint-order="stroke">{text}</text>')


def slogan(frame):
    """Frames 0-10: the slogan's centre moves from beyond the right edge to the middle."""
    steps = 7  # it arrives at frame 7
    t = min(frame, steps) / steps
    eased = 1 - (1 - t) ** 2
    start = TEXT_RIGHT + 150  # frame 0: only the first character peeks in
    return yellow_text(start + (TEXT_CENTRE - start) * eased, SLOGAN, 26)


def name(frame):
    """Frames 11-19: "Veldantis", then one Chinese character per frame."""
    shown = NAME_CHINESE[:min(frame - 11, len(NAME_CHINESE))]
    # Characters are placed at fixed positions so earlier ones never move.
    parts = [f'<text x="{TEXT_CENTRE - 152}" y="32" font-family="DejaVu Sans" font-size="27" '
             f'font-weight="bold" fill="#143e7a">{NAME_LATIN}</text>']
    for i, ch in enumerate(shown):
        parts.append(f'<text x="{TEXT_CENTRE + 4 + 29 * i}" y="32" font-family="{FONT}" font-size="28" '
                     f'font-weight="bold" fill="#143e7a">{ch}</text>')
    return "\n  ".join(parts)


def closing(frame):
    """Frames 20-26: the closing line, uncovered from the left over three frames."""
    revealed = min(frame - 19, 3) / 3
    left, right = 80, TEXT_RIGHT - 80
    width = (right - left) * revealed
    return (f'<clipPath id="wipe"><rect x="{left}" y="0" width="{width:.1f}" height="{HEIGHT}"/></clipPath>\n'
            f'  <g clip-path="url(#wipe)">{yellow_text(TEXT_CENTRE, CLOSING, 22)}</g>')


def frame_svg(frame):
    if frame <= 10:
        body = slogan(frame)
    elif frame <= 19:
        body = name(frame)
    else:
        body = closing(frame)
    return HEAD + f'  <g clip-path="url(#textArea)">\n  {body}\n  </g>\n' + RIGHT_END


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: banner.py OUTDIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for frame in range(FRAMES):
        with open(os.path.join(out, f"frame-{frame:02d}.svg"), "w", encoding="utf-8") as f:
            f.write(frame_svg(frame))


if __name__ == "__main__":
    main()
