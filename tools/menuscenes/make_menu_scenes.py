#!/usr/bin/env python3
"""Writes the scene files of the title and the menus' pop-ups into data/.

The layouts live here as code so that the pop-ups share one look (nine-piece paper frame,
ribbon title, pill buttons along the bottom); run it again after changing a layout:
    tools/menuscenes/make_menu_scenes.py <repository root>
"""
import os
import sys

PILL_W, PILL_H = 340, 84
SWITCH_W, SWITCH_H = 170, 64


class Obj:
    def __init__(self, type_code, cls, name, state, lines=(), children=()):
        self.type_code, self.cls, self.name, self.state = type_code, cls, name, state
        self.lines, self.children = list(lines), list(children)

    def write(self, out, depth, ids):
        ids[0] += 1
        t = "\t" * depth
        out.append(f"{t}Object{{")
        out.append(f'{t}\tType = {self.type_code}, "{self.cls}"')
        out.append(f'{t}\tBase = "{self.name}", {ids[0]}')
        out.append(f'{t}\tState = "{self.state}"')
        for line in self.lines:
            out.append(f"{t}\t{line}")
        for c in self.children:
            c.write(out, depth + 1, ids)
        out.append(f"{t}}}")


def group(name, x, y, children=(), lines=()):
    return Obj(0, "TGameObject", name, f"{x},{y}", lines, children)


def image(name, x, y, url, lines=()):
    return Obj(2, "TUIImage", name, f"{x},{y}", [f'Url = "[BDIR]{url}"'] + list(lines))


def text(name, x, y, width, style, line=0, words="", align=1, valign=1):
    lines = [f'Class = "{style}"']
    lines.append(f"TextLine = {line}" if line else f'Text = "{words}"')
    lines.append(f"Align = {align}, {valign}")
    return Obj(5, "TUITextBox", name, f"{x},{y},{width}", lines)


def label(name, x, y, style, line=0, words="", align=0, valign=1):
    lines = [f'Class = "{style}"']
    lines.append(f"TextLine = {line}" if line else f'Text = "{words}"')
    lines.append(f"Align = {align}, {valign}")
    return Obj(6, "TUILabel", name, f"{x},{y}", lines)


def light(name, x, y, w, h, url, line=0, style="Button-Small", text_x=None):
    tx = w // 2 if text_x is None else text_x
    children = [text("Text", tx, h // 2, w - 24, style, line)] if line else []
    return Obj(14, "TUILightButton", name, f"{x},{y},{w},{h}", [f'Url = "[BDIR]{url}"'], children)


def pill(name, x, y, colour, line):
    return light(name, x, y, PILL_W, PILL_H, f"Common/Buttons/Pill-{colour}.png", line)


def main_button(name, x, y, line, images="Common/Buttons/Button", w=400, h=90, style="Button"):
    kids = []
    for state, txt_style, dy in (("Normal", style, 0), ("Over", style + "-Over", 0),
                                 ("Click", style + "-Click", 2), ("Unactive", style + "-Unactive", 0)):
        kids.append(image(f"{state}Img", -12, -10, f"{images}{state}.png"))
        box = text(f"{state}Txt", w // 2, h // 2 + dy, w - 20, txt_style, line)
        box.lines.append("isInt = 1")
        kids.append(box)
    return Obj(4, "TUIButton", name, f"{x},{y},{w},{h}",
               ['ChangeTime = "0 0 120 200 60 120 200 200"',
                'DontHideWhen = "1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0"'], kids)


def frame(w, h):
    return Obj(0, "TRectFrame", "Frame", f"{-w // 2},{-h // 2},{w},{h}")


def ribbon(y, line):
    return group("Ribbon", 0, y, [image("RibbonImage", -330, -62, "Common/Ribbon.png"),
                                  text("RibbonText", 0, -8, 560, "PopUpTitle", line)])


ANIMATOR = [
    "Animator{",
    "\tisDefaultAnimLooped = 0",
    "\tisDefaultAnimRandom = 0",
    "\tAnim{",
    "\t\tId = 0",
    '\t\tName = "Show"',
    "\t\tStandardPlayTime = 250",
    '\t\tGradient = "255,255,255,0,0,0#255,255,255,1,1,0"',
    '\t\tTransform = "0.8,0.8,0,0,0,0,0,0,0,0,0,0,#1,1,0,1,0,0,0,0,0,0,0,0,"',
    "\t}",
    "\tAnim{",
    "\t\tId = 1",
    '\t\tName = "Hide"',
    "\t\tStandardPlayTime = 250",
    '\t\tGradient = "255,255,255,1,0,0#255,255,255,0,1,0"',
    '\t\tTransform = "1,1,0,0,0,0,0,0,0,0,0,0,#0.8,0.8,0,1,0,0,0,0,0,0,0,0,"',
    "\t}",
    "}",
]


def center(children):
    return Obj(0, "TGameObject", "Center", "960,540", ANIMATOR, children)


def scene(objects, flags="1 0 0 0 1 0"):
    out = ["Data{", "\tType = 0", f'\tFlags = "{flags}"', "}"]
    ids = [0]
    for o in objects:
        o.write(out, 0, ids)
    return "\n".join(out) + "\n"


def bottom_row(y, buttons):
    """Pill buttons centred in a row: (name, colour, text line)."""
    gap = 40
    total = len(buttons) * PILL_W + (len(buttons) - 1) * gap
    x = -total // 2
    row = []
    for name, colour, line in buttons:
        row.append(pill(name, x, y, colour, line))
        x += PILL_W + gap
    return row


def info():
    w, h = 940, 440
    return scene([center([frame(w, h),
                          text("Text", 0, -70, 800, "Body", words=""),
                          *bottom_row(90, [("Button_Ok", "Leaf", 1), ("Button_Cancel", "Berry", 2)])])])


def enter_name():
    w, h = 1000, 780
    pictures = []
    for i in range(14):
        pictures.append(group(f"Picture-{i}", 0, -120,
                              [image("TUIImage", -100, -100, f"Characters/Character-{i}.png")]))
    return scene([center([frame(w, h), ribbon(-h // 2, 2),
                          text("Title", 0, -280, 800, "Body", 5),
                          *pictures,
                          light("Prev", -260, -168, 96, 96, "Common/Buttons/RoundLeft.png"),
                          light("Next", 164, -168, 96, 96, "Common/Buttons/RoundRight.png"),
                          image("Panel", -300, 20, "Common/EntryField.png"),
                          label("Entry", 0, 62, "Title", words="", align=1),
                          image("Cursor", 0, 38, "Common/TextCursor.png"),
                          text("Hint", 0, 150, 800, "Body-Small", 6),
                          *bottom_row(240, [("Button_Ok", "Leaf", 3), ("Button_Cancel", "Berry", 4)])])])


def profiles():
    w, h = 1180, 900
    slots = []
    for n in range(1, 7):
        y = -300 + (n - 1) * 86
        slots.append(main_button(f"Profile_{n}", -240, y, 0, images="Common/Buttons/Slot", w=480, h=72,
                                 style="Button-Small"))
        slots.append(image(f"Picked_{n}", -318, y + 8, "Common/Picked.png"))
    return scene([center([frame(w, h), ribbon(-h // 2, 1), *slots,
                          *bottom_row(300, [("Button_Add", "Sky", 4), ("Button_Delete", "Berry", 5),
                                            ("Button_Ok", "Leaf", 3)])])])


def switch(name, x, y):
    return group(name, x, y, [
        # The word stands on the side away from the knob.
        light("Button_0", 0, 0, SWITCH_W, SWITCH_H, "Common/Buttons/SwitchOff.png", 8, "Label", SWITCH_W * 5 // 8),
        light("Button_1", 0, 0, SWITCH_W, SWITCH_H, "Common/Buttons/SwitchOn.png", 7, "Label", SWITCH_W * 3 // 8),
    ])


def options():
    w, h = 1160, 880
    rows = []
    names = [("FullScreen", 2), ("CustomCursor", 3), ("RightMouseButton", 4), ("Music", 5), ("Sound", 6)]
    for i, (name, line) in enumerate(names):
        y = -290 + i * 100
        rows.append(label(f"Label_{name}", -520, y + SWITCH_H // 2, "Body", line))
        rows.append(switch(name, -200, y))
    for i, (bar, line) in enumerate((("MusicBar", 10), ("SoundBar", 11))):
        y = -290 + (3 + i) * 100 + 4
        rows.append(image(f"{bar}Back", 20, y, "Common/VolumeBack.png"))
        rows.append(image(bar, 20, y, "Common/VolumeFill.png"))
    return scene([center([frame(w, h), ribbon(-h // 2, 1), *rows,
                          main_button("Button_Back", -200, 270, 9)])])


def game_mode():
    w, h = 1100, 640
    return scene([center([frame(w, h), ribbon(-h // 2, 1),
                          pill("ButtonEasy", -420, -140, "Leaf", 2),
                          text("EasyText", -250, 20, 420, "Body-Small", 4),
                          pill("ButtonHard", 80, -140, "Berry", 3),
                          text("HardText", 250, 20, 420, "Body-Small", 5),
                          pill("ButtonBack", -PILL_W // 2, 170, "Sky", 6)])])


def continue_game():
    w, h = 820, 640
    return scene([center([frame(w, h), ribbon(-h // 2, 1),
                          pill("ButtonContinue", -PILL_W // 2, -170, "Leaf", 2),
                          pill("ButtonStartNew", -PILL_W // 2, -50, "Honey", 3),
                          pill("ButtonMainMenu", -PILL_W // 2, 70, "Sky", 5),
                          text("Who", 0, 220, 700, "Body-Small", 6)])])


def in_game_menu():
    w, h = 760, 820
    return scene([center([frame(w, h), ribbon(-h // 2, 1),
                          main_button("ButtonContinue", -200, -260, 2),
                          pill("ButtonRestart", -PILL_W // 2, -130, "Honey", 3),
                          pill("ButtonSettings", -PILL_W // 2, -20, "Honey", 4),
                          pill("ButtonMap", -PILL_W // 2, 90, "Sky", 8),
                          pill("ButtonMainMenu", -PILL_W // 2, 200, "Berry", 9)])])


def credits():
    # The column scrolls between two paper bands drawn over it; the hint sits on the lower one.
    return scene([center([image("Paper", -960, -540, "Credits/Paper.png")]),
                  Obj(0, "TCreditsObject", "Credits", "0,1080", ["Fields{", "\tClipTop = 100", "\tClipBottom = 980", "}"]),
                  image("TopBand", 0, 0, "Credits/BandTop.png"),
                  image("BottomBand", 0, 980, "Credits/BandBottom.png"),
                  text("Hint", 960, 1030, 1200, "Body-Small", 1)])


def newsletter():
    # The form fades its own "Center" (no show/hide clip); Tab and Enter move between the fields.
    w, h = 1100, 820
    entry = lambda name, y: Obj(0, "TEnterTextObject", name, f"-276,{y}")
    # "ButtonOn" answers only while the offer is switched off, when the form never shows.
    dont = group("DontShow", 0, 300, [light("ButtonOff", -PILL_W // 2, 0, PILL_W, PILL_H, "Common/Buttons/Pill-Honey.png", 7),
                                      Obj(14, "TUILightButton", "ButtonOn", f"{-PILL_W // 2},0,{PILL_W},{PILL_H}",
                                          ['Url = "[BDIR]Common/Buttons/Pill-Sky.png"', 'Flags = "0 0"'])])
    shade = Obj(2, "TUIImage", "Black", '0,0", "", "255,255,255,0.6,1,0', ['Url = "[BDIR]MiniGames/Common/Black.png"'])
    body = Obj(0, "TGameObject", "Center", "960,540", (), [
        frame(w, h), ribbon(-h // 2, 1),
        text("Intro", 0, -270, 900, "Body", 2),
        label("NameLabel", -300, -182, "Body", 3),
        image("NamePanel", -300, -150, "Common/EntryField.png"), entry("Name", -133),
        label("AdressLabel", -300, -32, "Body", 4),
        image("AdressPanel", -300, 0, "Common/EntryField.png"), entry("Adress", 17),
        main_button("ButtonSign", -440, 150, 5), main_button("ButtonMaybe", 40, 150, 6), dont])
    return scene([shade, body])


def title():
    buttons = [
        light("Players", 760, 680, PILL_W, PILL_H, "Common/Buttons/Pill-Sky.png", 2),
        light("Settings", 760, 780, PILL_W, PILL_H, "Common/Buttons/Pill-Sky.png", 3),
        light("BonusGames", 1140, 680, PILL_W, PILL_H, "Common/Buttons/Pill-Honey.png", 7),
        light("Awards", 1140, 780, PILL_W, PILL_H, "Common/Buttons/Pill-Honey.png", 8),
        light("Credits", 380, 680, PILL_W, PILL_H, "Common/Buttons/Pill-Leaf.png", 4),
    ]
    logo_anim = [
        "Animator{",
        '\tDefaultAnim = "Enter"',
        "\tisDefaultAnimLooped = 0",
        "\tisDefaultAnimRandom = 0",
        "\tAnim{",
        "\t\tId = 0",
        '\t\tName = "Enter"',
        "\t\tStandardPlayTime = 900",
        '\t\tGradient = "255,255,255,0,0,0#255,255,255,1,1,0"',
        '\t\tTransform = "0.6,0.6,0,0,0,0,0,0,0,0,0,0,#1,1,0,1,0,0,0,0,0,0,0,0,"',
        '\t\tTrack = "0,-120,0,0,0,0,0,0,0,0,0,|0,0,0,0,0,0,0,0,1,0,0,"',
        "\t}",
        "}",
    ]
    return scene([
        image("BackImage", 0, 0, "Title/Back.png"),
        group("Lights", 0, 0),
        Obj(0, "TLogoPart", "Logo", "960,270", logo_anim, [image("LogoImage", -430, -170, "Title/Logo.png")]),
        group("Front", 0, 0),
        main_button("Play", 760, 540, 1),
        *buttons,
        main_button("Quit", 760, 900, 6),
        text("Player", 960, 1030, 1200, "Label-OnPicture", 0, ""),
    ])


SCENES = {
    "Info": info, "EnterName": enter_name, "Profiles": profiles, "Options": options,
    "GameMode": game_mode, "ContinueGame": continue_game, "InGameMenu": in_game_menu,
    "Credits": credits, "Title": title, "Branding/Newsletter": newsletter,
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    for name, make in SCENES.items():
        folder = os.path.join(root, "data", name)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, os.path.basename(name) + ".AppScreen"), "w", newline="\n") as f:
            f.write(make())


if __name__ == "__main__":
    main()
