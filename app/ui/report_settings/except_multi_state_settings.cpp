#include "app/ui/report_settings/except_multi_state_settings.h"

#include <algorithm>
#include <array>
#include <set>

#include "app/commands/reports/report_settings_commands.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_slot.h"
#include "app/document/reports/report_columns.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

using Flag = std::int32_t ExceptionsReportFields::*;
using NameSet = RowNameSet ExceptionsReportFields::*;

constexpr int kVsHistory = 0;
constexpr int kVsLeadTime = 3;
constexpr int kVsArchive = 4;
constexpr int kCustom = 7;
constexpr int kFvaGlobal = 9;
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

int Read(const ExceptionsReportFields& o, Flag flag) { return flag != nullptr ? o.*flag : 0; }
void Write(ExceptionsReportFields& o, Flag flag, int value) {
  if (flag != nullptr) o.*flag = value;
}

constexpr std::array<int, 3> kKindNames = {33775, 33346, 33319}; // statistical, baseline, adjusted

// Moves the value into low..high; true when it moved.
bool Clamp(int& value, int low, int high) {
  const int clamped = std::clamp(value, low, std::max(low, high));
  const bool moved = clamped != value;
  value = clamped;
  return moved;
}

} // namespace

CExceptMultiStateDlg::CExceptMultiStateDlg(CScriptDoc& doc, ExceptionSettingsRequest& request)
    : doc_(doc), request_(request) {
  ExceptionsReportOptions& o = request_.working;
  const TypeFields& f = FieldsOf(Type());
  // A negative prior-period count is the project's periods per year.
  if (Type() == kVsHistory && o.VsHistPriorPeriods < 0) {
    o.VsHistPriorPeriods = doc.calendar.periodsPerYear;
    doc.options.Exceptions.VsHistPriorPeriods = doc.calendar.periodsPerYear;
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
  if (Type() == kVsHistory || Type() == kVsArchive || Type() == kCustom) RefreshRangeLabels();
}

int CExceptMultiStateDlg::PeriodsPerYear() const { return doc_.calendar.periodsPerYear; }

void CExceptMultiStateDlg::OnInitDialog() {
  const ExceptionsReportOptions& o = request_.working;
  const TypeFields& f = FieldsOf(Type());
  if (f.kinds[0] != nullptr) {
    kinds.Clear();
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
      kinds.Add(platform::GetResourceString(kKindNames[i]));
      (void)kinds.SetCheck(static_cast<int>(i), o.*f.kinds[i] != 0);
    }
  }
  if (Type() == kVsArchive) FillArchivedForecasts();
  if (Type() == kFvaGlobal) {
    FillComboFromVector(steps, GetFvaRowNames(doc_.projectSettings.FVASettings));
    FillComboFromVector(compared, GetFvaRowNames(doc_.projectSettings.FVASettings));
    SetCheckedTexts(steps, o.FVAIncl);
    SetCheckedTexts(compared, o.FVACompTo);
  }
  columns = BuildColumnList(request_.columns, doc_.attributeFilterTypes, attributes_, range_);
  rememberedUseDefault_ = useDefault;
  rememberedFirst_ = first;
  rememberedLast_ = last;
  initialised_ = true;
}

// Every archived origin but the last used history period, each with its three kinds; the
// list shows the latest origin first, statistical, baseline and adjusted at each.
void CExceptMultiStateDlg::FillArchivedForecasts() {
  archived.Clear();
  archivedKeys.clear();
  if (!doc_.Database().Connection().IsConnected()) return;
  const int used = GetForecastOriginPeriod(doc_);
  const std::set<int> origins = doc_.Database().Archive().CollectArchivedOrigins();
  for (auto origin = origins.rbegin(); origin != origins.rend(); ++origin) {
    if (*origin == used) continue;
    for (const int kind : {kStatistical, kBaseline, kAdjusted}) {
      const int offset = *origin - used;
      archived.Add(PriorForecastName(offset, kind));
      archivedKeys.emplace_back(offset, kind);
      const auto stored = request_.working.ExceptPOFC.find(offset);
      (void)archived.SetCheck(static_cast<int>(archivedKeys.size()) - 1,
                              stored != request_.working.ExceptPOFC.end() && stored->second == kind);
    }
  }
}

bool CExceptMultiStateDlg::CorrectRange() {
  const int horizon = doc_.options.Horizon;
  const int type = Type();
  if ((type == kVsHistory || type == kVsArchive) && !allPeriods) {
    if (Clamp(first, 1, horizon) || Clamp(last, 1, horizon)) return true;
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
    const int low = doc_.calendar.FirstHistoricPeriod() - doc_.calendar.LastHistoricPeriod() - 1;
    if (Clamp(first, low, horizon) || Clamp(last, low, horizon)) return true;
    if (first > last) {
      first = last;
      return true;
    }
    // 0 is no period here: a step onto it goes on past it, without a sound.
    if (first == 0) first = -rememberedFirst_;
    if (last == 0) last = -rememberedLast_;
  }
  return false;
}

void CExceptMultiStateDlg::RefreshRangeLabels() {
  const int lastHistoric = doc_.calendar.LastHistoricPeriod();
  const int used = GetForecastOriginPeriod(doc_);
  const auto label = [this](int period) { return GetPeriodLabel(doc_, period); };
  const int type = Type();
  if (type == kVsLeadTime) {
    firstLabel = label(lastHistoric + first + 1);
    lastLabel = label(lastHistoric + last + 1);
  } else if ((type == kVsHistory || type == kVsArchive || type == kCustom) && allPeriods) {
    firstLabel = label(used + 1);
    lastLabel = label(used + doc_.options.Horizon);
  } else if (type == kCustom) {
    firstLabel = label(used + first + (first < 0 ? 1 : 0));
    lastLabel = label(used + last + (last < 0 ? 1 : 0));
  } else if (type == kVsHistory || type == kVsArchive) {
    firstLabel = label(lastHistoric + first);
    lastLabel = label(lastHistoric + last);
  }
}

bool CExceptMultiStateDlg::OnSettingChanged() {
  if (!initialised_) return false;
  const bool switchedOn = useDefault && !rememberedUseDefault_;
  bool corrected = CorrectRange();
  if (corrected) {
    doc_.Services().frame->PlayAsteriskSound();
  } else if (switchedOn && Type() == kVsHistory) {
    priorPeriods = doc_.calendar.periodsPerYear;
    first = 1;
    last = doc_.calendar.periodsPerYear;
  } else if (switchedOn && Type() == kVsLeadTime) {
    leadTime = 1;
    first = last = -1;
  }
  RefreshRangeLabels();
  rememberedUseDefault_ = useDefault;
  rememberedFirst_ = first;
  rememberedLast_ = last;
  return corrected;
}

bool CExceptMultiStateDlg::ComparisonEnabled() const {
  const CheckComboModel& series = Type() == kVsArchive ? archived : kinds;
  return GetCheckedTexts(series).size() > 1;
}

bool CExceptMultiStateDlg::RangeEnabled() const {
  if (Type() == kVsLeadTime) return !useDefault;
  return !(Type() == kVsHistory && useDefault) && !allPeriods;
}

void CExceptMultiStateDlg::StoreInto(ExceptionsReportOptions& o) {
  const TypeFields& f = FieldsOf(Type());
  ReadColumnList(columns, request_.columns, attributes_, &range_);
  o.*f.attributes = attributes_;
  // The FVA report's settings never keep the default comparison.
  Write(o, f.useDefault, Type() == kFvaGlobal ? 0 : (useDefault ? 1 : 0));
  Write(o, f.allPeriods, allPeriods ? 1 : 0);
  Write(o, f.begin, first);
  Write(o, f.end, last);
  Write(o, f.cumulative, cumulative ? 1 : 0);
  Write(o, f.deviation, deviation ? 1 : 0);
  Write(o, f.percentDeviation, percentDeviation ? 1 : 0);
  Write(o, f.comparison, comparison ? 1 : 0);
  Write(o, f.dateRange, range_.dateRange ? 1 : 0);
  Write(o, f.nandCount, range_.nandCount ? 1 : 0);
  for (std::size_t i = 0; i < f.kinds.size(); ++i)
    Write(o, f.kinds[i], kinds.IsChecked(static_cast<int>(i)) ? 1 : 0);
  if (Type() == kVsHistory) o.VsHistPriorPeriods = priorPeriods;
  if (Type() == kVsLeadTime) o.ArchVsActualLeadTime = leadTime;
  if (Type() == kVsArchive) {
    o.ExceptPOFC.clear();
    for (std::size_t i = 0; i < archivedKeys.size(); ++i)
      if (archived.IsChecked(static_cast<int>(i)))
        o.ExceptPOFC[archivedKeys[i].first] = archivedKeys[i].second;
  }
  if (Type() == kFvaGlobal) {
    o.FVALeadTime = leadTime;
    o.FVAIncl = GetCheckedTexts(steps);
    o.FVACompTo = GetCheckedTexts(compared);
  }
}

void CExceptMultiStateDlg::Apply() {
  StoreInto(request_.working);
  (void)ApplyExceptionSettings(doc_, request_);
  initialised_ = true;
}

} // namespace vantrel::ui
