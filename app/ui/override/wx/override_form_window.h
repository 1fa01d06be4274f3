// The override view on wxWidgets: the form with its four grids over the view's grid models
// (period labels as column headers, row labels as row headers), the bulk-override edit boxes
// and buttons, the selectors, the comment box and the lock, restore, changelog, Retain and
// Commit buttons. The view without a toolkit (COverrideView) decides; the form only shows
// what it holds and reports the focus and scrolling of the grids.
#pragma once

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <array>
#include <memory>

#include "app/ui/override/override_form.h"
#include "app/ui/override/override_view.h"

class wxGrid;
class wxKeyEvent;

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

class CMultiLineTooltipsPlugin;
class OverrideGridTable;

class COverrideFormView : public wxScrolled<wxPanel>, private OverrideFormWindow {
 public:
  COverrideFormView(wxWindow* parent, CScriptDoc& doc);
  ~COverrideFormView() override;

  COverrideView& View() { return *view_; }
  const COverrideView& View() const { return *view_; }
  // The grid window of grid 1 to 4.
  wxGrid* GridWindow(int grid) const;
  // The multi-line tips of the override grid and of the catalogue row grid; null otherwise.
  CMultiLineTooltipsPlugin* Tips(int grid) const;
  // The document changed: the view shows the active item again.
  void OnDocumentUpdate(int hint);

 private:
  // --- OverrideFormWindow --------------------------------------------------------------
  std::string ControlText(int id) const override;
  void SetControlText(int id, const std::string& text) override;
  void SetControlTextColour(int id, Colour colour) override;
  void EnableControl(int id, bool enabled) override;
  void ShowMessage(const std::string& text) override;
  int FocusedGrid() const override;
  bool IsGridShown(int grid) const override;
  int FirstVisibleColumn(int grid) const override;
  void ScrollToColumn(int grid, int column) override;
  void ShowGrids() override;
  // Selectors
  void SetSelectorEntries(int id, const std::vector<std::pair<std::string, int>>& entries) override;
  void SelectSelectorData(int id, int data) override;
  // The changelog.
  void ShowChangelog(bool shown) override;
  int GridClientWidth(int grid) const override;
  // Column widths and layout (override_form_changelog.cpp).
  int FittedColumnWidth(int grid, int column) const override;
  void RequestLayout() override;

  // --- Controls the view shows or hides (override_form_controls.cpp) ----------------------
  void ShowControl(int id, bool shown) override;

  void BuildControls();
  // The grid window (1 to 4) takes its model's rows, columns, sizes and labels.
  void SyncGrid(int grid);
  // Widens the header column and the period columns to their texts.
  void FitHeadersToTexts();
  static void FitColumnsToLabels(wxGrid& grid);
  static void FitChangelogColumns(wxGrid& grid);
  wxGrid* MakeGrid(int grid, int id);
  void BindCellEditing(int grid, wxGrid& window);
  int editingGrid_ = 0; // the grid whose cell editor shows or hands its text over; 0 for none
  void OnGridSelection(int grid);
  // The quick adjustment boxes' spin controls.
  void SetSpinBeside(int editId, int low, int high, int position) override;

  std::unique_ptr<COverrideView> view_;
  std::array<wxGrid*, 4> grids_{};
  std::array<OverrideGridTable*, 4> tables_{}; // owned by their grids
  std::array<std::unique_ptr<CMultiLineTooltipsPlugin>, 2> tips_;

  // --- Bulk edits, selectors and the form's arrangement (override_form_bulk_edits.cpp) --
  int SelectedChoiceData(int id) const override;
  // Every control goes where the view's layout function puts it for the client size.
  bool Layout() override;
  // Scrolling places the shown controls again rather than moving every child window (the
  // toolkit would move the hidden ones too, and complain).
  void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
  void ArrangeForm();
  void BindBulkEditControls();
  // --- Editing and commit (override_form_commit.cpp) ---------------------------------
  // Retain (1730) and Commit (1359) run the view's commands.
  void BindCommitButtons();
  // --- Keyboard, formula pointing and the clipboard ----------------------------------
 public:
  // The form's char hook: the key as the view's keyboard filter reads it; true when the
  // filter consumed it (the event is then not passed on).
  bool FilterKeyEvent(const wxKeyEvent& event);

 private:
  void OpenCellEditor(int grid, int row, int column, const std::string& text) override;
  bool ReadClipboardText(std::string& out) override;
  bool WriteClipboardText(const std::string& text) override;
  // The grid (1 to 4) a window belongs to, the comment box, or another control.
  int KeyTarget(const wxWindow* window) const;
  // The grid (1 to 4) whose open cell editor the window is; 0 for none.
  int EditorGrid(const wxWindow* window) const;
  // Closes the grid's open cell editor without taking its text over.
  void CancelCellEditor(int grid);
  // The lock (3695) and restore (3696) buttons, the comment box's changes and the clicks on
  // the override and catalogue row grids run the view's commands.
  void BindCommentLockAndPointingControls();
  // The keys of an open cell editor the view's filter takes (Escape, F9; Enter and the
  // operators once a picked cell's reference shows); the editor keeps the others.
  bool FilterCellEditorKey(int grid, const wxKeyEvent& event);
  // --- Pointing from an open cell editor (override_form_editor_pointing.cpp) -----------
  // Confirms the grid's open cell editor with the cell's stored formula, as Enter does.
  void ConfirmCellEditor(int grid);
  // The open editor shows the view's pointing text, in the pointed cell's text colour.
  void ShowPointingInEditor(int grid);
  // The grid's open editor shows the text, its caret after the last character.
  static void SetOpenEditorText(wxGrid& window, const std::string& text);
  // A left click at the position of the grid's cell window while a cell editor is open: true
  // when the view pointed at the clicked cell (the click goes no further, so the editor
  // keeps its text and the focus).
  bool PointFromCellEditor(int grid, const wxPoint& position);
  void BindPointingFromCellEditor();
  // --- Row commands and the context menu (override_form_row_commands.cpp) --------------
  bool AskText(const std::string& prompt, std::string& text) override;
  bool AskNewCalculatedRow(const std::string& defaultName, NewCalculatedRowChoice& choice) override;
  void ShowRowFormatSheet(const std::string& currentName, int currentKind) override;
  // A right click on a grid's cell or row label makes it current and shows menu 14 there
  // (the main window routes its commands); the level selector disaggregates.
  void BindContextMenuAndLevelSelector();
  void ShowContextMenu(int grid, int row, int column);
  // The grid whose cell editor shows; 0 for none.
  int OpenEditorGrid() const;
  // While pointing from an open editor, the grid last clicked counts as the focus grid.
  int pointingFocusGrid_ = 0;
  // --- Period selections between the override window and the graphs ------------------
 public:
  // A period range selected in another view (the period-selection update with its record).
  void OnDocumentUpdate(int hint, const CViewData* data);
};

} // namespace vantrel::ui
