// A report window's grid on wxWidgets: a wxGrid over the window's grid model, the report
// view that fills the model from the document, and the grid window's logic that turns the
// display's events into the owner's notifications. The report's selection summary goes to
// the main window's status bar through the callback it is given.
#pragma once

#include <wx/grid.h>

#include <functional>
#include <memory>

#include "app/ui/grid/grid_wnd.h"
#include "app/ui/grid/vt_grid_view.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

class ReportGridTable;
class WxTermPickers;

// What the report window asks of the main window.
struct ReportWindowHost {
  std::function<void()> updateTitle;
  std::function<void(int viewKind, const SelectionCounts&, const std::vector<SelectedCell>&,
                     const std::set<std::string>&)>
      showSelection;
  // A right click on a cell of the window: its context menu (the view's clicked row is set).
  std::function<void(int viewKind)> showCellMenu;
  // A click on a heading cell's filter button: the column filter of that grid column.
  std::function<void(int viewKind, int column)> openColumnFilter;
};

class CVTGridWindow : public wxGrid, private ReportViewWindow, private GridOwner {
 public:
  CVTGridWindow(wxWindow* parent, CScriptDoc& doc, int viewKind, ReportWindowHost host);
  ~CVTGridWindow() override;

  CVTGridView& View() { return *view_; }
  GridModel& Model() { return model_; }
  CGridWnd& GridWindow() { return window_; }
  // The display follows the model: sizes, hidden rows and columns, then a repaint.
  void SyncFromModel();

 private:
  // --- ReportViewWindow --------------------------------------------------------------
  void UpdateFrameTitle() override;
  void ShowWindow() override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  void Redraw() override;
  void ShowSelectionStatistics(int viewKind, const SelectionCounts& counts,
                               const std::vector<SelectedCell>& values,
                               const std::set<std::string>& unique) override;
  int ClientWidth() const override;
  int TextWidth(const std::string& text, bool bold) const override;
  void ShowModelSelection() override;
  void ScrollTo(int topRow, int leftColumn) override;
  void ChooseItemsForStatus(int sourceItem) override;
  std::pair<int, int> ScrollPosition() const override;
  std::optional<int> ChooseNumber(const std::string& prompt, int minimum, int maximum, int start) override;
  std::optional<int> ChoosePeriod(const std::string& prompt, int minimum, int maximum, int start) override;
  std::optional<std::set<int>> ChooseValues(const std::string& title,
                                            const std::vector<std::pair<std::string, int>>& choices,
                                            const std::set<int>& chosen) override;
  // --- GridOwner: the report applies the zoom it is asked for -------------------------
  int OnGridNotification(const GridNotification& notification) override;

  void OnSelection();
  void OnWheel(wxMouseEvent& event);
  // The captions row selects its column below; any other cell goes to its row's item.
  void OnCellDoubleClick(wxGridEvent& event);
  // The clicked cell becomes the current cell (and the selection, unless it lies in it), its
  // row the view's clicked row; then the window's context menu.
  void OnCellRightClick(wxGridEvent& event);
  // A click on the filter button of a heading cell opens that column's filter.
  void OnCellLeftClick(wxGridEvent& event);
  // Ctrl+arrow moves to the edge of the filled or empty cells (Shift extends the selection),
  // Ctrl+M opens the status choice of a status cell.
  void OnKeyDown(wxKeyEvent& event);
  // A name chosen in a status cell goes to the view, which sets the row's item's status.
  void OnCellChanging(wxGridEvent& event);

  GridModel model_;
  CGridWnd window_;
  ReportWindowHost host_;
  std::unique_ptr<CVTGridView> view_;
  ReportGridTable* table_ = nullptr; // owned by the wxGrid
  std::unique_ptr<WxTermPickers> pickers_;
  bool waiting_ = false;
};

} // namespace vantrel::ui
