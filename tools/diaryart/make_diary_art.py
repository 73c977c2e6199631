#!/usr/bin/env python3
"""Makes the diary's and the awards' drawings (SVG, rendered to PNG by the build) and their scene
files: the twenty stage pages in the themes of the stages, the level plates with their shadow,
the cell image, the page buttons and marks; the awards pop-up with its frame, slots and icons,
and the award toast object that the play screen and the summary load.

Run from the repository root: tools/diaryart/make_diary_art.py (it rewrites its outputs)."""
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "assets", "drawings")
DATA = os.path.join(ROOT, "data")
INK = "#3B2F2F"
PAPER, SHADE = "#F6EEDC", "#E9DCC0"
HONEY, LEAF, SKY, BERRY, GOLD, GOLD_EDGE = "#F2A93B", "#6BA84F", "#4A90C8", "#C8485A", "#F7C948", "#B8860B"

# The stages' themes (shared with the map): name, sky top, bottom, decoration, accent.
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
TITLES = ["The Garden", "The Farm", "The Meadow", "The Orchard", "The Forest", "The Lake", "The River",
          "The Seaside", "The Open Sea", "The Islands", "The Desert", "The Canyon", "The Mountains", "Winter",
          "The Snow Peaks", "The Sky", "Above the Clouds", "Sunset", "The Night", "Space"]

# Screen layout (1920 x 1080).
PANEL = (60, 130, 640, 900)          # left card with the level plates
PAGE = (740, 130, 920, 880)          # the album page
PLATE_W, PLATE_H = 214, 210
LEVEL_POS = [(100 + 300 * (n % 2), 190 + 250 * (n // 2)) for n in range(6)]
PIC_POS = [(916 + 272 * (n % 3), 395 + 330 * (n // 3)) for n in range(6)]
PIC_FRAME = 250
MARK_POS = [(155 + 45 * (k % 10), 945 + 40 * (k // 10)) for k in range(20)]

FILTERS = """<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="6"/></filter>
<filter id="blur3" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3"/></filter>"""


def svg(w, h, body, comment, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <!-- {comment} -->\n  <defs>{FILTERS}{defs}</defs>\n{body}\n</svg>\n')


def write(rel, text, base=ART):
    path = os.path.join(base, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def paper_card(x, y, w, h, fill="url(#paper)", r=18):
    return (f'<rect x="{x + 4}" y="{y + 10}" width="{w}" height="{h}" rx="{r}" fill="{INK}" fill-opacity="0.25" filter="url(#soft)"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" stroke="{INK}" stroke-opacity="0.6" stroke-width="3"/>')


PAPER_GRAD = (f'<linearGradient id="paper" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{PAPER}"/>'
              f'<stop offset="1" stop-color="{SHADE}"/></linearGradient>')


# --- decorations of the themes, drawn around the page ---

def deco(kind, accent, rnd, x, y, s):
    if kind == "flowers":
        petals = "".join(f'<circle cx="{x + 9 * s * math.cos(a)}" cy="{y + 9 * s * math.sin(a)}" r="{6 * s}" fill="{accent}"/>'
                         for a in [k * math.pi * 2 / 5 for k in range(5)])
        return (f'<path d="M{x} {y} Q{x + 4 * s} {y + 30 * s} {x} {y + 55 * s}" stroke="{LEAF}" stroke-width="{3 * s}" fill="none"/>'
                + petals + f'<circle cx="{x}" cy="{y}" r="{5 * s}" fill="{GOLD}"/>')
    if kind in ("trees", "pines", "palms"):
        trunk = f'<rect x="{x - 4 * s}" y="{y}" width="{8 * s}" height="{40 * s}" rx="{3 * s}" fill="#8C5A3C"/>'
        if kind == "pines":
            crown = f'<path d="M{x} {y - 60 * s} L{x + 30 * s} {y + 5 * s} L{x - 30 * s} {y + 5 * s} Z" fill="{accent}"/>'
        elif kind == "palms":
            crown = "".join(f'<path d="M{x} {y} Q{x + 25 * s * math.cos(a)} {y - 30 * s} {x + 45 * s * math.cos(a)} {y - 5 * s}" '
                            f'stroke="{accent}" stroke-width="{8 * s}" fill="none" stroke-linecap="round"/>'
                            for a in (0.3, 2.8, 1.2, 1.9))
        else:
            crown = (f'<circle cx="{x}" cy="{y - 25 * s}" r="{30 * s}" fill="{LEAF}"/>'
                     f'<circle cx="{x - 10 * s}" cy="{y - 30 * s}" r="{5 * s}" fill="{accent}"/><circle cx="{x + 12 * s}" cy="{y - 18 * s}" r="{5 * s}" fill="{accent}"/>')
        return trunk + crown
    if kind == "fences":
        return "".join(f'<rect x="{x + k * 22 * s}" y="{y}" width="{12 * s}" height="{45 * s}" rx="{4 * s}" fill="{accent}" fill-opacity="0.8"/>'
                       for k in range(4)) + f'<rect x="{x - 5 * s}" y="{y + 12 * s}" width="{90 * s}" height="{8 * s}" fill="{accent}" fill-opacity="0.8"/>'
    if kind == "waves":
        return f'<path d="M{x - 60 * s} {y} q{15 * s} {-14 * s} {30 * s} 0 t{30 * s} 0 t{30 * s} 0 t{30 * s} 0" stroke="{accent}" stroke-width="{5 * s}" fill="none" stroke-linecap="round" stroke-opacity="0.7"/>'
    if kind == "shells":
        return (f'<path d="M{x - 20 * s} {y} A{20 * s} {20 * s} 0 0 1 {x + 20 * s} {y} Z" fill="{accent}"/>'
                + "".join(f'<path d="M{x} {y} L{x + 18 * s * math.cos(a)} {y - 18 * s * math.sin(a)}" stroke="{PAPER}" stroke-width="{2 * s}"/>'
                          for a in (0.5, 1.1, 1.6, 2.1, 2.6)))
    if kind in ("dunes", "rocks", "peaks"):
        if kind == "dunes":
            return f'<path d="M{x - 80 * s} {y} Q{x} {y - 45 * s} {x + 80 * s} {y} Z" fill="{accent}" fill-opacity="0.55"/>'
        top = "#FFFFFF" if kind == "peaks" else accent
        return (f'<path d="M{x - 60 * s} {y} L{x} {y - 80 * s} L{x + 60 * s} {y} Z" fill="{accent}" fill-opacity="0.75"/>'
                f'<path d="M{x - 15 * s} {y - 60 * s} L{x} {y - 80 * s} L{x + 15 * s} {y - 60 * s} Z" fill="{top}" fill-opacity="0.9"/>')
    if kind == "flakes":
        return "".join(f'<path d="M{x - 14 * s * math.cos(a)} {y - 14 * s * math.sin(a)} L{x + 14 * s * math.cos(a)} {y + 14 * s * math.sin(a)}" '
                       f'stroke="#FFFFFF" stroke-width="{3 * s}" stroke-linecap="round"/>' for a in (0, 1.047, 2.094))
    if kind == "clouds":
        return "".join(f'<circle cx="{x + dx * s}" cy="{y + dy * s}" r="{r * s}" fill="{accent}" fill-opacity="0.85"/>'
                       for dx, dy, r in ((-30, 5, 22), (0, -8, 30), (32, 4, 22)))
    if kind == "stars":
        pts = " ".join(f"{x + (12 if k % 2 == 0 else 5) * s * math.cos(k * math.pi / 5 - math.pi / 2)},"
                       f"{y + (12 if k % 2 == 0 else 5) * s * math.sin(k * math.pi / 5 - math.pi / 2)}" for k in range(10))
        return f'<polygon points="{pts}" fill="{accent}"/>'
    if kind == "planets":
        return (f'<circle cx="{x}" cy="{y}" r="{22 * s}" fill="{accent}"/>'
                f'<ellipse cx="{x}" cy="{y}" rx="{38 * s}" ry="{9 * s}" fill="none" stroke="{PAPER}" stroke-width="{3 * s}" stroke-opacity="0.8"/>')
    return ""


def stage_page(stage):
    name, top, bottom, kind, accent = THEMES[stage - 1]
    rnd = random.Random(1000 + stage)
    defs = PAPER_GRAD + (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
                         f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    body = [f'<rect width="1920" height="1080" fill="url(#sky)"/>']
    # Scenery around the cards: the right edge, the top and the bottom strips.
    spots = [(1780 + rnd.uniform(-60, 60), rnd.uniform(200, 1000)) for _ in range(7)]
    spots += [(rnd.uniform(80, 1650), rnd.uniform(30, 100)) for _ in range(6)]
    spots += [(rnd.uniform(80, 1650), rnd.uniform(1035, 1070)) for _ in range(6)]
    for (x, y) in spots:
        body.append(deco(kind, accent, rnd, x, y, rnd.uniform(0.8, 1.3)))
    # Left card: the six plates stand on it; the page marks below.
    px, py, pw, ph = PANEL
    body.append(paper_card(px, py, pw, ph))
    body.append(f'<path d="M{px + 40} {py + 790} H{px + pw - 40}" stroke="{INK}" stroke-opacity="0.2" stroke-width="3" stroke-dasharray="8 10"/>')
    # The album page with its spine shadow, photo corners and the frames of the six pictures.
    x, y, w, h = PAGE
    body.append(paper_card(x, y, w, h))
    body.append(f'<rect x="{x + 3}" y="{y + 3}" width="40" height="{h - 6}" rx="16" fill="{INK}" fill-opacity="0.07"/>')
    body.append(f'<path d="M{x + 60} {y + 95} H{x + w - 60}" stroke="{accent}" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/>')
    for (cx, cy) in PIC_POS:
        f = PIC_FRAME / 2
        body.append(f'<rect x="{cx - f}" y="{cy - f}" width="{PIC_FRAME}" height="{PIC_FRAME}" rx="10" fill="{top}" fill-opacity="0.45" '
                    f'stroke="{INK}" stroke-opacity="0.25" stroke-width="3" stroke-dasharray="10 8"/>')
        # The page's own sketch shows where cells are not yet drawn.
        body.append(f'<g opacity="0.35">{deco(kind, INK if kind in ("clouds", "flakes") else accent, rnd, cx, cy + 20, 1.4)}</g>')
        for (ox, oy, r) in ((-f, -f, 0), (f, -f, 90), (f, f, 180), (-f, f, 270)):
            body.append(f'<path d="M0 0 L34 0 L0 34 Z" transform="translate({cx + ox} {cy + oy}) rotate({r})" fill="{INK}" fill-opacity="0.55"/>')
    return svg(1920, 1080, "\n".join(body), f"Diary page of stage {stage} ({name}): the plates card, the album page with six picture frames, {kind} around.", defs)


def plates():
    defs = PAPER_GRAD
    inner = '<rect x="22" y="20" width="170" height="170" rx="8"'
    unplayed = (f'<rect x="2" y="2" width="{PLATE_W - 4}" height="{PLATE_H - 4}" rx="18" fill="url(#paper)" stroke="{INK}" stroke-opacity="0.6" stroke-width="3"/>'
                f'{inner} fill="{SHADE}" stroke="{INK}" stroke-opacity="0.3" stroke-width="3" stroke-dasharray="10 8"/>'
                f'<text x="107" y="128" font-family="DejaVu Sans" font-weight="bold" font-size="84" text-anchor="middle" fill="{INK}" fill-opacity="0.25">?</text>')
    played = (f'<rect x="2" y="2" width="{PLATE_W - 4}" height="{PLATE_H - 4}" rx="18" fill="{HONEY}" stroke="{INK}" stroke-opacity="0.6" stroke-width="3"/>'
              f'<rect x="10" y="9" width="{PLATE_W - 20}" height="{PLATE_H - 18}" rx="12" fill="url(#paper)"/>'
              f'{inner} fill="#FFFFFF" stroke="{INK}" stroke-opacity="0.2" stroke-width="2"/>'
              f'<ellipse cx="70" cy="12" rx="40" ry="6" fill="#FFFFFF" fill-opacity="0.5"/>')
    write("Diary/MiniLevel.svg", svg(PLATE_W, PLATE_H, unplayed, "Level plate of a level not yet solved: paper card with an empty dashed box.", defs))
    write("Diary/MiniLevel-2.svg", svg(PLATE_W, PLATE_H, played, "Level plate of a solved level: honey frame around a white photo box.", defs))
    write("Diary/MiniLevel-Shadow.svg", svg(PLATE_W + 40, PLATE_H + 40,
          f'<rect x="24" y="24" width="{PLATE_W - 8}" height="{PLATE_H - 8}" rx="20" fill="{INK}" fill-opacity="0.35" filter="url(#soft)"/>',
          "Soft shadow under a level plate."))
    write("Diary/Pix.svg", svg(32, 32, '<rect x="1" y="1" width="30" height="30" rx="6" fill="#FFFFFF"/>'
          '<rect x="1" y="17" width="30" height="14" rx="6" fill="#E6E6E6"/><rect x="4" y="4" width="24" height="8" rx="4" fill="#FFFFFF"/>',
          "One picture cell, white so that the palette colour tints it; a slight shade at the bottom."))


def round_button(name, symbol, colour, comment):
    defs = (f'<radialGradient id="disc" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.35"/>'
            f'<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    body = (f'<circle cx="53" cy="57" r="47" fill="{INK}" fill-opacity="0.22" filter="url(#blur3)"/>'
            f'<circle cx="52" cy="52" r="46" fill="{colour}" stroke="{INK}" stroke-opacity="0.6" stroke-width="3"/>'
            f'<circle cx="52" cy="52" r="44" fill="url(#disc)"/>{symbol}')
    return svg(104, 108, body, comment, defs)


def buttons():
    arrow = f'stroke="{PAPER}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round" fill="none"'
    write("Diary/ButtonLeft.svg", round_button("L", f'<path d="M60 30 L38 52 L60 74" {arrow}/>', SKY, "Previous page: sky disc with an arrow."))
    write("Diary/ButtonRight.svg", round_button("R", f'<path d="M44 30 L66 52 L44 74" {arrow}/>', SKY, "Next page: sky disc with an arrow."))
    write("Diary/ButtonPlay.svg", round_button("P", f'<path d="M42 32 L72 52 L42 72 Z" fill="{PAPER}" stroke="{INK}" stroke-opacity="0.5" stroke-width="3" stroke-linejoin="round"/>',
                                               LEAF, "Play the next level: leaf disc with a play arrow."))
    write("Diary/ButtonExit.svg", round_button("X", f'<path d="M36 36 L68 68 M68 36 L36 68" {arrow}/>', BERRY, "Leave the diary: berry disc with a cross."))
    write("Awards/Prev.svg", round_button("L", f'<path d="M60 30 L38 52 L60 74" {arrow}/>', HONEY, "Previous awards page."))
    write("Awards/Next.svg", round_button("R", f'<path d="M44 30 L66 52 L44 74" {arrow}/>', HONEY, "Next awards page."))
    write("Diary/Light.svg", svg(32, 32, f'<circle cx="16" cy="16" r="11" fill="{HONEY}" stroke="{INK}" stroke-opacity="0.6" stroke-width="3"/>',
                                 "Mark of an open page."))
    write("Diary/LightOff.svg", svg(32, 32, f'<circle cx="16" cy="16" r="9" fill="{SHADE}" stroke="{INK}" stroke-opacity="0.35" stroke-width="3"/>',
                                    "Mark of a page not yet open."))
    write("Diary/LightCurr.svg", svg(44, 44, f'<circle cx="22" cy="22" r="17" fill="none" stroke="{BERRY}" stroke-width="4"/>',
                                     "Ring around the mark of the page shown."))
    star = " ".join(f"{80 + (70 if k % 2 == 0 else 30) * math.cos(k * math.pi / 5 - math.pi / 2)},"
                    f"{80 + (70 if k % 2 == 0 else 30) * math.sin(k * math.pi / 5 - math.pi / 2)}" for k in range(10))
    write("Diary/Completed.svg", svg(160, 160, f'<circle cx="80" cy="80" r="76" fill="{GOLD}" fill-opacity="0.25"/>'
                                     f'<polygon points="{star}" fill="{GOLD}" stroke="{GOLD_EDGE}" stroke-width="4" stroke-linejoin="round"/>',
                                     "Star stamp of a completed page."))


# --- awards ---

ICON_SYMBOLS = [  # one per statistic, in the order of the statistics
    ("LevelsWith4or5Mistakes", lambda c: f'<path d="M60 34 L60 66 M60 80 L60 82" stroke="{c}" stroke-width="12" stroke-linecap="round"/>'),
    ("LevelsWithNoMistakes", lambda c: f'<path d="M38 60 L54 76 L84 44" stroke="{c}" stroke-width="11" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'),
    ("HintsUsed", lambda c: f'<circle cx="60" cy="52" r="18" fill="{c}"/><rect x="52" y="70" width="16" height="12" rx="3" fill="{c}"/>'),
    ("TilesUncovered", lambda c: "".join(f'<rect x="{40 + 22 * (k % 2)}" y="{40 + 22 * (k // 2)}" width="18" height="18" rx="4" fill="{c}"/>' for k in range(4))),
    ("TilesDoted", lambda c: "".join(f'<circle cx="{46 + 28 * (k % 2)}" cy="{46 + 28 * (k // 2)}" r="7" fill="{c}"/>' for k in range(4))),
    ("MistakesDone", lambda c: f'<path d="M42 42 L78 78 M78 42 L42 78" stroke="{c}" stroke-width="11" stroke-linecap="round"/>'),
    ("CashEarned", lambda c: f'<circle cx="60" cy="60" r="22" fill="{c}"/><circle cx="60" cy="60" r="13" fill="none" stroke="{GOLD_EDGE}" stroke-width="4"/>'),
    ("Stars", lambda c: '<polygon points="' + " ".join(
        f"{60 + (26 if k % 2 == 0 else 11) * math.cos(k * math.pi / 5 - math.pi / 2)},{60 + (26 if k % 2 == 0 else 11) * math.sin(k * math.pi / 5 - math.pi / 2)}"
        for k in range(10)) + f'" fill="{c}"/>'),
]


def award_icons():
    for n, (stat, symbol) in enumerate(ICON_SYMBOLS):
        for off in (False, True):
            rim, disc, mark = ("#A8A8A8", "#D4D4D4", "#8A8A8A") if off else (GOLD_EDGE, GOLD, INK)
            body = (f'<path d="M40 88 L30 116 L46 110 L54 120 L60 92 Z M80 88 L90 116 L74 110 L66 120 L60 92 Z" fill="{"#B0B0B0" if off else BERRY}"/>'
                    f'<circle cx="62" cy="63" r="44" fill="{INK}" fill-opacity="0.2" filter="url(#blur3)"/>'
                    f'<circle cx="60" cy="60" r="44" fill="{disc}" stroke="{rim}" stroke-width="5"/>'
                    f'<circle cx="60" cy="60" r="34" fill="none" stroke="{rim}" stroke-opacity="0.5" stroke-width="3"/>'
                    + (symbol("#9A9A9A").replace(GOLD_EDGE, "#8A8A8A") if off else symbol(mark)))
            write(f"Awards/Icon-{n}{'-Off' if off else ''}.svg",
                  svg(124, 124, body, f"Award medal for {stat}{', not yet earned (grey)' if off else ''}."))
    write("Awards/Frame.svg", svg(1340, 940, paper_card(20, 20, 1290, 880) +
          f'<path d="M470 16 H870 L900 60 L870 104 H470 L440 60 Z" fill="{BERRY}" stroke="{INK}" stroke-opacity="0.6" stroke-width="3"/>',
          "Awards pop-up: paper frame with a title ribbon.", PAPER_GRAD))
    write("Awards/Slot.svg", svg(580, 220, f'<rect x="4" y="4" width="572" height="206" rx="18" fill="#FFFFFF" fill-opacity="0.55" stroke="{INK}" stroke-opacity="0.3" stroke-width="3"/>',
                                "One award's card in the pop-up."))
    write("Awards/Toast.svg", svg(800, 190, paper_card(20, 14, 760, 150) +
          f'<rect x="20" y="14" width="760" height="18" rx="9" fill="{HONEY}" fill-opacity="0.8"/>',
          "Award toast: paper card with a honey edge.", PAPER_GRAD))


# --- scene files ---

class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def obj(cls, name, oid, state, extra="", children="", typ=0, indent=0):
    t = "\t" * indent
    lines = [f"{t}Object{{", f'{t}\tType = {typ}, "{cls}"', f'{t}\tBase = "{name}", {oid}']
    if state:
        lines.append(f"{t}\tState = {state}")
    for e in extra.splitlines():
        if e:
            lines.append(f"{t}\t{e}")
    out = "\n".join(lines) + "\n" + children + f"{t}}}\n"
    return out


def image(name, oid, x, y, url, indent, flags="", extra="", cls="TUIImage", w=0, h=0, children=""):
    state = f'"{x},{y},{w},{h}"' if w else f'"{x},{y}"'
    e = f'Url = "[BDIR]{url}"\n' + (f'Flags = "{flags}"\n' if flags else "") + extra
    return obj(cls, name, oid, state, e, children, 2, indent)


def diary_scene():
    nid = Ids()
    out = ['Data{\n\tType = 0\n\tFlags = "1 0 0 0 1 0"\n}\n']
    back_ids = []
    for s in range(1, 21):
        i = nid()
        back_ids.append(i)
        out.append(image(f"Background{s}", i, 0, 0, f"Diary/Backgrounds/Stage-{s}.png", 0, "0 0 1 0 0 1", cls="TDiaryBackground"))
    for n, (x, y) in enumerate(LEVEL_POS):
        out.append(obj("TGameObject", f"LevelPosition{n}", nid(), f'"{x},{y}"'))
    pages = ""
    for s in range(1, 21):
        pid = nid()
        minis_id, pics_id = nid(), nid()
        pic_ids = [nid() for _ in range(6)]
        pics = ""
        for n in range(6):
            cx, cy = PIC_POS[n]
            pics += obj("TDiaryMiniPic", f"Level{n + 1}", pic_ids[n], f'"{cx},{cy}"', f"Fields{{\n\tRealLevelNumber = {6 * (s - 1) + n + 1}\n}}", indent=3)
        stamp_anim = ('Animator{\n\tisDefaultAnimLooped = 0\n\tisDefaultAnimRandom = 0\n\tAnim{\n\t\tId = 0\n\t\tName = "Done"\n'
                      '\t\tStandardPlayTime = 1200\n\t\tGradient = "255,255,255,0.85,0,0#255,255,255,1,0.5,0#255,255,255,0.85,1,0"\n'
                      '\t\tTransform = "1,1,-6,0,0,0,0,0,0,0,0,0,#1.08,1.08,6,0.5,0,0,0,0,0,0,0,0,#1,1,-6,1,0,0,0,0,0,0,0,0,"\n\t}\n}')
        pics += image("Completed", nid(), 1560, 200, "Diary/Completed.png", 3, "1 0 1 0 1 1",
                      extra=stamp_anim + '\n', w=0).replace(f'State = "1560,200"', 'State = "1560,200", "", "255,255,255,0,1,0"')
        minis = ""
        for n in range(6):
            minis += obj("TDiaryMiniLevel", f"Level{n + 1}", nid(), "", f"Fields{{\n\tLevelObj = {pic_ids[n]}\n\tNumberIndex = {n}\n}}", indent=3)
        children = (obj("TGameObject", "Minis", minis_id, "", "", minis, indent=2) +
                    obj("TGameObject", "Pics", pics_id, "", "", pics, indent=2))
        pages += obj("TDiaryScene", f"Scene{s}", pid, "", f"Fields{{\n\tAnimationTime = 1200\n\tBackground = {back_ids[s - 1]}\n}}",
                     children, indent=1)
    out.append(obj("TGameObject", "Scenes", nid(), "", "", pages))
    marks = ""
    for k, (x, y) in enumerate(MARK_POS):
        c = image("Off", nid(), x - 16, y - 16, "Diary/LightOff.png", 2)
        c += image("Light", nid(), x - 16, y - 16, "Diary/Light.png", 2)
        c += image("LightCurr", nid(), x - 22, y - 22, "Diary/LightCurr.png", 2)
        marks += obj("TGameObject", f"Stage{k + 1}", nid(), "", "", c, indent=1)
    out.append(obj("TGameObject", "Stages", nid(), "", "", marks))
    out.append(obj("TUILabel", "SceneNumberLabel", nid(), '"1200,172"', 'Class = "DiaryPage"\nAlign = 1, 1', typ=6))
    out.append(obj("TUILabel", "SceneTitleLabel", nid(), '"1200,208"', 'Class = "DiaryTitle"\nAlign = 1, 1', typ=6))
    for name, url, x, y in (("Button_Exit", "ButtonExit", 1790, 24), ("Button_Left", "ButtonLeft", 790, 905),
                            ("Button_Right", "ButtonRight", 1510, 905), ("Button_Play", "ButtonPlay", 1150, 905)):
        out.append(image(name, nid(), x, y, f"Diary/{url}.png", 0, cls="TUILightButton", w=104, h=104).replace('Type = 2, "TUILightButton"', 'Type = 14, "TUILightButton"'))
    out.append(obj("TDiaryShowEffect", "ShowEffect", nid(), ""))
    # Sparkles over the picture being revealed (the screen moves the emitter and turns it on).
    out.append(obj("", "Particles", nid(), '"1188,395"', 'Blend = 4\nCounter = 300\nImages = "2 1 1"\nShape = "0|230|230"\n'
                   'EmitPerSecond = -1\nisEmitingFromStart = 0\nLifeTime = 600, 1100\nEmission = -90, 180, 0.4, 1.2\n'
                   'Gravity = 0.15, 90\nGradient = "255,250,210,0,0,0#255,220,120,0.9,0.3,0#255,200,90,0,1,0"\n'
                   'Transform = "0.7,0.7,0,0,0,0,0,0,0,0,0,0,#0.3,0.3,120,1,0,0,0,0,0,0,0,0,"', typ=10))
    write("Diary/Diary.AppScreen", "".join(out), DATA)
    write("Local/en/txt/Diary.txt", "\n".join(["Page"] + TITLES) + "\n", DATA)


def awards_scene():
    nid = Ids()
    out = ['Data{\n\tType = 0\n\tFlags = "1 0 0 0 1 0"\n}\n']
    anim = ('Animator{\n\tisDefaultAnimLooped = 0\n\tisDefaultAnimRandom = 0\n'
            '\tAnim{\n\t\tId = 0\n\t\tName = "Show"\n\t\tStandardPlayTime = 500\n\t\tGradient = "255,255,255,0,0,0#255,255,255,1,1,0"\n'
            '\t\tTransform = "0.8,0.8,0,0,0,0,0,0,0,0,0,0,#1,1,0,1,0,0,0,0,0,0,0,0,"\n\t}\n'
            '\tAnim{\n\t\tId = 1\n\t\tName = "Hide"\n\t\tStandardPlayTime = 500\n\t\tGradient = "255,255,255,1,0,0#255,255,255,0,1,0"\n'
            '\t\tTransform = "1,1,0,0,0,0,0,0,0,0,0,0,#0.8,0.8,0,1,0,0,0,0,0,0,0,0,"\n\t}\n}')
    kids = image("Frame", nid(), -670, -470, "Awards/Frame.png", 1)
    kids += obj("TUILabel", "Caption", nid(), '"0,-410"', 'Class = "PopUpTitle-OnRibbon"\nTextLine = 65\nAlign = 1, 1', typ=6, indent=1)
    slot_pos = [(-600, -320), (20, -320), (-600, -60), (20, -60)]
    for p in range(8):
        slots = ""
        for n, (sx, sy) in enumerate(slot_pos):
            c = image("Card", nid(), 0, 0, "Awards/Slot.png", 3)
            c += image("Icon", nid(), 24, 48, f"Awards/Icon-0-Off.png", 3)
            c += obj("TUILabel", "Title", nid(), '"170,70"', 'Class = "AwardTitle_NotAchieved"\nAlign = 0, 1', typ=6, indent=3)
            c += obj("TUITextBox", "Descr", nid(), '"360,128,380"', 'Class = "AwardDescr_NotAchieved"\nAlign = 0\nVAlign = 0', typ=5, indent=3)
            slots += obj("TGameObject", f"Award-{n}", nid(), f'"{sx},{sy}"', "", c, indent=2)
        slots += obj("TUILabel", "PageNumber", nid(), '"0,212"', f'Class = "Label"\nText = "{p + 1} / 8"\nAlign = 1, 1', typ=6, indent=2)
        kids += obj("TGameObject", f"Page{p}", nid(), "", "", slots, indent=1)
    kids += image("Prev", nid(), -620, 250, "Awards/Prev.png", 1, cls="TUILightButton", w=104, h=104).replace('Type = 2, "TUILightButton"', 'Type = 14, "TUILightButton"')
    kids += image("Next", nid(), 516, 250, "Awards/Next.png", 1, cls="TUILightButton", w=104, h=104).replace('Type = 2, "TUILightButton"', 'Type = 14, "TUILightButton"')
    layers = ""
    for img, txt, cls, dy in (("NormalImg", "NormalTxt", "Button", 45), ("OverImg", "OverTxt", "Button-Over", 45),
                              ("ClickImg", "ClickTxt", "Button-Click", 47), ("UnactiveImg", "UnactiveTxt", "Button-Unactive", 45)):
        name = {"NormalImg": "ButtonNormal", "OverImg": "ButtonOver", "ClickImg": "ButtonClick", "UnactiveImg": "ButtonUnactive"}[img]
        layers += image(img, 0, -12, -10, f"Common/Buttons/{name}.png", 2)
        layers += obj("TUITextBox", txt, 0, f'"200,{dy},400"', f'Class = "{cls}"\nTextLine = 66\nAlign = 1, 1\nisInt = 1', typ=5, indent=2)
    kids += obj("TUIButton", "Button_Ok", nid(), '"-200,300,400,90"',
                'ChangeTime = "0 0 120 200 60 120 200 200"\nDontHideWhen = "1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0"', layers, typ=4, indent=1)
    out.append(obj("TGameObject", "Center", nid(), '"960,540"', anim, kids))
    write("Awards/Awards.AppScreen", "".join(out), DATA)
    # The toast, loaded by the play screen and the summary ("Object{ Load = ... }").
    toast_anim = ('Animator{\n\tisDefaultAnimLooped = 0\n\tisDefaultAnimRandom = 0\n'
                  '\tAnim{\n\t\tId = 0\n\t\tName = "In"\n\t\tStandardPlayTime = 1000\n\t\tGradient = "255,255,255,0,0,0#255,255,255,1,1,0"\n'
                  '\t\tTrack = "0,-260,0,0,0,0,0,0,0,0,0,|0,0,0,0,0,0,0,0,1,0,0,"\n\t}\n'
                  '\tAnim{\n\t\tId = 1\n\t\tName = "Out"\n\t\tStandardPlayTime = 2000\n\t\tGradient = "255,255,255,1,0,0#255,255,255,0,1,0"\n'
                  '\t\tTrack = "0,0,0,0,0,0,0,0,0,0,0,|0,-260,0,0,0,0,0,0,1,0,0,"\n\t}\n}')
    t = ('Type = 1048, "TGiveAwardObject"\nBase = "GiveAwardInfo", 0\nState = "960,40"\nFlags = "0 0"\n' + toast_anim + "\n" +
         image("Back", 0, -400, 0, "Awards/Toast.png", 0) +
         image("Icon", 0, -370, 36, "Awards/Icon-7.png", 0) +
         obj("TUILabel", "Title", 0, '"-230,78"', 'Class = "AwardToastTitle"\nAlign = 0, 1', typ=6) +
         obj("TUITextBox", "Subtitle", 0, '"50,118,560"', 'Class = "AwardToastText"\nAlign = 0\nVAlign = 0', typ=5))
    write("Awards/GiveAwardInfo.GameObject", t, DATA)


def main():
    for s in range(1, 21):
        write(f"Diary/Backgrounds/Stage-{s}.svg", stage_page(s))
    plates()
    buttons()
    award_icons()
    diary_scene()
    awards_scene()


if __name__ == "__main__":
    main()
