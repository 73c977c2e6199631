#!/usr/bin/env python3
"""Writes the battleships screen and its start window: scene files, texts and drawings (two seas
on a paper deck, the sea cell, ships of one to four cells, guns, cannon balls, hit and target
marks). Run from anywhere; it writes into data/ and assets/drawings/."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "mapart"))
from make_map_scenes import CENTER_CLIPS, DATA, DRAW, INK, O, Scene, image, label, light_button, st, svg, textbox, write  # noqa: E402

ART = os.path.join(DRAW, "MiniGames", "Mini_Battleships")
TILE = 42
ROWS = 17
# Where the game object stands and the gap between the two seas.
GAME_X, GAME_Y, GAP = 960, 560, 440
# The fleet lists stand 128 to either side of the displayer.
LISTS_X = GAME_X - 30
SEA = ROWS * TILE
LEFT_X = GAME_X - GAP // 2 - SEA
RIGHT_X = GAME_X + GAP // 2
TOP_Y = GAME_Y - SEA // 2


def drawings():
    # The deck: warm paper, soft waves along the bottom, a frame around each sea.
    frames = ""
    for x, edge in ((LEFT_X, "#C8485A"), (RIGHT_X, "#6BA84F")):
        frames += ('<rect x="%d" y="%d" width="%d" height="%d" rx="22" fill="#000000" opacity="0.18" filter="url(#s)"/>'
                   '<rect x="%d" y="%d" width="%d" height="%d" rx="20" fill="#B98A5A" %s/>'
                   '<rect x="%d" y="%d" width="%d" height="%d" rx="12" fill="none" stroke="%s" stroke-width="6"/>'
                   '<rect x="%d" y="%d" width="%d" height="%d" fill="#5B9BD0"/>' % (
                       x - 22, TOP_Y - 14, SEA + 44, SEA + 44,
                       x - 18, TOP_Y - 18, SEA + 36, SEA + 36, O,
                       x - 9, TOP_Y - 9, SEA + 18, SEA + 18, edge,
                       x, TOP_Y, SEA, SEA))
    waves = "".join('<path d="M%d,1050 q40,-26 80,0 t80,0" fill="none" stroke="#4A90C8" stroke-opacity="0.25" stroke-width="6"/>' % x
                    for x in range(-40, 1960, 160))
    write(os.path.join(ART, "Background.svg"), svg(1920, 1080,
          '<defs><linearGradient id="p" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#F6EEDC"/>'
          '<stop offset="1" stop-color="#E9DCC0"/></linearGradient>'
          '<filter id="s" x="-5%%" y="-5%%" width="110%%" height="110%%"><feGaussianBlur stdDeviation="8"/></filter></defs>'
          '<rect width="1920" height="1080" fill="url(#p)"/>%s%s'
          '<rect x="%d" y="%d" width="%d" height="%d" rx="24" fill="#F6EEDC" %s/>' % (
              waves, frames, GAME_X - GAP // 2 + 24, TOP_Y - 18, GAP - 48, SEA + 36, O)))
    # One sea cell: water with a light seam and a little wave.
    write(os.path.join(ART, "Tile.svg"), svg(TILE, TILE,
          '<rect width="42" height="42" fill="#5B9BD0"/>'
          '<rect x="0.5" y="0.5" width="41" height="41" fill="none" stroke="#F6EEDC" stroke-opacity="0.35"/>'
          '<path d="M9,24 q6,-5 12,0 t12,0" fill="none" stroke="#FFFFFF" stroke-opacity="0.3" stroke-width="2" stroke-linecap="round"/>'))
    # Hit mark: a dark shot hole in a pale splash ring with droplets.
    write(os.path.join(ART, "HitMark.svg"), svg(36, 36,
          '<circle cx="18" cy="18" r="13" fill="none" stroke="#FFFFFF" stroke-opacity="0.85" stroke-width="3"/>'
          '<circle cx="18" cy="18" r="7" fill="%s" stroke="#FFFFFF" stroke-width="1.5"/>'
          '<circle cx="18" cy="2.5" r="2.5" fill="#FFFFFF"/><circle cx="33.5" cy="18" r="2.5" fill="#FFFFFF"/>'
          '<circle cx="18" cy="33.5" r="2.5" fill="#FFFFFF"/><circle cx="2.5" cy="18" r="2.5" fill="#FFFFFF"/>' % INK))
    write(os.path.join(ART, "Target.svg"), svg(TILE, TILE,
          '<circle cx="21" cy="21" r="14" fill="#FFFFFF" fill-opacity="0.2" stroke="#C8485A" stroke-width="3"/>'
          '<path d="M21,2 v10 M21,30 v10 M2,21 h10 M30,21 h10" stroke="#C8485A" stroke-width="3" stroke-linecap="round"/>'
          '<circle cx="21" cy="21" r="3" fill="#C8485A"/>'))
    # A gun seen from above, muzzle up; drawn from its middle.
    write(os.path.join(ART, "Cannon.svg"), svg(20, 34,
          '<rect x="6" y="1.5" width="8" height="22" rx="3" fill="#4A4040" stroke="%s" stroke-width="1.5"/>'
          '<rect x="5" y="2" width="10" height="4" rx="2" fill="#6B6060"/>'
          '<circle cx="10" cy="24" r="8" fill="#5E5454" stroke="%s" stroke-width="1.5"/>'
          '<circle cx="8" cy="22" r="2.5" fill="#FFFFFF" fill-opacity="0.35"/>' % (INK, INK)))
    write(os.path.join(ART, "Ball.svg"), svg(18, 18,
          '<circle cx="9" cy="9" r="7.5" fill="#3B3434" stroke="#1E1A1A" stroke-width="1.5"/>'
          '<circle cx="6.5" cy="6.5" r="2.5" fill="#FFFFFF" fill-opacity="0.5"/>'))
    # Ships: vertical, bow up, a wooden hull with a deck and a stripe of honey.
    for n in range(4):
        size = n + 1
        h = TILE * size
        if size == 1:
            hull = "M21,3 C33,3 37,14 37,24 C37,34 31,39 21,39 C11,39 5,34 5,24 C5,14 9,3 21,3 Z"
        else:
            hull = "M21,2 C31,8 37,22 37,34 L37,%d C37,%d 33,%d 27,%d L15,%d C9,%d 5,%d 5,%d L5,34 C5,22 11,8 21,2 Z" % (
                h - 12, h - 6, h - 3, h - 3, h - 3, h - 3, h - 6, h - 12)
        planks = "".join('<path d="M10,%d h22" stroke="#B07A45" stroke-opacity="0.5" stroke-width="1.5"/>' % y
                         for y in range(30, h - 6, 14))
        write(os.path.join(ART, "Ship_%d.svg" % n), svg(TILE, h,
              '<path d="%s" fill="#8B5A3C" stroke="%s" stroke-opacity="0.8" stroke-width="2.5"/>'
              '<path d="%s" fill="#D9A86C" transform="translate(21,%g) scale(0.72) translate(-21,%g)"/>%s'
              '<path d="M21,8 L21,%d" stroke="#F2A93B" stroke-opacity="0.6" stroke-width="2"/>' % (
                  hull, INK, hull, h / 2, -h / 2, planks, h - 8)))


def game_scene():
    sc = Scene()
    image(sc, "Background", 0, 0, "MiniGames/Mini_Battleships/Background.png")
    label(sc, "EnemyTitle", LEFT_X + SEA // 2, TOP_Y - 44, "Button", line=1)
    label(sc, "PlayerTitle", RIGHT_X + SEA // 2, TOP_Y - 44, "Button", line=2)
    sc.leaf(0, "TBattleshipsGame", "Game", st(GAME_X, GAME_Y), ["Fields{", "\tDistanceBetween = %d" % GAP, "}"])
    for name, line, pill in (("Player1", 3, "Pill-Leaf"), ("Player0", 4, "Pill-Berry")):
        sc.open(0, "TBattleshipsCaption", name, st(GAME_X, TOP_Y + 50))
        image(sc, "Pill", -170, -42, "Common/Buttons/%s.png" % pill)
        label(sc, "Text", 0, -3, "Button", line=line)
        sc.close()
    label(sc, "ShotsCaption", GAME_X, TOP_Y + 140, "Label", line=5)
    label(sc, "MovesLeft", GAME_X, TOP_Y + 196, "Title", text="0")
    label(sc, "EnemyFleet", LISTS_X - 94, TOP_Y + 270, "Label", line=6)
    label(sc, "PlayerFleet", LISTS_X + 162, TOP_Y + 270, "Label", line=7)
    sc.leaf(0, "TBattleshipsDisplayer", "ShipsDisplayer", st(LISTS_X, TOP_Y + 326))
    textbox(sc, "Hint", GAME_X - 800, TOP_Y + SEA + 56, 1600, "Body", line=10)
    for i, name in enumerate(("Help", "Replay", "Menu")):
        light_button(sc, name, 1600 + 100 * i, 30, "MiniGames/Common/Button%s.png" % name)
    write(os.path.join(DATA, "MiniGames", "Mini_Battleships", "Mini_Battleships.AppScreen"), sc.text())
    write(os.path.join(DATA, "Local", "en", "txt", "Mini_Battleships.txt"), "\n".join([
        "Enemy sea",
        "Your fleet",
        "Your turn",
        "Enemy's turn",
        "Shots left",
        "Enemy",
        "Yours",
        "You sank the whole enemy fleet!",
        "Your fleet lies at the bottom of the sea.",
        "Click the enemy sea to fire. Your strongest ship fires one shot for each gun it still has.",
    ]) + "\n")


def pill(sc, name, x, y, colour, line):
    def children(s):
        label(s, "Text", 170, 39, "Button", line=line)
    light_button(sc, name, x, y, "Common/Buttons/Pill-%s.png" % colour, 340, 84, children=children)


def setup_scene():
    sc = Scene()
    image(sc, "Black", 0, 0, "MiniGames/Common/Black.png", rgb="255,255,255,0.5,1,0")
    sc.open(0, "TGameObject", "Center", st(960, 540), CENTER_CLIPS)
    image(sc, "Frame", -720, -490, "MiniGames/Common/PanelWide.png")
    label(sc, "Caption", 0, -434, "PopUpTitle-OnRibbon", line=1)
    sc.leaf(0, "TShipsArranger", "TheField", st(-660, -370))
    sc.leaf(0, "TGameObject", "Ships", st(0, 0))
    textbox(sc, "Info", 370 - 260, -250, 520, "Body", line=2)
    pill(sc, "RotateButton", 200, 20, "Sky", 5)
    pill(sc, "RandomButton", 200, 130, "Honey", 4)
    pill(sc, "PlayButton", 200, 290, "Leaf", 3)
    sc.close()
    write(os.path.join(DATA, "MiniGames", "PopUp_Battleships", "PopUp_Battleships.AppScreen"), sc.text())
    write(os.path.join(DATA, "Local", "en", "txt", "PopUp_Battleships.txt"), "\n".join([
        "Place your fleet",
        "Drag a ship to move it. Click a ship and press Rotate, or right-click it, to turn it. "
        "Ships may not touch, not even at the corners.",
        "Play",
        "Random",
        "Rotate",
    ]) + "\n")


def main():
    drawings()
    game_scene()
    setup_scene()


if __name__ == "__main__":
    main()
