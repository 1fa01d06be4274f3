#include "app/ui/override/wx/override_form_window.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>

#include "app/core/settings/inival.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/edit_controls.h"
#include "app/ui/grid/wx/report_grid_table.h"
#include "app/ui/override/wx/multi_line_tips.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

namespace {

// The text a cell editor starts with, by model row and column.
using EditTextOf = std::function<std::string(int row, int column)>;

// The in-place editor of the override cells: it opens with the cell's formula, not the
// number the cell shows.
class FormulaCellEditor : public wxGridCellTextEditor {
 public:
  explicit FormulaCellEditor(EditTextOf textOf) : textOf_(std::move(textOf)) {}
  void BeginEdit(int row, int col, wxGrid* grid) override {
    wxGridCellTextEditor::BeginEdit(row, col, grid);
    DoBeginEdit(wxString::FromUTF8(textOf_(row + 1, col + 1)));
  }
  wxGridCellEditor* Clone() const override { return new FormulaCellEditor(textOf_); }

 private:
  EditTextOf textOf_;
};

} // namespace

// The view's grid model with its header row and column as the wx grid's labels. A cell the
// model does not mark read-only opens the formula editor; whether it may is the view's call
// when the editor is about to show.
class OverrideGridTable : public ReportGridTable {
 public:
  OverrideGridTable(GridModel& grid, EditTextOf textOf)
      : ReportGridTable(grid), model_(grid), editor_(new FormulaCellEditor(std::move(textOf))) {}
  ~OverrideGridTable() override { editor_->DecRef(); }
  OverrideGridTable(const OverrideGridTable&) = delete;
  OverrideGridTable& operator=(const OverrideGridTable&) = delete;

  wxString GetColLabelValue(int col) override { return wxString::FromUTF8(model_.ValueText(0, col + 1)); }
  wxString GetRowLabelValue(int row) override { return wxString::FromUTF8(model_.ValueText(row + 1, 0)); }
  wxString GetCornerLabelValue() const override { return wxString::FromUTF8(model_.ValueText(0, 0)); }
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override {
    wxGridCellAttr* attr = ReportGridTable::GetAttr(row, col, kind);
    if (!model_.IsReadOnly(row + 1, col + 1)) {
      attr->SetReadOnly(false);
      editor_->IncRef(); // the attribute takes one reference
      attr->SetEditor(editor_);
    }
    return attr;
  }
  // The typed text goes into the model's cell as it is; the view takes it over from there.
  void SetValue(int row, int col, const wxString& value) override {
    model_.SetValue(row + 1, col + 1, value.utf8_string());
  }

 private:
  GridModel& model_;
  wxGridCellEditor* editor_; // one editor for every cell, reference counted
};

namespace {

constexpr int kIdcPercentSpin = 1911;
constexpr int kIdcIncrementSpin = 1855;
constexpr int kIdcChangelogCaption = 3473;
constexpr int kTipDelayMs = 1500;
constexpr int kScrollStep = 10;

wxString Text(int id) { return wxString::FromUTF8(platform::GetResourceString(id)); }

// The string table's texts of the history layouts, the retain button and the comment label.
constexpr int kIdsTimeSeriesLayout = 33792;
constexpr int kIdsYearOverYearLayout = 34475;
constexpr int kIdsYearOverYearColourLayout = 34476;
constexpr int kIdsRetainButton = 36646;
constexpr int kIdsCommentLabel = 37212;

} // namespace

COverrideFormView::COverrideFormView(wxWindow* parent, CScriptDoc& doc)
    : wxScrolled<wxPanel>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxVSCROLL,
                          "OverrideView") {
  // A window too low for the form scrolls down to its lower controls.
  SetScrollRate(0, kScrollStep);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    Layout();
  });
  OverrideFormWindow& form = *this;
  view_ = std::make_unique<COverrideView>(doc, form);
  if (const auto background = view_->OnCtlColor(COverrideView::ControlColourKind::DialogBackground))
    SetBackgroundColour(ToWxColour(*background));
  BuildControls();
  if (const auto statics = view_->OnCtlColor(COverrideView::ControlColourKind::StaticText)) {
    for (wxWindow* child : GetChildren())
      if (dynamic_cast<wxStaticText*>(child) != nullptr) child->SetBackgroundColour(ToWxColour(*statics));
  }
  BindCommitButtons();
  BindBulkEditControls();
  view_->OnInitialUpdate();
  view_->OnUpdate(0, nullptr);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (!FilterKeyEvent(event)) event.Skip();
  });
  BindCommentLockAndPointingControls();
  BindPointingFromCellEditor();
  BindContextMenuAndLevelSelector();
}

COverrideFormView::~COverrideFormView() = default;

wxGrid* COverrideFormView::MakeGrid(int grid, int id) {
  auto* window = new wxGrid(this, id, wxDefaultPosition, wxSize(600, 150), wxWANTS_CHARS,
                            "OverrideGrid" + std::to_string(id));
  auto* table = new OverrideGridTable(view_->Grid(grid), [this, grid](int row, int column) {
    return view_->CellEditText(grid, row, column);
  });
  window->SetTable(table, true, wxGrid::wxGridSelectCells);
  // Overrides are typed into the override and catalogue row grids only.
  window->EnableEditing(grid == kGridOverride || grid == kGridRows);
  window->EnableGridLines(true);
  window->SetRowLabelSize(170);
  window->SetColLabelSize(22);
  window->SetDefaultColSize(72);
  window->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  // The headers in the grid's normal weight, as the cells.
  window->SetLabelFont(window->GetDefaultCellFont());
  window->DisableDragRowSize();
  const auto index = static_cast<std::size_t>(grid - 1);
  grids_[index] = window;
  tables_[index] = table;
  window->Bind(wxEVT_GRID_RANGE_SELECTED, [this, grid](wxGridRangeSelectEvent& event) {
    event.Skip();
    CallAfter([this, grid] { OnGridSelection(grid); });
  });
  window->Bind(wxEVT_GRID_SELECT_CELL, [this, grid](wxGridEvent& event) {
    event.Skip();
    view_->Grid(grid).SetCurrentCell(std::make_pair(event.GetRow() + 1, event.GetCol() + 1));
  });
  window->GetGridWindow()->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    view_->UpdateFocusGrid();
  });
  // A column the planner widens keeps its width, and the grids sharing it follow.
  window->Bind(wxEVT_GRID_COL_SIZE, [this, grid, window](wxGridSizeEvent& event) {
    event.Skip();
    const int column = event.GetRowOrCol();
    const int zoom = view_->Grid(grid).Zoom();
    const int width = window->GetColSize(column) * 100 / (zoom > 0 ? zoom : 100);
    view_->OnGridColumnWidth(grid, column + 1, width);
    for (const int other : {kGridOverride, kGridRows})
      if (other != grid) SyncGrid(other);
    if (grid == kGridChangelog) {
      // The changelog's stretch column gives way to, or takes up, what the others leave.
      view_->UpdateFocusGrid();
      view_->OnChangelogResize();
      SyncGrid(kGridChangelog);
    }
  });
  // A double-click on a period heading fits the column to its texts; the grids sharing the
  // column follow.
  if (grid == kGridOverride || grid == kGridYearOverYear) {
    window->Bind(wxEVT_GRID_LABEL_LEFT_DCLICK, [this](wxGridEvent& event) {
      if (event.GetRow() >= 0 || event.GetCol() < 0) {
        event.Skip();
        return;
      }
      view_->OnGridColumnFitted(event.GetCol() + 1);
      for (const int shared : {kGridYearOverYear, kGridOverride, kGridRows}) SyncGrid(shared);
    });
  }
  if (window->IsEditable()) BindCellEditing(grid, *window);
  if (grid == kGridOverride || grid == kGridYearOverYear) {
    window->GetGridWindow()->Bind(wxEVT_SCROLLWIN_THUMBRELEASE, [this, grid](wxScrollWinEvent& event) {
      event.Skip();
      CallAfter([this, grid] {
        if (grid == kGridOverride) view_->OnGridScrolled();
        view_->OnGridScrolledYearOverYear(grid);
      });
    });
  }
  return window;
}

// The editor opens only where the view lets the cell take edits; a changed text goes to the
// view's end of editing, which stores it and recalculates, and the grids show the result.
// While the editor shows and its text is taken over, the edited grid counts as the focus grid
// (the editor's own window is not one of the grid's).
void COverrideFormView::BindCellEditing(int grid, wxGrid& window) {
  window.Bind(wxEVT_GRID_EDITOR_SHOWN, [this, grid](wxGridEvent& event) {
    editingGrid_ = grid;
    if (view_->CellTakesEdits(grid, event.GetRow() + 1, event.GetCol() + 1)) return;
    editingGrid_ = 0;
    event.Veto();
  });
  window.Bind(wxEVT_GRID_EDITOR_HIDDEN, [this](wxGridEvent& event) {
    event.Skip();
    editingGrid_ = pointingFocusGrid_ = 0;
  });
  window.Bind(wxEVT_GRID_CELL_CHANGED, [this, grid](wxGridEvent& event) {
    event.Skip();
    editingGrid_ = grid;
    pointingFocusGrid_ = 0;
    view_->OnGridEndEdit(event.GetRow() + 1, event.GetCol() + 1);
    editingGrid_ = 0;
    for (wxGrid* shown : grids_)
      if (shown != nullptr) shown->ForceRefresh();
  });
}

void COverrideFormView::BuildControls() {
  const auto add = [&](wxWindow* window, int id, int tip) {
    if (tip != 0) window->SetToolTip(Text(tip));
    window->SetName(std::to_string(id));
  };
  const auto edit = [&](int id, int width) {
    auto* box = new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(width, -1));
    box->SetName(std::to_string(id));
    return box;
  };
  auto* formulas = new wxCheckBox(this, kIdcFormulaSwitch, Text(platform::kIdsOverrideFormulas));
  formulas->SetValue(view_->ProjectOptions().UseOverrideFormulas != 0);
  add(formulas, kIdcFormulaSwitch, platform::kIdsTipFormulaSwitch);
  formulas->Bind(wxEVT_CHECKBOX, [this, formulas](wxCommandEvent&) {
    view_->OnToggleFormulas();
    formulas->SetValue(view_->ProjectOptions().UseOverrideFormulas != 0);
  });
  add(new wxButton(this, kIdcPercentButton, "%", wxDefaultPosition, wxSize(40, -1), wxBU_EXACTFIT),
      kIdcPercentButton, platform::kIdsTipPercent);
  add(edit(kIdcPercentEdit, 60), kIdcPercentEdit, 0);
  auto* percentSpin =
      new wxSpinButton(this, kIdcPercentSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  percentSpin->SetRange(-100, 100);
  add(percentSpin, kIdcPercentSpin, 0);
  add(new wxButton(this, kIdcIncrementButton, wxString::FromUTF8("±"), wxDefaultPosition, wxSize(40, -1),
                   wxBU_EXACTFIT),
      kIdcIncrementButton, platform::kIdsTipIncrement);
  add(edit(kIdcIncrementEdit, 80), kIdcIncrementEdit, 0);
  auto* incrementSpin =
      new wxSpinButton(this, kIdcIncrementSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  incrementSpin->SetRange(-1000000, 1000000);
  add(incrementSpin, kIdcIncrementSpin, 0);
  add(new wxButton(this, kIdcSpreadButton, "=", wxDefaultPosition, wxSize(40, -1), wxBU_EXACTFIT),
      kIdcSpreadButton, platform::kIdsTipSpread);
  add(edit(kIdcTotalEdit, 90), kIdcTotalEdit, 0);
  add(new wxChoice(this, kIdcTargetRow, wxDefaultPosition, wxSize(130, -1)), kIdcTargetRow,
      platform::kIdsTipTargetRow);
  add(new wxChoice(this, kIdcDisaggregationLevel, wxDefaultPosition, wxSize(110, -1)),
      kIdcDisaggregationLevel, platform::kIdsTipDisaggregationLevel);
  wxArrayString layouts;
  for (const int layout : {kIdsTimeSeriesLayout, kIdsYearOverYearLayout, kIdsYearOverYearColourLayout})
    layouts.Add(Text(layout));
  auto* history = new wxChoice(this, kIdcHistoryLayout, wxDefaultPosition, wxSize(150, -1), layouts);
  const _inivalex& options = view_->ProjectOptions();
  history->SetSelection(options.DispOverrideYearOverYear == 0 ? 0
                        : options.DispOverrideYOYColors != 0  ? 2
                                                              : 1);
  add(history, kIdcHistoryLayout, 0);
  add(new wxButton(this, kIdcLock, Text(platform::kIdsLockSymbol), wxDefaultPosition, wxSize(44, -1),
                   wxBU_EXACTFIT),
      kIdcLock, platform::kIdsTipLock);
  add(new wxButton(this, kIdcRestore, Text(platform::kIdsOverrideRestore)), kIdcRestore,
      platform::kIdsTipRestore);
  auto* retain = new wxButton(this, kIdcRetain, Text(kIdsRetainButton));
  auto* commit = new wxButton(this, kIdcCommit, Text(platform::kIdsOverrideCommit));
  for (wxButton* button : {retain, commit}) {
    wxFont bold = button->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    button->SetFont(bold);
    button->Enable(false); // until there are edits to save
  }
  add(retain, kIdcRetain, platform::kIdsTipRetain);
  add(commit, kIdcCommit, platform::kIdsTipCommit);

  auto* changelogButton = new wxButton(this, kIdcChangelogButton, wxString::FromUTF8("\u25BC"),
                                       wxDefaultPosition, wxSize(30, -1), wxBU_EXACTFIT);
  changelogButton->SetName(std::to_string(kIdcChangelogButton));
  changelogButton->SetToolTip(Text(platform::kIdsTipChangelog));
  auto* changelogCaption =
      new wxStaticText(this, kIdcChangelogCaption, Text(platform::kIdsOverrideChangelog));
  changelogCaption->SetName(std::to_string(kIdcChangelogCaption));
  const bool rowStore = options.OverrideMode83 != 0;
  changelogButton->Show(rowStore);
  changelogCaption->Show(rowStore);

  auto* label = new wxStaticText(this, kIdcCommentLabel, Text(kIdsCommentLabel));
  label->SetName(std::to_string(kIdcCommentLabel));
  auto* commentBox = edit(kIdcComment, 400);
  commentBox->SetToolTip(Text(platform::kIdsTipComment));

  // Where each control goes is the view's layout function's (Layout); no sizer.
  MakeGrid(kGridYearOverYear, kIdcYearOverYearGrid);
  MakeGrid(kGridOverride, kIdcOverrideGrid);
  MakeGrid(kGridRows, kIdcRowGrid);
  MakeGrid(kGridChangelog, kIdcChangelogGrid);
  grids_[kGridChangelog - 1]->Hide(); // until the changelog is shown
  for (const int grid : {kGridOverride, kGridRows})
    tips_[static_cast<std::size_t>(grid == kGridOverride ? 0 : 1)] =
        std::make_unique<CMultiLineTooltipsPlugin>(
            *grids_[static_cast<std::size_t>(grid - 1)],
            [this, grid](int row, int col) { return view_->CellTip(grid, row, col); }, kTipDelayMs);
}

wxGrid* COverrideFormView::GridWindow(int grid) const {
  return grid >= 1 && grid <= 4 ? grids_[static_cast<std::size_t>(grid - 1)] : nullptr;
}

CMultiLineTooltipsPlugin* COverrideFormView::Tips(int grid) const {
  if (grid == kGridOverride) return tips_[0].get();
  if (grid == kGridRows) return tips_[1].get();
  return nullptr;
}

void COverrideFormView::OnDocumentUpdate(int hint) {
  if (!IsShownOnScreen() && view_->ShowsActiveItem()) return;
  view_->OnUpdate(hint, nullptr);
}

void COverrideFormView::OnDocumentUpdate(int hint, const CViewData* data) { view_->OnUpdate(hint, data); }

void COverrideFormView::OnGridSelection(int grid) {
  wxGrid* window = GridWindow(grid);
  GridModel& model = view_->Grid(grid);
  model.ClearSelection();
  for (const wxGridBlockCoords& block : window->GetSelectedBlocks()) {
    // A block over every column is a whole-row selection from the row header.
    const bool wholeRows = block.GetLeftCol() == 0 && block.GetRightCol() == model.ColumnCount() - 1;
    model.AddSelection({block.GetTopRow() + 1, wholeRows ? 0 : block.GetLeftCol() + 1,
                        block.GetBottomRow() + 1, wholeRows ? 0 : block.GetRightCol() + 1});
  }
}

std::string COverrideFormView::ControlText(int id) const {
  if (const auto* box = dynamic_cast<wxTextCtrl*>(FindWindow(id))) return box->GetValue().utf8_string();
  return {};
}

void COverrideFormView::SetControlText(int id, const std::string& text) {
  if (auto* box = dynamic_cast<wxTextCtrl*>(FindWindow(id))) {
    box->ChangeValue(wxString::FromUTF8(text));
  } else if (wxWindow* window = FindWindow(id)) {
    window->SetLabel(wxString::FromUTF8(text));
  }
}

void COverrideFormView::SetControlTextColour(int id, Colour colour) {
  if (wxWindow* window = FindWindow(id)) {
    window->SetForegroundColour(ToWxColour(colour));
    window->Refresh();
  }
}

void COverrideFormView::EnableControl(int id, bool enabled) {
  wxWindow* window = FindWindow(id);
  if (window == nullptr) return;
  window->Enable(enabled);
  // A disabled Commit says why in its tooltip.
  if (id == kIdcCommit) {
    const std::string reason = enabled ? std::string() : view_->CommitBlockedReason();
    window->SetToolTip(reason.empty() ? Text(platform::kIdsTipCommit) : wxString::FromUTF8(reason));
  }
}

void COverrideFormView::ShowMessage(const std::string& text) {
  wxMessageBox(wxString::FromUTF8(text), Text(platform::kIdsOverrideMessageCaption),
               wxOK | wxICON_EXCLAMATION, this);
}

int COverrideFormView::FocusedGrid() const {
  if (editingGrid_ != 0) return pointingFocusGrid_ != 0 ? pointingFocusGrid_ : editingGrid_;
  const wxWindow* focus = wxWindow::FindFocus();
  if (focus == nullptr) return 0;
  for (std::size_t i = 0; i < grids_.size(); ++i)
    if (grids_[i] != nullptr && (focus == grids_[i] || focus->GetParent() == grids_[i]))
      return static_cast<int>(i) + 1;
  return 0;
}

bool COverrideFormView::IsGridShown(int grid) const {
  const wxGrid* window = GridWindow(grid);
  return window != nullptr && window->IsShown();
}

int COverrideFormView::FirstVisibleColumn(int grid) const {
  const wxGrid* window = GridWindow(grid);
  if (window == nullptr) return 0;
  return std::max(window->GetFirstFullyVisibleColumn(), 0) + 1;
}

void COverrideFormView::ScrollToColumn(int grid, int column) {
  wxGrid* window = GridWindow(grid);
  if (window == nullptr || column < 1 || column > window->GetNumberCols()) return;
  int unitX = 1;
  int unitY = 1;
  window->GetScrollPixelsPerUnit(&unitX, &unitY);
  int x = 0;
  int y = 0;
  window->GetViewStart(&x, &y);
  window->Scroll(window->CellToRect(0, column - 1).GetLeft() / std::max(unitX, 1), y);
}

void COverrideFormView::ShowGrids() {
  for (int grid = kGridYearOverYear; grid <= kGridChangelog; ++grid) SyncGrid(grid);
  FitHeadersToTexts();
  const _inivalex& options = view_->ProjectOptions();
  GridWindow(kGridYearOverYear)
      ->Show(options.DispOverrideHistory != 0 && options.DispOverrideYearOverYear != 0);
  Layout();
}

void COverrideFormView::SyncGrid(int grid) {
  const auto i = static_cast<std::size_t>(grid - 1);
  if (grids_[i] == nullptr) return;
  const GridModel& model = view_->Grid(grid);
  SyncGridWithModel(*grids_[i], *tables_[i], model);
  grids_[i]->SetCornerLabelValue(tables_[i]->GetCornerLabelValue());
  // The changelog has no header column; the other grids' is at least 60 pixels wide.
  grids_[i]->SetRowLabelSize(grid == kGridChangelog ? model.ColumnWidth(0)
                                                    : std::max(model.ColumnWidth(0), 60));
  // A header row of height 0 (the catalogue row grid's) hides the column labels.
  grids_[i]->SetColLabelSize(model.RowHeight(0) == 0 ? 0 : 22);
}

namespace {

constexpr int kLabelPadding = 14; // the label's margins and its border lines
constexpr int kWidestHeader = 300;

int LabelTextWidth(const wxGrid& grid, const wxString& text) {
  int width = 0;
  int height = 0;
  const wxFont font = grid.GetLabelFont();
  grid.GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
  return width + kLabelPadding;
}

} // namespace

// The row labels and the period headings are never cut: the header column of the override
// and catalogue row grids takes the widest row label (at most 300 pixels), and a period
// column narrower than its heading widens in both grids, which share their columns.
void COverrideFormView::FitHeadersToTexts() {
  wxGrid& overrides = *GridWindow(kGridOverride);
  wxGrid& rows = *GridWindow(kGridRows);
  int header = std::max(overrides.GetRowLabelSize(), rows.GetRowLabelSize());
  for (wxGrid* grid : {&overrides, &rows}) {
    for (int row = 0; row < grid->GetNumberRows(); ++row)
      if (grid->IsRowShown(row))
        header = std::max(header, LabelTextWidth(*grid, grid->GetRowLabelValue(row)));
  }
  header = std::max(header, LabelTextWidth(overrides, overrides.GetCornerLabelValue()));
  header = std::min(header, kWidestHeader);
  overrides.SetRowLabelSize(header);
  rows.SetRowLabelSize(header);
  for (int column = 0; column < overrides.GetNumberCols(); ++column) {
    if (!overrides.IsColShown(column)) continue;
    const int width = std::min(LabelTextWidth(overrides, overrides.GetColLabelValue(column)), kWidestHeader);
    if (overrides.GetColSize(column) >= width) continue;
    overrides.SetColSize(column, width);
    if (column < rows.GetNumberCols() && rows.IsColShown(column)) rows.SetColSize(column, width);
  }
  FitChangelogColumns(*GridWindow(kGridChangelog));
}

// A fitted column takes its heading's and its widest shown cell's text in the cell's own
// font (at most 300 pixels), given at 100 % zoom as the grid models keep their widths; the
// header column (0) takes the widest shown row label.
int COverrideFormView::FittedColumnWidth(int grid, int column) const {
  const wxGrid* window = GridWindow(grid);
  if (window == nullptr || !window->IsShown() || column < 0 || column > window->GetNumberCols()) return 0;
  int widest = 0;
  if (column == 0) {
    for (int row = 0; row < window->GetNumberRows(); ++row)
      if (window->IsRowShown(row))
        widest = std::max(widest, LabelTextWidth(*window, window->GetRowLabelValue(row)));
  } else {
    const int c = column - 1;
    if (!window->IsColShown(c)) return 0;
    widest = LabelTextWidth(*window, window->GetColLabelValue(c));
    for (int row = 0; row < window->GetNumberRows(); ++row) {
      if (!window->IsRowShown(row)) continue;
      int w = 0;
      int h = 0;
      const wxFont font = window->GetCellFont(row, c);
      window->GetTextExtent(window->GetCellValue(row, c), &w, &h, nullptr, nullptr, &font);
      widest = std::max(widest, w + kLabelPadding);
    }
  }
  const int zoom = view_->Grid(grid).Zoom();
  return std::min(widest, kWidestHeader) * 100 / (zoom > 0 ? zoom : 100);
}

// The grids take their models' new row heights and the form places them again once the
// current event is over.
void COverrideFormView::RequestLayout() {
  CallAfter([this] {
    ShowGrids();
    Layout();
  });
}

void COverrideFormView::FitColumnsToLabels(wxGrid& grid) {
  for (int column = 0; column < grid.GetNumberCols(); ++column) {
    if (!grid.IsColShown(column)) continue;
    const int width = std::min(LabelTextWidth(grid, grid.GetColLabelValue(column)), kWidestHeader);
    if (grid.GetColSize(column) < width) grid.SetColSize(column, width);
  }
}

namespace {

constexpr int kChangelogCommentColumn = 3; // the column that gives way to the others
constexpr int kLeastCommentWidth = 120;

} // namespace

// The changelog's one-line texts (type, values, user, date, lock, action) are never cut: each
// column takes its widest text in the cell's own font; the comment column, which wraps,
// gives way so that the columns fit the grid where they can.
void COverrideFormView::FitChangelogColumns(wxGrid& grid) {
  FitColumnsToLabels(grid);
  int total = 0;
  for (int column = 0; column < grid.GetNumberCols(); ++column) {
    if (!grid.IsColShown(column)) continue;
    if (column != kChangelogCommentColumn) {
      int widest = grid.GetColSize(column);
      for (int row = 0; row < grid.GetNumberRows(); ++row) {
        int w = 0;
        int h = 0;
        const wxFont font = grid.GetCellFont(row, column);
        grid.GetTextExtent(grid.GetCellValue(row, column), &w, &h, nullptr, nullptr, &font);
        widest = std::max(widest, std::min(w + kLabelPadding, kWidestHeader));
      }
      grid.SetColSize(column, widest);
    }
    total += grid.GetColSize(column);
  }
  const int room = grid.GetClientSize().GetWidth() - grid.GetRowLabelSize();
  if (total > room && kChangelogCommentColumn < grid.GetNumberCols()) {
    const int comment = grid.GetColSize(kChangelogCommentColumn);
    grid.SetColSize(kChangelogCommentColumn, std::max(comment - (total - room), kLeastCommentWidth));
  }
}

void COverrideFormView::SetSpinBeside(int editId, int low, int high, int position) {
  const int spinId = editId == kIdcPercentEdit     ? kIdcPercentSpin
                     : editId == kIdcIncrementEdit ? kIdcIncrementSpin
                                                   : 0;
  auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(spinId));
  if (spin == nullptr) return;
  spin->SetRange(low, high);
  spin->SetValue(std::clamp(position, low, high));
}

// The entries' item data ride along as client data of the choice.
void COverrideFormView::SetSelectorEntries(int id, const std::vector<std::pair<std::string, int>>& entries) {
  auto* choice = dynamic_cast<wxChoice*>(FindWindow(id));
  if (choice == nullptr) return;
  choice->Clear();
  for (const auto& [text, data] : entries)
    choice->Append(wxString::FromUTF8(text), reinterpret_cast<void*>(static_cast<std::intptr_t>(data)));
}

void COverrideFormView::SelectSelectorData(int id, int data) {
  auto* choice = dynamic_cast<wxChoice*>(FindWindow(id));
  if (choice == nullptr) return;
  for (unsigned int i = 0; i < choice->GetCount(); ++i)
    if (reinterpret_cast<std::intptr_t>(choice->GetClientData(i)) == data)
      choice->SetSelection(static_cast<int>(i));
}

// --- Keyboard, formula pointing and the clipboard ------------------------------------

namespace {

// The virtual key code of a wx key code, as the view's keyboard filter reads it; 0 for the
// keys it does not tell apart.
int VirtualKeyOf(int code, bool& shift) {
  switch (code) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      return kVkReturn;
    case WXK_ESCAPE:
      return kVkEscape;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT:
      return kVkInsert;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
      return kVkDelete;
    case WXK_F2:
      return kVkF2;
    case WXK_F9:
      return kVkF9;
    case WXK_NUMPAD_ADD:
      return kVkPadPlus;
    case WXK_NUMPAD_SUBTRACT:
      return kVkPadMinus;
    case WXK_NUMPAD_MULTIPLY:
      return kVkPadMultiply;
    case WXK_NUMPAD_DIVIDE:
      return kVkPadDivide;
    case '=':
      return kVkPlusKey;
    case '+':
      shift = true;
      return kVkPlusKey;
    case '-':
      return kVkMinusKey;
    case '.':
      return kVkPeriodKey;
    case '/':
      return kVkSlashKey;
    case ',':
      return kVkCommaKey;
    case '*':
      shift = true;
      return kVkDigit8;
    case ')':
      shift = true;
      return kVkDigit0;
    default:
      break;
  }
  if (code >= '0' && code <= '9') return code;
  if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) return kVkPad0 + (code - WXK_NUMPAD0);
  if (code >= 'A' && code <= 'Z') return code;
  if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
  return 0;
}

} // namespace

int COverrideFormView::KeyTarget(const wxWindow* window) const {
  if (window == nullptr) return kKeyToOtherControl;
  if (window == FindWindow(kIdcComment)) return kKeyToComment;
  for (std::size_t i = 0; i < grids_.size(); ++i) {
    const wxGrid* grid = grids_[i];
    if (grid == nullptr) continue;
    // The grid and its own windows; an open cell editor (a child of the grid's cell window)
    // keeps its keys.
    if (window == grid || window == grid->GetGridWindow() || window->GetParent() == grid)
      return static_cast<int>(i) + 1;
  }
  return kKeyToOtherControl;
}

int COverrideFormView::EditorGrid(const wxWindow* window) const {
  if (window == nullptr) return 0;
  for (std::size_t i = 0; i < grids_.size(); ++i) {
    const wxGrid* grid = grids_[i];
    // The editor is a child of one of the grid's cell windows (the main or a frozen one).
    const wxWindow* cells = window->GetParent();
    if (grid != nullptr && grid->IsCellEditControlShown() && cells != nullptr && cells->GetParent() == grid)
      return static_cast<int>(i) + 1;
  }
  return 0;
}

void COverrideFormView::CancelCellEditor(int grid) {
  wxGrid* window = GridWindow(grid);
  if (window == nullptr || !window->IsCellEditControlShown()) return;
  wxGridCellEditor* editor = window->GetCellEditor(window->GetGridCursorRow(), window->GetGridCursorCol());
  editor->Reset(); // the editor's text as it opened: hiding it changes nothing
  editor->DecRef();
  window->DisableCellEditControl();
}

bool COverrideFormView::FilterKeyEvent(const wxKeyEvent& event) {
  const auto* source = dynamic_cast<const wxWindow*>(event.GetEventObject());
  if (const int editing = EditorGrid(source); editing != 0) return FilterCellEditorKey(editing, event);
  OverrideKey key;
  key.target = KeyTarget(source);
  key.shift = event.ShiftDown();
  key.ctrl = event.ControlDown();
  key.virtualKey = VirtualKeyOf(event.GetKeyCode(), key.shift);
  if (key.target >= 1 && key.target <= 4) key.editorActive = grids_[key.target - 1]->IsCellEditControlShown();
  if (key.virtualKey == 0) return false;
  // A number typed into a grid's cell marks the edits pending before its editor opens.
  if (key.target >= 1 && key.target <= 4 && !key.editorActive && !key.ctrl)
    view_->OnGridKeyDown(key.virtualKey);
  return view_->FilterKey(key);
}

bool COverrideFormView::FilterCellEditorKey(int grid, const wxKeyEvent& event) {
  OverrideKey key;
  key.target = grid;
  key.shift = event.ShiftDown();
  key.ctrl = event.ControlDown();
  key.virtualKey = VirtualKeyOf(event.GetKeyCode(), key.shift);
  key.editorActive = true;
  if (key.virtualKey == 0 || !view_->FilterKey(key)) return false;
  switch (EditorAfterFilteredKey(key.virtualKey)) {
    case EditorAfterKey::kCancel:
      // Escape drops the edit and any formula being pointed: the view redrew the cell from
      // the store, and the editor closes without handing its text over.
      CancelCellEditor(grid);
      break;
    case EditorAfterKey::kConfirm:
      ConfirmCellEditor(grid);
      break;
    case EditorAfterKey::kKeepOpen:
      ShowPointingInEditor(grid);
      break;
  }
  GridWindow(grid)->ForceRefresh();
  return true;
}

void COverrideFormView::OpenCellEditor(int grid, int row, int column, const std::string& text) {
  wxGrid* window = GridWindow(grid);
  if (window == nullptr || row < 1 || column < 1 || row > window->GetNumberRows() ||
      column > window->GetNumberCols())
    return;
  // The cell's editor already shows (pointing from it): it takes the text and stays open.
  if (window->IsCellEditControlShown() && window->GetGridCursorRow() == row - 1 &&
      window->GetGridCursorCol() == column - 1) {
    SetOpenEditorText(*window, text);
    return;
  }
  window->SetGridCursor(row - 1, column - 1);
  window->MakeCellVisible(row - 1, column - 1);
  if (!window->IsEditable() || window->IsReadOnly(row - 1, column - 1)) return;
  window->EnableCellEditControl();
  if (!window->IsCellEditControlEnabled()) return; // the view refused the cell
  wxGridCellEditor* editor = window->GetCellEditor(row - 1, column - 1);
  if (auto* box = dynamic_cast<wxTextCtrl*>(editor->GetWindow())) {
    box->ChangeValue(wxString::FromUTF8(text));
    box->SetInsertionPointEnd();
    box->ShowPosition(box->GetLastPosition());
  }
  editor->DecRef();
}

bool COverrideFormView::ReadClipboardText(std::string& out) {
  wxClipboardLocker locker;
  if (!locker || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return false;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return false;
  out = data.GetText().utf8_string();
  return true;
}

bool COverrideFormView::WriteClipboardText(const std::string& text) { return CopyTextToClipboard(text); }

} // namespace vantrel::ui
