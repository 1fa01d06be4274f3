/*
 * Fills the report grid of one view kind and holds the cell writers that the fills share. OnUpdate
 * asks HintRefillsKind whether a change concerns this view, and RefillReport then runs FillReport
 * twice: a measuring pass that finds the row count and a real pass that writes the cells. The
 * content comes either from a finished ReportSheet or from a table report. The text and number
 * writers check m_bMeasuring themselves and set m_nLastRow in both passes, so a fill has to take
 * the same path each time. Visible rows and columns count from 1.
 */
#include "app/ui/grid/vt_grid_view.h"

#include <algorithm>
#include <cmath>

#include "app/core/utilities/number_functions.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/reports/forecast_report_sheet.h"
#include "app/document/reports/outliers_section_fill.h"
#include "app/document/reports/value_added_report.h"
#include "app/document/reports/waterfall_report.h"
#include "platform/locale/locale_info.h"
#include "platform/locale/number_format.h"

namespace vantrel::ui {
namespace {

constexpr int kMaxFormatDecimals = 12;
constexpr int kMaxCellDecimals = 15;
constexpr double kZeroBelow = 1e-14;
// Numbers of this magnitude or more are shown as "NA", just like missing ones.
constexpr double kTooLarge = 1e14;
constexpr int kInitialRows = 30;
constexpr int kExceptionKinds[] = {7, 17, 18, 19, 20, 22};

bool IsExceptionKind(int kind) {
  return std::ranges::find(kExceptionKinds, kind) != std::end(kExceptionKinds);
}

constexpr int kExceptionsFitted = 2;
constexpr int kExceptionsWaterfall = 5;

} // namespace

// The project's own decimal character comes first, then the locale's. A locale decimal that is not
// exactly one byte cannot be returned as a char, and a point is used instead.
char TypedDecimalChar(const CScriptDoc& doc) {
  if (doc.Options().LocaleDecimalChar != 0) return static_cast<char>(doc.Options().LocaleDecimalChar);
  const std::string localeDecimal = platform::LocaleInfo::Instance().Decimal();
  return localeDecimal.size() == 1 ? localeDecimal.front() : '.';
}

// Maps a change hint to the view kinds that must refill; an unlisted hint refills none. Hint and
// kind numbers do not run in step, so a new kind needs its own case: hint 19 goes to kind 21, but
// hint 20 to kind 22.
bool HintRefillsKind(int hint, int kind, bool followsActiveItem, bool fullListException) {
  switch (hint) {
    case 0:
    case 12:
      return true;
    case 1:
      return followsActiveItem;
    case 5:
      return kind == 4;
    case 6:
      return kind == 5;
    case 7:
      // A full-list exception view of kind 7 refills along with kind 6, although its own hint is
      // 14.
      return kind == 6 || (kind == 7 && fullListException);
    case 8:
      return kind == 8;
    case 9:
      return IsExceptionKind(kind);
    case 10:
      return kind == 9;
    case 11:
      return kind == 10;
    case 14:
      return kind == 7;
    case 15:
      return kind == 17;
    case 16:
      return kind == 18;
    case 17:
      return kind == 19;
    case 18:
      return kind == 20;
    case 20:
      return kind == 22;
    case 19:
      return kind == 21;
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
      // One rule for six hints: 21 refills kind 23, and 26 refills kind 28.
      return kind == hint + 2;
    case 28:
      return kind == 30;
    case 29:
      return kind == 31;
    default:
      return false;
  }
}

CVTGridView::CVTGridView(CScriptDoc& doc, int viewKind, GridModel& grid, ReportViewWindow& window)
    : doc_(doc), grid_(grid), window_(window), m_nViewKind(viewKind) {}

const CItem* CVTGridView::ActiveItem() const { return doc_.GetActiveItem(); }

const _inivalex& CVTGridView::ProjectOptions() const { return doc_.Options(); }

_inivalex& CVTGridView::ProjectOptions() { return doc_.Options(); }

const ProjectSettingsRecord& CVTGridView::ProjectSettings() const { return doc_.ProjectSettings(); }

const ProjectCalendar& CVTGridView::Calendar() const { return doc_.Calendar(); }

const DocumentServices& CVTGridView::Services() const { return doc_.Services(); }

bool CVTGridView::HasReadItems() const {
  return doc_.GetProjectState() >= kStateDataRead && doc_.GetMainItemCount() > 0;
}

bool CVTGridView::HasActiveItem() const { return doc_.GetItem(doc_.GetActiveIndex()) != nullptr; }

// A const method that hands out a changeable slot: callers such as FitReportColumns and
// SetItemScope write their settings straight through the reference.
CViewSlot& CVTGridView::Slot() const {
  return GetOrInsertViewSlot(doc_.ProjectSettings().views, m_nViewKind);
}

bool CVTGridView::SlotShown() const {
  const CViewSlot& slot = Slot();
  return slot.open && slot.frameExists && slot.frameVisible;
}

int CVTGridView::NumberDecimals() const { return Slot().decimals; }

CellStyle CVTGridView::PlainStyle() {
  CellStyle style;
  style.control = CellControl::Static;
  style.textColour = MakeColour(0, 0, 0);
  return style;
}

CellStyle CVTGridView::TitleStyle() {
  CellStyle style = PlainStyle();
  style.weight = 700;
  return style;
}

// States the normal weight outright, where PlainStyle leaves the weight unset.
CellStyle CVTGridView::ValueStyle() {
  CellStyle style = PlainStyle();
  style.weight = 400;
  return style;
}

CellStyle CVTGridView::NumberStyle(int decimals) const {
  CellStyle style = ValueStyle();
  style.format = doc_.Options().ShowThousands != 0 ? CellNumberFormat::Thousands : CellNumberFormat::Fixed;
  // The upper bound of 15 is the same one CVTDrawingTools applies when it formats the text.
  style.decimals = std::clamp(decimals, 0, kMaxCellDecimals);
  style.align = CellAlign::Right;
  return style;
}

void CVTGridView::OnInitialUpdate() {
  if (m_nViewKind == kViewKindForecastReport) grid_.SetColumnCount(15);
  grid_.SetRowCount(kInitialRows);
  grid_.SetRowHidden(0, true);
  grid_.SetColumnHidden(0, true);
  // OnUpdate refills nothing until this is set, so no fill runs before the first rows and the
  // hidden row 0 and column 0 are in place.
  m_bInitialised = true;
}

void CVTGridView::OnUpdate(int hint) {
  CViewSlot& slot = Slot();
  // Comes before the check for initialisation, so the title follows a change even when the cells
  // are not refilled yet.
  if (m_nViewKind == kViewKindForecastReport && slot.frameExists) window_.UpdateFrameTitle();
  if (!m_bInitialised) return;
  // The list reports and their full-list exception views come with their own fills.
  if (!HintRefillsKind(hint, m_nViewKind, FollowsActiveItem(m_nViewKind, slot, false), IsFullListException()))
    return;
  if (slot.open && slot.frameExists && slot.frameVisible) {
    RefillReport();
  } else if (m_nViewKind == kViewKindForecastReport && slot.frameExists && slot.frameVisible) {
    // A forecast report whose frame is visible but whose slot is not marked open is marked open
    // first, because SlotShown requires it and the sheet would otherwise stay unfilled.
    slot.open = true;
    RefillReport();
  }
}

bool CVTGridView::IsListReport() const {
  const int k = m_nViewKind;
  // Wider than IsTableReport: kind 29 is included, and kind 5 whatever the tabular option says.
  return k == 4 || k == 5 || IsExceptionKind(k) || k == 8 || k == 9 || k == 10 || (k >= 22 && k <= 31);
}

bool CVTGridView::IsSheetReport() const {
  return m_nViewKind == kViewKindForecastReport || IsAccuracyReport() ||
         (m_nViewKind == kViewKindOutlierReport && !IsTableReport());
}

bool CVTGridView::IsTableReport() const {
  const int k = m_nViewKind;
  // Kind 5 changes its nature with this option, so the answer can differ from one refill to the
  // next.
  if (k == 5) return doc_.Options().ReportSettings.InclOutliersTabular != 0;
  return k == 4 || IsExceptionKind(k) || k == 8 || k == 9 || k == 10 || (k >= 23 && k <= 28) || k == 30 ||
         k == 31;
}

bool CVTGridView::IsFullListException() const {
  if (m_nViewKind != 7) return false;
  const ExceptionsReportOptions& e = doc_.Options().Exceptions;
  return (e.ExceptionsType == kExceptionsFitted && e.FittedShowAll != 0) ||
         (e.ExceptionsType == kExceptionsWaterfall && e.WaterfallShowAll != 0);
}

// Only the count to start from: the accuracy sheets and the table reports set their own while
// measuring.
int CVTGridView::GetInitialColumnCount() const {
  if (m_nViewKind == kViewKindOutlierReport && IsSheetReport()) return kOutlierReportColumnCount;
  if (m_nViewKind != kViewKindForecastReport) return 9;
  return ForecastReportColumnCount(doc_.Options().ReportSettings);
}

void CVTGridView::RefillReport() {
  // The skip works once: the flag is cleared as it is used, and the next call refills as usual.
  if (m_bSkipNextRefill) {
    m_bSkipNextRefill = false;
    return;
  }
  // The list reports keep their header row in sight.
  grid_.SetFrozenRows(IsListReport() && !IsSheetReport() ? 1 : 0);
  grid_.SetRowHidden(0, true);
  // Row 1 stays hidden during the fill and is shown again only when there is something to show, or
  // in the blank grid of a project without data.
  grid_.SetRowHidden(1, true);
  m_ownColourColumns.clear();
  GridModel::LockReleased unlocked(grid_);
  window_.BeginWaitCursor();
  grid_.SetColumnCount(GetInitialColumnCount());
  window_.ShowWindow();
  const bool hasData = doc_.GetProjectState() >= kStateDataRead && doc_.GetMainItemCount() > 0;
  // The project database's sections (overrides) come with their own fills.
  m_bProjectDbAvailable = hasData;
  m_cellTexts.clear();
  if (!hasData) {
    grid_.SetRowHidden(1, false);
    // Going through 0 rows first drops the old rows, so the 30 set next do not carry on the former
    // report.
    grid_.SetRowCount(0);
    grid_.SetRowCount(kInitialRows);
    window_.Redraw();
    window_.EndWaitCursor();
    return;
  }
  // Measuring pass: the row count is set once, before any cell is written.
  m_bMeasuring = true;
  m_nLastRow = 0;
  int row = 1;
  int column = 1;
  FillReport(row, column);
  // The old content is taken down before the new size is set: one row is kept and cleared, then
  // none, then the measured count.
  grid_.SetRowCount(1);
  grid_.ClearRow(1);
  grid_.SetRowCount(0);
  grid_.SetRowCount(row);
  grid_.SetRowHidden(1, true);
  grid_.RemoveCoveredRanges();
  grid_.ClearSelection();
  m_bMeasuring = false;
  // The real pass has to start from the same values as the measuring one, because Separate decides
  // by m_nLastRow whether to add a row.
  m_nLastRow = 0;
  const int measured = row;
  row = 1;
  column = 1;
  FillReport(row, column);
  // Takes the larger count, so a real pass that ends further down, as a table cut at its row limit
  // does, still has all its rows.
  if (row != measured) grid_.SetRowCount(std::max(row, measured)); // the passes move alike
  if (row > 1) grid_.SetRowHidden(1, false);
  if (forecastSheet_) {
    // The sheet's looks came with its cells, its bands among them.
    for (int c = 1; c < grid_.ColumnCount(); ++c) grid_.SetColumnWidth(c, forecastSheet_->ColumnWidth(c));
    // Both are read here because FillReport cleared them at the start of the pass, and they must
    // be taken before the sheet is released below.
    m_rowTerms = forecastSheet_->TermSuggestions();
    m_rowRecords = forecastSheet_->ModelTerms();
    forecastSheet_.reset();
  } else {
    // Done after the fill, so that no width set during it brings a hidden column back.
    for (const int hidden : m_hiddenColumns) grid_.SetColumnWidth(hidden, 0);
  }
  CellStyle readOnly;
  readOnly.readOnly = true;
  // Laid over the whole grid last, after both passes have set its final size.
  grid_.ApplyStyle({1, 1, grid_.RowCount(), grid_.ColumnCount()}, readOnly);
  window_.Redraw();
  window_.EndWaitCursor();
}

// Runs once per pass and clears what the pass collects, so the real pass does not add to the
// measuring one. A kind that is neither a sheet nor a table leaves row at 1, and its row 1 stays
// hidden.
void CVTGridView::FillReport(int& row, int& column) {
  if (doc_.GetProjectState() < kStateDataRead || doc_.GetMainItemCount() <= 0) return;
  m_nModelDetailsRow = 0;
  m_hiddenColumns.clear();
  m_rowTerms.clear();
  m_rowRecords.clear();
  if (IsSheetReport()) {
    FillForecastReport(row);
  } else if (IsTableReport()) {
    FillTableReport(row, column);
  }
}

bool CVTGridView::IsAccuracyReport() const {
  return m_nViewKind == kViewKindTrackingReport || m_nViewKind == ToInt(ViewKind::ForecastValueAdded);
}

int CVTGridView::PercentDecimals() const {
  const int decimals = Slot().percentPrecision;
  // A negative precision in the slot means that the project's option applies; 0 is a real setting.
  return decimals >= 0 ? decimals : doc_.Options().PercentPrecision;
}

ReportSheet CVTGridView::MakeAccuracySheet() const {
  // A view that is not shown gets a blank sheet, which spares the work of its report.
  if (!SlotShown()) return MakeReportSheet(GetInitialColumnCount());
  if (m_nViewKind == kViewKindTrackingReport)
    return FillWaterfallReport(doc_, NumberDecimals(), PercentDecimals());
  return FillValueAddedReport(doc_, NumberDecimals(), PercentDecimals());
}

// Builds the sheet in the measuring pass and copies it into the grid in the real one. Both passes
// end with row at the sheet's row count, so they agree on the size.
void CVTGridView::FillForecastReport(int& row) {
  if (m_bMeasuring && IsAccuracyReport()) {
    forecastSheet_ = MakeAccuracySheet();
    grid_.SetColumnCount(forecastSheet_->ColumnCount());
  } else if (m_bMeasuring && m_nViewKind == kViewKindOutlierReport) {
    forecastSheet_ = MakeReportSheet(kOutlierReportColumnCount);
    if (SlotShown()) FillOutlierReportSheet(doc_, *forecastSheet_, NumberDecimals());
  } else if (m_bMeasuring) {
    forecastSheet_ = MakeForecastReportSheet(doc_);
    if (SlotShown()) FillForecastReportSheet(doc_, *forecastSheet_, NumberDecimals());
    BandForecastReportSheet(*forecastSheet_);
  }
  if (!forecastSheet_) return;
  m_nModelDetailsRow = forecastSheet_->ModelDetailsRow();
  for (const auto& [at, entry] : forecastSheet_->Cells()) {
    const auto [r, c] = at;
    // Only cells with content count here; an entry that has just a look does not move the last
    // row.
    if (entry.written && (entry.number || !entry.text.empty())) m_nLastRow = std::max(m_nLastRow, r);
    if (m_bMeasuring) continue;
    if (entry.written) {
      if (entry.number) {
        grid_.SetNumber(r, c, *entry.number);
      } else {
        grid_.SetValue(r, c, entry.text);
      }
    }
    // Also applied to entries without content, as these may carry a look of their own.
    grid_.ApplyStyle({r, c, r, c}, ToCellStyle(entry));
  }
  row = forecastSheet_->RowCount();
}

// Fields that the sheet's look leaves unset stay unset in the style, and the control is set only
// for cells that were written.
CellStyle CVTGridView::ToCellStyle(const SheetEntry& entry) {
  const SheetLook& look = entry.look;
  CellStyle style;
  if (entry.written) style.control = CellControl::Static;
  style.textColour = look.textColour;
  style.interior = look.interior;
  style.weight = look.weight;
  if (look.align) style.align = *look.align == SheetAlign::Right ? CellAlign::Right : CellAlign::Left;
  if (look.format) {
    switch (*look.format) {
      case SheetNumberFormat::Thousands:
        style.format = CellNumberFormat::Thousands;
        break;
      case SheetNumberFormat::Percent:
        style.format = CellNumberFormat::Percent;
        break;
      case SheetNumberFormat::Fixed:
        style.format = CellNumberFormat::Fixed;
        break;
    }
  }
  style.decimals = look.decimals;
  // A null pen is set for the bottom edge, so that no line is drawn between the rows of a band.
  if (look.unbrokenBand.value_or(false)) style.borders[kBorderBottom] = CellBorder{BorderPen::Null, 0, 1};
  style.ofNextColumn = look.ofNextColumn;
  return style;
}

std::string CVTGridView::FormatNumber(double number, int decimals) const {
  // A negative count asks for the view's own decimals; either way the result is held between 0 and
  // 12.
  if (decimals < 0) decimals = NumberDecimals();
  decimals = std::clamp(decimals, 0, kMaxFormatDecimals);
  if (doc_.Options().ShowThousands != 0)
    return platform::FormatNumberLocale(number, decimals, platform::CurrentNumberFormat());
  return FormatFixedPoint(number, decimals);
}

void CVTGridView::Separate(int& row) const {
  // Leaves one blank row after the last content, and no more: with content in row 5 and row at 6
  // it moves to 7, but with row already at 7 it stays there.
  if (m_nLastRow + 1 >= row) ++row;
}

void CVTGridView::WriteText(int row, int column, const std::string& text, const CellStyle& style) {
  // An empty text does not count as content for Separate, though it is still written and styled in
  // the real pass.
  if (!text.empty()) m_nLastRow = row;
  if (m_bMeasuring) return;
  grid_.SetValue(row, column, text);
  grid_.ApplyStyle({row, column, row, column}, style);
}

int CVTGridView::WriteStyledCell(const GridRange& range, const CellStyle& style) {
  // Returns 0 while measuring, so the result says something about the style only in the real pass.
  if (m_bMeasuring) return 0;
  return grid_.ApplyStyle(range, style) ? 1 : 0;
}

void CVTGridView::WriteIntegerCell(int row, int column, long long number) {
  m_nLastRow = row;
  if (m_bMeasuring) return;
  // Goes straight to the grid as a double, without the check for "NA" that WriteNumberOrMissing
  // makes.
  grid_.SetNumber(row, column, static_cast<double>(number));
  grid_.ApplyStyle({row, column, row, column}, NumberStyle(0));
}

// Writes a number, or a right-aligned "NA" when it is missing, not finite or 1e14 and more. The
// result is false for "NA", but measuring returns true before looking at the number, so a fill
// must not let its row count depend on it.
bool CVTGridView::WriteNumberOrMissing(int row, int column, double number, const CellStyle& style) {
  m_nLastRow = row;
  if (m_bMeasuring) return true;
  if (!std::isfinite(number) || number == kMissing || std::fabs(number) >= kTooLarge) {
    grid_.SetValue(row, column, "NA");
    CellStyle text = ValueStyle();
    text.align = CellAlign::Right;
    grid_.ApplyStyle({row, column, row, column}, text);
    return false;
  }
  // Remainders of arithmetic such as -3e-15 become a plain zero before they reach the grid.
  if (std::fabs(number) < kZeroBelow) number = 0.0;
  grid_.SetNumber(row, column, number);
  grid_.ApplyStyle({row, column, row, column}, style);
  return true;
}

void CVTGridView::WriteNumberCell(int row, int column, double number, int decimals) {
  WriteNumberOrMissing(row, column, number, NumberStyle(decimals));
}

void CVTGridView::WriteSignificantCell(int row, int column, double number, int digits) {
  // Whatever count the digits ask for is held between 0 and 12 decimals.
  const int decimals = std::clamp(DecimalsForSignificantDigits(number, digits), 0, kMaxFormatDecimals);
  WriteNumberCell(row, column, number, decimals);
}

void CVTGridView::WritePercentCell(int row, int column, double number, int decimals) {
  CellStyle style = NumberStyle(decimals);
  // Takes the place of the fixed or thousands format. The number is passed as a fraction, and the
  // formatter multiplies it by 100: 0.25 shows as 25%.
  style.format = CellNumberFormat::Percent;
  WriteNumberOrMissing(row, column, number, style);
}

void CVTGridView::SetTruncatedCellText(int row, int column, const std::string& text) {
  // A character is about 7 pixels of the grid's font.
  constexpr int kAverageCharWidth = 7;
  // A column of 70 pixels has room for 10, and at least 1 is used for a very narrow column. The
  // limit is compared with the text's length in bytes.
  const auto shown = static_cast<std::size_t>(std::max(grid_.ColumnWidth(column) / kAverageCharWidth, 1));
  // The full text is kept before the cut, since RefitColumnTexts can only widen what it still has.
  m_cellTexts[column][row] = text;
  GridModel::LockReleased unlocked(grid_);
  std::string cut = text;
  if (cut.size() > shown) {
    std::size_t end = shown;
    while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end; // whole characters
    cut = cut.substr(0, end) + "\xE2\x80\xA6";
  }
  WriteText(row, column, cut, ValueStyle());
}

// Cuts the kept texts of a column again, with a new text when one is given, and returns how many
// cells were rewritten. It reaches only cells written through SetTruncatedCellText since the last
// clearing of m_cellTexts.
int CVTGridView::RewriteColumnTexts(int column, int item, const std::string* text) {
  const auto kept = m_cellTexts.find(column);
  if (kept == m_cellTexts.end()) return 0;
  const std::map<int, int>& rowItems = Slot().rowItems;
  std::vector<std::pair<int, std::string>> rows;
  for (auto& [row, full] : kept->second) {
    const auto owner = rowItems.find(row);
    // A negative item takes every kept row of the column; a row without an entry in rowItems is
    // not skipped either.
    if (item >= 0 && owner != rowItems.end() && owner->second != item) continue;
    if (text != nullptr) full = *text;
    rows.emplace_back(row, full);
  }
  // Runs over copies, because SetTruncatedCellText itself writes to m_cellTexts, the map the loop
  // above was reading.
  for (const auto& [row, full] : rows) SetTruncatedCellText(row, column, full);
  return static_cast<int>(rows.size());
}

// Meant for a changed column width: a null text keeps the stored ones, so a wider column gets back
// the characters cut before.
int CVTGridView::RefitColumnTexts(int column, int item) { return RewriteColumnTexts(column, item, nullptr); }

int CVTGridView::SetColumnTextForItem(int column, const std::string& text, int item) {
  return RewriteColumnTexts(column, item, &text);
}

} // namespace vantrel::ui
