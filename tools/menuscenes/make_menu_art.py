#!/usr/bin/env python3
"""Writes the SVG drawings of the menus into assets/drawings/ (the build renders them to PNG):
frame pieces, pill, round, switch and slot buttons, volume bars, ribbon, entry field, the 14
character pictures, the title's back and logo and the credits' paper.
    tools/menuscenes/make_menu_art.py <repository root>
"""
import math
import os
import sys

INK = "#3B2F2F"
PAPER, SHADE = "#F6EEDC", "#E9DCC0"
HONEY, LEAF, SKY, BERRY = "#F2A93B", "#6BA84F", "#4A90C8", "#C8485A"
NIGHT = "#1E2A44"
OUT = f'stroke="{INK}" stroke-opacity="0.6" stroke-width="3"'


def svg(w, h, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"  <!-- {comment} -->\n{body}</svg>\n")


def lighter(hex_colour, amount):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    mix = lambda c: int(c + (255 - c) * amount) if amount >= 0 else int(c * (1 + amount))
    return "#%02X%02X%02X" % (mix(r), mix(g), mix(b))


def frame_pieces():
    r = 28.5
    fill = f'fill="{PAPER}"'
    pieces = {
        0: f'  <path d="M32 2 A30 30 0 0 0 2 32 L32 32 Z" {fill}/>\n'
           f'  <path d="M32 3.5 A28.5 28.5 0 0 0 3.5 32" fill="none" {OUT}/>\n',
        1: f'  <rect x="0" y="2" width="32" height="30" {fill}/>\n'
           f'  <path d="M0 3.5 H32" {OUT}/>\n',
        2: f'  <path d="M0 2 A30 30 0 0 1 30 32 L0 32 Z" {fill}/>\n'
           f'  <path d="M0 3.5 A28.5 28.5 0 0 1 28.5 32" fill="none" {OUT}/>\n',
        3: f'  <rect x="0" y="0" width="30" height="32" {fill}/>\n'
           f'  <path d="M28.5 0 V32" {OUT}/>\n',
        4: f'  <path d="M0 30 A30 30 0 0 0 30 0 L0 0 Z" {fill}/>\n'
           f'  <path d="M0 28.5 A28.5 28.5 0 0 0 28.5 0" fill="none" {OUT}/>\n',
        5: f'  <rect x="0" y="0" width="32" height="30" {fill}/>\n'
           f'  <path d="M0 28.5 H32" {OUT}/>\n',
        6: f'  <path d="M32 30 A30 30 0 0 1 2 0 L32 0 Z" {fill}/>\n'
           f'  <path d="M32 28.5 A28.5 28.5 0 0 1 3.5 0" fill="none" {OUT}/>\n',
        7: f'  <rect x="2" y="0" width="30" height="32" {fill}/>\n'
           f'  <path d="M3.5 0 V32" {OUT}/>\n',
        8: f'  <rect x="0" y="0" width="32" height="32" {fill}/>\n',
    }
    names = ["top-left corner", "top edge", "top-right corner", "right edge", "bottom-right corner",
             "bottom edge", "bottom-left corner", "left edge", "middle"]
    return {f"Common/Frame_{n}.svg": svg(32, 32, body, f"Paper frame piece {n}: {names[n]} (radius {r + 1.5:.0f}).")
            for n, body in pieces.items()}


def pill(colour, name):
    w, h = 340, 84
    body = (f'  <defs>\n    <linearGradient id="fill" x1="0" y1="0" x2="0" y2="1">\n'
            f'      <stop offset="0" stop-color="{lighter(colour, 0.25)}"/>\n'
            f'      <stop offset="1" stop-color="{colour}"/>\n    </linearGradient>\n  </defs>\n'
            f'  <rect x="4" y="8" width="332" height="72" rx="30" fill="{INK}" fill-opacity="0.18"/>\n'
            f'  <rect x="3" y="3" width="332" height="72" rx="30" fill="url(#fill)" {OUT}/>\n'
            f'  <rect x="18" y="8" width="302" height="26" rx="13" fill="#ffffff" fill-opacity="0.35"/>\n')
    return svg(w, h, body, f"Pill button, {name}: rounded, with a shine along the top; the light button glows it.")


def round_arrow(direction):
    d = "M58 28 L34 48 L58 68" if direction == "Left" else "M38 28 L62 48 L38 68"
    body = (f'  <circle cx="49" cy="52" r="44" fill="{INK}" fill-opacity="0.18"/>\n'
            f'  <circle cx="48" cy="48" r="44" fill="{SKY}" {OUT}/>\n'
            f'  <ellipse cx="42" cy="26" rx="26" ry="12" fill="#ffffff" fill-opacity="0.3"/>\n'
            f'  <path d="{d}" fill="none" stroke="{PAPER}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>\n')
    return svg(96, 96, body, f"Small round sky button with an arrow to the {direction.lower()}.")


def switch(on):
    colour = LEAF if on else "#B9AE98"
    knob = 136 if on else 34
    body = (f'  <rect x="3" y="5" width="164" height="56" rx="28" fill="{colour}" {OUT}/>\n'
            f'  <circle cx="{knob}" cy="33" r="22" fill="{PAPER}" {OUT}/>\n')
    return svg(170, 64, body, f"Switch, {'on: leaf with the knob right' if on else 'off: grey with the knob left'}; its word is a text.")


def slot(state):
    fills = {"Normal": PAPER, "Over": "#FFF7E6", "Click": SHADE, "Unactive": "#D9D3C6"}
    dy = 2 if state == "Click" else 0
    body = (f'  <rect x="14" y="{16 + dy}" width="480" height="72" rx="18" fill="{INK}" fill-opacity="0.15"/>\n'
            f'  <rect x="12" y="{10 + dy}" width="480" height="72" rx="18" fill="{fills[state]}" {OUT}/>\n')
    if state == "Over":
        body += f'  <rect x="12" y="10" width="480" height="72" rx="18" fill="none" stroke="{HONEY}" stroke-width="4"/>\n'
    return svg(504, 96, body, f"Player slot, {state} state: a paper card; the player's name is a text.")


def volume(filled):
    if filled:
        body = (f'  <defs>\n    <linearGradient id="fill" x1="0" y1="0" x2="1" y2="0">\n'
                f'      <stop offset="0" stop-color="{SKY}"/>\n      <stop offset="1" stop-color="{LEAF}"/>\n'
                f'    </linearGradient>\n  </defs>\n'
                f'  <rect x="2" y="8" width="508" height="39" rx="19" fill="url(#fill)"/>\n'
                f'  <rect x="10" y="12" width="492" height="12" rx="6" fill="#ffffff" fill-opacity="0.35"/>\n')
        return svg(512, 55, body, "Volume bar, filled part (drawn cut to the volume).")
    body = f'  <rect x="2" y="8" width="508" height="39" rx="19" fill="{SHADE}" {OUT}/>\n'
    return svg(512, 55, body, "Volume bar, empty track.")


def ribbon():
    body = (f'  <path d="M8 40 L70 40 L56 70 L70 100 L8 100 L26 70 Z" fill="{lighter(BERRY, -0.2)}" {OUT}/>\n'
            f'  <path d="M652 40 L590 40 L604 70 L590 100 L652 100 L634 70 Z" fill="{lighter(BERRY, -0.2)}" {OUT}/>\n'
            f'  <rect x="50" y="14" width="560" height="82" rx="18" fill="{BERRY}" {OUT}/>\n'
            f'  <rect x="66" y="20" width="528" height="24" rx="12" fill="#ffffff" fill-opacity="0.25"/>\n')
    return svg(660, 110, body, "Title ribbon of a pop-up: berry band with folded ends; the title is a text.")


def entry_field():
    body = f'  <rect x="3" y="3" width="594" height="78" rx="18" fill="#FFFDF7" {OUT}/>\n'
    return svg(600, 84, body, "Name entry field: white paper with the ink outline.")


def cursor():
    return svg(6, 50, f'  <rect x="0" y="0" width="6" height="50" rx="3" fill="{INK}"/>\n', "Blinking text cursor.")


def picked():
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = 26 if i % 2 == 0 else 11
        pts.append(f"{28 + rr * math.cos(a):.1f},{29 + rr * math.sin(a):.1f}")
    body = f'  <polygon points="{" ".join(pts)}" fill="#F7C948" stroke="#B8860B" stroke-width="3" stroke-linejoin="round"/>\n'
    return svg(56, 56, body, "Gold star marking the current player.")


# Characters: (animal, disc colour, face colour).
ANIMALS = [
    ("cat", HONEY, "#F4D6A0"), ("bear", LEAF, "#B98A5E"), ("rabbit", SKY, "#F3EDE4"),
    ("mouse", BERRY, "#C9C2BA"), ("fox", LEAF, "#E8823A"), ("pig", SKY, "#F2B8C0"),
    ("frog", HONEY, "#8CC46E"), ("owl", BERRY, "#B0875C"), ("panda", LEAF, "#FAFAF5"),
    ("lion", SKY, "#F2C45A"), ("koala", HONEY, "#A9A9B2"), ("penguin", SKY, "#2E3442"),
    ("chick", BERRY, "#F7D94A"), ("dog", HONEY, "#D9B48A"),
]


def character(i):
    animal, disc, face = ANIMALS[i]
    cx, cy = 100, 108
    o = OUT
    parts = [f'  <circle cx="100" cy="100" r="94" fill="{disc}" {o}/>\n',
             f'  <ellipse cx="86" cy="50" rx="50" ry="22" fill="#ffffff" fill-opacity="0.22"/>\n']
    ears = ""
    if animal in ("cat", "fox"):
        ears = f'  <path d="M52 86 L60 30 L94 66 Z M148 86 L140 30 L106 66 Z" fill="{face}" {o}/>\n'
    elif animal in ("bear", "panda", "koala", "mouse"):
        r = {"mouse": 30, "koala": 28}.get(animal, 20)
        col = INK if animal == "panda" else face
        ears = f'  <circle cx="58" cy="62" r="{r}" fill="{col}" {o}/>\n  <circle cx="142" cy="62" r="{r}" fill="{col}" {o}/>\n'
    elif animal == "rabbit":
        ears = (f'  <ellipse cx="78" cy="40" rx="14" ry="36" fill="{face}" {o}/>\n'
                f'  <ellipse cx="122" cy="40" rx="14" ry="36" fill="{face}" {o}/>\n')
    elif animal == "pig":
        ears = f'  <path d="M56 80 L58 44 L88 64 Z M144 80 L142 44 L112 64 Z" fill="{face}" {o}/>\n'
    elif animal == "owl":
        ears = f'  <path d="M58 78 L56 40 L84 62 Z M142 78 L144 40 L116 62 Z" fill="{face}" {o}/>\n'
    elif animal == "lion":
        ears = f'  <circle cx="100" cy="{cy}" r="66" fill="#C8782E" {o}/>\n'
    elif animal == "dog":
        ears = (f'  <ellipse cx="52" cy="100" rx="18" ry="36" fill="#8A6446" {o}/>\n'
                f'  <ellipse cx="148" cy="100" rx="18" ry="36" fill="#8A6446" {o}/>\n')
    parts.append(ears)
    fr = 48 if animal != "frog" else 52
    parts.append(f'  <circle cx="{cx}" cy="{cy}" r="{fr}" fill="{face}" {o}/>\n')
    if animal == "penguin":
        parts.append(f'  <ellipse cx="100" cy="{cy + 10}" rx="34" ry="30" fill="#FAFAF5"/>\n')
    eye_y = cy - 8
    if animal == "frog":
        parts.append(f'  <circle cx="74" cy="64" r="18" fill="{face}" {o}/>\n  <circle cx="126" cy="64" r="18" fill="{face}" {o}/>\n')
        eye_y = 64
    if animal == "panda":
        parts.append(f'  <ellipse cx="82" cy="{eye_y}" rx="13" ry="16" fill="{INK}"/>\n'
                     f'  <ellipse cx="118" cy="{eye_y}" rx="13" ry="16" fill="{INK}"/>\n')
    if animal == "owl":
        parts.append(f'  <circle cx="80" cy="{eye_y}" r="16" fill="#FFF7E6" {o}/>\n  <circle cx="120" cy="{eye_y}" r="16" fill="#FFF7E6" {o}/>\n')
    eye = "#FFF7E6" if animal == "panda" else INK
    if animal == "penguin":
        eye = INK
    for ex in (82, 118):
        ex2 = ex - 2 if animal != "owl" else (80 if ex == 82 else 120)
        parts.append(f'  <circle cx="{ex2}" cy="{eye_y}" r="6" fill="{eye}"/>\n'
                     f'  <circle cx="{ex2 + 2}" cy="{eye_y - 2}" r="2" fill="#ffffff"/>\n')
    if animal in ("chick", "owl", "penguin"):
        parts.append(f'  <path d="M90 {cy + 6} L110 {cy + 6} L100 {cy + 20} Z" fill="{HONEY}" {o}/>\n')
    elif animal == "pig":
        parts.append(f'  <ellipse cx="100" cy="{cy + 14}" rx="18" ry="12" fill="#E898A4" {o}/>\n'
                     f'  <circle cx="94" cy="{cy + 14}" r="3" fill="{INK}"/>\n  <circle cx="106" cy="{cy + 14}" r="3" fill="{INK}"/>\n')
    elif animal == "koala":
        parts.append(f'  <ellipse cx="100" cy="{cy + 8}" rx="11" ry="15" fill="{INK}"/>\n')
    elif animal == "frog":
        parts.append(f'  <path d="M76 {cy + 14} Q100 {cy + 34} 124 {cy + 14}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n')
    else:
        parts.append(f'  <ellipse cx="100" cy="{cy + 8}" rx="8" ry="6" fill="{INK}"/>\n'
                     f'  <path d="M88 {cy + 20} Q100 {cy + 28} 112 {cy + 20}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>\n')
    if animal in ("cat", "mouse", "fox"):
        parts.append(f'  <path d="M60 {cy + 10} L80 {cy + 12} M60 {cy + 20} L80 {cy + 17} M140 {cy + 10} L120 {cy + 12} M140 {cy + 20} L120 {cy + 17}" '
                     f'stroke="{INK}" stroke-opacity="0.6" stroke-width="2.5" stroke-linecap="round"/>\n')
    parts.append(f'  <circle cx="72" cy="{cy + 18}" r="8" fill="{BERRY}" fill-opacity="0.25"/>\n'
                 f'  <circle cx="128" cy="{cy + 18}" r="8" fill="{BERRY}" fill-opacity="0.25"/>\n')
    return svg(200, 200, "".join(parts), f"Character picture {i}: a round friendly {animal} on a coloured disc.")


def title_back():
    hills = (f'  <path d="M0 760 C300 640 620 700 900 760 C1200 820 1500 660 1920 720 L1920 1080 L0 1080 Z" fill="#9CC77E"/>\n'
             f'  <path d="M0 860 C360 780 700 840 1000 880 C1320 920 1600 800 1920 840 L1920 1080 L0 1080 Z" fill="{LEAF}" fill-opacity="0.85"/>\n'
             f'  <path d="M0 960 C420 910 860 960 1200 990 C1500 1010 1700 950 1920 960 L1920 1080 L0 1080 Z" fill="#5A9443"/>\n')
    clouds = "".join(f'  <g fill="#ffffff" fill-opacity="0.75"><ellipse cx="{x}" cy="{y}" rx="90" ry="34"/>'
                     f'<ellipse cx="{x + 60}" cy="{y - 18}" rx="60" ry="30"/><ellipse cx="{x - 60}" cy="{y - 6}" rx="50" ry="24"/></g>\n'
                     for x, y in ((260, 200), (1580, 150), (1300, 420), (420, 520)))
    body = (f'  <defs>\n    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">\n'
            f'      <stop offset="0" stop-color="#9FC9E8"/>\n      <stop offset="0.7" stop-color="{PAPER}"/>\n'
            f'    </linearGradient>\n  </defs>\n'
            f'  <rect width="1920" height="1080" fill="url(#sky)"/>\n'
            f'  <circle cx="1660" cy="330" r="110" fill="#F7C948" fill-opacity="0.85"/>\n'
            f'  <circle cx="1660" cy="330" r="150" fill="#F7C948" fill-opacity="0.2"/>\n' + clouds + hills)
    return svg(1920, 1080, body, "Title background: a soft garden under a morning sky, low contrast behind the menu.")


def title_logo():
    cells = ""
    colours = [HONEY, LEAF, SKY, BERRY, "#F7C948"]
    for i in range(7):
        cells += (f'  <rect x="{250 + i * 54}" y="234" width="46" height="46" rx="9" '
                  f'fill="{colours[i % 5]}" {OUT}/>\n')
    body = (f'  <rect x="24" y="30" width="812" height="210" rx="40" fill="{INK}" fill-opacity="0.2"/>\n'
            f'  <rect x="20" y="20" width="812" height="210" rx="40" fill="{PAPER}" {OUT}/>\n'
            f'  <text x="426" y="170" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="132" '
            f'fill="{HONEY}" stroke="{INK}" stroke-width="6" stroke-opacity="0.8" paint-order="stroke">Varnels</text>\n'
            + cells)
    return svg(860, 300, body, "Game logo: the name on a paper badge over a row of coloured puzzle cells (the one text in a picture).")


def credits_paper():
    body = (f'  <defs>\n    <radialGradient id="p" cx="0.5" cy="0.5" r="0.75">\n'
            f'      <stop offset="0" stop-color="{PAPER}"/>\n      <stop offset="1" stop-color="{SHADE}"/>\n'
            f'    </radialGradient>\n  </defs>\n'
            f'  <rect width="1920" height="1080" fill="url(#p)"/>\n')
    return svg(1920, 1080, body, "Credits backdrop: a sheet of paper, a little darker towards the edges.")


def credits_band(top):
    y_line = 98 if top else 2
    body = (f'  <rect width="1920" height="100" fill="{PAPER}"/>\n'
            f'  <path d="M40 {y_line} H1880" {OUT}/>\n')
    return svg(1920, 100, body, f"Credits band at the {'top' if top else 'bottom'}: paper over the scrolling lines.")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    files = frame_pieces()
    for colour, name in ((HONEY, "Honey"), (LEAF, "Leaf"), (SKY, "Sky"), (BERRY, "Berry")):
        files[f"Common/Buttons/Pill-{name}.svg"] = pill(colour, name.lower())
    for d in ("Left", "Right"):
        files[f"Common/Buttons/Round{d}.svg"] = round_arrow(d)
    files["Common/Buttons/SwitchOn.svg"] = switch(True)
    files["Common/Buttons/SwitchOff.svg"] = switch(False)
    for state in ("Normal", "Over", "Click", "Unactive"):
        files[f"Common/Buttons/Slot{state}.svg"] = slot(state)
    files["Common/VolumeBack.svg"] = volume(False)
    files["Common/VolumeFill.svg"] = volume(True)
    files["Common/Ribbon.svg"] = ribbon()
    files["Common/EntryField.svg"] = entry_field()
    files["Common/TextCursor.svg"] = cursor()
    files["Common/Picked.svg"] = picked()
    for i in range(len(ANIMALS)):
        files[f"Characters/Character-{i}.svg"] = character(i)
    files["Title/Back.svg"] = title_back()
    files["Title/Logo.svg"] = title_logo()
    files["Credits/Paper.svg"] = credits_paper()
    files["Credits/BandTop.svg"] = credits_band(True)
    files["Credits/BandBottom.svg"] = credits_band(False)
    for rel, text in files.items():
        path = os.path.join(root, "assets", "drawings", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
