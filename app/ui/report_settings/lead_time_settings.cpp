/*
 * Edits the tracking settings in two tiers. The period count, the preceding-forecasts switch and
 * the selected lead times go into the document's options as soon as the controls change, while
 * everything else waits in the dialog's fields for Apply. Since the options then already hold part
 * of the edits, a snapshot of the last applied state, `applied_`, decides whether Apply is
 * enabled. The two free functions at the end capture and put back the options written early, so a
 * caller can undo them.
 */
#include "app/ui/report_settings/lead_time_settings.h"

#include <algorithm>

#include "app/core/settings/inival.h"
#include "app/document/document/state/project_definition.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/waterfall_cache.h"
#include "app/document/document/window_document.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr int kGraphSlotKind = 2;  // the plan-versus-actual graph: its attribute columns
constexpr int kReportSlotKind = 6; // the plan-versus-actual report: its precisions
constexpr int kHintTracking = 7;
constexpr int kIdsDescription = 33435;
constexpr int kIdsAncestors = 34269;
constexpr int kIdsAtMostLeadTimes = 33116;
constexpr int kPeriodsPerHorizon = 100;
constexpr SpinRange kPrecisionRange{0, 14};
constexpr std::size_t kDescriptionColumn = 0;
constexpr std::size_t kAncestorsColumn = 1;
constexpr std::size_t kFirstAttributeColumn = 2;

std::string Label(int control) {
  std::string label = platform::DialogText(kLeadTimeDialogId, control);
  std::erase(label, '&');
  return label;
}

} // namespace

const std::vector<TrackedForecast>& TrackedForecasts() {
  static const std::vector<TrackedForecast> forecasts = {{platform::kIdsRowStatForecast, 3},
                                                         {platform::kIdsRowBaseline, 11},
                                                         {platform::kIdsRowFinalForecast, 4}};
  return forecasts;
}

// The callback holds the document by reference, so the document must outlive the dialog.
CLeadTimeDlg::CLeadTimeDlg(CScriptDoc& doc)
    : rebuildCache([&doc] { GetWaterfallCache(doc, true); }), doc_(WindowSide(doc)) {}

CViewSlot& CLeadTimeDlg::GraphSlot() const {
  return GetOrInsertViewSlot(doc_.ProjectSettings().views, kGraphSlotKind);
}
CViewSlot& CLeadTimeDlg::ReportSlot() const {
  return GetOrInsertViewSlot(doc_.ProjectSettings().views, kReportSlotKind);
}

// A horizon below 1 counts as 1, so the limit is at least 100; a horizon of 3 gives 300.
int CLeadTimeDlg::PeriodsMax() const { return kPeriodsPerHorizon * std::max(1, doc_.Options().Horizon); }

void CLeadTimeDlg::OnInitDialog() {
  const ReportOptions& r = doc_.Options().ReportSettings;
  variable = r.TrackingVariable;
  form = r.TrackingForm;
  analSeries = r.TrackStatsAnalSeries != 0;
  analEndItems = r.TrackStatsAnalEndItems != 0;
  analComps = r.TrackStatsAnalComps != 0;
  periodsText = std::to_string(r.TrackingPeriods);
  preceding = r.InclPrecedingForecasts != 0;
  percentText = std::to_string(ReportSlot().percentPrecision);
  numericText = std::to_string(ReportSlot().decimals);
  thousands = doc_.Options().ShowThousands != 0;
  weights = r.InclTrackingWgts != 0;
  graph = r.InclTrackingGraph != 0;
  // These two entries must stay first and in this order, because Current and WorkingAttributes
  // find the columns by position, with attributes starting at index 2.
  columns = {{platform::GetResourceString(kIdsDescription), r.TrackingDesc != 0},
             {platform::GetResourceString(kIdsAncestors), r.TrackingAncestry != 0}};
  for (const std::string& name : doc_.Definition().FilterTypes()) {
    if (!name.empty()) columns.push_back({name, GraphSlot().attrFilterTypes.contains(name)});
  }
  // The order matters: filling may select lead 1 by default, reading stores that in the options,
  // and only then is the snapshot taken. Taken earlier, it would lack the default and Apply would
  // be enabled without an edit.
  FillLeadTimes();
  ReadLeadTimes();
  applied_ = Current();
  initialised_ = true;
  UpdateApplyState();
}

void CLeadTimeDlg::ReadControls() {
  ReportOptions& r = doc_.Options().ReportSettings;
  const DdxOutcome periods = ReadDdxSpinInt(periodsText, SpinRange{1, PeriodsMax()}, "");
  // Unreadable or out-of-range text keeps the last good count, so the lead list is not rebuilt
  // from a half-typed number.
  if (periods.ok) r.TrackingPeriods = periods.integer;
  r.InclPrecedingForecasts = preceding ? 1 : 0;
}

// Rebuilds the list from the stored selection, reading the controls first because the period count
// bounds the loop. With leads 2 and 5 stored and 3 periods, only 2 stays selected; with just 5
// stored, nothing matches and lead 1 is selected instead.
void CLeadTimeDlg::FillLeadTimes() {
  ReadControls();
  leads.clear();
  for (int lead = 1; lead <= doc_.Options().ReportSettings.TrackingPeriods; ++lead)
    leads.push_back({lead, doc_.Options().TrackingLeadTimes.contains(lead)});
  const bool anySelected =
      std::any_of(leads.begin(), leads.end(), [](const LeadEntry& e) { return e.selected; });
  // The empty test protects front(), which is undefined on an empty vector.
  if (!leads.empty() && !anySelected) leads.front().selected = true;
}

void CLeadTimeDlg::ReadLeadTimes() {
  std::set<int>& chosen = doc_.Options().TrackingLeadTimes;
  chosen.clear();
  for (const LeadEntry& entry : leads) {
    if (entry.selected) chosen.insert(entry.lead);
  }
}

void CLeadTimeDlg::OnPeriodsChanged() {
  if (!initialised_) return;
  // The refilled list is then copied to the options by UpdateApplyState, so a lead cut off by a
  // smaller count is forgotten and does not return when the count is raised again.
  FillLeadTimes();
  UpdateApplyState();
}

std::optional<std::string> CLeadTimeDlg::OnLeadTimesChanged(int focused) {
  if (!initialised_) return std::nullopt;
  std::optional<std::string> refused;
  const auto selected =
      std::count_if(leads.begin(), leads.end(), [](const LeadEntry& e) { return e.selected; });
  if (selected > kMaxLeadTimes) {
    refused = platform::FormatStringText(kIdsAtMostLeadTimes, {std::to_string(kMaxLeadTimes)});
    // Only the focused entry is taken back, and the rest of the selection stays. This has to
    // happen before UpdateApplyState copies the selection into the options.
    if (focused >= 0 && static_cast<std::size_t>(focused) < leads.size())
      leads[static_cast<std::size_t>(focused)].selected = false;
  }
  UpdateApplyState();
  return refused;
}

std::set<std::string> CLeadTimeDlg::WorkingAttributes() const {
  std::set<std::string> names;
  for (std::size_t i = kFirstAttributeColumn; i < columns.size(); ++i) {
    if (columns[i].checked) names.insert(columns[i].text);
  }
  return names;
}

// Mixes values already in the options (leads, periods, preceding forecasts) with checks still held
// by the dialog, so ReadControls and ReadLeadTimes must run before it for the result to match the
// controls. The size tests give 0 while the columns are not yet filled.
CLeadTimeDlg::Applied CLeadTimeDlg::Current() const {
  const ReportOptions& r = doc_.Options().ReportSettings;
  const auto on = [](bool value) { return value ? 1 : 0; };
  return {doc_.Options().TrackingLeadTimes,
          r.TrackingPeriods,
          r.InclPrecedingForecasts,
          on(columns.size() > kDescriptionColumn && columns[kDescriptionColumn].checked),
          on(columns.size() > kAncestorsColumn && columns[kAncestorsColumn].checked),
          on(graph),
          on(weights),
          on(analSeries),
          on(analEndItems),
          on(analComps)};
}

void CLeadTimeDlg::UpdateApplyState() {
  ReadControls();
  ReadLeadTimes();
  const ReportOptions& r = doc_.Options().ReportSettings;
  const DdxOutcome percent = ReadDdxSpinInt(percentText, kPrecisionRange, "");
  const DdxOutcome numeric = ReadDdxSpinInt(numericText, kPrecisionRange, "");
  // These fields reach the document only through Apply, so they can be compared with it directly.
  // A precision that cannot be read counts as unchanged and does not enable Apply by itself.
  const bool stored = form == r.TrackingForm && variable == r.TrackingVariable &&
                      (!percent.ok || percent.integer == ReportSlot().percentPrecision) &&
                      (!numeric.ok || numeric.integer == ReportSlot().decimals) &&
                      (thousands ? 1 : 0) == doc_.Options().ShowThousands;
  // The snapshot is needed for the leads and periods: the options already contain those edits, so
  // comparing with them would never show a difference.
  applyEnabled_ = !(stored && Current() == applied_ && WorkingAttributes() == GraphSlot().attrFilterTypes);
}

std::optional<PageRefusal> CLeadTimeDlg::RefusedInput() const {
  const struct {
    int id;
    const std::string& text;
    SpinRange range;
  } edits[] = {{kIdTrackingPeriods, periodsText, SpinRange{1, PeriodsMax()}},
               {kIdPercentPrecision, percentText, kPrecisionRange},
               {kIdNumericPrecision, numericText, kPrecisionRange}};
  // The first refused field in the order periods, percent, numeric is reported, and the later ones
  // are not examined.
  for (const auto& edit : edits) {
    const DdxOutcome read = ReadDdxSpinInt(edit.text, edit.range, Label(edit.id));
    if (!read.ok) return PageRefusal{edit.id, read.message};
  }
  return std::nullopt;
}

void CLeadTimeDlg::Apply() {
  ReadLeadTimes();
  ReadControls();
  GraphSlot().attrFilterTypes = WorkingAttributes();
  ReportOptions& r = doc_.Options().ReportSettings;
  r.TrackingVariable = variable;
  r.TrackingForm = form;
  const DdxOutcome percent = ReadDdxSpinInt(percentText, kPrecisionRange, "");
  const DdxOutcome numeric = ReadDdxSpinInt(numericText, kPrecisionRange, "");
  // A precision that cannot be read leaves the stored one untouched.
  if (percent.ok) ReportSlot().percentPrecision = percent.integer;
  if (numeric.ok) ReportSlot().decimals = numeric.integer;
  doc_.Options().ShowThousands = thousands ? 1 : 0;
  // Used here to turn the dialog's checks into the 0 or 1 the options store.
  const Applied now = Current();
  r.TrackingDesc = now.desc;
  r.TrackingAncestry = now.ancestry;
  r.InclTrackingGraph = now.graph;
  r.InclTrackingWgts = now.weights;
  r.TrackStatsAnalSeries = now.series;
  r.TrackStatsAnalEndItems = now.endItems;
  r.TrackStatsAnalComps = now.comps;
  // Only a count above the last applied one rebuilds the cache: going from 6 to 9 does, from 9 to
  // 6 does not. The test must precede the new snapshot, which would make both sides equal, and the
  // views are updated afterwards so that the rebuild is done by then.
  if (r.TrackingPeriods > applied_.periods && rebuildCache) rebuildCache();
  doc_.SetModified(true);
  doc_.UpdateViews(VisibleViewKindsOf(doc_), kHintTracking);
  applied_ = Current();
  UpdateApplyState();
}

// Puts back exactly the three options the dialog writes before Apply; it does not update any view.
void RestoreLeadTimeSettings(CScriptDoc& doc, const LeadTimeSettings& opened) {
  _inivalex& options = WindowSide(doc).Options();
  options.ReportSettings.TrackingPeriods = opened.trackingPeriods;
  options.ReportSettings.InclPrecedingForecasts = opened.inclPrecedingForecasts;
  options.TrackingLeadTimes = opened.leadTimes;
}

// Must be called before OnInitDialog, which can already change the stored lead times by dropping
// those beyond the period count or selecting lead 1.
LeadTimeSettings CurrentLeadTimeSettings(const CScriptDoc& doc) {
  const _inivalex& options = WindowSide(doc).Options();
  return {options.ReportSettings.TrackingPeriods, options.ReportSettings.InclPrecedingForecasts,
          options.TrackingLeadTimes};
}

} // namespace vantrel::ui
