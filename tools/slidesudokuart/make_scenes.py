#!/usr/bin/env python3
"""Writes the scene files, texts and drawings of the sliding puzzle (screen and start window) and
of sudoku (screen, cell, digit sets). Run from anywhere; uses the scene helpers of the map's
script."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("mapscenes", os.path.join(HERE, "..", "mapart", "make_map_scenes.py"))
m = importlib.util.module_from_spec(spec)
spec.loader.exec_module(m)
Scene, image, label, textbox, light_button, st, write, svg = m.Scene, m.image, m.label, m.textbox, m.light_button, m.st, m.write, m.svg
DATA, DRAW, INK, O = m.DATA, m.DRAW, m.INK, m.O
TXT = os.path.join(DATA, "Local", "en", "txt")

PUZZLE_X, PUZZLE_Y = 448, 250
GRID_X, GRID_Y = 640, 270
GRID = 640  # nine cells of 72 overlapping by one, boxes pushed 2 apart


def card(w, h, r=22, fill="#F6EEDC"):
    return svg(w + 24, h + 28,
               '<defs><filter id="s" x="-10%%" y="-10%%" width="120%%" height="120%%"><feGaussianBlur stdDeviation="6"/></filter></defs>'
               '<rect x="14" y="18" width="%d" height="%d" rx="%d" fill="#000000" opacity="0.22" filter="url(#s)"/>'
               '<rect x="8" y="8" width="%d" height="%d" rx="%d" fill="%s" %s/>' % (w - 4, h - 4, r, w - 4, h - 4, r, fill, O))


def hud_buttons(sc):
    light_button(sc, "Help", 1600, 40, "MiniGames/Common/ButtonHelp.png")
    light_button(sc, "Replay", 1700, 40, "MiniGames/Common/ButtonReplay.png")
    light_button(sc, "Menu", 1800, 40, "MiniGames/Common/ButtonMenu.png")


def puzzle_drawings():
    base = os.path.join(DRAW, "MiniGames", "Mini_Puzzle")
    write(os.path.join(base, "BoardFrame.svg"), card(1024 + 48, 768 + 48))
    write(os.path.join(base, "HudCard.svg"), card(520, 180))
    write(os.path.join(base, "PickerFrame.svg"), svg(646, 493,
          '<rect x="3" y="3" width="640" height="487" rx="10" fill="#E9DCC0" %s/>' % O))


def puzzle_scene():
    sc = Scene()
    image(sc, "Background", 0, 0, "Backgrounds/Background-3/Background.png")
    image(sc, "BoardFrame", PUZZLE_X - 32, PUZZLE_Y - 32, "MiniGames/Mini_Puzzle/BoardFrame.png")
    image(sc, "HudCard", 28, 28, "MiniGames/Mini_Puzzle/HudCard.png")
    label(sc, "Caption", 300, 76, "PopUpTitle", line=3)
    label(sc, "TimeCaption", 270, 140, "Body", (2, 1), line=1)
    label(sc, "Label_Time", 290, 140, "Label-Number", (0, 1), text="00:00:00")
    label(sc, "MovesCaption", 270, 190, "Body", (2, 1), line=2)
    label(sc, "Label_Moves", 290, 190, "Label-Number", (0, 1), text="0")
    sc.leaf(0, "TPuzzleGame", "Game", st(PUZZLE_X, PUZZLE_Y))
    hud_buttons(sc)
    write(os.path.join(DATA, "MiniGames", "Mini_Puzzle", "Mini_Puzzle.AppScreen"), sc.text())
    write(os.path.join(TXT, "Mini_Puzzle.txt"), "\n".join([
        "Time", "Moves", "Sliding Puzzle", "The picture is whole again!"]) + "\n")


def picker_window(sc, w, h):
    label(sc, "Caption", 0, -h // 2 + 56, "PopUpTitle-OnRibbon", line=1)
    image(sc, "PictureFrame", -323, -286, "MiniGames/Mini_Puzzle/PickerFrame.png")
    sc.leaf(0, "TPuzzleImagePicker", "Picker", st(0, -40), ["Fields{", "\tPictureScale = 0.6", "}"])
    light_button(sc, "Prev", -470, -88, "Common/Buttons/RoundLeft.png")
    light_button(sc, "Next", 374, -88, "Common/Buttons/RoundRight.png")
    label(sc, "Hint", 0, 236, "Body-Small", line=2)
    light_button(sc, "Play", -52, 270, "Common/Buttons/RoundPlay.png", 104, 108)
    light_button(sc, "Close", w // 2 - 120, -h // 2 + 30, "MiniGames/Common/ButtonCancel.png")


def start_window():
    m.window("PopUp_Puzzle", "Panel", picker_window, [
        "Choose a picture", "Arrow keys or the round buttons choose, space or Play starts"])


def sudoku_drawings():
    base = os.path.join(DRAW, "MiniGames", "Mini_Sudoku")
    write(os.path.join(base, "Tile.svg"), svg(72, 72,
          '<rect x="0.5" y="0.5" width="71" height="71" fill="#FBF6EA" stroke="#B9A98B" stroke-width="1"/>'
          '<rect x="3" y="3" width="66" height="30" rx="6" fill="#FFFFFF" opacity="0.45"/>'))
    # The grid's card; its ink square shows through the gaps between the boxes.
    write(os.path.join(base, "Board.svg"), svg(GRID + 84, GRID + 88,
          '<defs><filter id="s" x="-10%%" y="-10%%" width="120%%" height="120%%"><feGaussianBlur stdDeviation="6"/></filter></defs>'
          '<rect x="18" y="24" width="%d" height="%d" rx="22" fill="#000000" opacity="0.22" filter="url(#s)"/>'
          '<rect x="8" y="8" width="%d" height="%d" rx="22" fill="#F6EEDC" %s/>'
          '<rect x="38" y="38" width="%d" height="%d" fill="%s"/>' % (GRID + 60, GRID + 60, GRID + 60, GRID + 60, O, GRID + 4, GRID + 4, INK)))
    write(os.path.join(base, "HudCard.svg"), card(380, 420))
    write(os.path.join(base, "SetPicked.svg"), svg(116, 116,
          '<circle cx="58" cy="58" r="53" fill="none" stroke="#F2A93B" stroke-width="8"/>'))
    font = 'font-family="DejaVu Sans" font-weight="bold" text-anchor="middle"'
    pips = [(0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (2, 1), (0, 2), (1, 2), (2, 2)]
    orders = {1: [4], 2: [0, 8], 3: [0, 4, 8], 4: [0, 2, 6, 8], 5: [0, 2, 4, 6, 8], 6: [0, 2, 3, 5, 6, 8],
              7: [0, 2, 3, 4, 5, 6, 8], 8: [0, 1, 2, 3, 5, 6, 7, 8], 9: list(range(9))}
    for n in range(1, 10):
        for dark, colour in (("", "#C8485A"), ("Dark_", INK)):
            write(os.path.join(base, "%sSet-0-Num-0-%d.svg" % (dark, n)), svg(56, 56,
                  '<text x="28" y="45" %s font-size="46" fill="%s" stroke="#FFFFFF" stroke-width="2" paint-order="stroke">%d</text>' % (font, colour, n)))
        for dark, colour in (("", "#4A90C8"), ("Dark_", INK)):
            dots = "".join('<circle cx="%d" cy="%d" r="6.5" fill="%s"/>' % (10 + 18 * pips[k][0], 10 + 18 * pips[k][1], colour)
                           for k in orders[n])
            write(os.path.join(base, "%sSet-1-Num-0-%d.svg" % (dark, n)), svg(56, 56, dots))
    samples = {
        0: '<text x="48" y="66" %s font-size="54" fill="#FFFFFF" stroke="%s" stroke-width="4" paint-order="stroke">1</text>' % (font, INK),
        1: '<text x="48" y="66" %s font-size="54" fill="#C8485A">2</text>' % font,
        2: "".join('<circle cx="%d" cy="%d" r="8" fill="#4A90C8"/>' % (cx, cy) for cx, cy in ((28, 28), (48, 48), (68, 68))),
    }
    for i, body in samples.items():
        write(os.path.join(base, "SetButton-%d.svg" % i), svg(96, 96,
              '<circle cx="48" cy="48" r="44" fill="#FBF6EA" %s/>%s' % (O, body)))


def sudoku_scene():
    sc = Scene()
    image(sc, "Background", 0, 0, "Backgrounds/Background-5/Background.png")
    image(sc, "Board", GRID_X - 40, GRID_Y - 40, "MiniGames/Mini_Sudoku/Board.png")
    image(sc, "HudCard", 110, 250, "MiniGames/Mini_Sudoku/HudCard.png")
    label(sc, "Caption", 312, 310, "PopUpTitle", line=2)
    label(sc, "TimeCaption", 312, 390, "Body", line=1)
    label(sc, "Label_Time", 312, 440, "Label-Number", text="00:00:00")
    label(sc, "SetsCaption", 312, 520, "Body", line=4)
    for i in range(3):
        x = 312 - 48 + (i - 1) * 116
        image(sc, "Set%dPicked" % i, x - 10, 570 - 10, "MiniGames/Mini_Sudoku/SetPicked.png")
        light_button(sc, "Set%d" % i, x, 570, "MiniGames/Mini_Sudoku/SetButton-%d.png" % i)
    sc.leaf(0, "TSudokuGameObject", "Game_Sudoku", st(GRID_X, GRID_Y))
    sc.leaf(0, "TSudokuPickNumber", "Picker", st(0, 0))
    hud_buttons(sc)
    write(os.path.join(DATA, "MiniGames", "Mini_Sudoku", "Mini_Sudoku.AppScreen"), sc.text())
    write(os.path.join(TXT, "Mini_Sudoku.txt"), "\n".join([
        "Time", "Sudoku", "Every row, column and box is complete!", "Symbols"]) + "\n")


def main():
    puzzle_drawings()
    puzzle_scene()
    start_window()
    sudoku_drawings()
    sudoku_scene()


if __name__ == "__main__":
    main()
