// Where a multi-line cell tip goes and how large it is, without a toolkit: the tip's text
// split at line feeds, its window 2 pixels left of the pointer and 16 below it, as wide as
// the widest line and as tall as its lines, with a 2-pixel margin inside.
#pragma once

#include <string>
#include <vector>

#include "app/core/utilities/view_placement.h"

namespace vantrel::ui {

// The lines of a tip text; a line feed (with or without a carriage return) starts a line.
std::vector<std::string> SplitTipLines(const std::string& text);

struct TipPlacement {
  app::Rect window; // screen coordinates
  app::Rect text;   // the window's client area less 2 pixels on every side
};

// The tip at the pointer (x, y) for text whose widest line is `widest` pixels, `lines` lines
// of `lineHeight` pixels each.
TipPlacement PlaceMultiLineTip(int x, int y, int widest, int lines, int lineHeight);

} // namespace vantrel::ui
