// The override form's bulk-edit band on wxWidgets: the buttons and selectors handed to the
// view, the selection's total and status-bar summary after each selection, and the
// arrangement of every control whenever the form is laid out (the view's pure layout
// function gives the rectangles; the form only moves its windows there).
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/settings.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <cstdint>

#include "app/ui/override/override_form_layout.h"
#include "app/ui/override/wx/override_form_window.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

namespace {

constexpr int kLeastScrollBarHeight = 16;

int VisibleRowHeights(const wxGrid& grid) {
  int sum = 0;
  for (int row = 0; row < grid.GetNumberRows(); ++row)
    if (grid.IsRowShown(row)) sum += grid.GetRowSize(row);
  return sum;
}

int VisibleRows(const wxGrid& grid) {
  int rows = 0;
  for (int row = 0; row < grid.GetNumberRows(); ++row)
    if (grid.IsRowShown(row)) ++rows;
  return rows;
}

constexpr int kHeaderHeight = 22;
constexpr int kFormBottomMargin = 8;

} // namespace

void COverrideFormView::BindBulkEditControls() {
  const auto onButton = [this](int id, void (COverrideView::*handler)()) {
    if (wxWindow* button = FindWindow(id))
      button->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (view_.get()->*handler)(); });
  };
  onButton(kIdcPercentButton, &COverrideView::OnPercent);
  onButton(kIdcIncrementButton, &COverrideView::OnIncrement);
  onButton(kIdcSpreadButton, &COverrideView::OnSpreadTotal);
  onButton(kIdcChangelogButton, &COverrideView::OnToggleChangelog);
  if (wxWindow* target = FindWindow(kIdcTargetRow))
    target->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { view_->OnSelectTargetRow(); });

  // The layout selector's entries carry their string ids as item data.
  if (auto* layouts = dynamic_cast<wxChoice*>(FindWindow(kIdcHistoryLayout))) {
    const int selected = layouts->GetSelection();
    layouts->Clear();
    for (const int id : {platform::kIdsLayoutTimeSeries, platform::kIdsLayoutYearOverYear,
                         platform::kIdsLayoutYearOverYearColours}) {
      const int at = layouts->Append(wxString::FromUTF8(platform::GetResourceString(id)));
      layouts->SetClientData(static_cast<unsigned>(at),
                             reinterpret_cast<void*>(static_cast<std::intptr_t>(id)));
    }
    layouts->SetSelection(selected);
    layouts->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { view_->OnSelectLayout(); });
  }

  // After each selection: the total of its top row, and the status bar's summary of several
  // columns or the formula of one cell.
  for (int grid = kGridYearOverYear; grid <= kGridRows; ++grid) {
    const auto refresh = [this, grid] {
      OnGridSelection(grid);
      // The total, the controls, the graph's periods and the status bar's summary.
      view_->OnGridSelectionChanged();
      GridRange range;
      if (!view_->GetSelectedRange(range)) return;
      if (range.left == range.right) view_->ShowCellFormulaStatus(range.top, range.left);
    };
    GridWindow(grid)->Bind(wxEVT_GRID_RANGE_SELECTED, [this, refresh](wxGridRangeSelectEvent& event) {
      event.Skip();
      CallAfter(refresh);
    });
    GridWindow(grid)->Bind(wxEVT_GRID_SELECT_CELL, [this, refresh](wxGridEvent& event) {
      event.Skip();
      CallAfter(refresh);
    });
  }
}

int COverrideFormView::SelectedChoiceData(int id) const {
  const auto* choice = dynamic_cast<const wxChoice*>(FindWindow(id));
  if (choice == nullptr || choice->GetSelection() == wxNOT_FOUND) return -1;
  return static_cast<int>(
      reinterpret_cast<std::intptr_t>(choice->GetClientData(static_cast<unsigned>(choice->GetSelection()))));
}

bool COverrideFormView::Layout() {
  if (view_ == nullptr || GridWindow(kGridOverride) == nullptr) return wxScrolled<wxPanel>::Layout();
  ArrangeForm();
  return true;
}

void COverrideFormView::ScrollWindow(int /*dx*/, int /*dy*/, const wxRect* /*rect*/) {
  // The scrolled position is taken over once this call returns.
  CallAfter([this] {
    if (view_ == nullptr || GridWindow(kGridOverride) == nullptr) return;
    ArrangeForm();
    Refresh();
  });
}

void COverrideFormView::ArrangeForm() {
  OverrideFormLayoutInput in = view_->FormLayoutFlags();
  const wxSize client = GetClientSize();
  in.clientWidth = client.GetWidth();
  in.clientHeight = client.GetHeight();
  const wxGrid& overrideGrid = *GridWindow(kGridOverride);
  in.overrideHeaderHeight = kHeaderHeight;
  in.overrideRowHeights = VisibleRowHeights(overrideGrid) + kHeaderHeight;
  in.overrideDefaultRowHeight = overrideGrid.GetDefaultRowSize();
  if (overrideGrid.GetVirtualSize().GetWidth() > overrideGrid.GetClientSize().GetWidth())
    in.overrideScrollBarHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  const wxGrid& rowGrid = *GridWindow(kGridRows);
  in.rowGridRowHeights = VisibleRowHeights(rowGrid) + rowGrid.GetColLabelSize();
  // Shown rows keep room for the grid's horizontal scroll bar below them, so that no vertical
  // one is squeezed in beside a single row.
  if (VisibleRowHeights(rowGrid) > 0)
    in.rowGridRowHeights +=
        std::max(wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this), kLeastScrollBarHeight);
  const wxGrid& history = *GridWindow(kGridYearOverYear);
  in.yearOverYearDefaultRowHeight = history.GetDefaultRowSize();
  in.yearOverYearVisibleRows = VisibleRows(history) + 1;
  in.yearOverYearVisibleFirstRows = 1 + (history.GetNumberRows() > 0 && history.IsRowShown(0) ? 1 : 0);
  for (const int id : {kIdcFormulaSwitch,
                       kIdcPercentButton,
                       kIdcPercentEdit,
                       kFormPercentSpin,
                       kIdcIncrementButton,
                       kIdcIncrementEdit,
                       kFormIncrementSpin,
                       kIdcSpreadButton,
                       kIdcTotalEdit,
                       kIdcLock,
                       kIdcRestore,
                       kIdcTargetRow,
                       kIdcDisaggregationLevel,
                       kIdcRetain,
                       kIdcCommit,
                       kIdcCommentLabel,
                       kIdcComment,
                       kIdcHistoryLayout,
                       kIdcChangelogButton,
                       kFormChangelogCaption}) {
    if (const wxWindow* window = FindWindow(id)) {
      // The size the control asks for, at least the size it was made with (the layout may
      // narrow the comment box; it asks for its own width again at the next arrangement).
      wxSize size = window->GetBestSize();
      size.IncTo(window->GetMinSize());
      in.sizes[id] = {size.GetWidth(), size.GetHeight()};
    }
  }

  const OverrideFormLayout layout = ArrangeOverrideForm(in);
  GridWindow(kGridOverride)->SetColLabelSize(layout.overrideHeaderShown ? kHeaderHeight : 0);
  if (wxWindow* button = FindWindow(kIdcChangelogButton))
    button->SetLabel(wxString::FromUTF8(layout.changelogButtonText));
  // The rectangles are the form's own; scrolled down, every control sits that much higher.
  const int scrolled = CalcScrolledPosition(wxPoint(0, 0)).y;
  int bottom = layout.scrollHeight;
  for (const auto& [id, rect] : layout.controls) {
    wxWindow* window = FindWindow(id);
    if (window == nullptr) continue;
    window->Show(rect.shown);
    if (!rect.shown) continue;
    window->SetSize(rect.x, rect.y + scrolled, rect.width, rect.height);
    bottom = std::max(bottom, rect.Bottom() + kFormBottomMargin);
  }
  // The form scrolls when it is taller than the window; a change of the scroll bar sizes the
  // window again, and the arrangement follows.
  const wxSize wanted(client.GetWidth(), bottom);
  if (GetVirtualSize() != wanted) SetVirtualSize(wanted);
}

} // namespace vantrel::ui
