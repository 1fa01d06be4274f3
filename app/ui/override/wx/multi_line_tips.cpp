/*
 * Shows a popup of several text lines for a grid cell once the pointer has been on it for the
 * delay. Motion events are turned into a model cell; a new cell hides the old tip and starts a
 * one-shot timer, whose tick measures, places and shows the text. HideTip is the common way out,
 * for a change of cell, for leaving the window and for a modal dialog.
 */
#include "app/ui/override/wx/multi_line_tips.h"

#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/popupwin.h>
#include <wx/settings.h>

#include <algorithm>
#include <memory>

#include "app/ui/override/multi_line_tips.h"

namespace vantrel::ui {

namespace {

// The tip's window: its lines drawn inside the 2-pixel margin.
class MultiLineTipWindow : public wxPopupWindow {
 public:
  explicit MultiLineTipWindow(wxWindow* parent) : wxPopupWindow(parent, wxBORDER_SIMPLE) {
    SetName("MultiLineTip");
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      dc.SetFont(font_);
      dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
      // Lines are drawn downwards from the text rectangle's top: with top 2 and a line height of
      // 15 they start at 2, 17 and 32.
      int y = text_.top;
      for (const std::string& line : lines_) {
        dc.DrawText(wxString::FromUTF8(line), text_.left, y);
        y += lineHeight_;
      }
    });
  }
  void SetContent(std::vector<std::string> lines, const wxFont& font, int lineHeight, app::Rect text) {
    lines_ = std::move(lines);
    font_ = font;
    lineHeight_ = lineHeight;
    text_ = text;
  }

 private:
  std::vector<std::string> lines_;
  wxFont font_;
  int lineHeight_ = 0;
  app::Rect text_;
};

} // namespace

CMultiLineTooltipsPlugin::CMultiLineTooltipsPlugin(wxGrid& grid, TipText text, int delayMs)
    : grid_(grid), text_(std::move(text)), delayMs_(delayMs) {
  popup_ = new MultiLineTipWindow(&grid_);
  timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
  grid_.GetGridWindow()->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) { OnMotion(event, true); });
  grid_.GetGridCornerLabelWindow()->Bind(wxEVT_MOTION,
                                         [this](wxMouseEvent& event) { OnMotion(event, false); });
  for (wxWindow* window : {grid_.GetGridWindow(), grid_.GetGridCornerLabelWindow()})
    window->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
      event.Skip();
      HideTip();
    });
}

CMultiLineTooltipsPlugin::~CMultiLineTooltipsPlugin() {
  timer_.Stop();
  popup_->Destroy();
}

// The pointer rests on a cell: its tip shows after the delay; another cell starts over.
void CMultiLineTooltipsPlugin::OnMotion(wxMouseEvent& event, bool overCells) {
  event.Skip();
  int row = 0, column = 0;
  if (overCells) {
    // The event's position is relative to the visible part, so the scroll offset is added before
    // the lookup.
    const wxPoint at = grid_.CalcUnscrolledPosition(event.GetPosition());
    row = grid_.YToRow(at.y) + 1;
    column = grid_.XToCol(at.x) + 1;
    // Model cells count from 1, so grid cell (0, 0) is (1, 1). Past the last row YToRow gives -1,
    // which becomes 0 and would pass for a header, so both numbers are set to -1 for no cell.
    if (row <= 0 || column <= 0) row = column = -1;
  }
  // Motion inside the same cell leaves the timer and the tip alone, so the delay counts from
  // entering the cell.
  if (row == row_ && column == column_) return;
  HideTip();
  row_ = row;
  column_ = column;
  if (row_ >= 0 && HasCellTip(row_, column_)) timer_.StartOnce(delayMs_);
}

void CMultiLineTooltipsPlugin::OnTimer() {
  // The pointer may have moved within the cell since the timer started, so its position is read
  // now.
  const wxPoint pointer = wxGetMousePosition();
  ShowTip(row_, column_, pointer.x, pointer.y);
}

bool CMultiLineTooltipsPlugin::ShowTip(int row, int column, int screenX, int screenY) {
  const std::string text = text_(row, column);
  if (text.empty()) return false;
  const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  wxClientDC dc(&grid_);
  dc.SetFont(font);
  const int lineHeight = dc.GetTextExtent("A").GetHeight();
  std::vector<std::string> lines = SplitTipLines(text);
  int widest = 0;
  for (const std::string& line : lines)
    widest = std::max(widest, dc.GetTextExtent(wxString::FromUTF8(line)).GetWidth());
  // The line count must be taken before the lines are moved into the window below.
  const TipPlacement place =
      PlaceMultiLineTip(screenX, screenY, widest, static_cast<int>(lines.size()), lineHeight);
  auto* window = static_cast<MultiLineTipWindow*>(popup_);
  window->SetContent(std::move(lines), font, lineHeight, place.text);
  window->SetSize(place.window.left, place.window.top, place.window.Width(), place.window.Height());
  window->Show();
  // A popup that is already showing would otherwise keep its old text on screen.
  window->Refresh();
  shown_ = true;
  return true;
}

void CMultiLineTooltipsPlugin::HideTip() {
  // This also cancels a tip that is still waiting for its delay.
  timer_.Stop();
  if (shown_) popup_->Hide();
  shown_ = false;
}

} // namespace vantrel::ui
