/*
 * Splits tip text into lines and computes the tip's rectangles from plain numbers.
 */
#include "app/ui/override/multi_line_tips.h"

namespace vantrel::ui {

std::vector<std::string> SplitTipLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
      continue;
    }
    line += c;
  }
  // The last line is added even when empty, so empty text gives one line.
  lines.push_back(line);
  return lines;
}

TipPlacement PlaceMultiLineTip(int x, int y, int widest, int lines, int lineHeight) {
  TipPlacement placement;
  // Three lines of 10 pixels span y + 16 to y + 50: 30 of text and two margins of 2.
  placement.window = {x - 2, y + 16, x + widest + 2, y + lines * lineHeight + 20};
  placement.text = {2, 2, placement.window.Width() - 2, placement.window.Height() - 2};
  return placement;
}

} // namespace vantrel::ui
