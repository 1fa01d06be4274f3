// The report view behind a report window: it owns no report data and rebuilds its whole grid
// from the document, the active item and the project options whenever the document tells it
// to refresh. Every refill runs its fill twice: a measuring pass that writes nothing and
// only counts the rows, so that the row count is set once, and the real pass. The forecast
// report of the active item (view kind 0) is the document's sheet
// (app/document/reports/forecast_report_sheet.h), which the view shows cell by cell.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/data/sheet/sheet_table.h"
#include "app/document/reports/report_sheet.h"
#include "app/ui/grid/grid_model.h"
#include "app/ui/status_bar/status_panes.h"

namespace vantrel {
class _inivalex;
class CScriptDoc;
class CItem;
class ProjectSettingsRecord;
struct DocumentServices;
struct ProjectCalendar;
struct CViewSlot;
} // namespace vantrel

namespace vantrel::ui {

// What the report view asks of the window it shows in.
class ReportViewWindow {
 public:
  virtual ~ReportViewWindow() = default;
  // The window's title follows the active item (the forecast report).
  virtual void UpdateFrameTitle() = 0;
  virtual void ShowWindow() = 0;
  virtual void BeginWaitCursor() = 0;
  virtual void EndWaitCursor() = 0;
  // The grid's contents changed as a whole: the display reads it again.
  virtual void Redraw() = 0;
  // The status bar shows the summary of the selected cells.
  virtual void ShowSelectionStatistics(int viewKind, const SelectionCounts& counts,
                                       const std::vector<SelectedCell>& values,
                                       const std::set<std::string>& unique) = 0;
  // The width in pixels the grid has on screen; 0 when it is not known (no cap on fitting).
  virtual int ClientWidth() const = 0;
  // The width in pixels of the text in the grid's cell font (bold or not); without a display
  // an average character is 7 pixels.
  virtual int TextWidth(const std::string& text, bool bold) const;
  // The grid model's selection changed by a command: the display shows it.
  virtual void ShowModelSelection() = 0;
  // The display scrolls so that the row is its top row and the column its leftmost one.
  virtual void ScrollTo(int topRow, int leftColumn) = 0;
  // The item selection window in its status mode, over the window: the items the planner
  // ticks there take the status of the source item (a main item).
  virtual void ChooseItemsForStatus(int sourceItem) = 0;
  // The grid's top row and leftmost column on screen.
  virtual std::pair<int, int> ScrollPosition() const = 0;
  // The number and period pickers over the window (a period is absolute: periods per year x
  // year + period); nullopt on Cancel.
  virtual std::optional<int> ChooseNumber(const std::string& prompt, int minimum, int maximum, int start) = 0;
  virtual std::optional<int> ChoosePeriod(const std::string& prompt, int minimum, int maximum, int start) = 0;
  // The value picker over the window: one of the (text, value) choices, the chosen set
  // preselected; nullopt on Cancel.
  virtual std::optional<std::set<int>> ChooseValues(const std::string& title,
                                                    const std::vector<std::pair<std::string, int>>& choices,
                                                    const std::set<int>& chosen) = 0;
};

// Refresh hints of the document's update notification.
inline constexpr int kHintGeneral = 0;
inline constexpr int kHintActiveItem = 1;
inline constexpr int kHintOverrides = 5;
inline constexpr int kHintFull = 12;
inline constexpr int kHintItemStatuses = 27;
// The view's own message after an edit: wParam the top row, lParam the left column to show.
inline constexpr int kMsgRestoreScroll = 32834;
// The frame's command that opens the forecast report at the active item's model details.
inline constexpr int kCmdModelDetails = 2958;

// Whether the hint refills a view of the kind. `followsActiveItem` answers hint 1;
// `fullListException` tells whether kind 7 lists every item.
bool HintRefillsKind(int hint, int kind, bool followsActiveItem, bool fullListException);

// The colours of the report's looks (the report tables' own from the document's sheet).
inline constexpr Colour kHeaderColour = kReportHeaderColour;
inline constexpr Colour kBandAColour = kReportBandAColour;
inline constexpr Colour kBandBColour = kReportBandBColour;
inline constexpr Colour kRowHeaderColour = MakeColour(198, 207, 254);
inline constexpr Colour kWhite = kReportWhite;
// The decimal character of the numbers the planner types into a report: the options' locale
// character, else the user's locale's when it is one character, else a full stop.
char TypedDecimalChar(const CScriptDoc& doc);

// The header colour with its HLS luminance raised by 36 (at most 255).
Colour LighterHeaderColour();
Colour RaiseLuminance(Colour colour, int amount);

class CVTGridView {
 public:
  static constexpr double kMissing = -9999.0;

  CVTGridView(CScriptDoc& doc, int viewKind, GridModel& grid, ReportViewWindow& window);
  // The window the view shows in.
  ReportViewWindow& Window() { return window_; }

  void OnInitialUpdate();
  void OnUpdate(int hint);
  void RefillReport();
  void FillReport(int& row, int& column);
  int GetInitialColumnCount() const;
  // The number with the decimals (-1: the view's), at most 12, grouped with ShowThousands.
  std::string FormatNumber(double number, int decimals) const;
  // The cell's look in the grid's style.
  static CellStyle ToCellStyle(const SheetEntry& entry);

  // --- Kind groups ---------------------------------------------------------------------
  // One row per item under a frozen header row: the overrides, outlier, exception, numeric
  // output, item and query reports and the shared lists.
  bool IsListReport() const;
  // A header row that carries the column filters.
  bool IsTableReport() const;
  // The document writes the report as a sheet the view copies: the forecast report, and the
  // outlier report in its sections form.
  bool IsSheetReport() const;
  // The tracking (waterfall) and the value-added report of the active item, sheets the
  // document writes.
  bool IsAccuracyReport() const;
  // The fitted or waterfall exception view that lists every item.
  bool IsFullListException() const;
  // The selection statistics of the grid's selection, handed to the window.
  void OnSelectionStatistics();

  // --- Report tables -------------------------------------------------------------------
  // The table reports: the measuring pass has the document's writer fill the kind's table
  // over the slot's item scope and sizes the grid; the real pass shows it and empties it.
  void FillTableReport(int& row, int& column);
  // Writes the table's shown rows from the cursors on (left-out rows use no grid row, hidden
  // columns get width 0, repeated keys stay blank, the heading of the last sorted column
  // gets its arrow), at most "MaxNumericOutputViewRows" rows; re-keys the slot's row maps to
  // grid rows and fits the columns whose captions have no stored width.
  void ShowReportTable(app::CSheetTable& table, int& row, int& column);
  // The grid rows a table shows: its rows less the left-out ones, plus 1, at most
  // "MaxNumericOutputViewRows" when that is above 0.
  int TableRowCount(const app::CSheetTable& table) const;

  // --- The items behind the rows -------------------------------------------------------
  // The document-wide index of the item of the selection's first range, or -1: the slot's
  // row map, else the item whose key the report's key columns give (blank repeated keys
  // read from the rows above).
  int GetSelectedItemIndex() const;
  // Makes the selected row's item the active item; false when there is none or it is active.
  bool OnGotoItem();
  bool CanGotoItem() const;
  // A double-click on a grid cell: on the captions row of a list report it selects the
  // column below (true: handled); elsewhere it goes to the row's item (false: the grid's
  // own handling follows).
  bool OnCellDoubleClick(int row, int column);
  // Message 32834 after an edit: the grid scrolls back to the remembered top row and left
  // column (rows and columns outside the grid are brought inside it).
  void OnRestoreScroll(int topRow, int leftColumn);

  // --- The window's commands (grid_view_commands.h) -------------------------------------
  CScriptDoc& Document() const { return doc_; }
  // The project's options and settings record, which the window's menus and commands follow.
  const _inivalex& ProjectOptions() const;
  _inivalex& ProjectOptions();
  const ProjectSettingsRecord& ProjectSettings() const;
  const ProjectCalendar& Calendar() const;
  // The document's neighbours: its dispatcher and the view windows among them.
  const DocumentServices& Services() const;
  // Data has been read and the project has main items.
  bool HasReadItems() const;
  // An item is active; asked quietly (ActiveItem reports a missing one with the debug keys on).
  bool HasActiveItem() const;
  // The document's active item, or null (with the debug keys on, a missing one is reported).
  const CItem* ActiveItem() const;
  CViewSlot& SlotRecord() const { return Slot(); }
  // The slot's item scope becomes the code and the grid is rebuilt, also for the same code.
  void SetItemScope(int scope);
  // The whole table selected.
  void SelectAll();
  // The listed items go to the hot list only from a window that lists them by row with its
  // filter row shown.
  bool CanAddListedToHotList() const;
  // Whether the heading cell carries the filter button: a window whose table takes column
  // filters, with its filter row shown, and a caption in the cell.
  bool HasFilterButton(int row, int column) const;
  // The names of the project's statuses, one a line: the choice of a status cell.
  std::string StatusChoices() const;
  // The column's caption in row 1, without the sort arrow.
  std::string ColumnCaption(int column) const;
  // A column the user sized: its width, less the filter row's extra pixels, is remembered
  // under its caption.
  void RecordColumnWidth(int column);
  // The items of grid rows 2 to the row count less one, in row order.
  std::vector<int> ListedRowItems() const;
  // The shown texts of the selection (the current cell when nothing is selected), row by row
  // over the rectangle that holds every selected range, hidden columns left out; empty when
  // nothing is selected, nullopt when it holds more than `maxCells` cells.
  std::optional<std::vector<std::vector<std::string>>> SelectionTexts(std::size_t maxCells) const;

  // --- Cell writers: nothing is written while measuring, but the last written row moves --
  void WriteText(int row, int column, const std::string& text, const CellStyle& style);
  int WriteStyledCell(const GridRange& range, const CellStyle& style);
  void WriteIntegerCell(int row, int column, long long number);
  void WriteNumberCell(int row, int column, double number, int decimals);
  void WriteSignificantCell(int row, int column, double number, int digits);
  void WritePercentCell(int row, int column, double number, int decimals);
  // The text cut to the column's width in characters, with "…" when it was longer; the
  // whole text is kept.
  void SetTruncatedCellText(int row, int column, const std::string& text);
  // Cuts the kept full texts of the column again to its width (after the width changed):
  // the rows of the item, every row for a negative item, and rows that show no item. The
  // number of texts rewritten.
  int RefitColumnTexts(int column, int item);
  // The same, after the kept text of those rows became the new text.
  int SetColumnTextForItem(int column, const std::string& text, int item);

  // The blank-row rule: one blank row before a block when the row above was written.
  void Separate(int& row) const;

  int ViewKind() const { return m_nViewKind; }
  GridModel& Grid() { return grid_; }
  const GridModel& Grid() const { return grid_; }
  bool IsMeasuring() const { return m_bMeasuring; }
  bool IsInitialised() const { return m_bInitialised; }
  void SetSkipNextRefill() { m_bSkipNextRefill = true; }
  // The first row of the forecast report's model-details section; 0 when it shows none.
  int ModelDetailsRow() const { return m_nModelDetailsRow; }
  // The Model Details command: the next refill runs, and the grid scrolls so that the
  // model-details section is its top row (the first row when it has none), column 1 leftmost.
  void ScrollToModelDetails();
  int LastRow() const { return m_nLastRow; }
  const std::map<int, std::map<int, std::string>>& CellTexts() const { return m_cellTexts; }
  // The terms the forecast report's rows suggest adding to the active item's model, by row.
  const std::map<int, SheetTermSuggestion>& RowTerms() const { return m_rowTerms; }
  // The terms of the active item's model, by the row that shows them.
  const std::map<int, SheetTermSuggestion>& RowModelTerms() const { return m_rowRecords; }
  // The grid row of the last right click on a cell (0 before any).
  int ClickRow() const { return m_nClickRow; }
  void SetClickRow(int row) { m_nClickRow = row; }

  // The shared styles of the report.
  static CellStyle PlainStyle();
  static CellStyle TitleStyle();
  static CellStyle ValueStyle();
  CellStyle NumberStyle(int decimals) const;

  std::set<int> m_ownColourColumns;
  std::set<int> m_hiddenColumns;

 private:
  CViewSlot& Slot() const;
  bool SlotShown() const;
  int NumberDecimals() const;
  // The slot's percent decimals, the project's when the slot has none (-1).
  int PercentDecimals() const;
  // The accuracy report's sheet of the active item; an empty one while the window is hidden.
  ReportSheet MakeAccuracySheet() const;
  // The number rules of every number writer; false when "NA" was written instead.
  bool WriteNumberOrMissing(int row, int column, double number, const CellStyle& style);
  // The kept texts of the column whose rows belong to the item, rewritten with `text` when
  // one is given.
  int RewriteColumnTexts(int column, int item, const std::string* text);

  // --- The forecast report ------------------------------------------------------------
  // The measuring pass takes the document's sheet of the report (empty while the window is
  // not shown), the real pass copies it into the grid.
  void FillForecastReport(int& row);
  std::optional<ReportSheet> forecastSheet_;
  // The table report's table between the measuring and the real pass.
  app::CSheetTable reportTable_;
  // The text of a key cell for the item lookup: the first non-empty cell of the column from
  // the row upwards (the row's own cell, even empty, when repeated keys are shown).
  std::string KeyTextAbove(int row, int column) const;
  // Fits the shown columns to their texts unless their captions keep a stored width, and
  // stores the fitted widths under their captions.
  void FitReportColumns(int headingRow, int rowCount, int firstColumn, int lastColumn);

  CScriptDoc& doc_;
  GridModel& grid_;
  ReportViewWindow& window_;
  int m_nViewKind;
  bool m_bInitialised = false;
  bool m_bMeasuring = false;
  bool m_bSkipNextRefill = false;
  bool m_bProjectDbAvailable = false;
  int m_nLastRow = 0;
  int m_nModelDetailsRow = 0;
  std::map<int, std::map<int, std::string>> m_cellTexts;
  std::map<int, SheetTermSuggestion> m_rowTerms;
  std::map<int, SheetTermSuggestion> m_rowRecords;
  int m_nClickRow = 0;
};

} // namespace vantrel::ui
