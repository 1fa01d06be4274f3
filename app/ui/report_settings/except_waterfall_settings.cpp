/*
 * Fills the settings page of the waterfall exception report from the request's working options,
 * and carries its edits back through Apply or Set as Default. OnInitDialog must run first, because
 * the change handlers do nothing until it has filled the controls. After that, each handler reads
 * the controls into the working options and recomputes whether Apply and Set as Default have
 * something to do. The column attributes are held apart in attributes_ and join the working
 * options only in Apply.
 */
#include "app/ui/report_settings/except_waterfall_settings.h"

#include <algorithm>
#include <array>
#include <climits>

#include "app/commands/reports/report_settings_commands.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/reports/report_columns.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

// Compared with the document's ExceptionsType, whereas kCoercedWaterfallType below is a value of
// WaterfallType; the two number different things.
constexpr int kWaterfallType = 5;
constexpr int kSeriesAnalysis = 0;
constexpr int kCoercedWaterfallType = 3;
constexpr int kIdsAnalysisSeries = 33756;
constexpr int kIdsAnalysisEndPosition = 33459;
constexpr int kIdsAnalysisComponent = 33382;

using Flag = std::int32_t ExceptionsReportFields::*;

// Pairs a flag with the string resource that names it, so that one table serves filling, reading,
// comparing and storing.
struct NamedFlag {
  int stringId;
  Flag flag;
};

// The forecast kinds compared: statistical (3), baseline (11), adjusted (4).
constexpr std::array<NamedFlag, 3> kKinds = {{{33775, &ExceptionsReportFields::WaterfallUseStat},
                                              {33346, &ExceptionsReportFields::WaterfallUseBase},
                                              {33319, &ExceptionsReportFields::WaterfallUseForecast}}};
// The measures 0 to 6.
constexpr std::array<NamedFlag, 7> kMeasures = {{{33344, &ExceptionsReportFields::WaterfallUseAvgForecast},
                                                 {33343, &ExceptionsReportFields::WaterfallUseAvgError},
                                                 {33345, &ExceptionsReportFields::WaterfallUseAvgPercError},
                                                 {33588, &ExceptionsReportFields::WaterfallUseMAPE},
                                                 {33586, &ExceptionsReportFields::WaterfallUseMAD},
                                                 {33372, &ExceptionsReportFields::WaterfallUseCMAPE},
                                                 {33835, &ExceptionsReportFields::WaterfallUseWMAPE}}};
// The fields Set as Default stores, besides the kinds and the measures.
constexpr std::array<Flag, 5> kDefaultFields = {
    &ExceptionsReportFields::WaterfallType, &ExceptionsReportFields::WaterfallAnalysisType,
    &ExceptionsReportFields::WaterfallInclPareto, &ExceptionsReportFields::WaterfallInclDesc,
    &ExceptionsReportFields::WaterfallLeadTime};

// The names in name order, each checked when its flag is set (the combos are sorted).
template <std::size_t N>
void FillSorted(CheckComboModel& combo, const std::array<NamedFlag, N>& names,
                const ExceptionsReportFields& o) {
  std::vector<std::pair<std::string, bool>> entries;
  for (const NamedFlag& entry : names)
    entries.emplace_back(platform::GetResourceString(entry.stringId), o.*entry.flag != 0);
  // Sorting comes before adding, so that index i below addresses the entry just added when its
  // check is set.
  std::sort(entries.begin(), entries.end());
  combo.Clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    combo.Add(entries[i].first);
    (void)combo.SetCheck(static_cast<int>(i), entries[i].second);
  }
}

// Each flag 1 exactly when its name is checked (names compared with case).
template <std::size_t N>
void ReadChecked(const CheckComboModel& combo, const std::array<NamedFlag, N>& names,
                 ExceptionsReportFields& o) {
  // Matching goes by text because the sorted combo no longer follows the table's order. Names
  // missing from the checked set are written as 0, so a combo that was never filled would clear
  // its flags.
  const StringSet checked = GetCheckedTexts(combo);
  for (const NamedFlag& entry : names)
    o.*entry.flag = checked.contains(platform::GetResourceString(entry.stringId)) ? 1 : 0;
}

// Looks at the same three tables that SetAsDefault copies, so the two agree on what counts as a
// default. A flag added to one of the tables takes part in both.
bool DefaultsDiffer(const ExceptionsReportFields& a, const ExceptionsReportFields& b) {
  const auto differs = [&](Flag flag) { return a.*flag != b.*flag; };
  return std::any_of(kDefaultFields.begin(), kDefaultFields.end(), differs) ||
         std::any_of(kKinds.begin(), kKinds.end(), [&](const NamedFlag& f) { return differs(f.flag); }) ||
         std::any_of(kMeasures.begin(), kMeasures.end(), [&](const NamedFlag& f) { return differs(f.flag); });
}

} // namespace

CExceptWaterfallDlg::CExceptWaterfallDlg(CScriptDoc& doc, ExceptionSettingsRequest& request,
                                         _inivalex& defaults)
    : doc_(doc), request_(request), defaults_(defaults), attributes_(request.working.ExceptWaterfall) {}

// At least 1, so a horizon of 0 still gives a usable upper limit; a horizon of 18 gives 18.
int CExceptWaterfallDlg::LeadTimeMax() const { return std::max(1, doc_.Options().Horizon); }

std::vector<std::pair<std::string, int>> CExceptWaterfallDlg::Analyses() {
  return {{platform::GetResourceString(kIdsAnalysisSeries), 0},
          {platform::GetResourceString(kIdsAnalysisEndPosition), 1},
          {platform::GetResourceString(kIdsAnalysisComponent), 2}};
}

void CExceptWaterfallDlg::OnInitDialog() {
  const ExceptionsReportOptions& o = request_.working;
  FillSorted(kinds, kKinds, o);
  FillSorted(measures, kMeasures, o);
  leadTimeText = FormatDdxSpinInt(o.WaterfallLeadTime);
  analysisType = o.WaterfallAnalysisType;
  columns = BuildColumnList(request_.columns, doc_.Definition().FilterTypes(), attributes_, std::nullopt);
  // Set only once the controls are filled: a change handler called earlier would read half-filled
  // controls back into the working options.
  initialised_ = true;
  // Compared at once, since the request may arrive with working options that already differ from
  // the document's.
  applyEnabled_ = IsChanged();
  UpdateDefaultButton();
}

void CExceptWaterfallDlg::ReadControls() {
  ExceptionsReportOptions& o = request_.working;
  ReadChecked(kinds, kKinds, o);
  ReadChecked(measures, kMeasures, o);
  // The bounds are the full int range. A text that fails to read leaves the working lead time as
  // it was, and RefusedInput reports the failure with its message.
  const DdxOutcome lead = ReadDdxSpinInt(leadTimeText, SpinRange{INT_MIN, INT_MAX}, "");
  if (lead.ok) o.WaterfallLeadTime = lead.integer;
  o.WaterfallAnalysisType = analysisType;
  ReadColumnList(columns, request_.columns, attributes_, nullptr);
}

// Keeps the waterfall type compatible with the analysis, but only while the document's own report
// is the waterfall one. Analyses other than by series exclude types 0, 1, 2 and 5, and the series
// analysis excludes 6. For example, type 1 with analysis 2 becomes 3, as does type 6 with analysis
// 0, while type 4 stays under either.
void CExceptWaterfallDlg::OnAnalysisTypeChange() {
  if (!initialised_) return;
  // Must come before the check below, which uses the newly chosen analysis from the working
  // options.
  ReadControls();
  ExceptionsReportOptions& o = request_.working;
  if (doc_.Options().Exceptions.ExceptionsType == kWaterfallType) {
    const int type = o.WaterfallType;
    const bool groups = o.WaterfallAnalysisType != kSeriesAnalysis;
    if ((groups && (type == 0 || type == 1 || type == 2 || type == 5)) || (!groups && type == 6))
      o.WaterfallType = kCoercedWaterfallType;
  }
  applyEnabled_ = IsChanged();
  UpdateDefaultButton();
}

void CExceptWaterfallDlg::OnSettingChanged() {
  if (!initialised_) return;
  ReadControls();
  applyEnabled_ = IsChanged();
  UpdateDefaultButton();
}

bool CExceptWaterfallDlg::IsChanged() const {
  // A copy is adjusted for the comparison, so asking leaves the request untouched. It takes the
  // document's report type, so that a differing type alone does not count as a change, and the
  // attributes, which the working options lack until Apply.
  ExceptionsReportOptions working = request_.working;
  working.ExceptionsType = doc_.Options().Exceptions.ExceptionsType;
  working.ExceptWaterfall = attributes_;
  const ExceptionColumnFlags stored = GetExceptionColumnFlags(
      GetOrInsertViewSlot(doc_.ProjectSettings().views, ExceptionViewKind(request_.exceptionType)));
  return !(working == doc_.Options().Exceptions) || !(request_.columns == stored);
}

std::optional<PageRefusal> CExceptWaterfallDlg::RefusedInput() const {
  const DdxOutcome lead = ReadDdxSpinInt(leadTimeText, SpinRange{INT_MIN, INT_MAX}, "");
  if (lead.ok) return std::nullopt;
  return PageRefusal{kIdWaterfallLeadTime, lead.message};
}

void CExceptWaterfallDlg::Apply() {
  ReadControls();
  // Has to precede ApplyExceptionSettings, which gets the attributes through the request.
  request_.working.ExceptWaterfall = attributes_;
  (void)ApplyExceptionSettings(doc_, request_);
  initialised_ = true;
}

void CExceptWaterfallDlg::UpdateDefaultButton() {
  defaultEnabled_ = DefaultsDiffer(request_.working, defaults_.Exceptions);
}

// Writes only the fields in the three tables; other options, the columns and the attributes leave
// the defaults alone. The button update then finds no difference and turns the button off.
void CExceptWaterfallDlg::SetAsDefault() {
  ReadControls();
  ExceptionsReportFields& to = defaults_.Exceptions;
  const ExceptionsReportFields& from = request_.working;
  for (const Flag flag : kDefaultFields) to.*flag = from.*flag;
  for (const NamedFlag& entry : kKinds) to.*entry.flag = from.*entry.flag;
  for (const NamedFlag& entry : kMeasures) to.*entry.flag = from.*entry.flag;
  UpdateDefaultButton();
}

} // namespace vantrel::ui
