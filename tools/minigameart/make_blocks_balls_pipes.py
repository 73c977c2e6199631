#!/usr/bin/env python3
"""Writes the drawings, scene files and texts of three bonus games: the block puzzle (its screen
and its start window, whose board pictures are drawn from Levels.txt), collecting and pipes.
Run from anywhere; paths are taken from the repository root."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "mapart"))
from make_map_scenes import Scene, st, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "data")
DRAW = os.path.join(ROOT, "assets", "drawings", "MiniGames")
INK = "#3B2F2F"
PAPER, SHADE = "#F6EEDC", "#E9DCC0"
O = 'stroke="%s" stroke-opacity="0.6" stroke-width="3"' % INK
BLOCK_COLOURS = ["#C8485A", "#F2A93B", "#4A90C8", "#6BA84F"]


def svg(w, h, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s\n</svg>\n' % (w, h, w, h, defs, body))


def card(w, h):
    """A paper card with a soft shadow, w x h plus 24 px of shadow room."""
    return svg(w + 24, h + 24,
               '<rect x="10" y="14" width="%d" height="%d" rx="20" fill="#000000" opacity="0.22" filter="url(#s)"/>'
               '<rect x="4" y="4" width="%d" height="%d" rx="20" fill="%s" %s/>'
               '<rect x="18" y="18" width="%d" height="%d" rx="14" fill="none" stroke="%s" stroke-width="4"/>'
               % (w, h, w - 8, h - 8, PAPER, O, w - 36, h - 36, SHADE),
               '<filter id="s" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="7"/></filter>')


def image(sc, name, x, y, url, rgb=None):
    sc.leaf(2, "TUIImage", name, st(x, y, rgb=rgb), ['Url = "[BDIR]%s"' % url])


def label(sc, name, x, y, cls, align=(1, 1), text=None, line=None):
    extra = ['Class = "%s"' % cls, "Align = %d, %d" % align]
    if text is not None:
        extra.append('Text = "%s"' % text)
    if line is not None:
        extra.append("TextLine = %d" % line)
    sc.leaf(6, "TUILabel", name, st(x, y), extra)


def textbox(sc, name, x, y, w, cls, line):
    sc.leaf(5, "TUITextBox", name, '"%d,%d,%d"' % (x, y, w), ['Class = "%s"' % cls, "Align = 1, 1", "TextLine = %d" % line])


def light_button(sc, name, x, y, url, w=96, h=96, children=None):
    sc.open(14, "TUILightButton", name, st(x, y, w, h), ['Url = "[BDIR]%s"' % url])
    if children:
        children(sc)
    sc.close()


def game_buttons(sc):
    for name, x in (("Help", 1584), ("Replay", 1696), ("Menu", 1808)):
        light_button(sc, name, x, 8, "MiniGames/Common/Button%s.png" % name)


CENTER_CLIPS = [
    "Animator{",
    "\tAnim{", "\t\tId = 0", '\t\tName = "In"', "\t\tStandardPlayTime = 500",
    '\t\tTransform = "0.8,0.8,0,0,0,0,0,0,0,0,0,0,#1,1,0,1,0,0,0,0,0,0,0,0,"',
    '\t\tGradient = "255,255,255,0,0,0#255,255,255,1,1,0"', "\t}",
    "\tAnim{", "\t\tId = 1", '\t\tName = "Out"', "\t\tStandardPlayTime = 500",
    '\t\tTransform = "1,1,0,0,0,0,0,0,0,0,0,0,#0.8,0.8,0,1,0,0,0,0,0,0,0,0,"',
    '\t\tGradient = "255,255,255,1,0,0#255,255,255,0,1,0"', "\t}",
    "}",
]


# Block puzzle ---------------------------------------------------------------------------

def block(colour):
    return svg(64, 64,
               '<rect x="3" y="3" width="58" height="58" rx="12" fill="url(#g)" %s/>'
               '<ellipse cx="26" cy="17" rx="17" ry="7" fill="#FFFFFF" opacity="0.45"/>'
               '<rect x="10" y="44" width="44" height="8" rx="4" fill="#000000" opacity="0.12"/>' % O,
               '<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s" stop-opacity="0.85"/>'
               '<stop offset="0.35" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (colour, colour, colour))


def read_levels():
    levels, cur = [], []
    with open(os.path.join(DATA, "MiniGames", "Mini_BlockPuzzle", "Levels.txt")) as f:
        for line in f.read().split("\n"):
            t = line.strip()
            if not t or t.upper() == "END":
                if cur:
                    levels.append(cur)
                cur = []
            else:
                cur.append(line[:15])
    if cur:
        levels.append(cur)
    return levels


def level_picture(rows):
    cell, pad = 14, 15
    w, h = 15 * cell + 2 * pad, 13 * cell + 2 * pad
    body = ['<rect x="2" y="2" width="%d" height="%d" rx="16" fill="%s" %s/>' % (w - 4, h - 4, SHADE, O)]
    for r, line in enumerate(rows[:13]):
        for c, ch in enumerate(line[:15]):
            v = int(ch) if ch.isdigit() else 0
            if v == 2:
                continue
            fill = "#B9A98A" if v == 0 else PAPER if v == 1 else BLOCK_COLOURS[min(v, 6) - 3]
            body.append('<rect x="%d" y="%d" width="%d" height="%d" rx="3" fill="%s"/>' % (
                pad + c * cell + 1, pad + r * cell + 1, cell - 2, cell - 2, fill))
    return svg(w, h, "".join(body))


def block_puzzle():
    base = os.path.join(DRAW, "Mini_BlockPuzzle")
    for k, colour in enumerate(BLOCK_COLOURS):
        write(os.path.join(base, "Tile%d.svg" % k), block(colour))
    write(os.path.join(base, "BackTile.svg"), svg(64, 64,
          '<rect width="64" height="64" fill="%s"/><rect x="2" y="2" width="60" height="60" rx="8" fill="#FBF6EA" stroke="%s" stroke-width="2"/>' % (SHADE, "#D8C7A4")))
    write(os.path.join(base, "notValid.svg"), svg(64, 64,
          '<rect width="64" height="64" fill="#E0D2B4"/>'
          '<path d="M0,16 L16,0 M0,40 L40,0 M0,64 L64,0 M24,64 L64,24 M48,64 L64,48" stroke="#FFFFFF" stroke-width="5" opacity="0.55"/>'
          '<rect x="1" y="1" width="62" height="62" fill="none" stroke="#C9B790" stroke-width="2"/>'))
    write(os.path.join(base, "Cover.svg"), svg(64, 64,
          '<rect x="4" y="4" width="56" height="56" rx="12" fill="#FFFFFF" fill-opacity="0.35" stroke="#FFFFFF" stroke-width="5"/>'))
    write(os.path.join(base, "BoardCard.svg"), card(1000, 872))
    write(os.path.join(base, "SideCard.svg"), card(700, 852))
    write(os.path.join(base, "NextSlot.svg"), svg(260, 260,
          '<rect x="4" y="4" width="252" height="252" rx="24" fill="%s" stroke="#D8C7A4" stroke-width="4" stroke-dasharray="14 10"/>' % SHADE))
    pop = os.path.join(DRAW, "PopUp_BlockPuzzles")
    for n, rows in enumerate(read_levels()[:8]):
        write(os.path.join(pop, "Level-%d.svg" % (n + 1)), level_picture(rows))
    for i, colour in enumerate(["#6BA84F", "#F2A93B", "#C8485A"]):
        write(os.path.join(pop, "Goal-%d.svg" % i), svg(300, 110,
              '<rect x="4" y="4" width="292" height="102" rx="51" fill="%s" %s/>'
              '<ellipse cx="150" cy="28" rx="110" ry="12" fill="#FFFFFF" opacity="0.35"/>' % (colour, O)))

    sc = Scene()
    image(sc, "Background", 0, 0, "Backgrounds/Background-2/Background.png")
    image(sc, "BoardCard", 852, 92, "MiniGames/Mini_BlockPuzzle/BoardCard.png")
    image(sc, "SideCard", 68, 92, "MiniGames/Mini_BlockPuzzle/SideCard.png")
    label(sc, "Title", 430, 160, "Title", line=1)
    label(sc, "TimeCaption", 300, 250, "Label", (2, 1), line=2)
    label(sc, "Label_Time", 320, 250, "Label-Number", (0, 1), text="00:00:00")
    label(sc, "NextCaption", 430, 320, "Label", line=3)
    image(sc, "NextSlot", 300, 370, "MiniGames/Mini_BlockPuzzle/NextSlot.png")
    label(sc, "Hint", 430, 665, "Body-Small", line=7)
    label(sc, "CollectCaption", 430, 740, "Label", line=6)
    for k in range(4):
        cx = 190 + k * 160
        sc.open(0, "TGameObject", "Collect%d" % k, st(cx, 800))
        image(sc, "Icon", -32, -32, "MiniGames/Mini_BlockPuzzle/Tile%d.png" % k)
        sc.close()
        label(sc, "Collect%d_Label" % k, cx, 870, "Label-Number", text="0")
    # The board: cell (0, 0) is centred on the object; the next piece is shown at NextPoint.
    sc.open(0, "TBlockPuzzleGameObject", "Game", st(912, 152))
    sc.leaf(0, "TGameObject", "NextPoint", st(430 - 912, 500 - 152))
    sc.close()
    sc.leaf(12, "", "Particles", st(0, 0), ["Counter = 500", 'Images = "0 1 2"'])
    game_buttons(sc)
    write(os.path.join(DATA, "MiniGames", "Mini_BlockPuzzle", "Mini_BlockPuzzle.AppScreen"), sc.text())
    write(os.path.join(DATA, "Local", "en", "txt", "Mini_BlockPuzzle.txt"), "\n".join([
        "Block Puzzle", "Time", "Next piece",
        "You collected every colour!",
        "There is no room left for this piece.",
        "Still to collect",
        "Right click or Space turns the piece"]) + "\n")

    sc = Scene()
    image(sc, "Black", 0, 0, "MiniGames/Common/Black.png", rgb="255,255,255,0.5,1,0")
    sc.open(0, "TGameObject", "Center", st(960, 540), CENTER_CLIPS)
    w, h = 1440, 980
    image(sc, "Frame", -w // 2, -h // 2, "MiniGames/Common/PanelWide.png")
    label(sc, "Caption", 0, -h // 2 + 56, "PopUpTitle-OnRibbon", line=1)
    label(sc, "BoardCaption", 0, -350, "Label", line=2)
    for n in range(8):
        cx = (n % 4) * 330 - 495
        cy = (n // 4) * 250 - 190

        def children(s):
            image(s, "Picked", 200, -16, "Common/Picked.png")
        light_button(sc, "Level-%d" % (n + 1), cx - 120, cy - 106, "MiniGames/PopUp_BlockPuzzles/Level-%d.png" % (n + 1),
                     240, 212, children)
    label(sc, "GoalCaption", 0, 205, "Label", line=3)
    for i in range(3):
        cx = (i - 1) * 360

        def goal(s, i=i):
            label(s, "Text", 150, 55, "Button", line=4 + i)
        light_button(sc, "Collect%d" % i, cx - 150, 240, "MiniGames/PopUp_BlockPuzzles/Goal-%d.png" % i, 300, 110, goal)
        image(sc, "PickedCollect%d" % i, cx + 116, 222, "Common/Picked.png")
    light_button(sc, "Button_Ok", -48, h // 2 - 130, "MiniGames/Common/ButtonOk.png")
    sc.close()
    write(os.path.join(DATA, "MiniGames", "PopUp_BlockPuzzles", "PopUp_BlockPuzzles.AppScreen"), sc.text())
    write(os.path.join(DATA, "Local", "en", "txt", "PopUp_BlockPuzzles.txt"), "\n".join([
        "Block Puzzle", "Choose a board", "Blocks to collect of each colour", "40", "60", "80"]) + "\n")


# Collecting -----------------------------------------------------------------------------

def collecting():
    base = os.path.join(DRAW, "Mini_Collecting")
    # White and light greys only: the game tints the ball with its colour.
    write(os.path.join(base, "Ball.svg"), svg(512, 512,
          '<circle cx="256" cy="256" r="246" fill="url(#b)" stroke="#7A7A7A" stroke-opacity="0.7" stroke-width="10"/>'
          '<ellipse cx="200" cy="150" rx="120" ry="70" fill="url(#h)" transform="rotate(-25 200 150)"/>',
          '<radialGradient id="b" cx="0.42" cy="0.38" r="0.7"><stop offset="0" stop-color="#FFFFFF"/>'
          '<stop offset="0.6" stop-color="#E6E6E6"/><stop offset="1" stop-color="#A8A8A8"/></radialGradient>'
          '<radialGradient id="h"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.95"/>'
          '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>'))
    write(os.path.join(base, "Field.svg"), svg(1416, 936,
          '<rect x="8" y="8" width="1400" height="920" rx="36" fill="%s" fill-opacity="0.55" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="6" stroke-dasharray="26 16"/>' % PAPER))
    write(os.path.join(base, "SideCard.svg"), card(380, 852))
    sc = Scene()
    image(sc, "Background", 0, 0, "Backgrounds/Background-5/Background.png")
    image(sc, "Field", 58, 58, "MiniGames/Mini_Collecting/Field.png")
    image(sc, "SideCard", 1488, 120, "MiniGames/Mini_Collecting/SideCard.png")
    label(sc, "Title", 1690, 190, "PopUpTitle", line=1)
    for i, (name, y) in enumerate((("Time", 300), ("Score", 440), ("Level", 580))):
        label(sc, name + "Caption", 1690, y, "Label", line=2 + i)
        label(sc, "Label_" + name, 1690, y + 50, "Label-Number", text="00:00:00" if name == "Time" else "0")
    textbox(sc, "Hint", 1690, 820, 320, "Body-Small", 6)
    sc.leaf(0, "TCollectingGame", "Game", st(0, 0))
    sc.leaf(12, "", "Particles", st(0, 0), ["Counter = 2000", 'Images = "0 1 2 0 1 2 0"'])
    game_buttons(sc)
    write(os.path.join(DATA, "MiniGames", "Mini_Collecting", "Mini_Collecting.AppScreen"), sc.text())
    write(os.path.join(DATA, "Local", "en", "txt", "Mini_Collecting.txt"), "\n".join([
        "Collecting", "Time", "Score", "Level",
        "You reached level #LEVEL#!",
        "Click a ball, carry it into balls of its colour, click again to cash it in. Never touch another colour!"]) + "\n")


# Pipes ----------------------------------------------------------------------------------

def pipe(paths):
    d = " ".join(paths)
    return svg(90, 90,
               '<path d="%s" fill="none" stroke="%s" stroke-opacity="0.7" stroke-width="30" stroke-linecap="butt"/>'
               '<path d="%s" fill="none" stroke="#4A90C8" stroke-width="22" stroke-linecap="butt"/>'
               '<path d="%s" fill="none" stroke="#A9D3F2" stroke-width="7" stroke-linecap="butt" opacity="0.9"/>' % (d, INK, d, d))


def hub(colour):
    stubs = "M0,45 H90 M45,0 V90"
    return svg(90, 90,
               '<rect x="4" y="4" width="82" height="82" rx="14" fill="%s" %s/>'
               '<path d="%s" stroke="%s" stroke-opacity="0.7" stroke-width="30"/>'
               '<path d="%s" stroke="#4A90C8" stroke-width="22"/>'
               '<circle cx="45" cy="45" r="27" fill="%s" %s/>'
               '<ellipse cx="38" cy="34" rx="13" ry="7" fill="#FFFFFF" opacity="0.5"/>' % (PAPER, O, stubs, INK, stubs, colour, O))


def pipes():
    base = os.path.join(DRAW, "Mini_Pipes")
    write(os.path.join(base, "TileBack.svg"), svg(90, 90,
          '<rect width="90" height="90" fill="#D9C8A5"/><rect x="3" y="3" width="84" height="84" rx="10" fill="%s"/>' % SHADE))
    write(os.path.join(base, "Tile.svg"), svg(86, 86,
          '<rect x="3" y="3" width="80" height="80" rx="14" fill="%s" %s/>'
          '<ellipse cx="34" cy="18" rx="24" ry="7" fill="#FFFFFF" opacity="0.6"/>' % (PAPER, O)))
    # Unturned: the corner opens right and down, the straight left and right, the T left, right and down.
    write(os.path.join(base, "Light_Tile0.svg"), pipe(["M90,45 A45,45 0 0 0 45,90"]))
    write(os.path.join(base, "Light_Tile4.svg"), pipe(["M0,45 H90"]))
    write(os.path.join(base, "Light_Tile6.svg"), pipe(["M0,45 H90", "M45,0 V90"]))
    write(os.path.join(base, "Light_Tile7.svg"), pipe(["M0,45 H90", "M45,45 V90"]))
    write(os.path.join(base, "Hub0.svg"), hub("#F2A93B"))
    write(os.path.join(base, "Hub1.svg"), hub("#6BA84F"))
    write(os.path.join(base, "Light.svg"), svg(180, 180, '<circle cx="90" cy="90" r="88" fill="url(#l)"/>',
          '<radialGradient id="l"><stop offset="0" stop-color="#FFFFFF"/><stop offset="0.4" stop-color="#FFF4C0" stop-opacity="0.8"/>'
          '<stop offset="1" stop-color="#FFF4C0" stop-opacity="0"/></radialGradient>'))
    write(os.path.join(base, "BoardCard.svg"), card(1210, 850))
    write(os.path.join(base, "SideCard.svg"), card(460, 850))
    sc = Scene()
    image(sc, "Background", 0, 0, "Backgrounds/Background-3/Background.png")
    image(sc, "BoardCard", 68, 118, "MiniGames/Mini_Pipes/BoardCard.png")
    image(sc, "SideCard", 1368, 118, "MiniGames/Mini_Pipes/SideCard.png")
    label(sc, "Title", 1600, 190, "PopUpTitle", line=1)
    label(sc, "TimeCaption", 1600, 300, "Label", line=2)
    label(sc, "Label_Time", 1600, 350, "Label-Number", text="00:00:00")
    image(sc, "SourceIcon", 1420, 450, "MiniGames/Mini_Pipes/Hub0.png")
    image(sc, "TargetIcon", 1690, 450, "MiniGames/Mini_Pipes/Hub1.png")
    image(sc, "Arrow", 1540, 470, "MiniGames/Mini_Pipes/Light_Tile4.png")
    textbox(sc, "Hint", 1600, 600, 380, "Body-Small", 4)
    sc.leaf(0, "TPipesGame", "Game", st(88, 138))
    game_buttons(sc)
    write(os.path.join(DATA, "MiniGames", "Mini_Pipes", "Mini_Pipes.AppScreen"), sc.text())
    write(os.path.join(DATA, "Local", "en", "txt", "Mini_Pipes.txt"), "\n".join([
        "Pipes", "Time", "The water reaches the goal!",
        "Left click turns a piece one way, right click the other. Join the orange source to the green goal."]) + "\n")


def main():
    block_puzzle()
    collecting()
    pipes()


if __name__ == "__main__":
    main()
