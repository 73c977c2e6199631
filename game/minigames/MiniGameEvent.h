// What a mini-game's rules report from a frame: nothing, or how the game just ended (once).
#pragma once

enum class TMiniGameEvent { None, Won, Lost, Tie };
