/*
 * Edits how series are ranked into A, B and C groups and previews the result in tooltips. The
 * constructor collects the series of one level with their volumes; later edits pass through
 * OnChange, which saves the controls, measures again only when the level or the weighting basis
 * changed, and undoes group sizes that leave C negative. The C fields are always worked out from A
 * and B and never read. The volumes, their zero count and the group sizes must agree, so measuring
 * comes before the checks and the preview.
 */
#include "app/ui/options/pareto_page.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/inival.h"
#include "app/document/document/document_services.h"
#include "app/document/document/items/pareto_level.h"
#include "app/document/document/reports/number_formatting.h"
#include "app/document/document/state/document_read_state.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/window_document.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsPercentOutOfRange = 32856;
constexpr int kIdsGroupsOutOfRange = 32857;
constexpr int kIdsZeroSeriesNone = 34019;
constexpr int kIdsZeroSeries = 34018;
constexpr int kIdsUnnamedLevel = 41955;
// The tooltips of the A, B and C fields of each basis: by volume, by number, by percentage.
constexpr int kGroupTips[3][3] = {{34011, 34014, 34017}, {34009, 34012, 34015}, {34010, 34013, 34016}};
constexpr int kGroupFields[3][3] = {{kIdParetoAVolume, kIdParetoBVolume, kIdParetoCVolume},
                                    {kIdParetoACount, kIdParetoBCount, kIdParetoCCount},
                                    {kIdParetoAPercent, kIdParetoBPercent, kIdParetoCPercent}};
// Scope 2 of the item collection: the series of one level.
constexpr int kScopeLevel = 2;
// A running share met exactly at a cut (80 % of 100) counts as inside it although the sum
// reaches it with rounding noise.
constexpr double kShareTolerance = 1e-9;

constexpr SpinRange kParetoHistoryRange{1, 10000};
constexpr SpinRange kForecastRange{1, 1000};
// Only the spin buttons use this range. Typed percentages are read without bounds and judged later
// by LeavesCNegative or RefusedInput.
constexpr SpinRange kPercentRange{0, 100};
constexpr SpinRange kParetoCountRange{0, 9999999};

// A share or percentage with one decimal in the user's decimal character.
std::string RoundedToOneDecimal(double value) {
  // 33.333 becomes 33.3, is written as "33.300000", cut after one decimal to "33.3" and shown as
  // "33,3" where the locale uses a comma.
  std::string text = std::to_string(std::round(value * 10.0) / 10.0);
  text.resize(text.find('.') + 2);
  // A remainder such as -0.04 rounds to minus zero, which would otherwise show its sign.
  if (text == "-0.0") text = "0.0";
  return text.replace(text.find('.'), 1, LocaleDecimal());
}

struct IntField {
  int editId;
  int labelId;
  SpinRange range;
  std::int32_t ParetoOptions::*value;
};
// The fields Read takes as whole numbers, in the order in which a refusal is looked for. The C
// count is absent because it follows from the others.
const IntField kIntFields[] = {
    {kIdParetoHistoryPeriods, kIdParetoHistoryPeriodsLabel, kParetoHistoryRange,
     &ParetoOptions::ParetoHistoryPeriods},
    {kIdParetoFirstForecast, kIdParetoFirstForecastLabel, kForecastRange,
     &ParetoOptions::ParetoForecastPeriodsMin},
    {kIdParetoLastForecast, kIdParetoLastForecastLabel, kForecastRange,
     &ParetoOptions::ParetoForecastPeriodsMax},
    {kIdParetoACount, kIdParetoGroupLabels[1][0], kParetoCountRange, &ParetoOptions::ParetoAListCount},
    {kIdParetoBCount, kIdParetoGroupLabels[1][1], kParetoCountRange, &ParetoOptions::ParetoBListCount}};

struct DoubleField {
  int editId;
  int labelId;
  double ParetoOptions::*value;
};
const DoubleField kDoubleFields[] = {
    {kIdParetoAVolume, kIdParetoGroupLabels[0][0], &ParetoOptions::ParetoAListVolumePerc},
    {kIdParetoBVolume, kIdParetoGroupLabels[0][1], &ParetoOptions::ParetoBListVolumePerc},
    {kIdParetoAPercent, kIdParetoGroupLabels[2][0], &ParetoOptions::ParetoAListPercent},
    {kIdParetoBPercent, kIdParetoGroupLabels[2][1], &ParetoOptions::ParetoBListPercent}};

constexpr int kBasisRadios[] = {kIdParetoByVolume, kIdParetoByNumber, kIdParetoByPercent};

// Compares the sizes of all three bases, not just the chosen one, so OnChange notices an edit to
// any of them.
bool SameGroups(const ParetoOptions& a, const ParetoOptions& b) {
  return a.ParetoAListVolumePerc == b.ParetoAListVolumePerc &&
         a.ParetoBListVolumePerc == b.ParetoBListVolumePerc && a.ParetoAListCount == b.ParetoAListCount &&
         a.ParetoBListCount == b.ParetoBListCount && a.ParetoAListPercent == b.ParetoAListPercent &&
         a.ParetoBListPercent == b.ParetoBListPercent;
}

// These options decide whether the measured volumes still hold; a difference makes OnChange
// compute them again. Group sizes are left out because they only divide the volumes.
bool SameBasis(const ParetoOptions& a, const ParetoOptions& b) {
  return a.ParetoUseHistory == b.ParetoUseHistory && a.ParetoHistoryPeriods == b.ParetoHistoryPeriods &&
         a.ParetoUseForecast == b.ParetoUseForecast &&
         a.ParetoForecastPeriodsMin == b.ParetoForecastPeriodsMin &&
         a.ParetoForecastPeriodsMax == b.ParetoForecastPeriodsMax;
}

// Puts back the A and B sizes alone, so a basis, period or check box changed in the same edit
// survives the undo.
void RestoreGroups(ParetoOptions& block, const ParetoOptions& kept) {
  block.ParetoAListVolumePerc = kept.ParetoAListVolumePerc;
  block.ParetoBListVolumePerc = kept.ParetoBListVolumePerc;
  block.ParetoAListCount = kept.ParetoAListCount;
  block.ParetoBListCount = kept.ParetoBListCount;
  block.ParetoAListPercent = kept.ParetoAListPercent;
  block.ParetoBListPercent = kept.ParetoBListPercent;
}

// Written as a negated inside test so that a NaN, for which both comparisons fail, counts as
// outside.
bool Outside(double value, double low, double high) { return !(value >= low && value <= high); }

} // namespace

// Divides the series from the largest volume down, which is why the input must be ascending: the
// loop walks it backwards. By volume, cuts of 70 and 20 on {0, 10, 20, 70} put 70 in A, since the
// running share is 0.7, and 20 in B at 0.9; 10 passes both cuts. C takes what is left, two series
// with a share of 0.1, or one series when the zero group is split off.
ParetoGroups PreviewParetoGroups(const std::vector<double>& ascendingVolumes, const ParetoOptions& block,
                                 int zeroCount) {
  ParetoGroups groups{};
  const int n = static_cast<int>(ascendingVolumes.size());
  if (n == 0) return groups;
  double total = 0.0;
  for (const double volume : ascendingVolumes) total += volume;
  const int basis = block.ParetoRankBasis;
  const double aCut = block.ParetoAListVolumePerc / 100.0 + kShareTolerance;
  // The second cut covers A and B together because it is compared with the running share from the
  // top.
  const double abCut = (block.ParetoAListVolumePerc + block.ParetoBListVolumePerc) / 100.0 + kShareTolerance;
  // For a basis other than 1 the limit is a position found from a percentage, with 1 added before
  // the fraction is cut off: 25 % of 10 series gives 3.5 and so position 3.
  const int aLimit =
      basis == 1 ? block.ParetoAListCount : static_cast<int>(n * block.ParetoAListPercent / 100.0 + 1.0);
  const int abLimit =
      basis == 1 ? block.ParetoAListCount + block.ParetoBListCount
                 : static_cast<int>((block.ParetoAListPercent + block.ParetoBListPercent) * n / 100.0 + 1.0);
  ParetoGroupSize& a = groups[0];
  ParetoGroupSize& b = groups[1];
  bool aDone = false;
  bool bDone = false;
  double sum = 0.0;
  int i = 0;
  for (auto volume = ascendingVolumes.rbegin(); volume != ascendingVolumes.rend(); ++volume) {
    ++i;
    // When all volumes sum to zero each share is 0, which avoids dividing zero by zero.
    const double share = total == 0.0 ? 0.0 : *volume / total;
    sum += share;
    if (basis == 0) {
      // A zero volume never enters A or B by volume, even while the running share is still inside
      // the cut.
      if (*volume > 0.0 && sum <= aCut) {
        ++a.count;
        a.share += share;
      } else if (*volume > 0.0 && sum <= abCut) {
        ++b.count;
        b.share += share;
      }
      continue;
    }
    // A closes at the first position that reaches its limit and takes the running share up to
    // there. With counts of 2 and 3, A closes at position 2 and B at position 5 with the share
    // gained in between.
    if (!aDone && i >= aLimit) {
      a = {i, sum};
      aDone = true;
    }
    // A must be closed first because B is the difference from it. Both may close at the same
    // position, which leaves B with none.
    if (aDone && !bDone && i >= abLimit) {
      b = {i - a.count, sum - a.share};
      bDone = true;
    }
  }
  const int zeros = block.ParetoInclDList != 0 ? zeroCount : 0;
  // C is the remainder in count and share, so the groups and the split-off zeros add up to n.
  groups[2] = {n - zeros - b.count - a.count, 1.0 - a.share - b.share};
  return groups;
}

CTabPareto::CTabPareto(PropertyPageBase& base, OptionCombos& combos, ControlTips& tips)
    : OptionsPage(base, kParetoPageId), combos_(combos), tips_(tips), block_(base.Options().Pareto) {
  CScriptDoc& document = base.Document();
  WindowDocument& window = base.WindowDoc();
  const int items = window.MainItems().GetItemCount();
  // Stored counts may come from a project with more items, so they are cut to this project's
  // number before anything is shown.
  block_.ParetoAListCount = std::clamp(block_.ParetoAListCount, 0, items);
  block_.ParetoBListCount = std::clamp(block_.ParetoBListCount, 0, items);
  volumesBasis_ = block_;
  const int units = static_cast<int>(window.ProjectSettings().Rows(kRowUnits).rows.size());
  const int current = window.ProjectSettings().UnitsIndex;
  // An index outside the units table falls back to the first row.
  unitsIndex_ = current >= 0 && current < units ? current : 0;
  measure_.level = GetParetoLevel(document);
  // Without data nothing is measured, and the level may stay negative; Load then selects no level.
  if (!Conditions().hasData) return;
  // A negative level means none was chosen, and the deepest one is used.
  if (measure_.level < 0) measure_.level = window.MainItems().GetMaxDepth();
  MeasureLevel();
}

// The number of series that A, B and C share out. With 10 series of which 3 are zero, it is 7 when
// the zero group is on and 10 when it is off.
int CTabPareto::CountedSeries(const ParetoOptions& block) const {
  return measure_.SeriesCount() - (block.ParetoInclDList != 0 ? measure_.zeroCount : 0);
}

// All three bases are tested whichever one is chosen, because each keeps its own sizes and its C
// field is always shown.
bool CTabPareto::LeavesCNegative(const ParetoOptions& block) const {
  return 100.0 - block.ParetoAListVolumePerc - block.ParetoBListVolumePerc < 0.0 ||
         block.GetCPercent(measure_.SeriesCount(), measure_.zeroCount) < 0.0 ||
         CountedSeries(block) - block.ParetoBListCount - block.ParetoAListCount < 0;
}

// Needed when the level changes. It collects the series and then computes their volumes; a change
// of basis alone keeps the series and goes straight to RecomputeVolumes. Without a hierarchy the
// series stay empty.
void CTabPareto::MeasureLevel() {
  const CItemHierarchy* hierarchy = Base().WindowDoc().MainItems().GetHierarchy();
  measure_.series.clear();
  if (hierarchy != nullptr)
    hierarchy->CollectItemsInScope(measure_.series, kScopeLevel, true, measure_.level);
  RecomputeVolumes();
}

void CTabPareto::RecomputeVolumes() {
  const CItemHierarchy* hierarchy = Base().WindowDoc().MainItems().GetHierarchy();
  measure_.volumes.clear();
  measure_.zeroCount = 0;
  measure_.total = 0.0;
  for (const int index : measure_.series) {
    // The volume depends on the weighting options in block_ and on the unit, so both must be
    // current before this runs.
    const double volume = hierarchy != nullptr ? hierarchy->GetParetoVolume(index, block_, unitsIndex_) : 0.0;
    if (volume == 0.0) ++measure_.zeroCount;
    measure_.total += volume;
    measure_.volumes.push_back(volume);
  }
  // PreviewParetoGroups relies on this ascending order. The sorted volumes no longer match the
  // order of measure_.series.
  std::stable_sort(measure_.volumes.begin(), measure_.volumes.end());
  // Remembers the options these volumes were computed with, for the SameBasis test in OnChange.
  volumesBasis_ = block_;
  // Must follow the loop, since it takes the new series and zero counts.
  block_.ClampGroups(measure_.SeriesCount(), measure_.zeroCount);
}

// The texts depend on the measured groups, so ShowPreview sets them through tips_ after each
// change instead of listing them here.
std::vector<PageTooltip> CTabPareto::Tooltips() const { return {}; }

CTabPareto::Reading CTabPareto::Read() const {
  // Starting from the present block means that an unreadable field keeps its earlier value.
  // Reading goes on after a failure, so Save still gets the good fields, while only the first
  // failure is kept for the refusal.
  Reading reading{block_, std::nullopt};
  ParetoOptions& block = reading.block;
  block.ParetoUseHistory = Checked(kIdParetoUseHistory) ? 1 : 0;
  block.ParetoUseForecast = Checked(kIdParetoUseForecast) ? 1 : 0;
  block.ParetoInclDList = Checked(kIdParetoZeroGroup) ? 1 : 0;
  for (int basis = 0; basis < 3; ++basis) {
    // If no button is checked, the earlier basis remains.
    if (Checked(kBasisRadios[basis])) block.ParetoRankBasis = basis;
  }
  // A field that still shows its value keeps it, so an open forecast window (-1) stays open
  // until the planner types a period.
  for (const IntField& field : kIntFields) {
    const std::string text = Controls().Text(field.editId);
    if (text == FormatDdxSpinInt(block.*field.value)) continue;
    const DdxOutcome read = ReadDdxSpinInt(text, field.range, OptionFieldName(kParetoPageId, field.labelId));
    if (read.ok) {
      block.*field.value = read.integer;
    } else if (!reading.refused) {
      reading.refused = PageRefusal{field.editId, read.message};
    }
  }
  for (const DoubleField& field : kDoubleFields) {
    const std::string text = Controls().Text(field.editId);
    // Comparing texts also keeps digits of the value that its displayed form may leave out.
    if (text == FormatDdxDouble(block.*field.value, LocaleDecimal())) continue;
    const DdxOutcome read = ReadDdxDouble(text, kNoDdxBound, kNoDdxBound, LocaleDecimal(),
                                          OptionFieldName(kParetoPageId, field.labelId));
    if (read.ok) {
      block.*field.value = read.value;
    } else if (!reading.refused) {
      reading.refused = PageRefusal{field.editId, read.message};
    }
  }
  return reading;
}

void CTabPareto::Load() {
  const WindowDocument& document = Base().WindowDoc();
  // Every level of the items, by its name where the project names it.
  std::vector<std::pair<std::string, int>> levels;
  // With -1 the loop below depends on the level names alone, so a project without data still lists
  // its named levels.
  const int deepest = Conditions().hasData ? document.MainItems().GetMaxDepth() : -1;
  // Runs to the deeper of the two sources. A depth of 4 with two names gives levels 0 to 4, the
  // last three labelled with the numbers 3, 4 and 5. The size is cast before 1 is subtracted so
  // that no names gives -1 and not a huge unsigned number.
  for (int level = 0;
       level <= std::max(deepest, static_cast<int>(document.ReadState().LevelNames().size()) - 1); ++level) {
    const std::size_t at = static_cast<std::size_t>(level);
    const bool named =
        at < document.ReadState().LevelNames().size() && !document.ReadState().LevelNames()[at].empty();
    levels.emplace_back(named ? document.ReadState().LevelNames()[at]
                              : platform::FormatStringText(kIdsUnnamedLevel, {std::to_string(level + 1)}),
                        level);
  }
  combos_.Fill(kIdParetoLevel, levels);
  if (measure_.level >= 0) combos_.SelectData(kIdParetoLevel, measure_.level);
  const std::vector<ExtType>& units = document.ProjectSettings().Rows(kRowUnits).rows;
  std::vector<std::pair<std::string, int>> names;
  for (std::size_t i = 0; i < units.size(); ++i) names.emplace_back(units[i].name, static_cast<int>(i));
  combos_.Fill(kIdParetoUnits, names);
  if (!units.empty()) combos_.SelectData(kIdParetoUnits, unitsIndex_);
  const std::pair<int, SpinRange> spins[] = {{kIdParetoAVolumeSpin, kPercentRange},
                                             {kIdParetoBVolumeSpin, kPercentRange},
                                             {kIdParetoAPercentSpin, kPercentRange},
                                             {kIdParetoBPercentSpin, kPercentRange},
                                             {kIdParetoACountSpin, kParetoCountRange},
                                             {kIdParetoBCountSpin, kParetoCountRange},
                                             {kIdParetoHistoryPeriodsSpin, kParetoHistoryRange},
                                             {kIdParetoFirstForecastSpin, kForecastRange},
                                             {kIdParetoLastForecastSpin, kForecastRange}};
  for (const auto& [id, range] : spins) Controls().SetSpinRange(id, range);
  // Every field is written because the controls do not hold the page's values yet.
  WriteBlock(true);
  ShowPreview();
}

void CTabPareto::WriteBlock(bool everyField) {
  for (int basis = 0; basis < 3; ++basis)
    Controls().SetChecked(kBasisRadios[basis], block_.ParetoRankBasis == basis);
  Controls().SetChecked(kIdParetoUseHistory, block_.ParetoUseHistory != 0);
  Controls().SetChecked(kIdParetoUseForecast, block_.ParetoUseForecast != 0);
  Controls().SetChecked(kIdParetoZeroGroup, block_.ParetoInclDList != 0);
  // After a change only fields that show another number are written, so typing is not
  // disturbed and a text that is no number stays for the refusal.
  for (const IntField& field : kIntFields) {
    const std::string text = FormatDdxSpinInt(block_.*field.value);
    const DdxOutcome shown = ReadDdxSpinInt(Controls().Text(field.editId), field.range, {});
    // A text that reads as the stored number is left as typed even when its form differs, and one
    // that cannot be read is left too.
    if (everyField ||
        (Controls().Text(field.editId) != text && shown.ok && shown.integer != block_.*field.value))
      Controls().SetText(field.editId, text);
  }
  for (const DoubleField& field : kDoubleFields) {
    const std::string text = FormatDdxDouble(block_.*field.value, LocaleDecimal());
    const DdxOutcome shown =
        ReadDdxDouble(Controls().Text(field.editId), kNoDdxBound, kNoDdxBound, LocaleDecimal(), {});
    if (everyField ||
        (Controls().Text(field.editId) != text && shown.ok && shown.value != block_.*field.value))
      Controls().SetText(field.editId, text);
  }
  WriteGroupsRest();
}

// Fills the fields the user does not set, so they are rewritten without looking at what they show.
// A at 70 and B at 20 leave 10 for C; with 7 counted series, counts of 2 and 3 leave 2.
void CTabPareto::WriteGroupsRest() {
  const double cPercent = block_.GetCPercent(measure_.SeriesCount(), measure_.zeroCount);
  Controls().SetText(
      kIdParetoCVolume,
      FormatDdxDouble(100.0 - block_.ParetoAListVolumePerc - block_.ParetoBListVolumePerc, LocaleDecimal()));
  Controls().SetText(kIdParetoCCount, FormatDdxSpinInt(CountedSeries(block_) - block_.ParetoAListCount -
                                                       block_.ParetoBListCount));
  // The C percentage shows as a whole number, its fraction cut off.
  Controls().SetText(kIdParetoCPercent, FormatDdxSpinInt(static_cast<int>(std::trunc(cPercent))));
  Controls().SetText(kIdParetoSeriesCount, FormatDdxSpinInt(measure_.SeriesCount()));
}

void CTabPareto::Save() {
  block_ = Read().block;
  // A level is taken only with data, since without it there are no series to measure for it. A
  // negative selection means nothing is selected and keeps the earlier choice.
  if (Conditions().hasData) {
    if (const int level = combos_.SelectedData(kIdParetoLevel); level >= 0) measure_.level = level;
  }
  if (const int units = combos_.SelectedData(kIdParetoUnits); units >= 0) unitsIndex_ = units;
}

void CTabPareto::OnChange() {
  if (!Base().Ready()) return;
  // Taken before Save overwrites the block; both the undo and the level comparison need the state
  // before the edit.
  const ParetoOptions kept = block_;
  const int keptLevel = measure_.level;
  Save();
  // The steps below write to the controls, and a change they report must not enter OnChange again.
  // Ready is set back once all writes are done.
  Base().SetReady(false);
  // The series need a weighting basis: unchecking both is refused with the asterisk sound.
  if (block_.ParetoUseHistory == 0 && block_.ParetoUseForecast == 0) {
    Base().WindowDoc().Services().frame->PlayAsteriskSound();
    // Done before the basis is compared: unchecking forecast when it was the only basis is
    // reversed here, so the volumes still match and are not computed again.
    block_.ParetoUseForecast = 1;
    Controls().SetChecked(kIdParetoUseForecast, true);
  }
  // A new level is tested first because MeasureLevel computes the volumes as well, which also
  // covers a basis changed in the same edit.
  if (Conditions().hasData && measure_.level != keptLevel) {
    MeasureLevel();
  } else if (Conditions().hasData && !SameBasis(block_, volumesBasis_)) {
    RecomputeVolumes();
  }
  // An edit that leaves no room for the C group is undone with the information beep, which
  // is the asterisk sound.
  if (!SameGroups(block_, kept) && LeavesCNegative(block_)) {
    Base().WindowDoc().Services().frame->PlayAsteriskSound();
    // With A at 80 and B at 15, entering 90 for A would leave C at -5, so the sizes return to 80
    // and 15. All number fields are then rewritten, including those that hold unreadable text.
    RestoreGroups(block_, kept);
    for (const DoubleField& field : kDoubleFields)
      Controls().SetText(field.editId, FormatDdxDouble(block_.*field.value, LocaleDecimal()));
    for (const IntField& field : kIntFields)
      Controls().SetText(field.editId, FormatDdxSpinInt(block_.*field.value));
  }
  ShowPreview();
  // The enabling looks at the saved basis and the check boxes, so it comes after Save and any
  // forced check.
  UpdateControls();
  WriteBlock(false);
  Base().SetReady(true);
  Base().SetModified(true);
  UpdateSetAsDefault();
}

void CTabPareto::ShowPreview() {
  // All nine tooltips are cleared first, since only the fields of the chosen basis get one and the
  // basis may just have changed.
  for (const auto& fields : kGroupFields) {
    for (const int id : fields) tips_.SetTooltipText(id, {});
  }
  const int n = measure_.SeriesCount();
  groups_ = {};
  // Returning here also keeps the percentages below from dividing by zero.
  if (n == 0) {
    tips_.SetTooltipText(kIdParetoZeroGroup, platform::GetResourceString(kIdsZeroSeriesNone));
    return;
  }
  groups_ = PreviewParetoGroups(measure_.volumes, block_, measure_.zeroCount);
  const CScriptDoc& document = Base().Document();
  // The basis indexes the field and tooltip tables, so a stored value outside 0 to 2 is brought
  // into range.
  const int basis = std::clamp(block_.ParetoRankBasis, 0, 2);
  for (int group = 0; group < 3; ++group) {
    const ParetoGroupSize& size = groups_[static_cast<std::size_t>(group)];
    const std::string count = FormatInteger(document, size.count);
    const std::string seriesShare = RoundedToOneDecimal(size.count * 100.0 / n);
    const std::string volumeShare = RoundedToOneDecimal(size.share * 100.0);
    std::vector<std::string> arguments;
    // Each basis has its own argument list, whose order must fit the placeholders of its text. The
    // measure the field itself sets is left out: by volume, 2 of 8 series gives the count, the
    // total and 25.0.
    if (basis == 0) arguments = {count, FormatInteger(document, n), seriesShare};
    if (basis == 1) arguments = {volumeShare, seriesShare};
    if (basis == 2) arguments = {volumeShare, count, FormatInteger(document, n)};
    tips_.SetTooltipText(kGroupFields[basis][group],
                         platform::FormatStringText(kGroupTips[basis][group], arguments));
  }
  tips_.SetTooltipText(
      kIdParetoZeroGroup,
      platform::FormatStringText(kIdsZeroSeries, {FormatInteger(document, measure_.zeroCount),
                                                  RoundedToOneDecimal(measure_.zeroCount * 100.0 / n)}));
}

void CTabPareto::UpdateControls() {
  const bool data = Conditions().hasData;
  // The forecast fields depend on the project's state and not on hasData, because weighting by
  // forecast needs a forecast to have been made.
  const bool forecasted = Base().WindowDoc().GetProjectState() >= kStateForecastMade;
  Controls().Enable(kIdParetoUseHistory, data);
  Controls().Enable(kIdParetoUseForecast, forecasted);
  for (const int id : {kIdParetoHistoryPeriods, kIdParetoHistoryPeriodsSpin})
    Controls().Enable(id, data && Checked(kIdParetoUseHistory));
  for (const int id :
       {kIdParetoFirstForecast, kIdParetoFirstForecastSpin, kIdParetoLastForecast, kIdParetoLastForecastSpin})
    Controls().Enable(id, forecasted && Checked(kIdParetoUseForecast));
  for (const int id :
       {kIdParetoLevel, kIdParetoByVolume, kIdParetoByNumber, kIdParetoByPercent, kIdParetoZeroGroup})
    Controls().Enable(id, data);
  const bool units = !Base().WindowDoc().ProjectSettings().Rows(kRowUnits).rows.empty();
  Controls().Enable(kIdParetoUnits, units);
  Controls().Enable(kIdParetoUnitsLabel, units);
  const int columns[3][5] = {
      {kIdParetoAVolume, kIdParetoAVolumeSpin, kIdParetoBVolume, kIdParetoBVolumeSpin, kIdParetoCVolume},
      {kIdParetoACount, kIdParetoACountSpin, kIdParetoBCount, kIdParetoBCountSpin, kIdParetoCCount},
      {kIdParetoAPercent, kIdParetoAPercentSpin, kIdParetoBPercent, kIdParetoBPercentSpin,
       kIdParetoCPercent}};
  for (int basis = 0; basis < 3; ++basis) {
    // Only the column of the chosen basis is enabled; the others go on showing their own sizes.
    for (const int id : columns[basis]) Controls().Enable(id, data && block_.ParetoRankBasis == basis);
  }
}

std::optional<PageRefusal> CTabPareto::RefusedInput() const {
  const Reading reading = Read();
  // An unreadable number is refused with or without data, before the sizes are looked at.
  if (reading.refused) return reading.refused;
  // The group checks hold only while the project has no data; with data the page passes.
  if (Conditions().hasData) return std::nullopt;
  const ParetoOptions& b = reading.block;
  const int n = measure_.SeriesCount();
  const std::string outOfRange = platform::GetResourceString(kIdsPercentOutOfRange);
  // Each size is checked alone before the sums, so a single bad value is reported at its own
  // field.
  if (Outside(b.ParetoAListVolumePerc, 0, 100)) return PageRefusal{kIdParetoAVolume, outOfRange};
  if (Outside(b.ParetoAListPercent, 0, 100)) return PageRefusal{kIdParetoAPercent, outOfRange};
  if (Outside(b.ParetoBListVolumePerc, 0, 100)) return PageRefusal{kIdParetoBVolume, outOfRange};
  if (b.ParetoAListCount < 0 || b.ParetoAListCount > n) return PageRefusal{kIdParetoACount, outOfRange};
  if (b.ParetoBListCount < 0 || b.ParetoBListCount > n) return PageRefusal{kIdParetoBCount, outOfRange};
  if (Outside(b.ParetoBListPercent, 0, 100)) return PageRefusal{kIdParetoBPercent, outOfRange};
  const std::string groups = platform::GetResourceString(kIdsGroupsOutOfRange);
  // A at 70 and B at 40 pass alone but leave -10 for C. The refusal goes to the B field, since C
  // cannot be edited.
  if (Outside(100.0 - b.ParetoAListVolumePerc - b.ParetoBListVolumePerc, 0, 100))
    return PageRefusal{kIdParetoBVolume, groups};
  if (CountedSeries(b) - b.ParetoAListCount - b.ParetoBListCount < 0)
    return PageRefusal{kIdParetoBCount, groups};
  if (Outside(b.GetCPercent(n, measure_.zeroCount), 0, 100)) return PageRefusal{kIdParetoBPercent, groups};
  return std::nullopt;
}

void CTabPareto::ApplyToDocument() {
  Save();
  CScriptDoc& document = Base().Document();
  WindowDocument& window = Base().WindowDoc();
  window.Options().Pareto = block_;
  const std::vector<ExtType>& units = window.ProjectSettings().Rows(kRowUnits).rows;
  // The unit is stored by name. The first row is stored as an empty name, as is a project without
  // units.
  const bool named = !units.empty() && unitsIndex_ > 0 && unitsIndex_ < static_cast<int>(units.size());
  window.Options().ParetoUnits = named ? units[static_cast<std::size_t>(unitsIndex_)].name : std::string();
  // The level is kept apart from the options block and is written only when there was data to
  // choose it from.
  if (Conditions().hasData) SetParetoLevel(document, measure_.level);
}

// Only the options block is compared, so another level or unit alone does not enable the button,
// and SetAsDefault stores neither.
bool CTabPareto::SetAsDefaultEnabled() const { return !(block_ == Base().Settings().Options.Pareto); }

void CTabPareto::SetAsDefault() {
  Save();
  Base().Settings().Options.Pareto = block_;
  UpdateSetAsDefault();
}

} // namespace vantrel::ui
