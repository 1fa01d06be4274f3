/*
 * Two static tables tie each statistic's check box, edit and spin to the option members they
 * change, and one base page runs both settings pages from such a table. Init registers the rows
 * with the property page base a single time, sets the spin ranges and hands on to the sheet page.
 * Load and Save then move values through those registered rows, with the extra boxes handled
 * beside them. UpdateControls works out what is enabled from the section switch and the check
 * boxes. The two derived pages supply the table, the switch and their few differences.
 */
#include "app/ui/report_settings/report_statistics_pages.h"

#include <algorithm>

#include "app/ui/dialogs/data_exchange.h"

namespace vantrel::ui {
namespace {

using R = ReportOptions;

// Shared by the spins in Init and by the check of typed text in RefusedEdit, so both accept the
// same decimals.
constexpr SpinRange kDecimalsRange{0, kPrecisionSpinMax};

} // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Zero edit and spin ids go with a null precision, as in the first two rows; a zero last
// number means the box has no tooltip.
const std::vector<StatisticRow>& WithinSampleStatistics() {
  static const std::vector<StatisticRow> rows = {
      {1771, 0, 0, &R::ColsN, nullptr, 34089},
      {1772, 0, 0, &R::ColsNumParms, nullptr, 34090},
      {1768, 1410, 1867, &R::ColsMean, &R::PrecisionMean, 34088},
      {1781, 1435, 1935, &R::ColsStdDev, &R::PrecisionStdDev, 34093},
      {1776, 1431, 1923, &R::ColsRSqr, &R::PrecisionRSqr, 34092},
      {1753, 1382, 1808, &R::ColsAdjRSqr, &R::PrecisionAdjRSqr, 34080},
      {1759, 1399, 1835, &R::ColsDW, &R::PrecisionDW, 34082},
      {1762, 1405, 1856, &R::ColsLB, &R::PrecisionLB, 34084},
      {1760, 1400, 1839, &R::ColsFCError, &R::PrecisionFCError, 34083},
      {1756, 1384, 1822, &R::ColsBIC, &R::PrecisionBIC, 34081},
      {1766, 1408, 1862, &R::ColsMAPE, &R::PrecisionMAPE, 34087},
      {1778, 1433, 1929, &R::ColsSMAPE, &R::PrecisionSMAPE, 34060},
      {1775, 1430, 1921, &R::ColsRMSE, &R::PrecisionRMSE, 34091},
      {1765, 1407, 1859, &R::ColsMAD, &R::PrecisionMAD, 34086},
      {1770, 1411, 1868, &R::ColsMMR, &R::PrecisionMMR, 0}};
  return rows;
}

// Ids need to be unique within one page only: 1859 is the spin of ColsMAD in the table above and
// of ColsOOSStaticMAD here. Rolling and static forms of a statistic can share a tooltip, as 34086
// does.
const std::vector<StatisticRow>& HoldoutStatistics() {
  static const std::vector<StatisticRow> rows = {
      {1184, 1618, 1861, &R::ColsOOSRollMAD, &R::PrecisionOOSRollMAD, 34086},
      {1190, 1625, 1869, &R::ColsOOSRollMMR, &R::PrecisionOOSRollMMR, 0},
      {1186, 1621, 1864, &R::ColsOOSRollMAPE, &R::PrecisionOOSRollMAPE, 34087},
      {1264, 1653, 1930, &R::ColsOOSRollSMAPE, &R::PrecisionOOSRollSMAPE, 34060},
      {1148, 1593, 1850, &R::ColsOOSRollGMRAE, &R::PrecisionOOSRollGMRAE, 33951},
      {1051, 1558, 1821, &R::ColsOOSRollBelowUpperLimit, &R::PrecisionOOSRollBelowUpperLimit, 0},
      {1136, 1582, 1840, &R::ColsOOSStaticForecast, &R::PrecisionOOSStaticForecast, 0},
      {1023, 1541, 1806, &R::ColsOOSStaticActual, &R::PrecisionOOSStaticActual, 0},
      {1024, 1542, 1807, &R::ColsOOSStaticAD, &R::PrecisionOOSStaticAD, 33307},
      {1183, 1616, 1859, &R::ColsOOSStaticMAD, &R::PrecisionOOSStaticMAD, 34086},
      {1189, 1624, 1868, &R::ColsOOSStaticMMR, &R::PrecisionOOSStaticMMR, 0},
      {1033, 1543, 1809, &R::ColsOOSStaticAPE, &R::PrecisionOOSStaticAPE, 33876},
      {1185, 1619, 1862, &R::ColsOOSStaticMAPE, &R::PrecisionOOSStaticMAPE, 34087},
      {1263, 1652, 1929, &R::ColsOOSStaticSMAPE, &R::PrecisionOOSStaticSMAPE, 34060},
      {1147, 1592, 1849, &R::ColsOOSStaticGMRAE, &R::PrecisionOOSStaticGMRAE, 33951}};
  return rows;
}

// The rows come by value, so each page holds its own copy of the table it was given.
StatisticsPage::StatisticsPage(PropertyPageBase& base, int dialogId, ReportField sectionSwitch,
                               std::vector<StatisticRow> rows)
    : ReportSheetPage(base, dialogId), sectionSwitch_(sectionSwitch), rows_(std::move(rows)) {}

void StatisticsPage::Init() {
  // A repeated Init must not register the same controls twice. The base receives addresses inside
  // the working copy, so that object has to stay in place while the rows are in use.
  if (!rowsAdded_) {
    // The rows edit the working copy; Apply copies what they wrote into the document.
    for (const StatisticRow& row : rows_)
      Base().AddCheckRow(&(Working().*row.cols),
                         row.precision != nullptr ? &(Working().*row.precision) : nullptr, row.checkId,
                         row.editId, row.spinId);
    rowsAdded_ = true;
  }
  for (const StatisticRow& row : rows_) {
    if (row.spinId != 0) Controls().SetSpinRange(row.spinId, kDecimalsRange);
  }
  ReportSheetPage::Init();
}

std::vector<PageTooltip> StatisticsPage::Tooltips() const {
  std::vector<PageTooltip> tips;
  for (const StatisticRow& row : rows_) {
    if (row.tooltip != 0) tips.push_back({row.checkId, row.tooltip});
  }
  return tips;
}

void StatisticsPage::Load() {
  Base().WriteCheckRows();
  LoadChecks(OtherBoxes());
}

void StatisticsPage::Save() {
  Base().StoreCheckRows();
  SaveChecks(OtherBoxes());
}

// all_of is true for an empty list, so a page without other boxes is judged by its rows alone.
bool StatisticsPage::AllChecked() const {
  const auto others = OtherBoxes();
  return Base().AreAllRowsChecked() &&
         std::all_of(others.begin(), others.end(), [this](const auto& box) { return Checked(box.first); });
}

void StatisticsPage::UpdateControls() {
  const bool gate = Gate(sectionSwitch_);
  for (const StatisticRow& row : rows_) {
    Controls().Enable(row.checkId, gate);
    // A zero editId stands for a missing spin as well, so neither is touched.
    if (row.editId == 0) continue;
    const bool checked = Checked(row.checkId);
    Controls().Enable(row.editId, checked);
    Controls().Enable(row.spinId, checked);
  }
  for (const auto& box : OtherBoxes()) Controls().Enable(box.first, gate);
  ShowToggleAll(AllChecked(), gate);
}

// A row with decimals gives two options and one without gives one: the within-sample table yields
// 15 + 13 = 28.
std::vector<ReportField> StatisticsPage::Fields() const {
  std::vector<ReportField> fields;
  for (const StatisticRow& row : rows_) {
    fields.push_back(row.cols);
    if (row.precision != nullptr) fields.push_back(row.precision);
  }
  return fields;
}

// A mixed page is filled before it is cleared: with 14 of 15 boxes checked, AllChecked is false,
// so the first press checks the last one and the next press clears them all.
void StatisticsPage::ToggleAll() {
  const bool check = !AllChecked();
  Base().SetReady(false);
  for (const StatisticRow& row : rows_) Controls().SetChecked(row.checkId, check);
  for (const auto& box : OtherBoxes()) Controls().SetChecked(box.first, check);
  Base().SetReady(true);
  OnChange();
}

// Goes through the rows in table order and reports the first edit that cannot be read as a number
// in range, or nullopt when there is none.
std::optional<PageRefusal> StatisticsPage::RefusedEdit() const {
  for (const StatisticRow& row : rows_) {
    // An edit the user cannot reach (its row unchecked) keeps what it showed.
    if (row.editId == 0 || !Controls().IsEnabled(row.editId)) continue;
    const DdxOutcome read = ReadDdxSpinInt(Controls().Text(row.editId), kDecimalsRange,
                                           PageControlLabel(DialogId(), row.checkId));
    if (!read.ok) return PageRefusal{row.editId, read.message};
  }
  return std::nullopt;
}

CTabSetWithinSample::CTabSetWithinSample(PropertyPageBase& base)
    : StatisticsPage(base, kWithinSamplePageId, &R::InclWithinSampleStats, WithinSampleStatistics()) {}

// The copy has to come before the base Init, which carries on from the working copy.
void CTabSetWithinSample::Init() {
  // The page's block of the working copy starts from the document's options.
  for (const ReportField field : DefaultFields()) Working().*field = Document().*field;
  StatisticsPage::Init();
}

// Wider than the page's rows: SavedStyle and LBDeg have no row here but are still copied. With 17
// listed members and 13 precisions from the table, the block holds 30 fields.
std::vector<ReportField> CTabSetWithinSample::DefaultFields() const {
  std::vector<ReportField> block = {
      &R::SavedStyle,  &R::ColsN,     &R::ColsNumParms, &R::ColsMean, &R::ColsStdDev,  &R::ColsRSqr,
      &R::ColsAdjRSqr, &R::ColsDW,    &R::ColsLB,       &R::LBDeg,    &R::ColsFCError, &R::ColsBIC,
      &R::ColsMAPE,    &R::ColsSMAPE, &R::ColsRMSE,     &R::ColsMAD,  &R::ColsMMR};
  for (const StatisticRow& row : WithinSampleStatistics()) {
    if (row.precision != nullptr) block.push_back(row.precision);
  }
  return block;
}

// Writes straight to the document and not through the working copy.
void CTabSetWithinSample::BeforeApply() { Document().SavedStyle = Document().Style; }

CTabSetHoldoutStats::CTabSetHoldoutStats(PropertyPageBase& base)
    : StatisticsPage(base, kHoldoutPageId, &R::ShowRollStats, HoldoutStatistics()) {}

std::vector<std::pair<int, ReportField>> CTabSetHoldoutStats::OtherBoxes() const {
  return {{kIdCumulativeRolling, &R::OOSRollCume}};
}

// OOSRollCume belongs to no row, so the base list would leave it out.
std::vector<ReportField> CTabSetHoldoutStats::Fields() const {
  std::vector<ReportField> fields = StatisticsPage::Fields();
  fields.push_back(&R::OOSRollCume);
  return fields;
}

} // namespace vantrel::ui
