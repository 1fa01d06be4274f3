// The option commands on the active item and the option-change commit they end with.
#include "app/document/editing/option_modifiers.h"

#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/model.h"
#include "app/core/items/parsed_line.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/document_views.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/rows/list_row_choice.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/editing/model_keywords.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/document/views/view_panes.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {
namespace {

// Changes the active item's script-line options for the menu commands and tells the document what
// has to be recomputed. Most commands build a complete modifier text, send it through
// ApplyModifierText and read the item again to report whether the option took hold. Helper
// schedules and outlier modes work on the parsed line directly and finish with MarkItemChanged or
// CommitOptionChange. The functions that return a reason or a command state change nothing and
// serve as the entry checks of the commands.
constexpr int kRunPendingItems = 2;
// ChooseHelperSchedule leaves helpers of this line kind out of its list.
constexpr int kExplanatoryHelper = 12;
constexpr int kHelperCaption = platform::kIdsSelectHelperCaption; // "Select Helper Variable"
// The refusal message in ApplyHelperSchedule spells out the same 255, so the two change together.
constexpr std::size_t kLongestHelperName = 255;
constexpr double kFixedValueBound = 100000.0; // the largest fixed value, and the most negative one

// A name the script line carries as one token: no blank, no backslash, no control
// character, not too long for the line.
bool FitsTheScriptLine(const std::string& name) {
  // An empty name is refused too, since the modifier would then have no series to point at.
  if (name.empty() || name.size() > kLongestHelperName) return false;
  for (const char c : name) {
    // The cast matters where char is signed: a byte such as 0xE9 would be negative there, count as
    // less than 0x20 and be refused as a control character.
    if (c == '\\' || app::IsWhiteSpace(c) || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

// Any other model type, or no model, makes the cast null and the answer false. The value is
// compared exactly, so a fixed 0.001 is not the fixed value 0.
bool HasFixedValueModel(const CItem& item, double value) {
  const auto* model = dynamic_cast<const CModelVerySimple*>(item.line.pModel.get());
  return model != nullptr && model->bFixed != 0 && model->dValue == value;
}

// WhyNoSetForecastHistoryToZero refuses an item with one of these four options.
bool CarriesLifecycleModifier(const optionsex& o) {
  return o.bDiscont != 0 || o.nDiscontAfter != kNoPeriod || o.bTimeFence != 0 || o.bSetFhToZero != 0;
}

// An active, not excluded group of the project carries INDEXES.
bool AnyIndexesGroup(const CScriptDoc& doc) {
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.MainItems().GetItemAt(i);
    if (item != nullptr && item->bDefined && item->line.nKind == kLineGroup && item->nExclusion == 0 &&
        !item->bInactive && item->GetIndexes())
      return true;
  }
  return false;
}

} // namespace

// Callers pass every modifier that is to stay, because the text replaces the old one. Open edits
// in the override view are settled before the line changes. Without an active item nothing happens
// and the count is 0.
int ApplyModifierText(CScriptDoc& doc, const std::string& text) {
  if (ActiveModelItem(doc) == nullptr) return 0;
  SettleOverrideViewEdits(doc);
  doc.MainHierarchy().MarkAncestorsDirty(doc.GetActiveIndex());
  return SetItemModifier(doc, text, {doc.GetActiveIndex()}, true);
}

bool ApplyHelperSchedule(CScriptDoc& doc, const std::string& name, bool isEvent) {
  CItem* item = ActiveModelItem(doc);
  if (item == nullptr || !WhyNoModelCommand(doc).empty()) return false;
  const int index = doc.GetActiveIndex();
  if (!FitsTheScriptLine(name)) {
    // Only the first 80 characters are quoted, so an overlong name does not flood the message.
    doc.AddMessage("Error - the helper series name '" + name.substr(0, 80) +
                       "' cannot stand in a modifier (blanks, backslashes or more than 255 characters); "
                       "the item keeps its modifiers.",
                   index);
    doc.ShowMessages();
    return false;
  }
  // The setters work on the item's own line, so the text is copied first; it is the only way back
  // when they refuse the helper.
  const std::string kept = item->line.szText;
  const int result = isEvent ? item->SetEventSchedule(name) : item->SetWeightVariable(name);
  // A positive result is the id of the message that explains the refusal; any other result counts
  // as taken.
  if (result > 0) {
    doc.AddMessage(platform::GetResourceString(result), index);
    doc.ShowMessages();
    item->SetLineText(kept, true);
    return false;
  }
  MarkItemChanged(doc, index, item->GetIndexes(), CarriesOrInheritsGroupFlag(doc, index));
  return true;
}

std::vector<std::string> PlainHelperNames(const CScriptDoc& doc) {
  HelperList helpers;
  ListHelpers(doc, helpers, kLineHelper);
  std::vector<std::string> names;
  // The map delivers the names sorted, so a position in this list is the number
  // ApplyNumberedHelper expects. Adding or renaming a helper can shift the numbers.
  for (const auto& [name, helper] : helpers) names.push_back(name);
  return names;
}

bool ApplyNumberedHelper(CScriptDoc& doc, int n, bool isEvent) {
  const std::vector<std::string> names = PlainHelperNames(doc);
  // With four helpers n = 3 is the last valid entry and n = 4 gives false; from the eleventh
  // helper on only the list window reaches them. The negative test must precede the cast to
  // size_t, which would turn -1 into a huge index.
  if (n < 0 || n >= kHelperListSize || n >= static_cast<int>(names.size())) return false;
  return ApplyHelperSchedule(doc, names[static_cast<std::size_t>(n)], isEvent);
}

bool ChooseHelperSchedule(CScriptDoc& doc, bool isEvent) {
  std::map<std::string, int> helpers;
  GetHelperNameMap(doc, helpers, kLineHelper);
  std::vector<Dialogs::ListRow> rows;
  for (const auto& [name, helper] : helpers) {
    const CItem* series = doc.HelperItems().GetItemAt(helper);
    // Skipped helpers leave no gap, so the chosen number counts the rows built here and must index
    // `rows`, not `helpers`.
    if (series != nullptr && series->line.nKind != kExplanatoryHelper)
      rows.push_back({name, series->strDescription, helper});
  }
  if (rows.empty()) return false;
  const std::optional<int> chosen = ChooseListRow(doc, kHelperCaption, rows);
  // This tests whether a choice was made, not its value: row 0 is a valid choice.
  if (!chosen) return false;
  return ApplyHelperSchedule(doc, rows[static_cast<std::size_t>(*chosen)].text, isEvent);
}

std::string WhyNoWeightCommand(const CScriptDoc& doc) {
  // The model rule comes first because the next step dereferences the active item.
  if (std::string why = WhyNoModelCommand(doc); !why.empty()) return why;
  if (ActiveModelItem(doc)->line.options.bComponent != 0)
    return "An item with a component model takes no weight.";
  return {};
}

bool IsSetToZero(const CItem& item) { return HasFixedValueModel(item, 0.0); }

bool OnSetToZero(CScriptDoc& doc) {
  CItem* item = ActiveModelItem(doc);
  if (item == nullptr || !WhyNoModelCommand(doc).empty()) return false;
  if (CommitPendingOverrides(doc)) return false; // edits stay uncommitted
  const int index = doc.GetActiveIndex();
  // The model part is emptied before the text is read, so that no earlier model modifier stands
  // beside the \FIXED=0 added below.
  item->SetModelModifier("", true);
  std::string text = item->line.GetModifierText(false, false);
  // A discontinued item comes back to life at the fixed value 0.
  if (item->line.options.bDiscont != 0 &&
      doc.MainHierarchy().IsDiscontinuedBefore(index, GetForecastOriginPeriod(doc) + 1, false))
    RemoveStandaloneModifier(text, "DISCONT");
  ApplyModifierText(doc, text + " \\FIXED=0");
  // The answer comes from the item as it stands after the edit, so a line that did not take the
  // fixed value gives false.
  return IsSetToZero(*doc.GetItem(index));
}

// A period of 0 or more means the item already has a fixed value after a period, and the dialog
// starts from it; a negative one means there is none.
FixedAfterChoice InitialFixedAfter(const CScriptDoc& doc, const CItem& item) {
  if (item.line.options.nFixedAfter >= 0)
    return {item.line.options.nFixedAfter, item.line.options.dFixedValue};
  return {doc.Calendar().LastHistoricPeriod(), 0.0};
}

// With last historic period 120, horizon 12, 12 periods per year and holdout 6, the range runs
// from 120 to 120 + 12 + 12 - 6 = 138.
FixedAfterRange FixedAfterRangeOf(const CScriptDoc& doc) {
  const int last = doc.Calendar().LastHistoricPeriod();
  return {last, last + doc.Options().Horizon + doc.Calendar().periodsPerYear - doc.Calendar().Holdout,
          doc.Options().NegativeForecasts != 0 ? -kFixedValueBound : 0.0};
}

// Works on a scratch copy of the line, so the item is untouched until the caller applies the text.
std::string FixedAfterText(const CScriptDoc& doc, const CItem& item, const FixedAfterChoice& choice) {
  CParsedLine line(item.line.pSettings, item.line.szText);
  // The constructor gets only settings and text, so nPpy and nPpc are handed over before Parse
  // runs.
  line.nPpy = item.nPpy;
  line.nPpc = item.nPpc;
  (void)line.Parse(); // the item's own line: it parsed before
  // The choice is set after Parse, which fills the options from the old text and could overwrite
  // it.
  line.options.nFixedAfter = choice.period;
  line.options.dFixedValue = choice.value;
  return line.GetModifierText(false, doc.IsCollaborationProject());
}

bool OnFixedValueAfter(CScriptDoc& doc) {
  const CItem* item = ActiveModelItem(doc);
  if (item == nullptr || !WhyNoModelCommand(doc).empty()) return false;
  const int index = doc.GetActiveIndex();
  // Checked before the pending overrides are committed, so a run without windows leaves them as
  // they are.
  if (!doc.RunSession().ShowsWindows()) {
    doc.AddMessage(
        "Error - a fixed value after a period is chosen in a window and cannot be set without one.", index);
    return false;
  }
  if (CommitPendingOverrides(doc)) return false; // edits stay uncommitted
  const FixedAfterRange range = FixedAfterRangeOf(doc);
  const std::optional<FixedAfterChoice> chosen =
      doc.Services().dialogs->ChooseFixedAfter(doc, index, InitialFixedAfter(doc, *item), range);
  // Cancelling keeps the modifiers, but overrides committed above stay committed.
  if (!chosen) return false;
  // The value test is written as a negated "inside the range" so that NaN is refused: each
  // comparison with NaN is false, and "below or above" would let it through.
  if (chosen->period < range.first || chosen->period > range.last ||
      !(chosen->value >= range.minimumValue && chosen->value <= kFixedValueBound)) {
    doc.AddMessage("Error - the fixed value must lie from " +
                       FormatNumberTrimZeros(range.minimumValue, 0, false) + " to " +
                       FormatNumberTrimZeros(kFixedValueBound, 0, false) + " after a period from " +
                       GetPeriodLabel(doc, range.first) + " to " + GetPeriodLabel(doc, range.last) +
                       "; the item keeps its modifiers.",
                   index);
    doc.ShowMessages();
    return false;
  }
  ApplyModifierText(doc, FixedAfterText(doc, *item, *chosen));
  const CItem* after = doc.GetItem(index);
  // Both numbers went through the modifier text and were read back; true means they came out
  // exactly as chosen.
  return after->line.options.nFixedAfter == chosen->period &&
         after->line.options.dFixedValue == chosen->value;
}

std::string WhyNoSetForecastHistoryToZero(const CScriptDoc& doc) {
  if (std::string why = WhyNoModelCommand(doc); !why.empty()) return why;
  if (doc.IsCollaborationProject()) return "A collaboration project cannot set the forecast history to zero.";
  if (CarriesLifecycleModifier(ActiveModelItem(doc)->line.options))
    return "The item is discontinued, time-fenced or already set to zero.";
  return {};
}

void ShowForecastHistoryInGraph(CScriptDoc& doc) {
  GraphComponentMap& styles = doc.Views().GraphComponents()[0];
  const auto found = styles.find({kGraphSeriesForecastHistory, 0});
  if (found == styles.end()) return;
  // The flags are set even while the graph is hidden, so the series is there when the window is
  // next shown; only the redraw depends on visibility.
  found->second.Avail = true;
  found->second.Display = true;
  const CViewSlot* graph = doc.FindViewSlot(kViewKindGraph1);
  if (graph == nullptr || !graph->frameVisible) return;
  doc.Views().RequestGraphRefresh();
  if (doc.Services().views) doc.Services().views->InvalidateGraphViews();
}

bool OnSetForecastHistoryToZero(CScriptDoc& doc) {
  CItem* item = ActiveModelItem(doc);
  if (item == nullptr) return false;
  const int index = doc.GetActiveIndex();
  std::string text = item->line.GetModifierText(false, false);
  // Switching off comes before the rule check, because WhyNoSetForecastHistoryToZero refuses an
  // item that is already set to zero; in the other order the toggle could not be undone.
  if (item->line.options.bSetFhToZero != 0) {
    RemoveStandaloneModifier(text, "SET_FH_TO_ZERO");
    ApplyModifierText(doc, text);
    return doc.GetItem(index)->line.options.bSetFhToZero == 0;
  }
  if (!WhyNoSetForecastHistoryToZero(doc).empty()) return false;
  ApplyModifierText(doc, text + " \\SET_FH_TO_ZERO");
  // Only setting the option resets the history and shows the series; removing it returned above.
  ResetRemappedHistory(doc, false, index, 0);
  ShowForecastHistoryInGraph(doc);
  return doc.GetItem(index)->line.options.bSetFhToZero != 0;
}

OutlierOptions EffectiveOutlierSettings(const CItem& item) {
  OutlierOptions settings;
  return item.GetOutlierSettings(settings);
}

// The caller takes `before` ahead of its change, otherwise both sides of the comparison are equal
// and no forecast is marked pending. If the effective settings end up the same, the label, the
// modified flag and the modifier export are still updated.
void CommitOptionChange(CScriptDoc& doc, const OutlierOptions& before) {
  CItem* item = ActiveModelItem(doc);
  if (item == nullptr) return;
  const int index = doc.GetActiveIndex();
  const OutlierOptions now = EffectiveOutlierSettings(*item);
  RefreshItemLabel(doc, index, true);
  if (!(now == before)) {
    CItemHierarchy& hierarchy = doc.MainHierarchy();
    hierarchy.MarkAncestorsForecastPending(index);
    hierarchy.MarkItemDirty(index);
    // In other project states there is no finished forecast to mark as outdated, so only the
    // hierarchy marks are set.
    if (doc.GetProjectState() == kStateForecastMade) MarkForecastsPending(doc, kRunPendingItems, false);
  }
  UpdateEffectiveOutlierSettings(doc);
  doc.SetModified(true);
  doc.Database().Exports().SetPending(PendingExport::Modifiers);
}

// A refused command returns with `checked` still false, so a disabled entry shows no check mark.
OutlierCommandState OnUpdateOutlierCommand(const CScriptDoc& doc, int mode) {
  OutlierCommandState state;
  if (std::string why = WhyNoModelCommand(doc); !why.empty()) {
    state.reason = why;
    return state;
  }
  const CItem& item = *ActiveModelItem(doc);
  if (item.line.nKind != kLineItem) {
    state.reason = "A group has no outlier mode of its own.";
    return state;
  }
  if (AnyIndexesGroup(doc)) {
    state.reason = "A group of the project carries INDEXES: its members follow the project's outlier mode.";
    return state;
  }
  state.enabled = true;
  const optionsex& o = item.line.options;
  // Logic alone does not count: with bOutlier 0 only the default entry is checked, whatever Logic
  // holds.
  state.checked = mode == kOutlierDefault ? o.bOutlier == 0 : o.bOutlier != 0 && o.Outliers.Logic == mode;
  return state;
}

bool SetItemOutlierMode(CScriptDoc& doc, int mode) {
  // Uses the menu's own rule, so the command cannot run where its entry is disabled.
  if (!OnUpdateOutlierCommand(doc, mode).enabled) return false;
  SettleOverrideViewEdits(doc);
  CItem& item = *ActiveModelItem(doc);
  // Taken after the view edits are settled and before the options change, as CommitOptionChange
  // needs it.
  const OutlierOptions before = EffectiveOutlierSettings(item);
  optionsex& o = item.line.options;
  o.bOutlier = mode == kOutlierDefault ? 0 : 1;
  if (mode != kOutlierDefault) o.Outliers.Logic = mode;
  // The option fields were set directly, so the line is normalized and parsed again before the
  // effective mode is read from the item.
  item.line.Normalize();
  item.line.Parse();
  // This is the effective mode, so Default under a project mode of Off clears as well. The three
  // stores are emptied together, so none keeps outliers the others have lost.
  if (item.GetOutlierMode() == 0) {
    item.stat.FreeOutliers();
    item.outlierRecords.clear();
    item.outlierValues.Reset();
  }
  CommitOptionChange(doc, before);
  return true;
}

int ExportScopeOf(int commandId) {
  switch (commandId) {
    case IDM_EXPORT_ALL:
      return 2;
    case IDM_EXPORT_HOT_LIST:
      return 1;
    // The current display has no case of its own; it and any other id get scope 10.
    default:
      return 10;
  }
}

} // namespace vantrel
