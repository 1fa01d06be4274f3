/*
 * Lets the user choose which columns, additional row types and date range an output contains, for
 * the numeric output and the item report alike. Edits collect in a working copy of the report
 * section and in page members for the epoch, range and row types, and reach the document in
 * OnApply. After each edit SetModifiedIfReady stores the controls, compares with the defaults, and
 * then works out the enabling from the stored state. What is enabled also depends on the data
 * mode, separator and record layout set on the format page, and one shared precision mode decides
 * whether the edit boxes hold decimals or widths.
 */
#include "app/commands/reports/output_include_page.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "app/core/items/row_kinds.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/view_state/view_slot.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

using R = ReportOptions;
using C = OutputColumnOptions;

// The first string is used for exactly one chosen row type, the second, which holds a %d, for any
// other number including none.
inline constexpr int kIdsOneRowChosen = 36751;
inline constexpr int kIdsRowsChosen = 36752;
// The same value as the fixed-width entry of the format page's field separator list.
inline constexpr int kFixedWidthSeparator = 87;
inline constexpr int kAttributesRow = 1038;
inline constexpr int kNameRow = 1198;

// The numeric output's data-label rows; none has decimals.
constexpr std::array kLabelRows = {
    SectionRow{kAttributesRow, &R::ColsAttributes, nullptr},
    SectionRow{kNameRow, &R::ColsName, nullptr},
    SectionRow{1079, &R::ColsDescription, nullptr},
    SectionRow{1282, &R::ColsUnits, nullptr},
    SectionRow{1272, &R::ColsFirstHistDate, nullptr},
    SectionRow{1271, &R::ColsFirstFcastDate, nullptr},
    SectionRow{2725, &R::ColsLastHistDate, nullptr},
};
// Each row ties a check box id to its column field and its precision field. Both kinds of report
// show these rows.
constexpr std::array kSeriesRows = {
    SectionRow{1229, &R::ColsForecast, &R::PrecisionForecast},
    SectionRow{3335, &R::ColsHistoryPlus, &R::PrecisionHistoryPlus},
    SectionRow{1134, &R::ColsFittedPlus, &R::PrecisionFittedPlus},
    SectionRow{2641, &R::ColsHistoryOnly, &R::PrecisionHistoryOnly},
    SectionRow{3165, &R::ColsForecastHist, &R::PrecisionForecastHist},
    SectionRow{1182, &R::ColsLower, &R::PrecisionLower},
    SectionRow{1284, &R::ColsUpper, &R::PrecisionUpper},
    SectionRow{1757, &R::ColsStock, &R::PrecisionStock},
    SectionRow{1274, &R::ColsStatForecast, &R::PrecisionStatForecast},
    SectionRow{1048, &R::ColsBaselineForecast, &R::PrecisionBaselineForecast},
    SectionRow{1253, &R::ColsSeasIndexes, &R::PrecisionSeasIndexes},
};
// What Set as Default copies from the working copy, and its enabling compares.
constexpr std::array<std::int32_t R::*, 31> kDefaultFields = {
    &R::ColsAttributes,
    &R::InclRecType,
    &R::ColsName,
    &R::InclNameAncestry,
    &R::ColsDescription,
    &R::ColsUnits,
    &R::ColsFirstHistDate,
    &R::ColsLastHistDate,
    &R::ColsFirstFcastDate,
    &R::ColsForecast,
    &R::PrecisionForecast,
    &R::ColsHistoryPlus,
    &R::PrecisionHistoryPlus,
    &R::ColsFittedPlus,
    &R::PrecisionFittedPlus,
    &R::ColsHistoryOnly,
    &R::PrecisionHistoryOnly,
    &R::ColsForecastHist,
    &R::PrecisionForecastHist,
    &R::ColsLower,
    &R::PrecisionLower,
    &R::ColsUpper,
    &R::PrecisionUpper,
    &R::ColsStock,
    &R::PrecisionStock,
    &R::ColsStatForecast,
    &R::PrecisionStatForecast,
    &R::ColsBaselineForecast,
    &R::PrecisionBaselineForecast,
    &R::ColsSeasIndexes,
    &R::PrecisionSeasIndexes,
};

// An unknown stored value becomes 0, which StoredEpoch later writes as kEpochBoth.
int EpochOf(int stored) {
  return stored == kEpochHistory || stored == kEpochForecast || stored == kEpochBoth ? stored : 0;
}

// An archived forecast row the project did not show yet joins the rows in use, and the items
// get the archived forecasts.
void UseArchiveRowType(CScriptDoc& doc, const ExtType& row) {
  if (doc.Outputs().ShowArchiveRow(row.name)) doc.Forecasting().Reconciliation().LoadArchivedForecasts();
}

} // namespace

// Both tests are needed: a change of data mode does not reset the field separator, so a csv output
// (17) may still hold 87 without being fixed width.
bool IsFixedWidthTextOutput(const _inivalex& options) {
  const int mode = options.ReportDataMode;
  return (mode == 1 || mode == 2 || mode == 11) && options.FieldDelimiter == kFixedWidthSeparator;
}

// SQLite, mode 18, is not included; code that also means it has to test for it separately.
bool IsTableOutputMode(int dataMode) { return dataMode == 5 || dataMode == 13; }

// The row types, epoch and range are held by the page while it is edited, and OnApply writes them
// back.
COutputIncludeTab::COutputIncludeTab(OptionPageSheet& sheet, bool itemReport)
    : OutputPage(sheet, kIncludePageId, itemReport), rowTypes_(Slot().rowNames) {
  // Shared by all pages of the sheet, so building this page starts the whole sheet in precision
  // mode.
  Sheet().precisionMode = true;
  const ReportOptions& section = DocumentSection();
  const OutputColumnOptions& columns = ColumnsOf(Document().Options(), itemReport);
  epoch_ = EpochOf(section.SeasIndexesEpoch);
  rangeOn_ = section.DateRangeUse != 0;
  // A stored offset of 0 counts as not set. With the range on, offsets 0 and 6 and a horizon of
  // 12, the page shows 1 to 6; with the range off it shows 1 to 12.
  begin_ = rangeOn_ && columns.DateOffsetBegin != 0 ? columns.DateOffsetBegin : 1;
  end_ = rangeOn_ && columns.DateOffsetEnd != 0 ? columns.DateOffsetEnd : Document().Options().Horizon;
  // An old record may hold the range the wrong way round; the page shows it the right way.
  if (begin_ > end_) std::swap(begin_, end_);
}

// Offset 1 is the period after the forecast origin and -1 is the origin itself. With the origin at
// period 100, offset 1 gives 101, -1 gives 100 and -3 gives 98.
std::string COutputIncludeTab::OffsetLabel(int offset) const {
  return GetPeriodLabel(Document(), GetForecastOriginPeriod(Document()) + offset + (offset < 0 ? 1 : 0));
}

int COutputIncludeTab::AdditionalRowsTipId() const {
  return rowTypes_.size() == 1 ? kIdsOneRowChosen : kIdsRowsChosen;
}

std::vector<ControlTooltip> COutputIncludeTab::Tooltips() const {
  constexpr int kIdsGroupIdentifiers = 33882;
  constexpr int kIdsRecordTypeField = 33980;
  constexpr int kIdsAncestors = 33975;
  std::vector<ControlTooltip> tips = TooltipsOf({{1038, kIdsGroupIdentifiers},
                                                 {1169, kIdsRecordTypeField},
                                                 {1170, kIdsRecordTypeField},
                                                 {1031, kIdsAncestors}});
  std::string chosen = platform::GetResourceString(AdditionalRowsTipId());
  // Three chosen row types put "3" in place of the %d, and none puts "0".
  if (rowTypes_.size() != 1)
    chosen = app::ReplaceFirst(std::move(chosen), "%d", std::to_string(rowTypes_.size()));
  tips.push_back({3340, std::move(chosen)});
  return tips;
}

bool COutputIncludeTab::FixedWidthText() const { return IsFixedWidthTextOutput(Document().Options()); }

// An item report gets no label rows, so FindRow can come back empty for the attributes and name
// rows and its result must be tested.
void COutputIncludeTab::AddRows() {
  const auto add = [this](const SectionRow& row) { AddSectionRow(row, WorkingSection()); };
  if (!ItemReportMode()) std::for_each(kLabelRows.begin(), kLabelRows.end(), add);
  std::for_each(kSeriesRows.begin(), kSeriesRows.end(), add);
}

// The order matters: the rows must exist before their states are read, and the offset limits must
// be set before OnPageModified, whose SaveControls clamps the range to them.
bool COutputIncludeTab::OnInitDialog() {
  LoadControls();
  const ReportOptions& working = WorkingSection();
  controls.extTypeEdit = Sheet().precisionMode ? working.PrecisionExtType : ColumnWidth(working.ColsExtType);
  AddRows();
  // Remembered so that KeepNameOrAttributes can later tell which of the two boxes the user has
  // just cleared.
  if (const CheckRow* attributes = FindRow(kAttributesRow)) attributesOn_ = attributes->IsChecked();
  WriteCheckRows();
  // The working copy takes each row's state, so the enabling reads which columns are on.
  ReadCheckRows(Sheet().precisionMode);
  OnRowsChanged();
  const CScriptDoc& doc = Document();
  // The limits are offsets from the forecast origin. With the first historic period at 1, the
  // origin at 36 and a horizon of 12, begin may run from -35 to 11 and end from -34 to 12.
  const int first = doc.Calendar().FirstHistoricPeriod() - GetForecastOriginPeriod(doc);
  const int horizon = doc.Options().Horizon;
  controls.beginMin = first;
  controls.beginMax = horizon - 1;
  controls.endMin = first + 1;
  controls.endMax = horizon;
  NoteCreated();
  SetReady(true);
  OnPageModified();
  return true;
}

// The epoch and range come from the page's members, not from the working copy, which supplies just
// the two check boxes.
void COutputIncludeTab::LoadControls() {
  const ReportOptions& working = WorkingSection();
  controls.recordType = working.InclRecType != 0;
  controls.ancestors = working.InclNameAncestry != 0;
  controls.epoch = epoch_;
  controls.rangeOn = rangeOn_;
  controls.begin = begin_;
  controls.end = end_;
  controls.beginLabel = OffsetLabel(begin_);
  controls.endLabel = OffsetLabel(end_);
}

void COutputIncludeTab::SaveControls() {
  ReportOptions& working = WorkingSection();
  working.InclRecType = controls.recordType ? 1 : 0;
  working.InclNameAncestry = controls.ancestors ? 1 : 0;
  epoch_ = controls.epoch;
  rangeOn_ = controls.rangeOn;
  // std::clamp is undefined when the lower limit exceeds the upper, so limits in the wrong order
  // leave the offset as typed. With limits -35 and 11, a begin of 40 becomes 11.
  begin_ = controls.beginMax >= controls.beginMin
               ? std::clamp(controls.begin, controls.beginMin, controls.beginMax)
               : controls.begin;
  end_ = controls.endMax >= controls.endMin ? std::clamp(controls.end, controls.endMin, controls.endMax)
                                            : controls.end;
}

// Must run after the rows have been read into the working copy, because the record type and epoch
// controls depend on the columns stored there.
void COutputIncludeTab::OnRowsChanged() {
  const int mode = Document().Options().ReportDataMode;
  const bool fixedWidth = FixedWidthText();
  const bool widthWithoutText = !Sheet().precisionMode && !fixedWidth;
  for (CheckRow& row : Rows()) {
    row.controls.enabled = true;
    // Attributes, name and the two first-date rows are disabled in modes 5 and 13, description and
    // units just in mode 5. In mode 13 a description can therefore still be chosen while a name
    // cannot.
    switch (row.CheckId()) {
      case kAttributesRow:
      case kNameRow:
      case 1272:
      case 1271:
        row.controls.enabled = !IsTableOutputMode(mode);
        break;
      case 1079:
      case 1282:
        row.controls.enabled = mode != 5;
        break;
      default:
        break;
    }
    // In width mode an edit box would hold a column width, which has no use unless the output is
    // fixed-width text.
    row.controls.editEnabled = row.controls.enabled && row.IsChecked() && !widthWithoutText;
  }
  const CheckRow* name = FindRow(kNameRow);
  controls.ancestorsEnabled = !IsTableOutputMode(mode) && name != nullptr && name->IsChecked();
  controls.widthModeEnabled = !ItemReportMode() && fixedWidth;
  const ReportOptions& working = WorkingSection();
  // Needs the record break-up option and at least one series to tell apart; no series column plus
  // one additional row type gives 1, which is enough.
  controls.recordTypeEnabled = Document().Options().RecordBreakUp != 0 &&
                               CountSeriesColumns(working) + static_cast<int>(rowTypes_.size()) >= 1;
  controls.epochEnabled = working.ColsSeasIndexes > 0;
  controls.selectAllTextId = SelectAllTextId();
  controls.extTypeEnabled = !rowTypes_.empty();
}

// One edit box serves two fields, and the precision mode decides which one it fills. Typed values
// are held between 0 and extTypeMax, so -3 becomes 0. Storing a width keeps whether the column is
// shown.
void COutputIncludeTab::StoreExtTypeEdit() {
  ReportOptions& working = WorkingSection();
  const int value = std::clamp(controls.extTypeEdit, 0, controls.extTypeMax);
  if (Sheet().precisionMode)
    working.PrecisionExtType = value;
  else
    working.ColsExtType = ColumnValue(IsColumnShown(working.ColsExtType), value);
}

// A numeric output must keep at least one of the name and attributes columns. If attributes was on
// and both are now off, name is ticked instead; if attributes was already off, the user has
// cleared name and attributes is ticked. When Select All clears both at once, name comes back. An
// item report has neither row, so nothing happens.
void COutputIncludeTab::KeepNameOrAttributes(bool attributesWereOn) {
  CheckRow* attributes = FindRow(kAttributesRow);
  CheckRow* name = FindRow(kNameRow);
  if (attributes == nullptr || name == nullptr || attributes->IsChecked() || name->IsChecked()) return;
  ++beeps_;
  CheckRow& back = attributesWereOn ? *name : *attributes;
  back.controls.checked = true;
  // Carries the restored tick into the row's stored state, which otherwise would still say
  // unchecked.
  back.ReadControls(Sheet().precisionMode);
}

void COutputIncludeTab::SetModifiedIfReady() {
  if (!Ready()) return;
  const bool attributesWereOn = attributesOn_;
  SaveControls();
  ReadCheckRows(Sheet().precisionMode);
  StoreExtTypeEdit();
  if (!ItemReportMode()) KeepNameOrAttributes(attributesWereOn);
  // Taken after KeepNameOrAttributes, so the next edit compares with the state actually kept.
  if (const CheckRow* attributes = FindRow(kAttributesRow)) attributesOn_ = attributes->IsChecked();
  SetModified(true);
  OnPageModified();
  OnRowsChanged();
}

// With a range of 1 to 6, moving begin to 8 puts begin back to 1 and leaves end alone. With 3 to
// 6, moving end to 2 leaves begin at 3, still greater than 2, so end goes back to 6. The order is
// not checked while the range is off.
void COutputIncludeTab::OnDateRangeChanged() {
  if (!Ready()) return;
  const int oldBegin = begin_;
  const int oldEnd = end_;
  SaveControls();
  if (rangeOn_ && begin_ > end_) {
    ++beeps_;
    // The offset that moved goes back; an inverted range is never kept.
    if (begin_ != oldBegin) begin_ = oldBegin;
    if (begin_ > end_) end_ = oldEnd;
  }
  // Must come before SetModifiedIfReady, which saves the controls again and would bring the
  // rejected offset back. It also renews the two period labels.
  LoadControls();
  SetModifiedIfReady();
}

// Clears the rows just when all of them are checked; a partly checked list becomes fully checked.
void COutputIncludeTab::OnSelectAll() {
  CheckAllRows(!AreAllRowsChecked());
  SetModifiedIfReady();
}

// A cancelled dialog gives no value and changes nothing, whereas an empty set is a valid answer
// that removes all additional rows. The choice stays on the page until OnApply.
bool COutputIncludeTab::OnAdditionalRows() {
  CScriptDoc& doc = Document();
  std::vector<ExtType> candidates = GetAllRowTypes(doc).rows;
  std::erase_if(candidates, [](const ExtType& row) { return row.kind == 0; });
  const std::optional<std::set<std::string>> chosen =
      doc.Services().dialogs->ChooseRowTypes(candidates, rowTypes_);
  if (!chosen) return false;
  if (*chosen != rowTypes_) SetModified(true);
  rowTypes_ = *chosen;
  // The record type and additional row controls depend on how many row types are chosen.
  OnRowsChanged();
  return true;
}

int COutputIncludeTab::StoredEpoch() const {
  return epoch_ == kEpochForecast || epoch_ == kEpochHistory ? epoch_ : kEpochBoth;
}

// The column state must be taken before anything is written, because RemapWhenLast compares
// against it at the end.
bool COutputIncludeTab::OnApply() {
  CScriptDoc& doc = Document();
  CViewSlot& slot = Slot();
  const ColumnsBefore before = ColumnStateBefore();
  SaveControls();
  ReadCheckRows(Sheet().precisionMode);
  WriteBackCheckRows();
  ReportOptions& target = DocumentSection();
  const ReportOptions& working = WorkingSection();
  OutputColumnOptions& columns = ColumnsOf(doc.Options(), ItemReportMode());
  target.SeasIndexesEpoch = StoredEpoch();
  target.InclRecType = working.InclRecType;
  target.InclNameAncestry = working.InclNameAncestry;
  target.DateRangeUse = rangeOn_ ? 1 : 0;
  columns.DateOffsetBegin = begin_;
  columns.DateOffsetEnd = end_;
  // Read before the loop below turns these options on; read later, it would hide that integer
  // forecasts are newly needed and have to be computed.
  const bool integersBefore = doc.Options().IntStatForecasts != 0 || doc.Options().IntForecasts != 0;
  slot.rowNames = rowTypes_;
  StoreExtTypeEdit();
  // StoreExtTypeEdit filled just the field of the current mode, so the document's other field is
  // left as it is.
  if (Sheet().precisionMode)
    target.PrecisionExtType = working.PrecisionExtType;
  else
    target.ColsExtType = working.ColsExtType;
  for (const ExtType& row : GetAllRowTypes(doc)) {
    if (!rowTypes_.contains(row.name)) continue;
    if (row.kind == kRowKindIntegerForecast) doc.Options().IntForecasts = 1;
    if (row.kind == kRowKindIntegerStatForecast) doc.Options().IntStatForecasts = 1;
    if (row.kind == kRowKindPreviousForecast || row.kind == kRowKindLeadTimeForecast)
      UseArchiveRowType(doc, row);
  }
  if (!integersBefore && doc.Options().IntForecasts != 0)
    doc.Forecasting().Reconciliation().ComputeIntegerForecasts(false);
  if (!integersBefore && doc.Options().IntStatForecasts != 0)
    doc.Forecasting().Reconciliation().ComputeIntegerForecasts(true);
  // Follows all writes to the options, so that the saved copies include them.
  Sheet().RefreshSavedCopies();
  RemapWhenLast(before);
  SetModified(false);
  return true;
}

// The epoch and range are copied separately because they live in page members. The chosen
// additional row types and their width or precision do not become defaults.
void COutputIncludeTab::OnSetAsDefault() {
  SaveControls();
  ReadCheckRows(Sheet().precisionMode);
  _inivalex& defaults = Sheet().AppDefaults();
  ReportOptions& target = SectionOf(defaults, ItemReportMode());
  OutputColumnOptions& columns = ColumnsOf(defaults, ItemReportMode());
  for (const auto field : kDefaultFields) target.*field = WorkingSection().*field;
  target.SeasIndexesEpoch = StoredEpoch();
  target.DateRangeUse = rangeOn_ ? 1 : 0;
  columns.DateOffsetBegin = begin_;
  columns.DateOffsetEnd = end_;
  OnPageModified();
}

void COutputIncludeTab::OnPageModified() {
  SaveControls();
  ReadCheckRows(Sheet().precisionMode);
  _inivalex& defaults = Sheet().AppDefaults();
  const ReportOptions& target = SectionOf(defaults, ItemReportMode());
  const OutputColumnOptions& columns = ColumnsOf(defaults, ItemReportMode());
  bool differs = target.SeasIndexesEpoch != StoredEpoch() || (target.DateRangeUse != 0) != rangeOn_;
  for (const auto field : kDefaultFields) differs = differs || target.*field != WorkingSection().*field;
  // Offsets count just while the range is on; with it off in both places, 1 to 6 against a default
  // of 1 to 12 is no difference.
  if (rangeOn_) differs = differs || columns.DateOffsetBegin != begin_ || columns.DateOffsetEnd != end_;
  SetSetAsDefaultEnabled(differs);
}

} // namespace vantrel
