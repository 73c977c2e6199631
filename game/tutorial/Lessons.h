// The 23 lessons of the four tutorial levels, one tip class each.
#pragma once
#include <vector>

#include "game/tutorial/TutorialTips.h"

// Appends one new instance of every lesson, in lesson order (the order of their text lines).
void AppendLessons(std::vector<TTutorialTipPtr>& tips);

// Rows and columns of the tutorial levels' grids on the play screen: the y of the row curves of
// level 2, row 2 (the row's centre).
constexpr int kLevel2Row2Y = 606;
