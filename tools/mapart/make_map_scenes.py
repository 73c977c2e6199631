#!/usr/bin/env python3
"""Writes the scene files and texts of the map screen and of the mini-game frame's windows, and
the drawings those windows use. Run from the repository root after make_map_art.py (it reads the
marker positions)."""
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "data")
DRAW = os.path.join(ROOT, "assets", "drawings")
INK = "#3B2F2F"
O = 'stroke="%s" stroke-opacity="0.6" stroke-width="3"' % INK


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def svg(w, h, body):
    return '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n' % (w, h, w, h, body)


class Scene:
    def __init__(self):
        self.lines = ['Data{', '\tType = 0', '\tFlags = "1 0 0 0 1 0"', '}']
        self.next_id = 1
        self.depth = 0

    def add(self, line):
        self.lines.append("\t" * self.depth + line)

    def open(self, type_code, cls, name, state, extra=()):
        self.add("Object{")
        self.depth += 1
        self.add('Type = %d, "%s"' % (type_code, cls))
        self.add('Base = "%s", %d' % (name, self.next_id))
        self.next_id += 1
        self.add("State = %s" % state)
        for e in extra:
            if isinstance(e, list):
                for sub in e:
                    self.add(sub)
            else:
                self.add(e)

    def close(self):
        self.depth -= 1
        self.add("}")

    def leaf(self, *args, **kw):
        self.open(*args, **kw)
        self.close()

    def text(self):
        return "\n".join(self.lines) + "\n"


def st(x, y, w=None, h=None, rgb=None):
    s = '"%d,%d"' % (x, y) if w is None else '"%d,%d,%d,%d"' % (x, y, w, h)
    if rgb:
        s += ', "", "%s"' % rgb
    return s


def image(sc, name, x, y, url, w=None, h=None, rgb=None):
    sc.leaf(2, "TUIImage", name, st(x, y, w, h, rgb), ['Url = "[BDIR]%s"' % url])


def label(sc, name, x, y, cls, align=(1, 1), text=None, line=None):
    extra = ['Class = "%s"' % cls, "Align = %d, %d" % align]
    if text is not None:
        extra.append('Text = "%s"' % text)
    if line is not None:
        extra.append("TextLine = %d" % line)
    sc.leaf(6, "TUILabel", name, st(x, y), extra)


def textbox(sc, name, x, y, w, cls, line=None):
    extra = ['Class = "%s"' % cls, "Align = 1, 1"]
    if line is not None:
        extra.append("TextLine = %d" % line)
    # Centred lines are laid out around the box's x: x names the box's left edge here.
    sc.leaf(5, "TUITextBox", name, '"%d,%d,%d"' % (x + w // 2, y, w), extra)


def light_button(sc, name, x, y, url, w=96, h=96, cls="TUILightButton", children=None):
    sc.open(14, cls, name, st(x, y, w, h), ['Url = "[BDIR]%s"' % url])
    if children:
        children(sc)
    sc.close()


def animator(clips):
    """Animator block lines; clips: list of (id, name, ms, keys dict)."""
    out = ["Animator{"]
    for cid, name, ms, keys in clips:
        out += ["\tAnim{", "\t\tId = %d" % cid, '\t\tName = "%s"' % name, "\t\tStandardPlayTime = %d" % ms]
        for k, v in keys.items():
            out.append('\t\t%s = "%s"' % (k, v))
        out.append("\t}")
    out.append("}")
    return out


CENTER_CLIPS = animator([
    (0, "In", 500, {"Transform": "0.8,0.8,0,0,0,0,0,0,0,0,0,0,#1,1,0,1,0,0,0,0,0,0,0,0,",
                    "Gradient": "255,255,255,0,0,0#255,255,255,1,1,0"}),
    (1, "Out", 500, {"Transform": "1,1,0,0,0,0,0,0,0,0,0,0,#0.8,0.8,0,1,0,0,0,0,0,0,0,0,",
                     "Gradient": "255,255,255,1,0,0#255,255,255,0,1,0"}),
])


def window_drawings():
    base = os.path.join(DRAW, "MiniGames", "Common")
    write(os.path.join(base, "Black.svg"), svg(1920, 1080, '<rect width="1920" height="1080" fill="#000000"/>'))
    for name, (w, h) in {"Panel": (1100, 760), "PanelWide": (1400, 940), "PanelSmall": (900, 560)}.items():
        write(os.path.join(base, name + ".svg"), svg(w + 40, h + 40,
              '<defs><filter id="s" x="-10%%" y="-10%%" width="120%%" height="120%%"><feGaussianBlur stdDeviation="8"/></filter></defs>'
              '<rect x="24" y="30" width="%d" height="%d" rx="22" fill="#000000" opacity="0.25" filter="url(#s)"/>'
              '<rect x="16" y="16" width="%d" height="%d" rx="22" fill="#F6EEDC" %s/>'
              '<rect x="34" y="34" width="%d" height="%d" rx="16" fill="none" stroke="#E9DCC0" stroke-width="4"/>'
              '<path d="M%d,4 h%d l-20,34 l20,34 h-%d l20,-34 Z" fill="#C8485A" %s/>' % (
                  w - 8, h - 8, w, h, O, w - 36, h - 36, w / 2 - 250, 540, 540, O)))
    icons = {
        "Ok": ("#6BA84F", '<path d="M-22,2 l14,16 l30,-34" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'),
        "Cancel": ("#C8485A", '<path d="M-18,-18 l36,36 M18,-18 l-36,36" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round"/>'),
        "Replay": ("#4A90C8", '<path d="M18,-12 a22,22 0 1 0 4,16" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/><path d="M10,-26 l12,14 l-18,4 Z" fill="#FFFFFF"/>'),
        "Menu": ("#F2A93B", '<path d="M-22,2 l22,-20 l22,20 v20 h-44 Z" fill="#FFFFFF"/>'),
        "Help": ("#6BA84F", '<text x="0" y="15" font-family="DejaVu Sans" font-weight="bold" font-size="44" text-anchor="middle" fill="#FFFFFF">?</text>'),
    }
    for name, (colour, icon) in icons.items():
        write(os.path.join(base, "Button" + name + ".svg"), svg(96, 96,
              '<circle cx="48" cy="48" r="44" fill="%s" %s/><ellipse cx="40" cy="26" rx="22" ry="9" fill="#FFFFFF" opacity="0.35"/>'
              '<g transform="translate(48,48)">%s</g>' % (colour, O, icon)))


def map_scene():
    positions = []
    with open(os.path.join(DATA, "Map", "LevelsPositions.txt")) as f:
        for line in f:
            if line.startswith("Level"):
                i, x, y = (int(v) for v in line.split('"')[1].split())
                positions.append((i, x, y))
    sc = Scene()
    sc.open(0, "TGameObject", "Map", st(0, 0))
    for k in range(12):
        image(sc, "Tile-%d" % k, 0, k * 1024, "Map/Tiles/Map-%02d.png" % k)
    sc.leaf(0, "TMapLevelDrawer", "MapLevels", st(0, 0))
    # Bonus entries beside the road, one every two stages from the second.
    for g in range(9):
        stage = 2 * g + 2
        mid = 11500 - (stage - 0.5) * 575
        near = min(positions, key=lambda p: abs(p[2] - mid))
        x = 360 if near[1] > 960 else 1560
        sc.open(0, "TBonusGameLevel", "BonusGame%d" % g, st(x, int(mid)), ["Fields{", "\tGameIndex = %d" % g, "}"])
        image(sc, "Normal", -128, -106, "Map/Bonus/Game-%d-Normal.png" % g)
        image(sc, "LockedImage", -128, -106, "Map/Bonus/Game-%d-Locked.png" % g)
        image(sc, "Hover", -128, -106, "Map/Bonus/Hover.png", rgb="255,255,255,0,1,0")
        label(sc, "Title", 0, 70, "MapBonusTitle")
        label(sc, "Locked", 0, 70, "MapBonusLocked")
        sc.open(0, "TGameObject", "Lock", st(0, -20))
        sc.open(2, "TUIImage", "UpperLock", st(-48, -52), ['Url = "[BDIR]Map/Bonus/LockUpper.png"'] + animator([
            (0, "Open", 2000, {"Track": "0,0,0,0,0,0,0,0,0,0,0,|0,-90,0,0,0,0,0,0,1,0,0,",
                               "Gradient": "255,255,255,1,0,0#255,255,255,0,1,0"})]))
        sc.close()
        sc.open(2, "TUIImage", "LowerLock", st(-48, 8), ['Url = "[BDIR]Map/Bonus/LockLower.png"'] + animator([
            (0, "Open", 2000, {"Track": "0,0,0,0,0,0,0,0,0,0,0,|0,90,0,0,0,0,0,0,1,0,0,",
                               "Gradient": "255,255,255,1,0,0#255,255,255,0,1,0"})]))
        sc.close()
        sc.close()
        sc.leaf(4, "TUIButton", "Button", st(-128, -106, 256, 210))
        sc.close()
    sc.open(0, "TMapTraveler", "Traveler", st(0, 0))
    for i in range(14):
        image(sc, "Pic-%d" % i, -64, -176, "Map/Traveler/Pic-%d.png" % i)
    sc.close()
    sc.close()
    sc.open(0, "TMapParalaxBackground", "Paralax", st(0, 0), ["Fields{", "\tZakres = 0.07", "}"])
    image(sc, "Clouds", 0, 0, "Map/Paralax.png")
    sc.close()
    sc.open(0, "TGameObject", "Hud", st(0, 0))
    image(sc, "HudBar", 0, 0, "Map/Hud/Bar.png", 1920, 120)
    light_button(sc, "Menu", 24, 12, "Map/Hud/Menu.png")
    label(sc, "Level", 150, 60, "MapHud", (0, 1))
    image(sc, "StarIcon", 760, 40, "Map/Star.png")
    label(sc, "Stars", 812, 60, "MapHud", (0, 1), text="0")
    image(sc, "CoinIcon", 1040, 36, "Map/Hud/Coin.png")
    label(sc, "Cash", 1100, 60, "MapHud", (0, 1), text="0")
    light_button(sc, "Diary", 1560, 12, "Map/Hud/Diary.png")
    light_button(sc, "TutorialButton", 1680, 12, "Map/Hud/Tutorial.png")
    light_button(sc, "Play", 1800, 12, "Map/Hud/Play.png")
    sc.close()
    write(os.path.join(DATA, "Map", "Map.AppScreen"), sc.text())


GAME_NAMES = ["Block Puzzle", "Lights Out", "Mines", "Battleships", "Hex Colours", "Sudoku", "Pipes",
              "Collecting", "Sliding Puzzle"]


def window(name, panel, build, lines):
    sc = Scene()
    image(sc, "Black", 0, 0, "MiniGames/Common/Black.png", rgb="255,255,255,0,1,0")
    sizes = {"Panel": (1140, 800), "PanelWide": (1440, 980), "PanelSmall": (940, 600)}
    w, h = sizes[panel]
    sc.open(0, "TGameObject", "Center", st(960, 540), CENTER_CLIPS)
    image(sc, "Frame", -w // 2, -h // 2, "MiniGames/Common/%s.png" % panel)
    build(sc, w, h)
    sc.close()
    write(os.path.join(DATA, "MiniGames", name, name + ".AppScreen"), sc.text())
    write(os.path.join(DATA, "Local", "en", "txt", name + ".txt"), "\n".join(lines) + "\n")


def pick(sc, w, h):
    label(sc, "Caption", 0, -h // 2 + 56, "PopUpTitle-OnRibbon", line=1)
    for i in range(9):
        cx = (i % 3 - 1) * 420
        cy = (i // 3 - 1) * 270 + 40

        def children(s, i=i):
            label(s, "Name", 128, 226, "BonusGamesName", line=i + 2)
            s.open(0, "TGameObject", "Locked", st(0, 0))
            image(s, "LockedCover", 0, 0, "Map/Bonus/Game-%d-Locked.png" % i)
            image(s, "LockIcon", 80, 120, "Map/Bonus/LockLower.png")
            # The price shows while the game is locked.
            label(s, "Price", 128, 60, "BonusGamesPrice", text="0")
            s.close()
        light_button(sc, "MiniGame%d" % i, cx - 128, cy - 130, "Map/Bonus/Game-%d-Normal.png" % i, 256, 210,
                     children=children)
    sc.open(4, "TUIButton", "ExitButton", st(w // 2 - 120, -h // 2 + 30, 96, 96))
    image(sc, "NormalImg", 0, 0, "MiniGames/Common/ButtonCancel.png")
    sc.close()


def summary(sc, w, h):
    label(sc, "Caption", 0, -h // 2 + 56, "PopUpTitle-OnRibbon", line=1)
    textbox(sc, "InfoText", -400, -170, 800, "Body")
    label(sc, "TimeCaption", -40, -20, "Body", (2, 1), line=2)
    label(sc, "Time", 0, -20, "Label-Number", (0, 1), text="00:00:00")
    label(sc, "CashCaption", -40, 60, "Body", (2, 1), line=3)
    image(sc, "CoinIcon", 0, 36, "Map/Hud/Coin.png")
    label(sc, "Cash", 60, 60, "Label-Number", (0, 1), text="+0")
    light_button(sc, "Replay", -160, h // 2 - 170, "MiniGames/Common/ButtonReplay.png")
    light_button(sc, "Menu", 64, h // 2 - 170, "MiniGames/Common/ButtonMenu.png")


def lose(sc, w, h):
    label(sc, "Caption", 0, -h // 2 + 56, "PopUpTitle-OnRibbon", line=1)
    textbox(sc, "Text", -400, -60, 800, "Body")
    light_button(sc, "Replay", -160, h // 2 - 170, "MiniGames/Common/ButtonReplay.png")
    light_button(sc, "Menu", 64, h // 2 - 170, "MiniGames/Common/ButtonMenu.png")


def locked(sc, w, h):
    label(sc, "Caption", 0, -h // 2 + 56, "PopUpTitle-OnRibbon", line=1)
    textbox(sc, "Info", -360, -70, 720, "Body", line=2)
    image(sc, "CoinIcon", -80, 36, "Map/Hud/Coin.png")
    label(sc, "Price", -20, 60, "Label-Number", (0, 1), text="0")
    light_button(sc, "Button_Ok", -48, h // 2 - 160, "MiniGames/Common/ButtonOk.png")


def pay_like(sc, w, h):
    label(sc, "Caption", 0, -h // 2 + 56, "PopUpTitle-OnRibbon", line=1)
    for i in range(9):
        image(sc, "Game%d" % (i + 1), -128, -230, "Map/Bonus/Game-%d-Normal.png" % i)
    textbox(sc, "Question", -380, 40, 760, "Body", line=2)
    image(sc, "CoinIcon", -80, 96, "Map/Hud/Coin.png")
    label(sc, "Price", -20, 120, "Label-Number", (0, 1), text="0")
    light_button(sc, "Button_Ok", -160, h // 2 - 150, "MiniGames/Common/ButtonOk.png")
    light_button(sc, "Button_Cancel", 64, h // 2 - 150, "MiniGames/Common/ButtonCancel.png")


def tutorial(sc, w, h):
    label(sc, "Caption", 0, -h // 2 + 56, "PopUpTitle-OnRibbon", line=1)
    for i in range(9):
        sc.open(0, "TGameObject", "Lesson%d" % i, st(0, 0))
        image(sc, "Picture", -128, -300, "Map/Bonus/Game-%d-Normal.png" % i)
        label(sc, "Name", 0, -60, "PopUpTitle", line=2 + i)
        textbox(sc, "Text", -560, 120, 1120, "Body", line=11 + i)
        sc.close()
    sc.open(4, "TUIButton", "CloseButton", st(w // 2 - 120, -h // 2 + 30, 96, 96))
    image(sc, "NormalImg", 0, 0, "MiniGames/Common/ButtonCancel.png")
    sc.close()


LESSONS = [
    "Move the piece over the board and click to put it; right click or Space turns it. Three or more blocks of one colour in a row or column vanish. Collect the goal of every colour; when a piece fits nowhere the game is lost.",
    "Click a light to switch it and its four neighbours. Turn every light off.",
    "Left click uncovers a cell, right click flags it. A number tells how many mines touch the cell. Flag every mine and uncover every other cell.",
    "Place your fleet, then fire at the enemy sea. Sink every ship before yours sink.",
    "Click a patch of one colour that touches your white area to take it; the computer takes its own. Own more of the board than the computer.",
    "Fill the grid so that each row, column and box holds every symbol once.",
    "Left click turns a pipe piece one way, right click the other. Join the source to the goal with open pipe ends all the way.",
    "Click a ball to pick it up and carry it into balls of its colour to absorb them; click again to cash it in. A clear board brings more balls. Touching another colour ends the game.",
    "Slide the tiles into the gap until the picture is whole again.",
]


def main():
    window_drawings()
    map_scene()
    write(os.path.join(DATA, "Local", "en", "txt", "Map.txt"), "\n".join([
        "Level", "Locked"] + GAME_NAMES + [
        "You need #VALUE# more gold to buy #NAME#.",
        "Buy #NAME# for #VALUE# gold?",
        "",
        "Play the tutorial again?"]) + "\n")
    window("Window_PickMiniGames", "PanelWide", pick, ["Bonus games"] + GAME_NAMES)
    window("Window_MiniSummary", "Panel", summary, ["Well done!", "Time", "Gold"])
    window("Window_MiniLose", "Panel", lose, ["Game over"])
    window("Window_LockedBonusGame", "PanelSmall", locked, ["Not enough gold", "You need more gold to buy this game. Gold still missing:"])
    window("Window_PayForMiniGame", "Panel", pay_like, ["Buy a bonus game", "Buy this game for"])
    window("Window_UnlockMini", "Panel", pay_like, ["A new bonus game", "Unlock this game now for"])
    window("Window_MiniTutorial", "PanelWide", tutorial, ["How to play"] + GAME_NAMES + LESSONS)
    # "MiniGames" is a holder that is never shown: an empty scene.
    write(os.path.join(DATA, "MiniGames", "MiniGames", "MiniGames.AppScreen"), Scene().text())


if __name__ == "__main__":
    main()
