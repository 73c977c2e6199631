#!/usr/bin/env python3
"""Writes the campaign map's drawings and road data: the tall map picture as stacked SVG tiles
through the twenty stage themes, the marker positions along the road ("LevelsPositions.txt"),
the marker, star, traveller, bonus-entry, parallax and HUD drawings.

Run from the repository root: tools/mapart/make_map_art.py. Deterministic (fixed seed)."""
import math
import os
import random

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DRAW = os.path.join(ROOT, "assets", "drawings", "Map")
DATA = os.path.join(ROOT, "data", "Map")

WIDTH = 1920
TILE_H = 1024
TILES = 12            # 12288 px: also covers the drag limit's last screen (11203 + 1080)
MAP_H = 11500         # the map's logical height; the stages share it
STAGES = 20
LEVELS = 120
INK = "#3B2F2F"

# Theme per stage, from the bottom (stage 1) up: name, sky/ground top, bottom, decoration, accent.
THEMES = [
    ("garden", "#CFE8B0", "#A9D38A", "flowers", "#C8485A"),
    ("farm", "#E9DCA0", "#CDBB72", "fences", "#8C5A3C"),
    ("meadow", "#C9E7A4", "#9CCB6E", "flowers", "#F2A93B"),
    ("orchard", "#BFE0A0", "#8FC06A", "trees", "#C8485A"),
    ("forest", "#9FCB8A", "#6BA84F", "pines", "#3E6B2F"),
    ("lake", "#BFE3EE", "#8CC8DD", "waves", "#4A90C8"),
    ("river", "#C7E6D6", "#95CDB6", "waves", "#3E7FB0"),
    ("seaside", "#F3E2B5", "#E7CB8C", "shells", "#E8906A"),
    ("sea", "#9CCFEA", "#5FA8D6", "waves", "#2F6FA8"),
    ("islands", "#A9DCE5", "#79C0CF", "palms", "#6BA84F"),
    ("desert", "#F4DDA6", "#E6BF74", "dunes", "#C98B3A"),
    ("canyon", "#EEC39C", "#D7966B", "rocks", "#A45A3A"),
    ("mountains", "#D7DCE6", "#AEB7C8", "peaks", "#6F7A90"),
    ("winter", "#EAF2F8", "#CFE0EE", "flakes", "#8FB3D0"),
    ("snow peaks", "#E2ECF6", "#BCD0E6", "peaks", "#7F98B8"),
    ("sky", "#CDE7FA", "#A9D4F4", "clouds", "#FFFFFF"),
    ("clouds", "#BFD9F2", "#96C0E8", "clouds", "#FFFFFF"),
    ("sunset", "#F6C89A", "#E98E6E", "clouds", "#FBE3C8"),
    ("night", "#3A4A78", "#1E2A44", "stars", "#F7E9A0"),
    ("space", "#241C44", "#120E26", "planets", "#C8A0F0"),
]

rnd = random.Random(20261226)


def stage_band(stage):
    """Top and bottom map y of a stage's band (stage 1 at the bottom)."""
    bottom = MAP_H - (stage - 1) * (MAP_H / STAGES)
    return bottom - MAP_H / STAGES, bottom


def marker_positions():
    """The road: it climbs from the bottom, swinging left and right across the map."""
    out = []
    top, bottom = 260.0, MAP_H - 200.0
    for i in range(LEVELS):
        t = i / (LEVELS - 1)
        y = bottom - t * (bottom - top)
        x = WIDTH / 2 + 560 * math.sin(i * math.pi / 3.0 + 0.5) + 90 * math.sin(i * 0.7)
        out.append((i + 1, int(round(x)), int(round(y))))
    return out


def road_path(points):
    """A smooth path through the points (Catmull-Rom as cubic Beziers)."""
    pts = [(p[1], p[2]) for p in points]
    pts = [(pts[0][0], pts[0][1] + 400)] + pts + [(pts[-1][0], pts[-1][1] - 400)]
    d = "M%.1f,%.1f" % pts[0]
    for i in range(len(pts) - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, len(pts) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%.1f,%.1f %.1f,%.1f %.1f,%.1f" % (c1 + c2 + p2)
    return d


def deco(kind, accent, x, y, s):
    """One decoration shape at (x, y), size s."""
    o = 'stroke="%s" stroke-opacity="0.6" stroke-width="3"' % INK
    if kind == "flowers":
        petals = "".join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (
            x + s * 0.35 * math.cos(a), y + s * 0.35 * math.sin(a), s * 0.25, accent)
            for a in [k * math.pi / 2.5 for k in range(5)])
        return petals + '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#F7C948" %s/>' % (x, y, s * 0.2, o)
    if kind == "trees":
        return ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="4" fill="#8C5A3C" %s/>'
                '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#6BA84F" %s/>'
                '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (
                    x - s * 0.08, y, s * 0.16, s * 0.6, o, x, y - s * 0.1, s * 0.45, o,
                    x + s * 0.15, y - s * 0.2, s * 0.08, accent))
    if kind == "pines":
        return ('<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="%s" %s/>' % (
            x, y - s * 0.8, x - s * 0.45, y + s * 0.3, x + s * 0.45, y + s * 0.3, accent, o))
    if kind == "fences":
        return "".join('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="5" fill="%s" %s/>' % (
            x + k * s * 0.3, y - s * 0.4, s * 0.14, s * 0.6, accent, o) for k in range(4)) + \
            '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="4" fill="%s"/>' % (
                x - s * 0.05, y - s * 0.25, s * 1.1, s * 0.1, accent)
    if kind == "waves":
        return '<path d="M%.1f,%.1f q%.1f,%.1f %.1f,0 t%.1f,0 t%.1f,0" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.7"/>' % (
            x - s, y, s * 0.33, -s * 0.25, s * 0.66, s * 0.66, s * 0.66, accent)
    if kind == "shells":
        return '<path d="M%.1f,%.1f a%.1f,%.1f 0 0 1 %.1f,0 Z" fill="%s" %s/>' % (
            x - s * 0.3, y, s * 0.3, s * 0.3, s * 0.6, accent, o)
    if kind == "palms":
        return ('<path d="M%.1f,%.1f q%.1f,%.1f %.1f,%.1f" fill="none" stroke="#8C5A3C" stroke-width="10"/>'
                '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" %s/>'
                '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" %s/>' % (
                    x, y + s * 0.6, s * 0.1, -s * 0.4, 0, -s * 0.8,
                    x - s * 0.25, y - s * 0.25, s * 0.32, s * 0.1, accent, o,
                    x + s * 0.25, y - s * 0.25, s * 0.32, s * 0.1, accent, o))
    if kind == "dunes":
        return '<path d="M%.1f,%.1f q%.1f,%.1f %.1f,0 Z" fill="%s" opacity="0.6"/>' % (
            x - s, y, s, -s * 0.6, s * 2, accent)
    if kind == "rocks":
        return '<path d="M%.1f,%.1f l%.1f,%.1f l%.1f,%.1f l%.1f,%.1f Z" fill="%s" %s/>' % (
            x - s * 0.5, y + s * 0.2, s * 0.3, -s * 0.5, s * 0.4, s * 0.1, s * 0.3, s * 0.4, accent, o)
    if kind == "peaks":
        return ('<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="%s" %s/>'
                '<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="#FFFFFF"/>' % (
                    x - s, y + s * 0.4, x, y - s * 0.6, x + s, y + s * 0.4, accent, o,
                    x - s * 0.25, y - s * 0.35, x, y - s * 0.6, x + s * 0.25, y - s * 0.35))
    if kind == "flakes":
        return "".join('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (
            x - s * 0.3 * math.cos(a), y - s * 0.3 * math.sin(a), x + s * 0.3 * math.cos(a),
            y + s * 0.3 * math.sin(a), accent) for a in [k * math.pi / 3 for k in range(3)])
    if kind == "clouds":
        return "".join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="0.85"/>' % (
            x + dx * s, y + dy * s, r * s, accent) for dx, dy, r in
            [(-0.4, 0.05, 0.28), (0, -0.1, 0.38), (0.4, 0.05, 0.3), (0.1, 0.12, 0.3)])
    if kind == "stars":
        return '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="%.2f"/>' % (
            x, y, s * 0.08, accent, 0.5 + rnd.random() * 0.5)
    if kind == "planets":
        return ('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" %s/>'
                '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="#F7E9A0" stroke-width="4"/>' % (
                    x, y, s * 0.3, accent, o, x, y, s * 0.5, s * 0.12))
    return ""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (w, h, w, h, defs, body))


def map_tiles(points):
    road = road_path(points)
    # Decorations: per stage, kept off the road's markers.
    decos = []
    for s in range(1, STAGES + 1):
        top, bottom = stage_band(s)
        kind, accent = THEMES[s - 1][3], THEMES[s - 1][4]
        count = 60 if kind == "stars" else 16
        placed = 0
        tries = 0
        while placed < count and tries < 500:
            tries += 1
            x = rnd.uniform(40, WIDTH - 40)
            y = rnd.uniform(top + 30, bottom - 30)
            if any((x - p[1]) ** 2 + (y - p[2]) ** 2 < 170 ** 2 for p in points):
                continue
            decos.append((y, deco(kind, accent, x, y, rnd.uniform(50, 110))))
            placed += 1
    # Band gradients (one per stage), softly blended into the next.
    defs = "".join(
        '<linearGradient id="g%d" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></linearGradient>' % (s, THEMES[s - 1][1], THEMES[s - 1][2])
        for s in range(1, STAGES + 1))
    for t in range(TILES):
        y0, y1 = t * TILE_H, (t + 1) * TILE_H
        body = ['<g transform="translate(0,%d)">' % -y0]
        for s in range(1, STAGES + 1):
            top, bottom = stage_band(s)
            if s == STAGES:
                top = -10
            if s == 1:
                bottom = TILES * TILE_H + 10
            if bottom < y0 - 10 or top > y1 + 10:
                continue
            body.append('<rect x="0" y="%.1f" width="%d" height="%.1f" fill="url(#g%d)"/>' % (
                top, WIDTH, bottom - top + 1, s))
        for y, d in decos:
            if y0 - 150 <= y <= y1 + 150:
                body.append(d)
        body.append('<path d="%s" fill="none" stroke="%s" stroke-opacity="0.35" stroke-width="64" stroke-linecap="round"/>' % (road, INK))
        body.append('<path d="%s" fill="none" stroke="#F6EEDC" stroke-width="52" stroke-linecap="round"/>' % road)
        body.append('<path d="%s" fill="none" stroke="#E9DCC0" stroke-width="6" stroke-dasharray="18 22" stroke-linecap="round"/>' % road)
        body.append("</g>")
        write(os.path.join(DRAW, "Tiles", "Map-%02d.svg" % t), svg(WIDTH, TILE_H, "\n".join(body), defs))


def marker_images():
    o = 'stroke="%s" stroke-opacity="0.6" stroke-width="3"' % INK
    lock = ('<rect x="-16" y="-4" width="32" height="24" rx="5" fill="#8A8A8A" %s/>'
            '<path d="M-10,-4 v-8 a10,10 0 0 1 20,0 v8" fill="none" stroke="#8A8A8A" stroke-width="6"/>' % o)
    for row, (name, size) in enumerate([("Level-%d", 96), ("Level-Stage-%d", 124)]):
        r = size / 2 - 6
        c = size / 2
        shine = '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#FFFFFF" opacity="0.45"/>' % (
            c - r * 0.25, c - r * 0.45, r * 0.5, r * 0.22)
        flag = ""
        if row == 1:
            flag = ('<path d="M%.1f,%.1f v-46" stroke="%s" stroke-width="4"/>'
                    '<path d="M%.1f,%.1f l30,10 l-30,10 Z" fill="#C8485A" %s/>' % (c, c - r + 8, INK, c, c - r - 38, o))
        # 0 locked (grey), 1 open (honey), 2 the hover glow.
        write(os.path.join(DRAW, name % 0 + ".svg"), svg(size, size,
              '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#BDB6A8" %s/>%s<g transform="translate(%.1f,%.1f)">%s</g>' % (
                  c, c, r, o, shine, c, c, lock)))
        write(os.path.join(DRAW, name % 1 + ".svg"), svg(size, size,
              '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#F2A93B" %s/><circle cx="%.1f" cy="%.1f" r="%.1f" fill="#F7C948"/>%s%s' % (
                  c, c, r, o, c, c, r * 0.72, shine, flag)))
        write(os.path.join(DRAW, name % 2 + ".svg"), svg(size, size,
              '<defs><radialGradient id="h"><stop offset="0.55" stop-color="#FFFFFF" stop-opacity="0.9"/>'
              '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>'
              '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="url(#h)"/>' % (c, c, c)))
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = 18 if k % 2 == 0 else 8
        pts.append("%.1f,%.1f" % (20 + rr * math.cos(a), 20 + rr * math.sin(a)))
    write(os.path.join(DRAW, "Star.svg"), svg(40, 40,
          '<polygon points="%s" fill="#FFFFFF" stroke="%s" stroke-opacity="0.6" stroke-width="2" stroke-linejoin="round"/>' % (" ".join(pts), INK)))


ANIMALS = ["cat", "dog", "bear", "rabbit", "fox", "panda", "owl", "frog", "mouse", "lion", "pig", "koala", "penguin", "tiger"]
DISCS = ["#F2A93B", "#6BA84F", "#4A90C8", "#C8485A"]


def traveller_pics():
    o = 'stroke="%s" stroke-opacity="0.6" stroke-width="3"' % INK
    for i, animal in enumerate(ANIMALS):
        face = {"cat": "#E9A86A", "dog": "#C89A6A", "bear": "#9A6A48", "rabbit": "#F1ECE4", "fox": "#E8803A",
                "panda": "#FFFFFF", "owl": "#B0885A", "frog": "#8CC86A", "mouse": "#B8B0B8", "lion": "#E8B84A",
                "pig": "#F3B0B8", "koala": "#A8A8B0", "penguin": "#3B3F4F", "tiger": "#F09A3A"}[animal]
        ears = {
            "cat": '<path d="M34,50 L40,18 L60,40 Z M94,50 L88,18 L68,40 Z" fill="%s" %s/>',
            "fox": '<path d="M32,52 L36,14 L60,40 Z M96,52 L92,14 L68,40 Z" fill="%s" %s/>',
            "tiger": '<path d="M36,46 L40,22 L58,38 Z M92,46 L88,22 L70,38 Z" fill="%s" %s/>',
            "rabbit": '<ellipse cx="50" cy="22" rx="9" ry="24" fill="%s" %s/><ellipse cx="78" cy="22" rx="9" ry="24" fill="%s" %s/>',
            "owl": '<path d="M38,44 L42,24 L54,38 Z M90,44 L86,24 L74,38 Z" fill="%s" %s/>',
        }.get(animal, '<circle cx="40" cy="38" r="13" fill="%s" %s/><circle cx="88" cy="38" r="13" fill="%s" %s/>')
        ears = ears % tuple([face, o] * ears.count("\"%s\" %s"))
        eyes = '<circle cx="52" cy="64" r="6" fill="%s"/><circle cx="76" cy="64" r="6" fill="%s"/>' % (
            ("#FFFFFF", "#FFFFFF") if animal == "penguin" else (INK, INK))
        extra = ""
        if animal == "panda":
            extra = '<ellipse cx="52" cy="64" rx="10" ry="12" fill="%s"/><ellipse cx="76" cy="64" rx="10" ry="12" fill="%s"/>' % (INK, INK)
            eyes = '<circle cx="52" cy="64" r="4" fill="#FFFFFF"/><circle cx="76" cy="64" r="4" fill="#FFFFFF"/>'
        if animal == "pig":
            extra = '<ellipse cx="64" cy="82" rx="13" ry="9" fill="#E88A98" %s/>' % o
        if animal == "owl":
            extra = '<path d="M58,76 L64,88 L70,76 Z" fill="#F2A93B"/>'
        if animal == "penguin":
            extra = '<ellipse cx="64" cy="80" rx="22" ry="18" fill="#FFFFFF"/><path d="M58,78 L64,88 L70,78 Z" fill="#F2A93B"/>'
        nose = '<ellipse cx="64" cy="78" rx="6" ry="4" fill="%s"/>' % INK if animal not in ("pig", "owl", "penguin") else ""
        body = ('<circle cx="64" cy="64" r="60" fill="%s" %s/>%s<circle cx="64" cy="68" r="36" fill="%s" %s/>%s%s%s'
                '<path d="M56,88 q8,6 16,0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (
                    DISCS[i % 4], o, ears, face, o, extra, eyes, nose, INK))
        write(os.path.join(DRAW, "Traveler", "Pic-%d.svg" % i), svg(128, 128, body))


GAME_ICONS = [
    # block puzzle: an L and a square
    '<rect x="-60" y="-40" width="36" height="36" fill="#4A90C8"/><rect x="-60" y="-4" width="36" height="36" fill="#4A90C8"/>'
    '<rect x="-24" y="-4" width="36" height="36" fill="#4A90C8"/><rect x="22" y="-40" width="36" height="36" fill="#C8485A"/>'
    '<rect x="22" y="-4" width="36" height="36" fill="#C8485A"/>',
    # lights out: lit and dark bulbs
    "".join('<circle cx="%d" cy="%d" r="14" fill="%s"/>' % (x, y, "#F7C948" if (x + y) % 3 else "#5A5A6A")
            for x in (-40, 0, 40) for y in (-30, 10)),
    # mines: a bomb
    '<circle cx="0" cy="4" r="34" fill="#3B2F2F"/><path d="M18,-24 q14,-16 24,-10" stroke="#8C5A3C" stroke-width="5" fill="none"/>'
    '<circle cx="44" cy="-34" r="7" fill="#F2A93B"/><circle cx="-12" cy="-8" r="8" fill="#FFFFFF" opacity="0.6"/>',
    # battleships: a boat on a wave
    '<path d="M-56,6 L56,6 L40,30 L-40,30 Z" fill="#8C5A3C"/><rect x="-6" y="-40" width="6" height="46" fill="#3B2F2F"/>'
    '<path d="M0,-40 L34,-4 L0,-4 Z" fill="#F6EEDC"/><path d="M-64,38 q16,-10 32,0 t32,0 t32,0 t32,0" stroke="#4A90C8" stroke-width="5" fill="none"/>',
    # hex colours
    "".join('<polygon points="%s" fill="%s"/>' % (" ".join("%.1f,%.1f" % (cx + 22 * math.cos(a * math.pi / 3), cy + 22 * math.sin(a * math.pi / 3)) for a in range(6)), c)
            for cx, cy, c in [(-34, -10, "#C8485A"), (0, 10, "#6BA84F"), (34, -10, "#4A90C8")]),
    # sudoku: a 3 x 3 grid with dots
    '<rect x="-45" y="-45" width="90" height="90" fill="#FFFFFF" stroke="#3B2F2F" stroke-width="4"/>'
    '<path d="M-15,-45 v90 M15,-45 v90 M-45,-15 h90 M-45,15 h90" stroke="#3B2F2F" stroke-width="2"/>'
    '<circle cx="-30" cy="-30" r="6" fill="#4A90C8"/><circle cx="0" cy="0" r="6" fill="#C8485A"/><circle cx="30" cy="30" r="6" fill="#6BA84F"/>',
    # pipes
    '<path d="M-60,-20 h40 v40 h40 v-40 h40" stroke="#6BA84F" stroke-width="16" fill="none" stroke-linejoin="round"/>',
    # collecting: balls
    '<circle cx="-30" cy="10" r="18" fill="#C8485A"/><circle cx="8" cy="-12" r="18" fill="#F2A93B"/><circle cx="36" cy="16" r="18" fill="#4A90C8"/>',
    # sliding puzzle: tiles with a gap
    "".join('<rect x="%d" y="%d" width="36" height="36" rx="6" fill="#F2A93B" stroke="#3B2F2F" stroke-width="2"/>' % (x, y)
            for x, y in [(-58, -40), (-18, -40), (22, -40), (-58, 0), (-18, 0)]),
]


def bonus_entries():
    o = 'stroke="%s" stroke-opacity="0.6" stroke-width="3"' % INK
    card = '<rect x="8" y="8" width="240" height="194" rx="18" fill="%s" %s/>'
    for i, icon in enumerate(GAME_ICONS):
        base = os.path.join(DRAW, "Bonus", "Game-%d" % i)
        write(base + "-Normal.svg", svg(256, 210, (card % ("#F6EEDC", o)) +
              '<g transform="translate(128,92)">%s</g>' % icon))
        write(base + "-Locked.svg", svg(256, 210, (card % ("#D6D0C4", o)) +
              '<g transform="translate(128,92)" opacity="0.45">%s</g>' % icon))
    write(os.path.join(DRAW, "Bonus", "Hover.svg"), svg(256, 210,
          '<rect x="4" y="4" width="248" height="202" rx="20" fill="#FFFFFF"/>'))
    # The padlock in two halves that part when the entry is bought.
    write(os.path.join(DRAW, "Bonus", "LockUpper.svg"), svg(96, 64,
          '<path d="M22,64 v-22 a26,26 0 0 1 52,0 v22" fill="none" stroke="#8A8A8A" stroke-width="12"/>'))
    write(os.path.join(DRAW, "Bonus", "LockLower.svg"), svg(96, 64,
          '<rect x="6" y="4" width="84" height="56" rx="10" fill="#F2A93B" %s/><circle cx="48" cy="28" r="8" fill="%s"/>'
          '<rect x="45" y="30" width="6" height="16" fill="%s"/>' % (o, INK, INK)))


def parallax():
    body = []
    for k in range(26):
        x, y, s = rnd.uniform(0, WIDTH), rnd.uniform(0, 2000), rnd.uniform(80, 180)
        body.append(deco("clouds", "#FFFFFF", x, y, s).replace('opacity="0.85"', 'opacity="0.35"'))
    write(os.path.join(DRAW, "Paralax.svg"), svg(WIDTH, 2000, "".join(body)))


def hud():
    o = 'stroke="%s" stroke-opacity="0.6" stroke-width="3"' % INK
    write(os.path.join(DRAW, "Hud", "Bar.svg"), svg(1920, 120,
          '<rect x="-20" y="-30" width="1960" height="140" rx="18" fill="#F6EEDC" %s/>'
          '<rect x="-20" y="92" width="1960" height="8" fill="#E9DCC0"/>' % o))
    icons = {
        "Diary": '<rect x="-22" y="-26" width="44" height="52" rx="6" fill="#C8485A" %s/><rect x="-14" y="-18" width="28" height="6" fill="#F6EEDC"/>' % o,
        "Play": '<path d="M-14,-22 L24,0 L-14,22 Z" fill="#FFFFFF" %s/>' % o,
        "Menu": '<path d="M-20,-14 h40 M-20,0 h40 M-20,14 h40" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>',
        "Tutorial": '<text x="0" y="14" font-family="DejaVu Sans" font-weight="bold" font-size="40" text-anchor="middle" fill="#FFFFFF">?</text>',
    }
    colours = {"Diary": "#F2A93B", "Play": "#6BA84F", "Menu": "#4A90C8", "Tutorial": "#C8485A"}
    for name, icon in icons.items():
        write(os.path.join(DRAW, "Hud", name + ".svg"), svg(96, 96,
              '<circle cx="48" cy="48" r="44" fill="%s" %s/><ellipse cx="40" cy="26" rx="22" ry="9" fill="#FFFFFF" opacity="0.35"/>'
              '<g transform="translate(48,50)">%s</g>' % (colours[name], o, icon)))
    write(os.path.join(DRAW, "Hud", "Coin.svg"), svg(48, 48,
          '<circle cx="24" cy="24" r="20" fill="#F7C948" stroke="#B8860B" stroke-width="4"/><circle cx="24" cy="24" r="11" fill="none" stroke="#B8860B" stroke-width="2"/>'))


def positions_file(points):
    lines = ["// Marker of each level: id, x and y on the map picture."]
    lines += ['Level = "%d %d %d"' % p for p in points]
    write(os.path.join(DATA, "LevelsPositions.txt"), "\n".join(lines[1:]) + "\n")


def main():
    points = marker_positions()
    map_tiles(points)
    marker_images()
    traveller_pics()
    bonus_entries()
    parallax()
    hud()
    positions_file(points)


if __name__ == "__main__":
    main()
