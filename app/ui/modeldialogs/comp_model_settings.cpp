/*
 * Keeps one component model definition, working_, in step with the dialog's fields, recomputes it
 * after changes and turns the outcome into texts and index rows. The control handlers end in one
 * path: ReadControls copies fields_ into working_, RecomputeTrend converts the trend targets and
 * ShowModel writes the definition back. Reading has to come before showing, since showing
 * overwrites the fields. definitions_ holds the list being edited and committed_ the last applied
 * one, and CanApply compares them. ApplyDefinition stores the definition, hands it to the item and
 * marks the items that use it for a new forecast.
 */
#include "app/ui/modeldialogs/comp_model_settings.h"

#include <algorithm>
#include <cmath>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_analysis.h"
#include "app/core/items/item_component_estimates.h"
#include "app/core/items/item_component_model.h"
#include "app/core/items/model.h"
#include "app/core/items/quiet_messages.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/document_services.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/reports/number_formatting.h"
#include "app/document/document/rows/list_row_choice.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/model_definition_users.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/reports/model_detail_fills.h"
#include "app/ui/modeldialogs/definition_names.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {
namespace {

constexpr int kRunConditional = 2;
// The values serve as CustomTrendType, as positions in fields_.targets and kCompTargetEdits, and
// as loop bounds from kTargetSlope to kTargetYear, so renumbering one means reordering the arrays
// too.
constexpr int kTargetSlope = 0, kTargetEnd = 1, kTargetPercent = 2, kTargetTotal = 3, kTargetYear = 4;

std::string Resource(int id) { return platform::GetResourceString(id); }

std::string ComponentText(const std::string& name) { return "\\COMP=" + name; }

bool CustomTarget(const CompModelDef& d) {
  return d.TrendType == 2 || d.TrendType == 4 || (d.TrendType == 3 && d.TrendValue != 0.0);
}

// Returns a reference so that one switch serves both reading and writing a target. A kind outside
// 0 to 3 lands on TrendCurrentYear without complaint, so a caller has to check the range first, as
// ReadControls does.
double& TargetValue(CompModelDef& d, int kind) {
  switch (kind) {
    case kTargetSlope:
      return d.TrendValue;
    case kTargetEnd:
      return d.TrendEndPoint;
    case kTargetPercent:
      return d.TrendPercent;
    case kTargetTotal:
      return d.TrendTotalForecast;
    default:
      return d.TrendCurrentYear;
  }
}

// The number typed into an edit; a text that is no number (such as "NA") reads as 0.
double ReadNumber(const std::string& text) { return ParseNumberLocale(text); }

// Adding periodsPerCycle before the second % is needed because % keeps the sign of a negative
// number. With 12 periods per cycle, period 13 gives 0 and so position 1, while period 0 gives -1,
// then 11 and so position 12. A cycle length of zero or less gives position 1 and avoids a
// division by zero.
int CyclePositionOf(int period, int periodsPerCycle) {
  return periodsPerCycle <= 0 ? 1 : ((period - 1) % periodsPerCycle + periodsPerCycle) % periodsPerCycle + 1;
}

// Per season the value and the period of the last key in key order.
std::map<int, std::pair<int, double>> BySeason(const std::map<int, double>& indexes, int periodsPerCycle) {
  std::map<int, std::pair<int, double>> seasons;
  // With 12 periods per cycle, keys 3 and 15 both land on season 3; the map is walked in ascending
  // order, so the entry of 15 stays.
  for (const auto& [period, value] : indexes)
    seasons[CyclePositionOf(period, periodsPerCycle)] = {period, value};
  return seasons;
}

} // namespace

// Starts from the definition the item already uses; failing that, from a default one under a newly
// made name. The lists and working_ must be filled before ComputeModel and ShowModel run, and
// SetInitialised comes last because the handlers return at once until it is set.
CompModelSettings::CompModelSettings(CScriptDoc& doc, CompareBar bar, ValuesEditor& values)
    : CSettingsDlg(doc, kCompModelDialogId, std::move(bar)), values_(values) {
  committed_ = doc.ProjectSettings().compModels;
  definitions_ = committed_;
  const bool component = HasItem() && Model() != nullptr && Model()->GetType() == kModelComponent;
  if (component) currentName_ = Item().line.options.szComponent;
  const CompModelDef* known = HasItem() && component ? Item().GetComponentModelDef() : nullptr;
  if (known != nullptr) {
    working_ = *known;
    saved_ = *known;
  } else {
    currentName_ = MakeNewDefinitionName(Resource(platform::kIdsComponentsPrefix), Names());
    working_.name = currentName_;
  }
  const bool listed = std::any_of(definitions_.begin(), definitions_.end(), [this](const auto& entry) {
    return platform::EqualsNoCase(entry.first, currentName_);
  });
  // The entry goes into definitions_ and not into committed_, so CanApply reports a pending change
  // from the start when a new name was made.
  if (!listed) definitions_[currentName_] = working_;
  if (HasItem() && !component) (void)Item().SetModelModifier(ComponentText(currentName_), true);
  FillDefinitionCombo();
  FillFixedLists();
  (void)ComputeModel();
  ShowModel();
  SetInitialised(true);
}

int CompModelSettings::GetModelType() const { return kModelComponent; }

std::optional<SettingsRefusal> CompModelSettings::ReadModelFromControls() { return std::nullopt; }

std::vector<std::string> CompModelSettings::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, definition] : definitions_) names.push_back(name);
  return names;
}

const std::vector<ListEntry>& CompModelSettings::Entries(int control) const {
  static const std::vector<ListEntry> none;
  const auto found = lists_.find(control);
  return found == lists_.end() ? none : found->second;
}

void CompModelSettings::FillDefinitionCombo() {
  names_ = DefinitionCombo(Names(), currentName_, kDefinitionNewEntry);
}

void CompModelSettings::FillFixedLists() {
  const std::string none = Resource(platform::kIdsWordNoneEntry);
  const std::string automatic = Resource(platform::kIdsWordAutomatic);
  const std::string custom = Resource(platform::kIdsWordUserDefined);
  lists_[kCompStartType] = {{automatic, 1}, {custom, 0}, {Resource(platform::kIdsLastHistoricalValue), 2}};
  lists_[kCompTrendType] = {{none, 0},
                            {Resource(platform::kIdsLinearAutomatic), 1},
                            {Resource(platform::kIdsLinearUser), 2},
                            {Resource(platform::kIdsCurvedAutomatic), 3},
                            {Resource(platform::kIdsCurvedUser), 4}};
  lists_[kCompSeasonalKind] = {
      {none, 0},
      {automatic, 1},
      {custom, 2},
      {"<" + Resource(platform::kIdsWordHelperVariables) + "...>", kCompHelperEntry}};
  std::vector<ListEntry> schedules = {{none, 0}};
  HelperList helpers;
  ListHelpers(Doc(), helpers, 0);
  for (const auto& [name, index] : helpers) schedules.push_back({name, index});
  lists_[kCompSchedule] = std::move(schedules);
  lists_[kCompEventKind] = {{none, 0},
                            {automatic, 1},
                            {Resource(platform::kIdsUserAdditive), 3},
                            {Resource(platform::kIdsUserMultiplicative), 4}};
}

void CompModelSettings::Tell(const std::string& text) const {
  (void)Doc().Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Warning});
}

std::string CompModelSettings::IndexText(double value) const {
  const int precision = Doc().Options().ReportSettings.PrecisionSeasIndexes;
  return FormatNumberTrimZeros(value, precision > 0 ? precision : 3, true);
}

// --- The fields --------------------------------------------------------------------------

void CompModelSettings::ReadControls() {
  CompModelDef& d = working_;
  d.description = fields_.description;
  d.StartingPointType = fields_.startType;
  d.StartingPointValue = ReadNumber(fields_.startValue);
  d.TrendType = fields_.trendType;
  // The slope edit counts here for the curved trends, types 3 and 4; the others go back to 100
  // percent. The target block below runs afterwards and can overwrite either number, so a type 2
  // trend with the slope radio checked still gets its TrendValue there.
  if (d.TrendType == 3 || d.TrendType == 4)
    d.TrendValue = ReadNumber(fields_.targets[kTargetSlope]);
  else
    d.TrendPercent = 100.0;
  if (fields_.target >= 0 && fields_.target <= kTargetYear) {
    d.CustomTrendType = fields_.target;
    TargetValue(d, fields_.target) = ReadNumber(fields_.targets[fields_.target]);
  }
  d.SeasIndices = fields_.seasonalKind;
  // The name is cleared first, so schedule 0 or -1, or a number missing from the list, leaves the
  // definition without an event schedule.
  d.EventName.clear();
  for (const ListEntry& entry : Entries(kCompSchedule))
    if (fields_.schedule >= 1 && entry.data == fields_.schedule) d.EventName = entry.text;
  d.EventIndices = fields_.eventKind;
}

std::string CompModelSettings::TargetText(int kind) const {
  CompModelDef d = working_;
  const double value = TargetValue(d, kind);
  if (value == kMissingDouble) return kMissingValueText;
  if (kind == kTargetTotal || kind == kTargetYear) return FormatValue(Doc(), value);
  // The larger of the yearly and total figures sets how many significant digits a slope or
  // percentage shows, with 4 as the minimum. A figure of 250000 gives about 6.4, so 6 digits; 500
  // gives about 3.7, cut to 3 and raised to 4. Without a positive figure digits is 0 and the
  // document's own decimals or percent precision apply.
  const double largest = std::max(d.TrendCurrentYear, d.TrendTotalForecast);
  const int digits = largest > 0.0 ? std::max(4, static_cast<int>(std::log10(largest) + 1)) : 0;
  switch (kind) {
    case kTargetSlope:
      return FormatNumberTrimZeros(
          value, digits > 0 ? DecimalsForSignificantDigits(value, digits) : Doc().Options().Decimals, false);
    case kTargetPercent:
      return FormatNumberTrimZeros(
          value, digits > 0 ? DecimalsForSignificantDigits(value, digits) : Doc().Options().PercentPrecision,
          false);
    default:
      return FormatNumberTrimZeros(value, Doc().Options().Decimals, true);
  }
}

void CompModelSettings::WriteValuesToControls() {
  const CompModelDef& d = working_;
  fields_.description = d.description;
  fields_.startType = d.StartingPointType;
  fields_.startValue = d.StartingPointValue == kMissingDouble
                           ? kMissingValueText
                           : FormatNumberTrimZeros(d.StartingPointValue, Doc().Options().Decimals, true);
  fields_.trendType = d.TrendType;
  fields_.target = d.CustomTrendType;
  for (int kind = kTargetSlope; kind <= kTargetYear; ++kind) fields_.targets[kind] = TargetText(kind);
  fields_.seasonalKind = d.SeasIndices;
  fields_.schedule = 0;
  if (!d.EventName.empty())
    if (const int index = FindHelperIndex(Doc(), d.EventName); index > 0) fields_.schedule = index;
  fields_.eventKind = d.EventIndices;
}

// --- The computations ----------------------------------------------------------------------

bool CompModelSettings::Compute(CompModelDef& definition, std::map<int, double>* forecast,
                                std::map<int, double>* seasonal) {
  if (!HasItem()) return false;
  const QuietMessages quiet;
  ComponentRun run;
  run.itemIndex = Doc().GetActiveIndex();
  run.holdout = Doc().Calendar().Holdout;
  stdstat stats;
  exsm smoothing;
  smstate state;
  ComponentModelOutputs out;
  // The definition may come back with other numbers, which ComputeModel uses to tell what was
  // asked for from what the run settled on. The outputs below are copied even after a failed run,
  // so the callers look at the returned flag before using them.
  const bool reached = ForecastComponentModel(Item(), run, definition, stats, smoothing, state, out);
  if (forecast != nullptr) *forecast = out.forecast;
  if (seasonal != nullptr) *seasonal = out.seasonalFactors;
  return reached;
}

std::optional<CompModelDef> CompModelSettings::ComputeLinearReference() {
  CompModelDef reference = working_;
  reference.TrendType = 1;
  reference.CustomTrendType = 0;
  reference.TrendPercent = 100.0;
  std::map<int, double> forecast;
  if (!Compute(reference, &forecast, nullptr)) return std::nullopt;
  // The forecast starts after the history that is left once the holdout is taken off. With the
  // last historic period 48, a holdout of 6 and a horizon of 12, first is 43 and the total covers
  // periods 43 to 54.
  const int first = Doc().Calendar().LastHistoricPeriod() - Doc().Calendar().Holdout + 1;
  double total = 0.0;
  // Periods without a forecast or with the missing marker add nothing, because kMissingDouble
  // would spoil the sum.
  for (int period = first; period < first + Doc().Options().Horizon; ++period)
    if (const auto value = forecast.find(period); value != forecast.end() && value->second != kMissingDouble)
      total += value->second;
  reference.TrendTotalForecast = total;
  return reference;
}

// The kind is the target the user edited, which must survive the conversion. Type 1 takes the five
// numbers of the linear reference, type 3 takes them except the edited one, and types 2 and 4 keep
// their own. Without a reference the numbers stay untouched.
void CompModelSettings::RecomputeTrend(int kind) {
  const std::optional<CompModelDef> reference = ComputeLinearReference();
  CompModelDef& d = working_;
  const auto take = [&d, &reference](int skipped) {
    if (!reference) return;
    CompModelDef from = *reference;
    for (int target = kTargetSlope; target <= kTargetYear; ++target)
      if (target != skipped) TargetValue(d, target) = TargetValue(from, target);
  };
  switch (d.TrendType) {
    case 1:
      take(-1);
      break;
    case 3:
      take(kind);
      // A slope is not offered as the target of a curved trend, nor a percentage as that of a
      // linear one. The choice therefore moves to percent for types 3 and 4 and to slope for type
      // 2, matching the radios in IsEnabled.
      if (d.CustomTrendType == kTargetSlope) d.CustomTrendType = kTargetPercent;
      break;
    case 4:
      if (d.CustomTrendType == kTargetSlope) d.CustomTrendType = kTargetPercent;
      break;
    case 2:
      if (d.CustomTrendType == kTargetPercent) d.CustomTrendType = kTargetSlope;
      break;
    default:
      break;
  }
}

// A message comes back, already shown, when a total or current-year target cannot be met. Other
// failures just play a sound and return nullopt, so nullopt does not prove that the run succeeded.
std::optional<std::string> CompModelSettings::ComputeModel() {
  RecomputeTrend(working_.CustomTrendType);
  const CompModelDef requested = working_;
  std::map<int, double> seasonal;
  if (Compute(working_, nullptr, &seasonal)) {
    automaticSeasonal_ = std::move(seasonal);
    return std::nullopt;
  }
  const int kind = requested.CustomTrendType;
  const bool targetTrend = requested.TrendType >= 2 && requested.TrendType <= 4;
  if (targetTrend && (kind == kTargetTotal || kind == kTargetYear)) {
    CompModelDef asked = requested;
    const double wanted = TargetValue(asked, kind);
    const double least = TargetValue(working_, kind);
    if (least != wanted) {
      const auto text = [this](double value) {
        return value == kMissingDouble ? std::string(kMissingValueText) : FormatValue(Doc(), value);
      };
      std::string message = Resource(platform::kIdsComponentInconsistent);
      // Wanting 100 where the run left 250 gives the below-minimum text, with 100 in place of the
      // first %s and 250 in the next; the inner replacement has to run first to keep that order.
      // Wanting 300 would give the general inconsistency text.
      if (wanted <= least)
        message = app::ReplaceFirst(
            app::ReplaceFirst(Resource(platform::kIdsComponentBelowMinimum), "%s", text(wanted)), "%s",
            text(least));
      Tell(message);
      return message;
    }
  }
  Doc().Services().frame->PlayAsteriskSound();
  return std::nullopt;
}

// Makes a fresh automatic fit for the item, so the automatic indexes reflect the schedule and
// event kind now in working_. Without an item or model the fields and lists stay as they were.
void CompModelSettings::ShowModel() {
  if (!HasItem() || Model() == nullptr) return;
  const CompModelDef& d = working_;
  const ComponentEstimates automatic = BuildExpertModels(
      Item(), Doc().GetActiveIndex(), Doc().Calendar().Holdout, d.EventName, d.EventIndices == 3 ? 1 : 2);
  std::map<double, double> shownEvents;
  bool showEvents = false;
  if (automatic.fitted) {
    automaticSeasonal_ = std::map<int, double>(automatic.seasonal.begin(), automatic.seasonal.end());
    if (!d.EventName.empty()) {
      automaticEvents_ = automatic.events;
      shownEvents = d.EventIndices >= 2 ? d.eventIndices : automaticEvents_;
      showEvents = true;
    }
  } else {
    // Indexes of an earlier fit must not be shown as if they belonged to this one. showEvents also
    // stays false, so the event list is emptied below.
    automaticSeasonal_.clear();
  }
  WriteValuesToControls();
  if (d.SeasIndices == 0)
    seasonalRows_.clear();
  else
    FillSeasonalList(d.SeasIndices == 1 ? automaticSeasonal_ : d.seasonalIndices);
  if (showEvents && d.EventIndices != 0)
    FillEventList(shownEvents);
  else
    eventRows_.clear();
}

// --- The index lists -------------------------------------------------------------------------

void CompModelSettings::FillSeasonalList(const std::map<int, double>& indexes) {
  const int ppc = HasItem() ? Item().nPpc : 0;
  std::vector<IndexRow> rows;
  for (const auto& [season, entry] : BySeason(indexes, ppc))
    rows.push_back({app::FormatPeriodOfYearLabel(season, ppc, Doc().LabelStyle()), IndexText(entry.second),
                    entry.first});
  if (rows != seasonalRows_) seasonalRows_ = std::move(rows);
}

void CompModelSettings::FillEventList(const std::map<double, double>& indexes) {
  eventRows_.clear();
  for (const auto& [code, index] : indexes) {
    if (code == 0.0 || index == kMissingDouble) continue;
    eventRows_.push_back({details::EventCodeLabel(Doc(), code), IndexText(index), 0});
  }
}

// A cancelled picker or editor leaves the definition as it was, but the shared ending still runs
// to put the field back in line with it.
void CompModelSettings::OnSeasonalKindChanged(int data) {
  if (!Initialised()) return;
  CompModelDef& d = working_;
  const int old = d.SeasIndices;
  const int ppc = HasItem() ? Item().nPpc : 0;
  const int first = Doc().Calendar().LastHistoricPeriod() - Doc().Calendar().Holdout + 1;
  if (data == 0 || data == 1) {
    d.SeasIndices = data;
    d.seasonalIndices = data == 0 ? std::map<int, double>{} : automaticSeasonal_;
  } else if (data == kCompHelperEntry) {
    HelperList helpers;
    ListHelpers(Doc(), helpers, 0);
    std::vector<Dialogs::ListRow> rows;
    for (const auto& [name, index] : helpers) {
      const CItem* helper = Doc().HelperItems().GetItemAt(index);
      rows.push_back({name, helper != nullptr ? helper->strDescription : std::string(), index});
    }
    if (const std::optional<int> chosen = ChooseListRow(Doc(), platform::kIdsSelectHelperCaption, rows)) {
      // One full cycle is read from the helper, starting at the first forecast period: with first
      // 43 and 12 periods per cycle, periods 43 to 54. A gap would leave a season without an
      // index, so a partial cycle is refused.
      std::map<int, double> taken;
      if (const CItem* helper = FindHelper(Doc(), rows[static_cast<std::size_t>(*chosen)].text))
        for (int period = first; period < first + ppc; ++period)
          if (helper->HasSeriesValue(kSeriesHistory, period))
            taken[period] = helper->GetSeriesValue(kSeriesHistory, period, false);
      if (static_cast<int>(taken.size()) < ppc) {
        Tell(Resource(platform::kIdsNotEnoughData));
      } else {
        d.seasonalIndices = std::move(taken);
        d.SeasIndices = 2;
      }
    }
  } else if (data == 2) {
    // The editor opens with the user's own indexes, else with the automatic ones unless the kind
    // was none, else with 1.0 for one cycle of periods.
    std::map<int, double> source = d.seasonalIndices;
    if (source.empty() && old != 0) source = automaticSeasonal_;
    if (source.empty())
      for (int period = first; period < first + ppc; ++period) source[period] = 1.0;
    ValueGrid grid{Resource(platform::kIdsPeriodWord),
                   Resource(platform::kIdsSeasonalIndexColumn),
                   Doc().Options().ReportSettings.PrecisionSeasIndexes > 0
                       ? Doc().Options().ReportSettings.PrecisionSeasIndexes
                       : 3,
                   {}};
    std::vector<int> periods;
    // The rows go by season while the definition is keyed by period; periods remembers the key
    // behind row i, so that edited values find their way back by position.
    for (const auto& [season, entry] : BySeason(source, ppc)) {
      grid.rows.push_back(
          {app::FormatPeriodOfYearLabel(season, ppc, Doc().LabelStyle()), TypedValue(entry.second)});
      periods.push_back(entry.first);
    }
    if (const auto edited = EditTypedValues(values_, grid)) {
      std::map<int, double> indexes;
      // A text that is no number counts as 0, and the floor lifts that and negative entries to
      // 0.000001, so the indexes stored here stay positive; 0.85 passes unchanged.
      for (std::size_t i = 0; i < edited->size() && i < periods.size(); ++i)
        indexes[periods[i]] = std::max(NumberOf((*edited)[i].value).value_or(0.0), kSeasonalIndexFloor);
      d.seasonalIndices = std::move(indexes);
      d.SeasIndices = 2;
    }
  }
  // ReadControls, reached through OnSettingChanged, copies this field into SeasIndices, so without
  // the assignment an outdated field could undo the kind just set.
  fields_.seasonalKind = d.SeasIndices;
  OnSettingChanged();
}

// Unlike the seasonal kind, the event kind goes into the field at once and stays chosen when the
// editor is cancelled; OnSettingChanged then carries it into working_.
void CompModelSettings::OnEventKindChanged(int data) {
  if (!Initialised()) return;
  CompModelDef& d = working_;
  fields_.eventKind = data;
  if (data == 3 || data == 4) {
    if (d.eventIndices.empty()) d.eventIndices = automaticEvents_;
    ValueGrid grid{Resource(platform::kIdsEventCode),
                   Resource(platform::kIdsEventIndexColumn),
                   Doc().Options().ReportSettings.PrecisionSeasIndexes > 0
                       ? Doc().Options().ReportSettings.PrecisionSeasIndexes
                       : 3,
                   {}};
    for (const auto& [code, index] : d.eventIndices)
      if (code != 0.0) grid.rows.push_back({details::EventCodeLabel(Doc(), code), TypedValue(index)});
    if (const auto edited = EditTypedValues(values_, grid)) {
      // Rows are matched by label, since code 0 has no row and would shift the positions. An entry
      // that is no number leaves the old index.
      for (const EditedValueRow& row : *edited)
        for (auto& [code, index] : d.eventIndices)
          if (code != 0.0 && details::EventCodeLabel(Doc(), code) == row.label)
            if (const auto value = NumberOf(row.value)) index = *value;
    }
  }
  OnSettingChanged();
}

// --- The handlers ----------------------------------------------------------------------------

void CompModelSettings::OnTargetChanged(int kind) {
  if (!Initialised()) return;
  // Taken before ReadControls overwrites TrendType: a total or current-year edit counts if the
  // trend already was of type 2 to 4.
  const int before = working_.TrendType;
  if ((kind == kTargetTotal || kind == kTargetYear) && (before < 2 || before > 4)) return;
  ReadControls();
  // A curved trend of type 4 with slope 0 would be refused by ApplyDefinition, so for both curved
  // types a 0 becomes 1 and a sound tells the user.
  if (kind == kTargetSlope && (working_.TrendType == 3 || working_.TrendType == 4) &&
      working_.TrendValue == 0.0) {
    working_.TrendValue = 1.0;
    Doc().Services().frame->PlayAsteriskSound();
  }
  RecomputeTrend(kind);
  ShowModel();
}

// With a trend of type 2 to 4 the work goes to OnTargetChanged, which reads the controls itself,
// so that the checked target is the one kept in the conversion. The test uses the type from before
// the controls are read.
void CompModelSettings::OnSettingChanged() {
  if (!Initialised()) return;
  const int before = working_.TrendType;
  if (before >= 2 && before <= 4) {
    if (fields_.target >= 0) OnTargetChanged(fields_.target);
    return;
  }
  ReadControls();
  RecomputeTrend(working_.CustomTrendType);
  ShowModel();
}

// Writes straight into the project's definitions. committed_ is left alone, so CanApply still
// reports a change, because the item has not been given the new name yet.
void CompModelSettings::SaveAs() {
  const std::optional<std::string> name = AskNewDefinitionName(
      Doc(), working_.name, [this](const std::string& typed) { return definitions_.contains(typed); });
  if (name) {
    currentName_ = *name;
    working_.name = *name;
    definitions_[*name] = working_;
    Doc().ProjectSettings().compModels[*name] = working_;
  }
}

bool CompModelSettings::Delete() {
  if (!ConfirmDefinitionDelete(Doc(), currentName_)) {
    FillDefinitionCombo();
    return false;
  }
  // Erasing from both maps keeps the deletion itself from looking like an unapplied change in
  // CanApply.
  definitions_.erase(currentName_);
  committed_.erase(currentName_);
  (void)DeleteCompModelDef(Doc(), currentName_);
  // With an empty name ApplyDefinition returns before it stores anything, so the deleted
  // definition cannot come back through it.
  currentName_.clear();
  FillDefinitionCombo();
  RebuildCompModelIndex(Doc());
  Doc().Services().frame->RefreshRibbon();
  Doc().SetModified(true);
  return true;
}

bool CompModelSettings::OnDefinitionSelected(int entry) {
  if (!Initialised() || entry < 0 || entry >= static_cast<int>(names_.entries.size())) return false;
  names_.selection = entry;
  const ListEntry chosen = names_.entries[static_cast<std::size_t>(entry)];
  switch (chosen.data) {
    case kDefinitionNewEntry:
      working_ = CompModelDef{};
      currentName_ = MakeNewDefinitionName(Resource(platform::kIdsComponentsPrefix), Names());
      working_.name = currentName_;
      definitions_[currentName_] = working_;
      break;
    case kDefinitionSaveAsEntry:
      SaveAs();
      break;
    case kDefinitionDeleteEntry:
      return Delete();
    // Data 0 marks an existing definition. It is shown with its stored numbers and without
    // ComputeModel, which New and Save As go through after the switch.
    case 0:
      currentName_ = chosen.text;
      if (const auto known = definitions_.find(chosen.text); known != definitions_.end())
        working_ = known->second;
      ShowModel();
      return false;
    default:
      return false;
  }
  FillDefinitionCombo();
  (void)ComputeModel();
  ShowModel();
  return false;
}

// The plain numbers are entries of kCompTargetRadios and kCompTargetEdits; 1262 and 1651, for
// example, are the radio and edit of the slope. A target's edit opens when its kind is chosen, and
// the slope edit is also open for type 4, where ApplyDefinition demands a slope beside the target.
bool CompModelSettings::IsEnabled(int control) const {
  const CompModelDef& d = working_;
  const bool target = CustomTarget(d);
  const bool curvedTarget = d.TrendType == 4 || (d.TrendType == 3 && d.TrendValue != 0.0);
  switch (control) {
    case kCompStartValue:
      return d.StartingPointType == 0;
    case 1262:
      return d.TrendType == 2;
    case 1651:
      return d.TrendType == 4 || (d.TrendType == 2 && d.CustomTrendType == kTargetSlope);
    case 1115:
    case 1068:
    case 1070:
      return target;
    case 1576:
      return target && d.CustomTrendType == kTargetEnd;
    case 1567:
      return target && d.CustomTrendType == kTargetTotal;
    case 1568:
      return target && d.CustomTrendType == kTargetYear;
    case 1226:
      return curvedTarget;
    case 1636:
      return curvedTarget && d.CustomTrendType == kTargetPercent;
    case kCompSeasonalList:
      return d.SeasIndices != 0;
    case kCompEventKind:
      return !d.EventName.empty();
    case kCompEventList:
      return !d.EventName.empty() && d.EventIndices != 0;
    default:
      return true;
  }
}

std::optional<SettingsRefusal> CompModelSettings::ApplyDefinition() {
  ReadControls();
  if (currentName_.empty() || !HasItem()) return std::nullopt;
  CompModelDef& d = working_;
  if (d.TrendType == 4) {
    // The comparison works on whole numbers. With the end point as target, a start of 100, an end
    // of 120 and a slope of 0.4, which rounds to 0, is refused; a start of 100.4 and an end of
    // 100.3 both round to 100, so a slope of 2 is refused as well.
    const double end = std::round(d.TrendEndPoint);
    const double start = std::round(d.StartingPointValue);
    const double slope = std::round(d.TrendValue);
    const bool contradicts =
        d.CustomTrendType == kTargetEnd &&
        ((end > start && slope <= 0.0) || (end < start && slope >= 0.0) || (end == start && slope != 0.0));
    if (contradicts || d.TrendValue == 0.0)
      return SettingsRefusal{kCompTargetEdits[kTargetSlope], Resource(platform::kIdsComponentInconsistent)};
  }
  (void)ComputeModel();
  CScriptDoc& doc = Doc();
  d.name = currentName_;
  // The definition is in the project before the item is given its name, so the name can be
  // resolved when the modifier and the model text are applied.
  StoreCompModelDef(doc, currentName_, d);
  d.name = currentName_;
  if (!Item().line.options.szEvents.empty()) (void)Item().SetEventSchedule("");
  (void)Item().SetModelModifier(ComponentText(currentName_), true);
  (void)ApplyText(GetItemModelSpec());
  StoreCompModelDef(doc, currentName_, d);
  RebuildCompModelIndex(doc);
  // Every item naming the definition in any spelling forecasts from it.
  for (const int index : doc.SideTables().ItemsUsingComponentModel(currentName_)) {
    CItem* item = doc.GetItem(index);
    if (item == nullptr || item->nExclusion != 0) continue;
    item->SetNeedsForecast(true, true);
    doc.MainHierarchy().MarkItemDirty(index);
  }
  // The document's spelling of the name replaces another spelling in the list.
  std::erase_if(definitions_, [this](const auto& entry) {
    return entry.first != currentName_ && platform::EqualsNoCase(entry.first, currentName_);
  });
  definitions_[currentName_] = d;
  // From here on definitions_ matches committed_ and working_ matches saved_, so CanApply turns
  // false until the next change.
  committed_ = definitions_;
  saved_ = d;
  FillDefinitionCombo();
  ShowModel();
  MarkForecastsPending(doc, kRunConditional, false);
  doc.Services().frame->RefreshRibbon();
  return std::nullopt;
}

} // namespace vantrel::ui
