// The report view behind a report window: it owns no report data and rebuilds its whole grid
// from the document, the active item and the project options whenever the document tells it
// to refresh. Every refill runs its fill twice: a measuring pass that writes nothing and
// only counts the rows, so that the row count is set once, and the real pass. The forecast
// report of the active item (view kind 0) is filled here: its header, one message instead of
// the sections where one applies, and its history and forecast sections.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ui/grid/grid_model.h"
#include "app/ui/status_bar/status_panes.h"

namespace vantrel {
class CScriptDoc;
class CItem;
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
};

// Refresh hints of the document's update notification.
inline constexpr int kHintGeneral = 0;
inline constexpr int kHintActiveItem = 1;
inline constexpr int kHintOverrides = 5;
inline constexpr int kHintFull = 12;
inline constexpr int kHintItemStatuses = 27;

// Whether the hint refills a view of the kind. `followsActiveItem` answers hint 1;
// `fullListException` tells whether kind 7 lists every item.
bool HintRefillsKind(int hint, int kind, bool followsActiveItem, bool fullListException);

// The colours of the report's looks.
inline constexpr Colour kHeaderColour = MakeColour(126, 161, 201);
inline constexpr Colour kBandAColour = MakeColour(224, 224, 224);
inline constexpr Colour kBandBColour = MakeColour(247, 246, 252);
inline constexpr Colour kRowHeaderColour = MakeColour(198, 207, 254);
inline constexpr Colour kWhite = MakeColour(255, 255, 255);
// The header colour with its HLS luminance raised by 36 (at most 255).
Colour LighterHeaderColour();
Colour RaiseLuminance(Colour colour, int amount);

class CVTGridView {
 public:
  static constexpr double kMissing = -9999.0;

  CVTGridView(CScriptDoc& doc, int viewKind, GridModel& grid, ReportViewWindow& window);

  void OnInitialUpdate();
  void OnUpdate(int hint);
  void RefillReport();
  void FillReport(int& row, int& column);
  int GetInitialColumnCount() const;
  // The number with the decimals (-1: the view's), at most 12, grouped with ShowThousands.
  std::string FormatNumber(double number, int decimals) const;
  void ApplyReportBanding();

  // --- Kind groups ---------------------------------------------------------------------
  // One row per item under a frozen header row: the overrides, outlier, exception, numeric
  // output, item and query reports and the shared lists.
  bool IsListReport() const;
  // A header row that carries the column filters.
  bool IsTableReport() const;
  // The fitted or waterfall exception view that lists every item.
  bool IsFullListException() const;
  // The selection statistics of the grid's selection, handed to the window.
  void OnSelectionStatistics();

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
  bool IsMeasuring() const { return m_bMeasuring; }
  bool IsInitialised() const { return m_bInitialised; }
  void SetSkipNextRefill() { m_bSkipNextRefill = true; }
  int LastRow() const { return m_nLastRow; }
  const std::map<int, std::map<int, std::string>>& CellTexts() const { return m_cellTexts; }

  // The shared styles of the report.
  static CellStyle PlainStyle();
  static CellStyle TitleStyle();
  static CellStyle ValueStyle();
  CellStyle NumberStyle(int decimals) const;

  int m_nTitleCol = 1;
  int m_nLabelCol = 2;
  int m_nSubLabelCol = 3;
  std::set<int> m_ownColourColumns;
  std::set<int> m_hiddenColumns;

 private:
  CViewSlot& Slot() const;
  bool SlotShown() const;
  int NumberDecimals() const;
  // The number rules of every number writer; false when "NA" was written instead.
  bool WriteNumberOrMissing(int row, int column, double number, const CellStyle& style);
  // The kept texts of the column whose rows belong to the item, rewritten with `text` when
  // one is given.
  int RewriteColumnTexts(int column, int item, const std::string* text);

  // --- The forecast report ------------------------------------------------------------
  void FillForecastReport(int& row);
  void FillReportHeader(int& row, int index, const CItem& item);
  // With the debug keys on: the item's attributes, conversion factors, definitions,
  // external data and explanatory variables.
  void FillDiagnosticBlocks(int& row, const CItem& item);
  // One message instead of the sections; true when one was written (or nothing may follow).
  bool FillReportMessage(int& row, int index, const CItem& item);
  void FillReportSections(int& row, int index, const CItem& item);
  void FillHistorySection(int& row, int index, const CItem& item);
  void FillForecastSection(int& row, int index, const CItem& item);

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
};

} // namespace vantrel::ui
