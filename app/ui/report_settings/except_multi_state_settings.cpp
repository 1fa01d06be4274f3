/*
 * Holds the state behind the exception report's settings dialog, which serves five report types
 * with one set of members. Tables of member pointers map those members to the option fields of
 * each type, so loading and storing share their code. The constructor copies the options into the
 * members and OnInitDialog fills the lists; after that, OnSettingChanged corrects the period range
 * and renews its labels when a setting has changed. Stored makes a trial copy to find out whether
 * Apply or Set as Default has anything to do. Apply stores into the request itself and then
 * carries it into the document.
 */
#include "app/ui/report_settings/except_multi_state_settings.h"

#include <algorithm>
#include <array>
#include <set>

#include "app/commands/reports/report_settings_commands.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/reports/report_columns.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

using Flag = std::int32_t ExceptionsReportFields::*;
using Number = double ExceptionsReportFields::*;
using NameSet = RowNameSet ExceptionsReportFields::*;

constexpr int kVsHistory = 0;
constexpr int kVsLeadTime = 3;
constexpr int kVsArchive = 4;
constexpr int kCustom = 7;
constexpr int kFvaGlobal = 9;
// Kinds of archived forecast; the archive report's series use the same numbers.
constexpr int kStatistical = 3;
constexpr int kAdjusted = 4;
constexpr int kBaseline = 11;

// The option fields a type binds; null where the type has none.
struct TypeFields {
  Flag useDefault;
  Flag allPeriods;
  Flag begin;
  Flag end;
  Flag cumulative;
  Flag deviation;
  Flag percentDeviation;
  Flag comparison;
  Flag dateRange;
  Flag nandCount;
  std::array<Flag, 3> kinds; // statistical, baseline, adjusted
  NameSet attributes;
};

using F = ExceptionsReportFields;
constexpr TypeFields kVsHistoryFields{&F::VsHistUseDefault,
                                      &F::VsHistAllPeriods,
                                      &F::VsHistBeginPeriod,
                                      &F::VsHistEndPeriod,
                                      &F::VsHistCumulative,
                                      &F::VsHistInclDeviation,
                                      &F::VsHistInclPercentDev,
                                      &F::VsHistInclComp,
                                      &F::VsHistInclDateRange,
                                      &F::VsHistInclNandCount,
                                      {&F::VsHistUseStat, &F::VsHistUseBase, &F::VsHistUseForecast},
                                      &F::ExceptVsHist};
// This type has no switch for all periods, so allPeriods loads as false and isn't stored.
constexpr TypeFields kVsLeadTimeFields{
    &F::ArchVsActualUseDefault,
    nullptr,
    &F::HistVsLeadTimeBeginPeriod,
    &F::HistVsLeadTimeEndPeriod,
    &F::ArchVsActualCumulative,
    &F::ArchVsActualInclDeviation,
    &F::ArchVsActualInclPercentDev,
    &F::ArchVsActualInclComp,
    &F::ArchVsActualInclDateRange,
    &F::ArchVsActualInclNandCount,
    {&F::ArchVsActualUseStat, &F::ArchVsActualUseBase, &F::ArchVsActualUseForecast},
    &F::ExceptArchVsActual};
constexpr TypeFields kVsArchiveFields{nullptr,
                                      &F::ForeVsArchAllPeriods,
                                      &F::ForeVsArchBeginPeriod,
                                      &F::ForeVsArchEndPeriod,
                                      &F::ForeVsArchCumulative,
                                      &F::ForeVsArchInclDeviation,
                                      &F::ForeVsArchInclPercentDev,
                                      &F::ForeVsArchInclComp,
                                      &F::ForeVsArchInclDateRange,
                                      &F::ForeVsArchInclNandCount,
                                      {nullptr, nullptr, nullptr},
                                      &F::ExceptForeVsArch};
constexpr TypeFields kCustomFields{nullptr,
                                   &F::CustomAllPeriods,
                                   &F::CustomUserDefBegin,
                                   &F::CustomUserDefEnd,
                                   &F::CustomCumulative,
                                   &F::CustomInclDeviation,
                                   &F::CustomInclPercentDev,
                                   &F::CustomInclComp,
                                   &F::CustomInclDateRange,
                                   &F::CustomInclNandCount,
                                   {nullptr, nullptr, nullptr},
                                   &F::ExceptCustom};
// The null members load as zero and are skipped on storing. The lead time, the percent switch and
// the two step lists of this type are handled by name in StoreInto.
constexpr TypeFields kFvaFields{&F::UseDefault,
                                nullptr,
                                nullptr,
                                nullptr,
                                nullptr,
                                nullptr,
                                nullptr,
                                nullptr,
                                nullptr,
                                nullptr,
                                {nullptr, nullptr, nullptr},
                                &F::FVAAttrFilt};

// An unknown type falls back to the fields of type 0, while DefaultsOf gives such a type an empty
// set.
const TypeFields& FieldsOf(int type) {
  switch (type) {
    case kVsLeadTime:
      return kVsLeadTimeFields;
    case kVsArchive:
      return kVsArchiveFields;
    case kCustom:
      return kCustomFields;
    case kFvaGlobal:
      return kFvaFields;
    default:
      return kVsHistoryFields;
  }
}

// A null flag reads as 0 and Write passes over it, so callers need not ask which fields a type
// has.
int Read(const ExceptionsReportFields& o, Flag flag) { return flag != nullptr ? o.*flag : 0; }
void Write(ExceptionsReportFields& o, Flag flag, int value) {
  if (flag != nullptr) o.*flag = value;
}

// The order must match TypeFields::kinds, since both are walked with one index.
constexpr std::array<int, 3> kKindNames = {33775, 33346, 33319}; // statistical, baseline, adjusted

// The series each type compares: (text id, series).
constexpr std::array<std::pair<int, int>, 3> kArchiveSeries = {{{33772, 3}, {33346, 11}, {33500, 4}}};
constexpr std::array<std::pair<int, int>, 6> kCustomSeries = {
    {{33537, 0}, {33772, 3}, {33346, 11}, {33500, 4}, {33548, 12}, {33547, 13}}};
constexpr int kIntegerStatSeries = 12;
constexpr int kIntegerSeries = 13;
// The custom report compares against neither blank rows nor rows of kind 10.
constexpr int kRowNotCompared = 10;

// The fields Set as Default stores for a type.
struct DefaultFields {
  std::vector<Flag> flags;
  std::vector<Number> numbers;
  std::vector<NameSet> names;
};

// Lists the fields by member type, as a vector can hold only one type of member pointer. It takes
// in fields that StoreInto doesn't write, such as the thresholds; Stored carries those over
// unchanged from the working options. The tables are built on first use, and an unknown type gets
// empty ones, which leaves Set as Default without effect.
const DefaultFields& DefaultsOf(int type) {
  static const DefaultFields vsHistory{
      {&F::VsHistUseDefault, &F::VsHistAllPeriods, &F::VsHistBeginPeriod, &F::VsHistEndPeriod,
       &F::VsHistItemLevel, &F::VsHistUsePercent, &F::VsHistPriorPeriods, &F::VsHistCumulative,
       &F::VsHistShowAll, &F::VsHistUseStat, &F::VsHistUseBase, &F::VsHistUseForecast,
       &F::VsHistInclDeviation, &F::VsHistInclPercentDev, &F::VsHistInclPareto, &F::VsHistInclDesc,
       &F::VsHistInclComp, &F::VsHistInclDateRange, &F::VsHistInclNandCount},
      {&F::VsHistLowerThresh, &F::VsHistUpperThresh},
      {}};
  static const DefaultFields vsLeadTime{
      {&F::ArchVsActualUseDefault, &F::ArchVsActualPeriodsToMonitor, &F::ArchVsActualItemLevel,
       &F::ArchVsActualUsePercent, &F::ArchVsActualUseLeadTime, &F::ArchVsActualLeadTime,
       &F::ArchVsActualArchPeriod, &F::ArchVsActualShowAll, &F::ArchVsActualUseStat, &F::ArchVsActualUseBase,
       &F::ArchVsActualUseForecast, &F::ArchVsActualCumulative, &F::ArchVsActualInclDeviation,
       &F::ArchVsActualInclPercentDev, &F::ArchVsActualInclPareto, &F::ArchVsActualInclDesc,
       &F::ArchVsActualInclComp, &F::ArchVsActualInclDateRange, &F::ArchVsActualInclNandCount},
      {&F::ArchVsActualLowerThresh, &F::ArchVsActualUpperThresh},
      {}};
  static const DefaultFields vsArchive{
      {&F::ForeVsArchAllPeriods, &F::ForeVsArchBeginPeriod, &F::ForeVsArchEndPeriod, &F::ForeVsArchItemLevel,
       &F::ForeVsArchUsePercent, &F::ForeVsArchPriorPeriod, &F::ForeVsArchShowAll, &F::ForeVsArchVar,
       &F::ForeVsArchCumulative, &F::ForeVsArchInclDeviation, &F::ForeVsArchInclPercentDev,
       &F::ForeVsArchInclPareto, &F::ForeVsArchInclDesc, &F::ForeVsArchInclComp, &F::ForeVsArchInclDateRange,
       &F::ForeVsArchInclNandCount},
      {&F::ForeVsArchLowerThresh, &F::ForeVsArchUpperThresh},
      {}};
  static const DefaultFields custom{
      {&F::CustomForecastVar, &F::CustomAllPeriods, &F::CustomUserDefBegin, &F::CustomUserDefEnd,
       &F::CustomCumulative, &F::CustomInclDeviation, &F::CustomInclPercentDev, &F::CustomInclPareto,
       &F::CustomInclDesc, &F::CustomInclComp, &F::CustomInclDateRange, &F::CustomInclNandCount},
      {},
      {}};
  static const DefaultFields fva{
      {&F::FVAInclDesc, &F::FVAInclPareto, &F::UseDefault, &F::FVALeadTime, &F::FVAShowPerc},
      {},
      {&F::FVAIncl, &F::FVACompTo}};
  static const DefaultFields none;
  switch (type) {
    case kVsHistory:
      return vsHistory;
    case kVsLeadTime:
      return vsLeadTime;
    case kVsArchive:
      return vsArchive;
    case kCustom:
      return custom;
    case kFvaGlobal:
      return fva;
    default:
      return none;
  }
}

template <typename Field>
bool AnyDiffers(const std::vector<Field>& fields, const ExceptionsReportFields& a,
                const ExceptionsReportFields& b) {
  return std::any_of(fields.begin(), fields.end(), [&](Field field) { return !(a.*field == b.*field); });
}

template <typename Field>
void CopyFields(const std::vector<Field>& fields, const ExceptionsReportFields& from,
                ExceptionsReportFields& to) {
  for (const Field field : fields) to.*field = from.*field;
}

template <std::size_t N>
std::vector<std::pair<std::string, int>> SeriesTexts(const std::array<std::pair<int, int>, N>& series) {
  std::vector<std::pair<std::string, int>> texts;
  for (const auto& [textId, kind] : series) texts.emplace_back(platform::GetResourceString(textId), kind);
  return texts;
}

// Moves the value into low..high; true when it moved.
bool Clamp(int& value, int low, int high) {
  // std::clamp requires that low does not exceed high. With low 1 and a horizon of 0 the upper
  // limit is raised to 1, so a value of 5 becomes 1.
  const int clamped = std::clamp(value, low, std::max(low, high));
  const bool moved = clamped != value;
  value = clamped;
  return moved;
}

} // namespace

// Loads the plain values through the type's table; the check lists and the column list wait for
// OnInitDialog.
CExceptMultiStateDlg::CExceptMultiStateDlg(CScriptDoc& doc, ExceptionSettingsRequest& request,
                                           _inivalex& defaults)
    : doc_(doc), request_(request), defaults_(defaults) {
  ExceptionsReportOptions& o = request_.working;
  const TypeFields& f = FieldsOf(Type());
  // A negative prior-period count is the project's periods per year.
  if (Type() == kVsHistory && o.VsHistPriorPeriods < 0) {
    // Both copies take the count: if only the working options had it, ApplyEnabled would report a
    // change the user never made. It also has to happen before priorPeriods is read below.
    o.VsHistPriorPeriods = doc.Calendar().periodsPerYear;
    doc.Options().Exceptions.VsHistPriorPeriods = doc.Calendar().periodsPerYear;
  }
  attributes_ = o.*f.attributes;
  useDefault = Read(o, f.useDefault) != 0;
  allPeriods = Read(o, f.allPeriods) != 0;
  first = Read(o, f.begin);
  last = Read(o, f.end);
  priorPeriods = o.VsHistPriorPeriods;
  leadTime = Type() == kFvaGlobal ? o.FVALeadTime : o.ArchVsActualLeadTime;
  cumulative = Read(o, f.cumulative) != 0;
  deviation = Read(o, f.deviation) != 0;
  percentDeviation = Read(o, f.percentDeviation) != 0;
  comparison = Read(o, f.comparison) != 0;
  range_ = {Read(o, f.dateRange) != 0, Read(o, f.nandCount) != 0};
  showPercent = o.FVAShowPerc != 0;
  if (Type() == kVsArchive) series = o.ForeVsArchVar;
  if (Type() == kCustom) series = o.CustomForecastVar;
  if (Type() == kVsHistory || Type() == kVsArchive || Type() == kCustom) RefreshRangeLabels();
}

int CExceptMultiStateDlg::PeriodsPerYear() const { return doc_.Calendar().periodsPerYear; }

int CExceptMultiStateDlg::Horizon() const { return doc_.Options().Horizon; }

// Monthly data with 12 periods a year allows 1 to 120; a count of 0 is taken as 1 and allows 1 to
// 10.
SpinRange CExceptMultiStateDlg::CountRange() const { return {1, 10 * std::max(1, PeriodsPerYear())}; }

void CExceptMultiStateDlg::ReadCount(const std::string& text, int& count) const {
  const DdxOutcome read = ReadDdxSpinInt(text, CountRange(), "");
  if (read.ok) count = read.integer;
}

// With history from period 1 to 36 this gives -36. RefreshRangeLabels adds 1 to negative steps, so
// from an origin of 36 the lowest step names period 1.
int CExceptMultiStateDlg::CustomRangeLow() const {
  return doc_.Calendar().FirstHistoricPeriod() - doc_.Calendar().LastHistoricPeriod() - 1;
}

// Fills the lists the type uses and ticks them from the settings. The remembered values and the
// initialised flag come last, since OnSettingChanged does nothing before then and afterwards
// compares with them.
void CExceptMultiStateDlg::OnInitDialog() {
  const ExceptionsReportOptions& o = request_.working;
  const TypeFields& f = FieldsOf(Type());
  // A type has either all three kinds or none, so the first one stands for them.
  if (f.kinds[0] != nullptr) {
    kinds.Clear();
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
      kinds.Add(platform::GetResourceString(kKindNames[i]));
      (void)kinds.SetCheck(static_cast<int>(i), o.*f.kinds[i] != 0);
    }
  }
  if (Type() == kVsArchive) {
    seriesChoices = SeriesTexts(kArchiveSeries);
    FillArchivedForecasts();
  }
  if (Type() == kCustom) {
    seriesChoices = SeriesTexts(kCustomSeries);
    FillCustomRows();
  }
  if (Type() == kFvaGlobal) {
    FillComboFromVector(steps, GetFvaRowNames(doc_.ProjectSettings().FVASettings));
    FillComboFromVector(compared, GetFvaRowNames(doc_.ProjectSettings().FVASettings));
    SetCheckedTexts(steps, o.FVAIncl);
    SetCheckedTexts(compared, o.FVACompTo);
  }
  columns = BuildColumnList(request_.columns, doc_.Definition().FilterTypes(), attributes_, range_);
  rememberedUseDefault_ = useDefault;
  rememberedFirst_ = first;
  rememberedLast_ = last;
  initialised_ = true;
}

// Every archived origin but the last used history period, each with its three kinds; the
// list shows the latest origin first, statistical, baseline and adjusted at each.
void CExceptMultiStateDlg::FillArchivedForecasts() {
  // The two containers run in parallel: an entry's position in the list is the index of its offset
  // and kind, which StoreInto relies on. Both are emptied even when the database is not connected.
  archived.Clear();
  archivedKeys.clear();
  if (!doc_.Database().Connection().IsConnected()) return;
  const int used = GetForecastOriginPeriod(doc_);
  const std::set<int> origins = doc_.Database().Archive().CollectArchivedOrigins();
  for (auto origin = origins.rbegin(); origin != origins.rend(); ++origin) {
    if (*origin == used) continue;
    for (const int kind : {kStatistical, kBaseline, kAdjusted}) {
      // Offsets count from the forecast origin in use, so an archive made at period 34 with 36 in
      // use gets -2.
      const int offset = *origin - used;
      archived.Add(PriorForecastName(offset, kind));
      archivedKeys.emplace_back(offset, kind);
      // The settings hold one kind for an offset, so at most one of an origin's three entries
      // starts ticked.
      const auto stored = request_.working.ExceptPOFC.find(offset);
      (void)archived.SetCheck(static_cast<int>(archivedKeys.size()) - 1,
                              stored != request_.working.ExceptPOFC.end() && stored->second == kind);
    }
  }
}

// The rows the custom report can compare against, each checked when the project's custom
// rows name it.
void CExceptMultiStateDlg::FillCustomRows() {
  rows.Clear();
  candidates_.Clear();
  for (const ExtType& row : GetRowTypesByCategory(doc_, ExceptionViewKind(kCustom), kRowTreeAll).rows) {
    // A skipped row goes into neither container, which keeps the positions of candidates_ and rows
    // equal for ChosenRows.
    if (row.kind == kRowBlank || row.kind == kRowNotCompared) continue;
    candidates_.Add(row);
    rows.Add(row.name);
  }
  SetCheckedTexts(rows, doc_.ProjectSettings().customYRows.GetCodeSet());
}

// Brings the range within the type's limits and returns true when it had to. It stops at the first
// correction, so one call that returns true has moved one end only. With all periods chosen the
// range is left as it is.
bool CExceptMultiStateDlg::CorrectRange() {
  const int horizon = doc_.Options().Horizon;
  const int type = Type();
  if ((type == kVsHistory || type == kVsArchive) && !allPeriods) {
    if (Clamp(first, 1, horizon) || Clamp(last, 1, horizon)) return true;
    // The start gives way to the end: 8 to 5 becomes 5 to 5.
    if (first > last) {
      first = last;
      return true;
    }
    return false;
  }
  if (type == kVsLeadTime) {
    if (first > 0) {
      first = 0;
      return true;
    }
    if (last > 0) {
      last = 0;
      return true;
    }
    if (first > last) {
      first = last;
      return true;
    }
    return false;
  }
  if (type == kCustom && !allPeriods) {
    const int low = CustomRangeLow();
    if (Clamp(first, low, horizon) || Clamp(last, low, horizon)) return true;
    if (first > last) {
      first = last;
      return true;
    }
    // 0 is no period here: a step onto it goes on past it, without a sound.
    if (first == 0) first = -rememberedFirst_;
    // The remembered value is the one before this change, so a step down from 1 gives -1 and a
    // step up from -1 gives 1.
    if (last == 0) last = -rememberedLast_;
  }
  return false;
}

void CExceptMultiStateDlg::RefreshRangeLabels() {
  const int lastHistoric = doc_.Calendar().LastHistoricPeriod();
  const int used = GetForecastOriginPeriod(doc_);
  const auto label = [this](int period) { return GetPeriodLabel(doc_, period); };
  const int type = Type();
  if (type == kVsLeadTime) {
    // Step -1 is the last historic period and 0 the one after it: with history ending at 36, -2 to
    // -1 names periods 35 and 36.
    firstLabel = label(lastHistoric + first + 1);
    lastLabel = label(lastHistoric + last + 1);
  } else if ((type == kVsHistory || type == kVsArchive || type == kCustom) && allPeriods) {
    firstLabel = label(used + 1);
    lastLabel = label(used + doc_.Options().Horizon);
  } else if (type == kCustom) {
    // There is no step 0, so negative steps are shifted by one: from an origin of 36, 1 is period
    // 37 and -1 is period 36 itself.
    firstLabel = label(used + first + (first < 0 ? 1 : 0));
    lastLabel = label(used + last + (last < 0 ? 1 : 0));
  } else if (type == kVsHistory || type == kVsArchive) {
    firstLabel = label(lastHistoric + first);
    lastLabel = label(lastHistoric + last);
  }
}

// To be called after a member has taken a new value. A correction takes precedence: it plays the
// sound and leaves out the defaults, which are otherwise filled in at the moment the default
// comparison is switched on, not while it stays on.
bool CExceptMultiStateDlg::OnSettingChanged() {
  if (!initialised_) return false;
  const bool switchedOn = useDefault && !rememberedUseDefault_;
  bool corrected = CorrectRange();
  if (corrected) {
    doc_.Services().frame->PlayAsteriskSound();
  } else if (switchedOn && Type() == kVsHistory) {
    priorPeriods = doc_.Calendar().periodsPerYear;
    first = 1;
    last = doc_.Calendar().periodsPerYear;
  } else if (switchedOn && Type() == kVsLeadTime) {
    leadTime = 1;
    first = last = -1;
  }
  RefreshRangeLabels();
  // Updated last, because both the switch-on test and CorrectRange need the values from before the
  // change.
  rememberedUseDefault_ = useDefault;
  rememberedFirst_ = first;
  rememberedLast_ = last;
  return corrected;
}

// Comparing takes at least two ticked entries, counted in the list that belongs to the type.
bool CExceptMultiStateDlg::ComparisonEnabled() const {
  if (Type() == kVsArchive) return GetCheckedTexts(archived).size() > 1;
  if (Type() == kCustom) return GetCheckedTexts(rows).size() > 1;
  return GetCheckedTexts(kinds).size() > 1;
}

// On the history type the default comparison rules out a choice of periods; the custom type needs
// a series and a ticked row first.
bool CExceptMultiStateDlg::PeriodChoiceEnabled() const {
  if (Type() == kVsHistory) return !useDefault;
  if (Type() == kCustom) return CumulativeEnabled();
  return true;
}

bool CExceptMultiStateDlg::CumulativeEnabled() const {
  if (Type() != kCustom) return true;
  // A negative series means none is chosen.
  return series >= 0 && !GetCheckedTexts(rows).empty();
}

bool CExceptMultiStateDlg::RangeEnabled() const {
  if (Type() == kVsLeadTime) return !useDefault;
  return PeriodChoiceEnabled() && !allPeriods;
}

// Writes the members into the options and flags given, so Stored can use it on a trial copy and
// Apply on the request. Fields that belong to other report types keep their values.
void CExceptMultiStateDlg::StoreInto(ExceptionsReportOptions& o, ExceptionColumnFlags& flags) const {
  const TypeFields& f = FieldsOf(Type());
  std::set<std::string> attributes;
  RangeColumns range = range_;
  // The column list yields the flags, the attribute names and the two range columns at once; the
  // range goes into a local copy because this method leaves the members unchanged.
  ReadColumnList(columns, flags, attributes, &range);
  o.*f.attributes = attributes;
  // The FVA report's settings never keep the default comparison.
  Write(o, f.useDefault, Type() == kFvaGlobal ? 0 : (useDefault ? 1 : 0));
  Write(o, f.allPeriods, allPeriods ? 1 : 0);
  Write(o, f.begin, first);
  Write(o, f.end, last);
  Write(o, f.cumulative, cumulative ? 1 : 0);
  Write(o, f.deviation, deviation ? 1 : 0);
  Write(o, f.percentDeviation, percentDeviation ? 1 : 0);
  Write(o, f.comparison, comparison ? 1 : 0);
  Write(o, f.dateRange, range.dateRange ? 1 : 0);
  Write(o, f.nandCount, range.nandCount ? 1 : 0);
  for (std::size_t i = 0; i < f.kinds.size(); ++i)
    Write(o, f.kinds[i], kinds.IsChecked(static_cast<int>(i)) ? 1 : 0);
  if (Type() == kVsHistory) o.VsHistPriorPeriods = priorPeriods;
  if (Type() == kVsLeadTime) o.ArchVsActualLeadTime = leadTime;
  if (Type() == kVsArchive) {
    if (series >= 0) o.ForeVsArchVar = series;
    // Rebuilt from nothing, so that forecasts no longer ticked drop out.
    o.ExceptPOFC.clear();
    for (std::size_t i = 0; i < archivedKeys.size(); ++i)
      if (archived.IsChecked(static_cast<int>(i)))
        o.ExceptPOFC[archivedKeys[i].first] = archivedKeys[i].second;
  }
  if (Type() == kCustom && series >= 0) o.CustomForecastVar = series;
  if (Type() == kFvaGlobal) {
    o.FVALeadTime = leadTime;
    o.FVAShowPerc = showPercent ? 1 : 0;
    o.FVAIncl = GetCheckedTexts(steps);
    o.FVACompTo = GetCheckedTexts(compared);
  }
}

ExceptionsReportOptions CExceptMultiStateDlg::Stored(ExceptionColumnFlags& flags) const {
  ExceptionsReportOptions o = request_.working;
  flags = request_.columns;
  StoreInto(o, flags);
  // The type is the dialog's; the document keeps the type its reports were set to.
  o.ExceptionsType = doc_.Options().Exceptions.ExceptionsType;
  return o;
}

// Empty for every type but the custom one; the shared index links a tick to its candidate.
ExtTypeTable CExceptMultiStateDlg::ChosenRows() const {
  ExtTypeTable chosen;
  if (Type() != kCustom) return chosen;
  for (std::size_t i = 0; i < candidates_.size(); ++i)
    if (rows.IsChecked(static_cast<int>(i))) chosen.Add(candidates_.rows[i]);
  return chosen;
}

bool CExceptMultiStateDlg::ApplyEnabled() const {
  ExceptionColumnFlags flags;
  const ExceptionsReportOptions o = Stored(flags);
  const bool columnsChanged = !(flags == GetExceptionColumnFlags(GetOrInsertViewSlot(
                                             doc_.ProjectSettings().views, ExceptionViewKind(Type()))));
  return !(o == doc_.Options().Exceptions) || columnsChanged ||
         (Type() == kCustom && ChosenRows().Differs(doc_.ProjectSettings().customYRows));
}

// Compares just the fields SetAsDefault would copy, so it turns false once they have been copied.
bool CExceptMultiStateDlg::DefaultEnabled() const {
  const DefaultFields& fields = DefaultsOf(Type());
  ExceptionColumnFlags flags;
  const ExceptionsReportOptions o = Stored(flags);
  return AnyDiffers(fields.flags, o, defaults_.Exceptions) ||
         AnyDiffers(fields.numbers, o, defaults_.Exceptions) ||
         AnyDiffers(fields.names, o, defaults_.Exceptions);
}

// Takes the values as the dialog holds them, applied or not; neither the request nor the document
// is changed.
void CExceptMultiStateDlg::SetAsDefault() {
  const DefaultFields& fields = DefaultsOf(Type());
  ExceptionColumnFlags flags;
  const ExceptionsReportOptions o = Stored(flags);
  CopyFields(fields.flags, o, defaults_.Exceptions);
  CopyFields(fields.numbers, o, defaults_.Exceptions);
  CopyFields(fields.names, o, defaults_.Exceptions);
}

// Reads the request and the project's rows rather than the dialog's lists, so Apply must have
// stored both first. In each loop the call stands before the test of added: the other way round,
// the first added row would stop the rest from being tried.
bool CExceptMultiStateDlg::AddArchiveRows() {
  bool added = false;
  if (Type() == kVsArchive) {
    for (const auto& [offset, kind] : request_.working.ExceptPOFC)
      added = AddArchiveLagRowFor(doc_, offset, kind) || added;
  }
  if (Type() == kCustom) {
    for (const ExtType& row : doc_.ProjectSettings().customYRows.rows)
      if (row.kind == kRowPreviousForecast || row.kind == kRowLeadTimeForecast)
        added = AddArchiveLagRow(doc_, row) || added;
  }
  return added;
}

// The custom report on an integer series switches that series on and computes it.
void CExceptMultiStateDlg::ComputeIntegerForecasts() {
  const int var = request_.working.CustomForecastVar;
  if (Type() != kCustom || (var != kIntegerStatSeries && var != kIntegerSeries)) return;
  const bool statistical = var == kIntegerStatSeries;
  (statistical ? doc_.Options().IntStatForecasts : doc_.Options().IntForecasts) = 1;
  // Without a hierarchy only the option is switched on and nothing is computed.
  if (CItemHierarchy* tree = doc_.MainItems().GetHierarchy()) tree->BuildAllRoundedForecasts(statistical);
}

// The order matters: the request and the custom rows are stored first because the two steps after
// them read those, and the settings are applied last, together with whether rows changed.
void CExceptMultiStateDlg::Apply() {
  StoreInto(request_.working, request_.columns);
  // StoreInto worked on local copies of the attributes and the range, so the members are brought
  // up to date here.
  ReadColumnList(columns, request_.columns, attributes_, &range_);
  bool otherChanges = false;
  if (Type() == kCustom) {
    ExtTypeTable chosen = ChosenRows();
    // Compared before the move below, which replaces the old rows.
    otherChanges = chosen.Differs(doc_.ProjectSettings().customYRows);
    doc_.ProjectSettings().customYRows = std::move(chosen);
  }
  // The call comes first so that changed rows can't keep it from running.
  otherChanges = AddArchiveRows() || otherChanges;
  ComputeIntegerForecasts();
  (void)ApplyExceptionSettings(doc_, request_, otherChanges);
  initialised_ = true;
}

} // namespace vantrel::ui
