#!/usr/bin/env python3
"""Writes the scene files, texts and drawings of the lights out, mines and hex colours screens and
of the mines start window. Run from the repository root; it reuses the scene helpers of
tools/mapart/make_map_scenes.py."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "mapart"))
from make_map_scenes import (CENTER_CLIPS, DATA, DRAW, O, Scene, image, label, light_button,  # noqa: E402
                             st, svg, textbox, write)

CARD_X, CARD_Y, CARD_W, CARD_H = 1560, 40, 330, 1000
SHADOW = ('<defs><filter id="s" x="-10%" y="-10%" width="120%" height="120%">'
          '<feGaussianBlur stdDeviation="8"/></filter></defs>')


def card_svg(x, y, w, h, extra=""):
    """A paper card with a soft shadow, as the side panels of the screens."""
    return ('<rect x="%d" y="%d" width="%d" height="%d" rx="22" fill="#000000" opacity="0.22" filter="url(#s)"/>'
            '<rect x="%d" y="%d" width="%d" height="%d" rx="22" fill="#F6EEDC" %s/>'
            '<rect x="%d" y="%d" width="%d" height="%d" rx="16" fill="none" stroke="#E9DCC0" stroke-width="4"/>%s' % (
                x + 8, y + 12, w, h, x, y, w, h, O, x + 14, y + 14, w - 28, h - 28, extra))


def background(folder, sky, ground, decor, boards=""):
    body = (SHADOW + '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>'
            '<rect width="1920" height="1080" fill="url(#g)"/>%s%s%s' % (
                sky, ground, decor, boards, card_svg(CARD_X, CARD_Y, CARD_W, CARD_H)))
    write(os.path.join(DRAW, "MiniGames", folder, "Background.svg"), svg(1920, 1080, body))


def hud(sc, lines, hint_line):
    """The side card's title, counters, a line on the rules and the Help, Replay and Menu buttons.
    lines: (caption line, label name, start text, icon url or None)."""
    cx = CARD_X + CARD_W // 2
    label(sc, "Title", cx, CARD_Y + 70, "MapHud", line=1)
    y = CARD_Y + 170
    for line, name, text, icon in lines:
        label(sc, name + "Caption", cx, y, "Label", line=line)
        if icon:
            image(sc, name + "Icon", cx - 110, y + 34, icon)
        label(sc, name, cx, y + 60, "MapHud", text=text)
        y += 150
    # A text box centres its lines on its x.
    textbox(sc, "Hint", cx - (CARD_W - 60) // 2, y + 10, CARD_W - 60, "Body-Small", line=hint_line)
    for i, name in enumerate(["Help", "Replay", "Menu"]):
        light_button(sc, name, CARD_X + 14 + i * 104, CARD_Y + CARD_H - 130, "MiniGames/Common/Button%s.png" % name)


def game_scene(name, board_cls, board_x, board_y, hud_lines, hint_line, lines, parent=None):
    sc = Scene()
    image(sc, "Background", 0, 0, "MiniGames/%s/Background.png" % name)
    if parent:
        sc.open(0, "TGameObject", "Board", st(*parent))
        sc.leaf(0, board_cls, "Game", st(board_x, board_y))
        sc.close()
    else:
        sc.leaf(0, board_cls, "Game", st(board_x, board_y))
    hud(sc, hud_lines, hint_line)
    write(os.path.join(DATA, "MiniGames", name, name + ".AppScreen"), sc.text())
    write(os.path.join(DATA, "Local", "en", "txt", name + ".txt"), "\n".join(lines) + "\n")


# Lights out ------------------------------------------------------------------------------------

LIGHTS_X, LIGHTS_Y = 386, 156


def lights():
    folder = os.path.join(DRAW, "MiniGames", "Mini_LightsOut")
    stars = "".join('<circle cx="%d" cy="%d" r="%d" fill="#FFF6D8" opacity="0.%d"/>' % (
        (i * 397) % 1540, (i * 211) % 1000 + 20, 2 + i % 3, 3 + i % 5) for i in range(60))
    frame = ('<rect x="%d" y="%d" width="808" height="808" rx="26" fill="#000000" opacity="0.3" filter="url(#s)"/>'
             '<rect x="%d" y="%d" width="808" height="808" rx="26" fill="#2C3A5A" %s/>' % (
                 LIGHTS_X - 16, LIGHTS_Y - 12, LIGHTS_X - 20, LIGHTS_Y - 20, O))
    background("Mini_LightsOut", "#1E2A44", "#34466B", stars, frame)
    # A lamp in its socket: dark glass, and the light drawn over it.
    write(os.path.join(folder, "Light0.svg"), svg(128, 128,
          '<rect x="8" y="8" width="112" height="112" rx="20" fill="#3B4A6B" %s/>'
          '<circle cx="64" cy="64" r="38" fill="#56648A" stroke="#26324C" stroke-width="3"/>'
          '<ellipse cx="54" cy="50" rx="16" ry="9" fill="#FFFFFF" opacity="0.18"/>' % O))
    write(os.path.join(folder, "Light1.svg"), svg(128, 128,
          '<defs><radialGradient id="l" cx="0.5" cy="0.45" r="0.55"><stop offset="0" stop-color="#FFFBE6"/>'
          '<stop offset="0.55" stop-color="#F7C948"/><stop offset="1" stop-color="#F2A93B"/></radialGradient>'
          '<radialGradient id="h" cx="0.5" cy="0.5" r="0.5"><stop offset="0.6" stop-color="#F7C948" stop-opacity="0.5"/>'
          '<stop offset="1" stop-color="#F7C948" stop-opacity="0"/></radialGradient></defs>'
          '<circle cx="64" cy="64" r="60" fill="url(#h)"/>'
          '<circle cx="64" cy="64" r="38" fill="url(#l)" stroke="#B8860B" stroke-width="3"/>'
          '<ellipse cx="54" cy="50" rx="14" ry="8" fill="#FFFFFF" opacity="0.7"/>'))
    write(os.path.join(folder, "LampIcon.svg"), svg(48, 48,
          '<circle cx="24" cy="24" r="18" fill="#F7C948" stroke="#B8860B" stroke-width="3"/>'
          '<ellipse cx="19" cy="17" rx="6" ry="4" fill="#FFFFFF" opacity="0.7"/>'))
    game_scene("Mini_LightsOut", "TLightsOutGame", LIGHTS_X, LIGHTS_Y,
               [(2, "Label_Time", "00:00:00", None)], 3,
               ["Lights Out", "Time", "Turn every light off.", "Every light is off! Well done."])


# Mines -----------------------------------------------------------------------------------------

MINES_PARENT = (760, 216)  # the field's place per size is its local position under this object


def mines():
    folder = os.path.join(DRAW, "MiniGames", "Mini_Mines")
    hills = ('<path d="M0,760 C300,680 600,820 900,740 C1200,660 1400,780 1560,720 L1560,1080 L0,1080 Z" fill="#8DBF6A" opacity="0.6"/>'
             '<path d="M0,880 C400,820 800,940 1200,860 C1400,820 1500,860 1560,850 L1560,1080 L0,1080 Z" fill="#6BA84F" opacity="0.6"/>')
    background("Mini_Mines", "#CFE7F2", "#E9F2D0", hills)
    write(os.path.join(folder, "Tile-0.svg"), svg(48, 48,
          '<defs><linearGradient id="t" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9CCB72"/>'
          '<stop offset="1" stop-color="#6BA84F"/></linearGradient></defs>'
          '<rect x="1" y="1" width="46" height="46" rx="7" fill="url(#t)" stroke="#3B2F2F" stroke-opacity="0.45" stroke-width="2"/>'
          '<path d="M6,10 q4,-6 10,-4" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="3" fill="none" stroke-linecap="round"/>'))
    write(os.path.join(folder, "Tile-1.svg"), svg(48, 48,
          '<rect x="1" y="1" width="46" height="46" rx="7" fill="#F3E4C2" stroke="#3B2F2F" stroke-opacity="0.3" stroke-width="2"/>'))
    write(os.path.join(folder, "Mine.svg"), svg(40, 40,
          '<g stroke="#3B2F2F" stroke-width="4" stroke-linecap="round"><path d="M20,3 v34 M3,20 h34 M8,8 l24,24 M32,8 l-24,24"/></g>'
          '<circle cx="20" cy="20" r="12" fill="#3B2F2F"/><circle cx="16" cy="16" r="4" fill="#FFFFFF" opacity="0.7"/>'))
    write(os.path.join(folder, "Flag.svg"), svg(40, 40,
          '<path d="M12,5 v30" stroke="#3B2F2F" stroke-width="4" stroke-linecap="round"/>'
          '<path d="M14,6 l20,7 l-20,8 Z" fill="#C8485A" stroke="#3B2F2F" stroke-opacity="0.6" stroke-width="2"/>'
          '<ellipse cx="12" cy="35" rx="9" ry="3" fill="#3B2F2F" opacity="0.4"/>'))
    write(os.path.join(folder, "FlagIcon.svg"), svg(48, 48,
          '<path d="M14,6 v36" stroke="#3B2F2F" stroke-width="4" stroke-linecap="round"/>'
          '<path d="M16,7 l24,8 l-24,10 Z" fill="#C8485A" stroke="#3B2F2F" stroke-opacity="0.6" stroke-width="2"/>'))
    game_scene("Mini_Mines", "TMineSweeperGame", -115, 48,
               [(2, "Label_Time", "00:00:00", None), (3, "Label_Score", "0", "MiniGames/Mini_Mines/FlagIcon.png"),
                (4, "Label_Matched", "0", None)], 5,
               ["Mines", "Time", "Flags", "Moves", "Left click uncovers a cell, right click sets a flag.",
                "Every mine is flagged! Each flag pays 10 gold.", "Boom! That cell hid a mine."],
               parent=MINES_PARENT)
    # The start window: three sizes.
    sizes = [(12, 12, 20), (18, 18, 40), (20, 25, 60)]
    for i, (rows, cols, count) in enumerate(sizes):
        cells = []
        n = [4, 6, 8][i]
        step = 180 // n
        for r in range(n):
            for c in range(n):
                fill = "#F3E4C2" if (r * 7 + c * 3 + i) % 5 == 0 else "#8DBF6A"
                cells.append('<rect x="%d" y="%d" width="%d" height="%d" rx="4" fill="%s" stroke="#3B2F2F" stroke-opacity="0.3"/>' % (
                    38 + c * step, 38 + r * step, step - 3, step - 3, fill))
        write(os.path.join(folder, "Mode%d.svg" % i), svg(256, 256,
              '<rect x="8" y="8" width="240" height="240" rx="24" fill="#FFFFFF" %s/>%s' % (O, "".join(cells))))
    sc = Scene()
    # Nothing fades this window's cover in: it is half dark from the start.
    image(sc, "Black", 0, 0, "MiniGames/Common/Black.png", rgb="255,255,255,0.5,1,0")
    sc.open(0, "TGameObject", "Center", st(960, 540), CENTER_CLIPS)
    image(sc, "Frame", -570, -400, "MiniGames/Common/Panel.png")
    label(sc, "Caption", 0, -344, "PopUpTitle-OnRibbon", line=1)
    textbox(sc, "Info", -420, -250, 840, "Body", line=2)
    for i in range(3):
        x = (i - 1) * 330
        light_button(sc, "Mode%d" % i, x - 128, -140, "MiniGames/Mini_Mines/Mode%d.png" % i, 256, 256)
        label(sc, "Name%d" % i, x, 160, "BonusGamesName", line=3 + i)
        label(sc, "Size%d" % i, x, 205, "Body-Small", line=6 + i)
    sc.close()
    write(os.path.join(DATA, "MiniGames", "PopUp_Mines", "PopUp_Mines.AppScreen"), sc.text())
    write(os.path.join(DATA, "Local", "en", "txt", "PopUp_Mines.txt"), "\n".join(
        ["Choose a field", "Click the field you want to clear.", "Small", "Medium", "Large"] +
        ["%d x %d, %d mines" % (rows, cols, count) for rows, cols, count in sizes]) + "\n")


# Hex colours -----------------------------------------------------------------------------------

HEX_X, HEX_Y = 80, 60


def hexcolors():
    folder = os.path.join(DRAW, "MiniGames", "Mini_HexColors")
    frame = ('<rect x="%d" y="%d" width="1405" height="1030" rx="26" fill="#000000" opacity="0.2" filter="url(#s)"/>'
             '<rect x="%d" y="%d" width="1405" height="1030" rx="26" fill="#E9DCC0" %s/>' % (
                 HEX_X - 42, HEX_Y - 40, HEX_X - 50, HEX_Y - 48, O))
    background("Mini_HexColors", "#F6EEDC", "#EBD9B4", "", frame)

    def hexagon(dx, dy, grow):
        pts = [(-15 - grow / 2, -27 - grow), (15 + grow / 2, -27 - grow), (30 + grow, 0), (16 + grow / 2, 27 + grow),
               (-16 - grow / 2, 27 + grow), (-30 - grow, 0)]
        return " ".join("%.1f,%.1f" % (x + dx, y + dy) for x, y in pts)
    # Light so that the tint shows true; a soft shade at the bottom and an edge.
    write(os.path.join(folder, "Tile.svg"), svg(64, 58,
          '<defs><linearGradient id="t" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF"/>'
          '<stop offset="1" stop-color="#D8D8D8"/></linearGradient></defs>'
          '<polygon points="%s" fill="url(#t)" stroke="#3B2F2F" stroke-opacity="0.55" stroke-width="2" stroke-linejoin="round"/>'
          '<polygon points="%s" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="2"/>' % (
              hexagon(32, 29, 0), hexagon(32, 29, -6))))
    write(os.path.join(folder, "Marked.svg"), svg(64, 58,
          '<polygon points="%s" fill="#FFFFFF" fill-opacity="0.35" stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>' %
          hexagon(32, 29, -2)))
    for name, colour in (("White", "#FFFFFF"), ("Black", "#3C3C3C")):
        write(os.path.join(folder, "Side%s.svg" % name), svg(48, 44,
              '<polygon points="%s" fill="%s" stroke="#3B2F2F" stroke-opacity="0.7" stroke-width="2"/>' % (
                  " ".join("%.1f,%.1f" % (x * 0.7 + 24, y * 0.7 + 22) for x, y in
                           [(-15, -27), (15, -27), (30, 0), (16, 27), (-16, 27), (-30, 0)]), colour)))
    game_scene("Mini_HexColors", "THexColorsGame", HEX_X, HEX_Y,
               [(2, "Label_Time", "00:00:00", None),
                (3, "Label_White", "10", "MiniGames/Mini_HexColors/SideWhite.png"),
                (4, "Label_Black", "10", "MiniGames/Mini_HexColors/SideBlack.png")], 5,
               ["Hex Colours", "Time", "You", "Computer", "Click a patch of one colour that touches your white area.",
                "", "You own more of the board! Well done.", "The computer owns more of the board."])


def main():
    lights()
    mines()
    hexcolors()


if __name__ == "__main__":
    main()
