#!/usr/bin/env python3
"""Writes the five pictures of the sliding puzzle as SVG drawings (1024 x 768, picture-book
style): a garden, a farm, the sea, a forest and a winter night. The build renders them to JPEG.
Run from anywhere; writes into assets/pictures/MiniGames/Mini_Puzzle/."""
import math
import os
import random

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "pictures", "MiniGames", "Mini_Puzzle")
W, H = 1024, 768
INK = "#3B2F2F"
LINE = 'stroke="%s" stroke-opacity="0.6" stroke-width="3"' % INK


def svg(body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (W, H, W, H, defs, body))


def grad(gid, top, bottom):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))


def hill(y0, amp, phase, colour, opacity=1.0, waves=2.0):
    pts = []
    for i in range(0, 33):
        x = W * i / 32
        y = y0 + amp * math.sin(phase + waves * math.pi * i / 32) + amp * 0.4 * math.sin(phase * 2 + 5 * math.pi * i / 32)
        pts.append("%.1f,%.1f" % (x, y))
    return '<path d="M0,%d L%s L%d,%d Z" fill="%s" fill-opacity="%.2f"/>' % (H, " L".join(pts), W, H, colour, opacity)


def sun(x, y, r, colour="#F7C948"):
    rays = "".join('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (
        x + math.cos(a) * (r + 14), y + math.sin(a) * (r + 14), x + math.cos(a) * (r + 40), y + math.sin(a) * (r + 40), colour)
        for a in [k * math.pi / 6 for k in range(12)])
    return rays + '<circle cx="%d" cy="%d" r="%d" fill="%s" %s/><circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" opacity="0.35"/>' % (
        x, y, r, colour, LINE, x - r // 3, y - r // 3, r // 3)


def cloud(x, y, s):
    parts = [(0, 0, 40), (38, -18, 46), (80, 0, 38), (40, 12, 40)]
    return '<g opacity="0.95">' + "".join('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF"/>' % (
        x + dx * s, y + dy * s, r * s) for dx, dy, r in parts) + '</g>'


def flower(x, y, r, colour, rnd):
    petals = "".join('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" %s transform="rotate(%d %.1f %.1f)"/>' % (
        x, y - r, r * 0.55, r, colour, LINE, a, x, y) for a in range(0, 360, 72))
    stem = '<path d="M%.1f,%.1f q%.1f,%.1f 0,%.1f" stroke="#4F8A3A" stroke-width="6" fill="none"/>' % (
        x, y, rnd.uniform(-20, 20), r * 2, r * 4)
    return stem + petals + '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#F7C948" %s/>' % (x, y, r * 0.5, LINE)


def tree(x, y, s, crown="#6BA84F"):
    return ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="8" fill="#8A5A3B" %s/>' % (x - 14 * s, y - 90 * s, 28 * s, 100 * s, LINE) +
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" %s/>' % (x, y - 140 * s, 80 * s, crown, LINE) +
            '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF" opacity="0.18"/>' % (x - 25 * s, y - 165 * s, 30 * s))


def pine(x, y, s, colour="#3F7A4A", snow=False):
    out = '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#6B4A33"/>' % (x - 10 * s, y - 30 * s, 20 * s, 40 * s)
    for k in range(3):
        w, top = (90 - 20 * k) * s, y - (30 + 60 * k) * s
        out += '<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="%s" %s/>' % (x - w, top, x, top - 110 * s, x + w, top, colour, LINE)
        if snow:
            out += '<path d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" fill="#FFFFFF" opacity="0.9"/>' % (
                x - w * 0.35, top - 70 * s, x, top - 110 * s, x + w * 0.35, top - 70 * s)
    return out


def garden():
    rnd = random.Random(11)
    b = '<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H)
    b += sun(840, 130, 64) + cloud(120, 120, 1.1) + cloud(430, 200, 0.8)
    b += hill(470, 30, 0.5, "#8CC26E") + hill(560, 24, 2.0, "#6BA84F")
    # A little house with a red roof and a fence.
    b += '<rect x="600" y="330" width="260" height="200" rx="10" fill="#F6EEDC" %s/>' % LINE
    b += '<path d="M580,340 L730,220 L880,340 Z" fill="#C8485A" %s/>' % LINE
    b += '<rect x="700" y="420" width="60" height="110" rx="8" fill="#8A5A3B" %s/>' % LINE
    b += '<rect x="630" y="370" width="50" height="50" rx="6" fill="#4A90C8" %s/><rect x="790" y="370" width="50" height="50" rx="6" fill="#4A90C8" %s/>' % (LINE, LINE)
    for x in range(0, W, 46):
        b += '<rect x="%d" y="560" width="24" height="80" rx="10" fill="#F6EEDC" %s/>' % (x + 8, LINE)
    b += '<rect x="0" y="585" width="%d" height="14" fill="#E9DCC0"/>' % W
    b += tree(170, 520, 1.2) + tree(400, 500, 0.8, "#7FB85F")
    colours = ["#C8485A", "#F2A93B", "#4A90C8", "#E86FA0", "#FFFFFF"]
    for i in range(22):
        b += flower(rnd.uniform(20, 1000), rnd.uniform(650, 740), rnd.uniform(14, 22), colours[i % 5], rnd)
    # A butterfly and a bird.
    b += '<g transform="translate(520,280)"><ellipse cx="-18" cy="0" rx="20" ry="28" fill="#F2A93B" %s/><ellipse cx="18" cy="0" rx="20" ry="28" fill="#F2A93B" %s/><rect x="-4" y="-22" width="8" height="44" rx="4" fill="%s"/></g>' % (LINE, LINE, INK)
    b += '<path d="M300,90 q20,-20 40,0 q20,-20 40,0" fill="none" stroke="%s" stroke-width="5"/>' % INK
    return svg(b, grad("sky", "#BFE3F5", "#F6EEDC"))


def farm():
    rnd = random.Random(22)
    b = '<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H)
    b += sun(150, 120, 56) + cloud(600, 90, 1.0) + cloud(850, 170, 0.7)
    b += hill(420, 36, 1.0, "#C9D98A") + hill(520, 26, 3.0, "#A9CF8C")
    # Field rows.
    for k in range(7):
        b += '<path d="M0,%d Q512,%d 1024,%d" stroke="#8CAF5A" stroke-width="10" fill="none" opacity="0.7"/>' % (560 + k * 30, 540 + k * 34, 560 + k * 30)
    # The red barn.
    b += '<rect x="80" y="300" width="300" height="260" fill="#C8485A" %s/>' % LINE
    b += '<path d="M60,310 L230,190 L400,310 Z" fill="#A63A4A" %s/>' % LINE
    b += '<rect x="170" y="400" width="120" height="160" fill="#F6EEDC" %s/><path d="M170,400 L290,560 M290,400 L170,560" stroke="#C8485A" stroke-width="10"/>' % LINE
    b += '<circle cx="230" cy="270" r="26" fill="#F6EEDC" %s/>' % LINE
    # Silo and windmill.
    b += '<rect x="400" y="250" width="90" height="310" rx="40" fill="#E9DCC0" %s/>' % LINE
    b += '<g transform="translate(800,300)"><path d="M-20,0 L-40,250 L40,250 L20,0 Z" fill="#F6EEDC" %s/>' % LINE
    for a in (20, 110, 200, 290):
        b += '<rect x="-14" y="-150" width="28" height="150" rx="6" fill="#F2A93B" %s transform="rotate(%d)"/>' % (LINE, a)
    b += '<circle r="16" fill="%s"/></g>' % INK
    # A cow and hay bales.
    b += '<g transform="translate(560,600)"><ellipse cx="0" cy="0" rx="90" ry="50" fill="#FFFFFF" %s/><ellipse cx="-30" cy="-10" rx="26" ry="18" fill="%s"/><ellipse cx="30" cy="14" rx="20" ry="14" fill="%s"/>' % (LINE, INK, INK)
    b += '<ellipse cx="100" cy="-30" rx="40" ry="32" fill="#FFFFFF" %s/><ellipse cx="120" cy="-18" rx="18" ry="12" fill="#F2B8C0"/><circle cx="92" cy="-40" r="5" fill="%s"/>' % (LINE, INK)
    for lx in (-60, -25, 25, 60):
        b += '<rect x="%d" y="35" width="16" height="50" rx="6" fill="#FFFFFF" %s/>' % (lx - 8, LINE)
    b += '</g>'
    for x, y in ((900, 650), (960, 700), (760, 700)):
        b += '<ellipse cx="%d" cy="%d" rx="56" ry="40" fill="#F7C948" %s/><path d="M%d,%d h80" stroke="#B8860B" stroke-width="4"/>' % (x, y, LINE, x - 40, y)
    for i in range(10):
        b += '<circle cx="%.1f" cy="%.1f" r="6" fill="#FFFFFF" opacity="0.6"/>' % (rnd.uniform(0, W), rnd.uniform(620, 760))
    return svg(b, grad("sky", "#CDE9F7", "#FBF3DF"))


def sea():
    rnd = random.Random(33)
    b = '<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H)
    b += sun(820, 150, 70, "#F2A93B") + cloud(100, 110, 0.9) + cloud(380, 70, 0.7)
    b += '<rect x="0" y="330" width="%d" height="%d" fill="url(#water)"/>' % (W, H - 330)
    for k in range(9):
        y = 360 + k * 42
        b += '<path d="M0,%d %s" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="4" fill="none"/>' % (
            y, " ".join("q32,-14 64,0" for _ in range(17)))
    # A sailing boat and a lighthouse.
    b += '<g transform="translate(300,330)"><path d="M-120,20 L120,20 L80,80 L-80,80 Z" fill="#C8485A" %s/>' % LINE
    b += '<rect x="-6" y="-200" width="12" height="220" fill="#8A5A3B"/><path d="M10,-190 L120,0 L10,0 Z" fill="#F6EEDC" %s/><path d="M-10,-170 L-100,0 L-10,0 Z" fill="#F2A93B" %s/></g>' % (LINE, LINE)
    b += '<path d="M900,330 L940,90 L990,90 L1024,330 Z" fill="#F6EEDC" %s/>' % LINE
    for y in (140, 210, 280):
        b += '<rect x="%d" y="%d" width="%d" height="26" fill="#C8485A"/>' % (930 - (y - 140) // 12, y, 70 + (y - 140) // 6)
    b += '<rect x="925" y="50" width="70" height="40" rx="8" fill="#F7C948" %s/>' % LINE
    # Fish, a whale's spout and a starfish on the sand.
    colours = ["#F2A93B", "#E86FA0", "#6BA84F", "#F7C948"]
    for i in range(7):
        x, y, s = rnd.uniform(60, 960), rnd.uniform(480, 640), rnd.uniform(0.8, 1.3)
        b += '<g transform="translate(%.1f,%.1f) scale(%.2f)"><ellipse rx="34" ry="20" fill="%s" %s/><path d="M30,0 L56,-18 L56,18 Z" fill="%s" %s/><circle cx="-16" cy="-5" r="4" fill="%s"/></g>' % (
            x, y, s, colours[i % 4], LINE, colours[i % 4], LINE, INK)
    b += '<g transform="translate(640,420)"><path d="M-110,0 Q-100,-70 0,-70 Q100,-70 120,0 Q60,30 -110,0 Z" fill="#4A6FA8" %s/><circle cx="-60" cy="-30" r="7" fill="%s"/>' % (LINE, INK)
    b += '<path d="M20,-70 q-10,-50 -40,-60 M20,-70 q10,-50 40,-60" stroke="#BFE3F5" stroke-width="10" fill="none" stroke-linecap="round"/></g>'
    b += '<path d="M0,690 Q512,640 1024,690 L1024,768 L0,768 Z" fill="#F2D9A0" %s/>' % LINE
    star = " ".join("%.1f,%.1f" % (150 + math.cos(a * math.pi / 5 - math.pi / 2) * (34 if a % 2 == 0 else 14),
                                   720 + math.sin(a * math.pi / 5 - math.pi / 2) * (34 if a % 2 == 0 else 14)) for a in range(10))
    b += '<polygon points="%s" fill="#E8734A" %s/>' % (star, LINE)
    b += '<path d="M820,740 q20,-40 40,0 z" fill="#F6EEDC" %s/>' % LINE
    return svg(b, grad("sky", "#A9D8F2", "#E8F4FA") + grad("water", "#4A90C8", "#2F6FA0"))


def forest():
    rnd = random.Random(44)
    b = '<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H)
    b += cloud(700, 90, 0.9)
    b += hill(380, 40, 0.2, "#7FA86A") + hill(470, 30, 1.7, "#5E9451")
    for i in range(9):
        b += pine(40 + i * 120 + rnd.uniform(-20, 20), 470 + rnd.uniform(-20, 20), 0.8, "#4F8A4A")
    b += hill(600, 20, 3.1, "#6BA84F")
    # A fox beside a stream, mushrooms and a deer.
    b += '<path d="M0,690 C300,640 600,740 1024,660 L1024,720 C600,790 300,700 0,740 Z" fill="#4A90C8" %s/>' % LINE
    b += '<g transform="translate(300,600)"><ellipse rx="70" ry="36" fill="#E8734A" %s/><circle cx="70" cy="-30" r="34" fill="#E8734A" %s/>' % (LINE, LINE)
    b += '<path d="M50,-56 L60,-90 L80,-60 Z M80,-58 L100,-86 L104,-52 Z" fill="#E8734A" %s/><circle cx="82" cy="-36" r="5" fill="%s"/>' % (LINE, INK)
    b += '<path d="M-66,-6 Q-140,-60 -120,20 Q-100,40 -66,10 Z" fill="#E8734A" %s/><path d="M-120,20 Q-130,-10 -112,-24" stroke="#FFFFFF" stroke-width="10" fill="none"/></g>' % LINE
    for x, y, s in ((560, 640, 1.0), (610, 655, 0.7), (160, 660, 0.8)):
        b += '<g transform="translate(%d,%d) scale(%.2f)"><rect x="-12" y="-30" width="24" height="40" rx="8" fill="#F6EEDC" %s/><path d="M-46,-24 Q0,-90 46,-24 Z" fill="#C8485A" %s/><circle cx="-14" cy="-46" r="7" fill="#FFFFFF"/><circle cx="14" cy="-38" r="6" fill="#FFFFFF"/></g>' % (x, y, s, LINE, LINE)
    b += '<g transform="translate(820,540)"><ellipse rx="80" ry="40" fill="#B87A4B" %s/><circle cx="84" cy="-60" r="30" fill="#B87A4B" %s/>' % (LINE, LINE)
    b += '<path d="M80,-90 l-10,-40 m10,40 l20,-44 m-30,4 l-16,-10 m36,0 l16,-12" stroke="#8A5A3B" stroke-width="7" fill="none" stroke-linecap="round"/><circle cx="94" cy="-62" r="5" fill="%s"/>' % INK
    for lx in (-50, -20, 30, 60):
        b += '<rect x="%d" y="30" width="14" height="60" rx="6" fill="#B87A4B" %s/>' % (lx - 7, LINE)
    b += '</g>'
    for i in range(16):
        b += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#F7C948" opacity="0.7"/>' % (rnd.uniform(0, W), rnd.uniform(80, 350), rnd.uniform(3, 6))
    return svg(b, grad("sky", "#D8EBC8", "#F6EEDC"))


def winter_night():
    rnd = random.Random(55)
    b = '<rect width="%d" height="%d" fill="url(#sky)"/>' % (W, H)
    for i in range(70):
        b += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF" opacity="%.2f"/>' % (
            rnd.uniform(0, W), rnd.uniform(0, 420), rnd.uniform(1.5, 3.5), rnd.uniform(0.5, 1))
    b += '<circle cx="180" cy="140" r="70" fill="#F6EEDC" %s/><circle cx="215" cy="120" r="62" fill="#1E2A44"/>' % LINE
    b += hill(430, 40, 0.8, "#C9D6E8") + hill(520, 30, 2.5, "#E6EEF7")
    for i in range(6):
        b += pine(620 + i * 75 + rnd.uniform(-10, 10), 520 + rnd.uniform(-10, 10), 0.7, "#2F5A4A", snow=True)
    # A cottage with a lit window and smoke, a snowman.
    b += '<rect x="160" y="420" width="260" height="190" rx="8" fill="#8A5A3B" %s/>' % LINE
    b += '<path d="M140,430 L290,320 L440,430 Z" fill="#F6EEDC" %s/>' % LINE
    b += '<rect x="200" y="470" width="70" height="60" rx="6" fill="#F7C948" %s/><rect x="320" y="500" width="60" height="110" rx="6" fill="#5A3A2A" %s/>' % (LINE, LINE)
    b += '<rect x="360" y="340" width="34" height="60" fill="#6B4A33" %s/>' % LINE
    for k in range(4):
        b += '<circle cx="%d" cy="%d" r="%d" fill="#C9D6E8" opacity="0.5"/>' % (380 + k * 16, 320 - k * 34, 14 + k * 5)
    b += '<g transform="translate(520,640)"><circle r="60" fill="#FFFFFF" %s/><circle cy="-90" r="40" fill="#FFFFFF" %s/>' % (LINE, LINE)
    b += '<circle cx="-12" cy="-98" r="5" fill="%s"/><circle cx="12" cy="-98" r="5" fill="%s"/><path d="M0,-88 l30,8 l-30,4 z" fill="#F2A93B"/>' % (INK, INK)
    b += '<rect x="-42" y="-64" width="84" height="14" rx="6" fill="#C8485A"/><rect x="-30" y="-160" width="60" height="34" rx="4" fill="%s"/><rect x="-44" y="-130" width="88" height="8" fill="%s"/></g>' % (INK, INK)
    b += '<path d="M0,660 Q512,610 1024,670 L1024,768 L0,768 Z" fill="#FFFFFF" opacity="0.95"/>'
    for i in range(60):
        b += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#FFFFFF" opacity="0.85"/>' % (rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(2, 5))
    return svg(b, grad("sky", "#1E2A44", "#3D5580"))


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, make in enumerate((garden, farm, sea, forest, winter_night)):
        with open(os.path.join(OUT, "Image%d.svg" % i), "w") as f:
            f.write(make())


if __name__ == "__main__":
    main()
