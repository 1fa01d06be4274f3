// The model keyword commands on the active item and the item-changed step they end with.
#include "app/document/editing/model_keywords.h"

#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/rows/list_row_choice.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/document/views/view_panes.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kRunItemsPending = 2; // forecast the items that need it

// Several commands may share one keyword, so a keyword does not lead back to a single id. The last
// value is dropEvents: the rows for EXSM, SIMPLE, HOLT, WINTERS and SALT keep the item's event
// schedule, the others remove it. The row order is what ModelKeywordCommands hands out as the
// ribbon's order.
constexpr ModelKeywordCommand kKeywordCommands[] = {
    {IDM_MODEL_EXPERT, "", true},
    {IDM_MODEL_EXSM_AUTO, "EXSM", false},
    {IDM_MODEL_EXSM_AUTO_CMD, "EXSM", false},
    {IDM_MODEL_EXSM_SIMPLE, "SIMPLE", false},
    {IDM_MODEL_EXSM_HOLT, "HOLT", false},
    {IDM_MODEL_EXSM_WINTERS, "WINTERS", false},
    {IDM_MODEL_EXSM_CONST_LEVEL, "SALT", false},
    {IDM_MODEL_BOXJ, "BJ", true},
    {IDM_MODEL_BOXJ_AUTO, "BJ", true},
    {IDM_MODEL_CROSTON, "INTER", true},
    {IDM_MODEL_DISCRETE, "DISCRETE", true},
    {IDM_MODEL_CFIT, "CFIT", true},
    {IDM_MODEL_CFIT_CMD, "CFIT", true},
    {IDM_MODEL_LINEAR, "CFIT=LINE", true},
    {IDM_MODEL_LINEAR_CMD, "CFIT=LINE", true},
    {IDM_MODEL_QUADRATIC, "CFIT=QUAD", true},
    {IDM_MODEL_EXPONENTIAL, "CFIT=EXPO", true},
    {IDM_MODEL_GROWTH, "CFIT=GROW", true},
    {IDM_MODEL_SALY, "SALY", true},
    {IDM_MODEL_SALYDP, "SALYDP", true},
    {IDM_MODEL_SALYDI, "SALYDI", true},
    {IDM_MODEL_MACH_LEARN, "ML", true},
    {IDM_MODEL_MACH_LEARN_AUTO, "ML", true},
    {IDM_MODEL_EXPERT_WITH_ML, "MLES", true},
};

// SetOf uses the enum value as the index into this table, and ChooseDefinitionModel does the same
// with kChooserCaptions. The rows of both must therefore stay in the order of DefinitionKind; a
// new kind needs a row in each.
constexpr DefinitionCommands kDefinitionSets[] = {
    {DefinitionKind::Component, "COMP", 2618, 2629},
    {DefinitionKind::Regression, "DR", 2841, 2840},
    {DefinitionKind::MachineLearning, "ML", 3241, 3240},
};

// The chooser's captions: "Select Component Model", "Select Regression Model", "Select
// Machine Learning Model".
constexpr int kChooserCaptions[] = {34342, 34343, 36689};

const DefinitionCommands& SetOf(DefinitionKind kind) { return kDefinitionSets[static_cast<int>(kind)]; }

// A discontinued item takes a new model only without its DISCONT: false when the project
// refuses that (a child project).
bool LeaveDiscontinuation(CScriptDoc& doc, int index) {
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  // The first period to be forecast is the one after the origin. An item that is not discontinued
  // before it needs no change, and the function ends with true at once.
  const int firstForecast = GetForecastOriginPeriod(doc) + 1;
  if (!hierarchy.IsDiscontinuedBefore(index, firstForecast, false)) return true;
  if (doc.IsCollaborationProject()) {
    doc.AddMessage(platform::GetResourceString(platform::kIdsChildCannotChangeDiscont), index);
    doc.ShowMessages();
    return false;
  }
  CItem& item = *doc.GetItem(index);
  const int period = hierarchy.GetDiscontinuePeriod(index, false);
  // The modifier is cut only when the item's own line carries it and its period has come. With the
  // origin at 100, firstForecast is 101: a period of 101 is cut, 102 stays. An item that fails
  // this test keeps its line and still may take the model.
  if (period > 0 && period <= firstForecast && item.line.options.bDiscont != 0) {
    std::string text = item.line.GetModifierText(false, false);
    RemoveStandaloneModifier(text, "DISCONT");
    SetItemModifier(doc, text, {index}, true);
  }
  return true;
}

// The chooser's rows: each definition of the kind by name, in name order, its description
// as the tooltip.
std::vector<Dialogs::ListRow> DefinitionRows(const CScriptDoc& doc, DefinitionKind kind) {
  std::vector<Dialogs::ListRow> rows;
  const auto collect = [&rows](const auto& definitions) {
    // The row number is taken before the row is added, so rows count 0, 1, 2 and each number
    // equals the row's place in the vector. ChooseDefinitionModel relies on this when it uses the
    // chosen number as an index.
    for (const auto& [name, definition] : definitions)
      rows.push_back({name, definition.description, static_cast<std::int32_t>(rows.size())});
  };
  switch (kind) {
    case DefinitionKind::Component:
      collect(doc.ProjectSettings().compModels);
      break;
    case DefinitionKind::Regression:
      collect(doc.ProjectSettings().dynRegrModels);
      break;
    case DefinitionKind::MachineLearning:
      collect(doc.ProjectSettings().machLearnModels);
      break;
  }
  return rows;
}

} // namespace

CItem* ActiveModelItem(CScriptDoc& doc) {
  // Document indexes put the helper series after the main items, so an index at or past the main
  // item count belongs to no main item and gives null, as a negative index does.
  if (doc.GetActiveIndex() < 0 || doc.GetActiveIndex() >= doc.GetMainItemCount()) return nullptr;
  return doc.GetItem(doc.GetActiveIndex());
}

const CItem* ActiveModelItem(const CScriptDoc& doc) {
  if (doc.GetActiveIndex() < 0 || doc.GetActiveIndex() >= doc.GetMainItemCount()) return nullptr;
  return doc.MainItems().GetItemAt(doc.GetActiveIndex());
}

int ActiveModelIndex(const CScriptDoc& doc) {
  const int index = doc.GetActiveIndex();
  return index >= 0 && index < doc.GetMainItemCount() ? index : -1;
}

bool CarriesOrInheritsGroupFlag(CScriptDoc& doc, int index) {
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  const CItem* item = hierarchy.GetItem(index);
  if (item == nullptr) return false;
  // ApplyModelKeyword passes this result on as includeSubtree, so a flag on the item or inherited
  // from above widens the reconcile scope to the item's own subtree.
  return item->GetTopDown() || item->GetIndexes() || item->line.bCall != 0 ||
         hierarchy.InheritsTopDown(index) || hierarchy.InheritsIndexes(index) ||
         hierarchy.InheritsCall(index);
}

void RemoveStandaloneModifier(std::string& text, std::string_view keyword) {
  // For DISCONT the text "\DISCONT \DISCONTAFT" becomes " \DISCONTAFT": the first hit is followed
  // by a space and is cut, the second is followed by "A" and is stepped over. A modifier that goes
  // on with a value, such as "\DISCONT=5", is kept too. The surrounding spaces stay in the text.
  const std::string token = "\\" + std::string(keyword);
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
    const std::size_t end = at + token.size();
    if (end < text.size() && text[end] != ' ') {
      at = end;
      continue;
    }
    // The search position is left where it is, because the text behind the cut has moved up to it.
    text.erase(at, token.size());
  }
}

std::span<const ModelKeywordCommand> ModelKeywordCommands() { return kKeywordCommands; }

std::span<const DefinitionCommands> DefinitionCommandSets() { return kDefinitionSets; }

std::string ModelTextOfKeyword(std::string_view keyword) {
  // "BJ" becomes "\BJ", and "\BJ" is returned unchanged. The empty keyword has to leave here,
  // since front() below needs at least one character.
  if (keyword.empty()) return {};
  std::string text(keyword);
  if (text.front() != '\\') text.insert(text.begin(), '\\');
  return text;
}

bool IsHelperSeriesIndex(const CScriptDoc& doc, int index) {
  const int main = doc.GetMainItemCount();
  // With 5 main items and 3 helper series, indexes 5, 6 and 7 give true.
  return index >= main && index < main + doc.GetHelperItemCount();
}

std::string WhyNoModelCommand(const CScriptDoc& doc) {
  if (doc.GetProjectState() < kStateDataRead) return "Needs the project's data: read the data first.";
  if (doc.GetMainItemCount() == 0) return "Needs items: the project has none.";
  if (!CanModifyProject(doc)) return "A child project or locked forecasts cannot change models.";
  // This test stands before the one for an active main item, because ActiveModelItem gives null
  // for a helper series as well and the planner would then see the more general reason.
  if (IsHelperSeriesIndex(doc, doc.GetActiveIndex())) return "A helper series takes no model.";
  const CItem* item = ActiveModelItem(doc);
  if (item == nullptr) return "Needs an active main item.";
  if (!CanModifyItem(doc, doc.GetActiveIndex())) return "The project may not change this item.";
  if (!IsForecastable(item->bDefined, item->line.nKind, item->nExclusion) || item->bInactive)
    return "Needs an active end item or group that is not excluded.";
  return {};
}

int MarkItemChanged(CScriptDoc& doc, int index, bool refitSubtree, bool includeSubtree) {
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  CItem* item = hierarchy.GetItem(index);
  if (item == nullptr) return 0;
  doc.SetModified(true);
  doc.Database().Exports().SetPending(PendingExport::Modifiers);
  RebuildHelperReferenceMaps(doc, index);
  int marked = 1;
  if (refitSubtree) {
    // The count returned is that of the items set pending here, or 1 in the other branch.
    // Collecting the descendants serves only to mark them dirty in the hierarchy.
    marked = hierarchy.MarkDescendantsForecastPending(index);
    std::vector<int> below;
    hierarchy.CollectDescendants(index, below, true);
    hierarchy.MarkListedItemsDirty(below);
    hierarchy.MarkItemDirty(index);
  } else {
    item->SetNeedsForecast(true, true);
    // The fit length is cleared together with the flag, so the item does not keep the length of
    // its earlier fit while it waits.
    item->nFitLength = 0;
    hierarchy.MarkItemDirty(index);
  }
  RefreshItemLabel(doc, index, true);
  // The set starts with the item itself, so it is marked and relabelled even when its group flags
  // tie it to no other item.
  std::set<int> affected = {index};
  hierarchy.CollectReconcileScopeByGroupFlags(index, affected, includeSubtree);
  hierarchy.MarkItemsDirty(affected);
  RefreshItemLabelsOfSet(doc, affected);
  // In any other project state the flags set above are all that happens, and no forecast run is
  // asked for.
  if (doc.GetProjectState() == kStateForecastMade) MarkForecastsPending(doc, kRunItemsPending, false);
  return marked;
}

int MarkActiveItemChanged(CScriptDoc& doc, bool refitSubtree, bool includeSubtree) {
  return MarkItemChanged(doc, doc.GetActiveIndex(), refitSubtree, includeSubtree);
}

bool ApplyModelKeyword(CScriptDoc& doc, std::string_view keyword, bool dropEvents) {
  // The rule is tested here again, so the definition commands that end in this function are
  // covered even when their caller has not asked.
  if (!WhyNoModelCommand(doc).empty()) return false;
  // The override view's pending edits are settled first; the answer does not stop the change.
  SettleOverrideViewEdits(doc);
  const int index = doc.GetActiveIndex();
  const std::string modelText = ModelTextOfKeyword(keyword);
  if (!LeaveDiscontinuation(doc, index)) return false;
  CItem& item = *doc.GetItem(index);
  // The text is kept before the events are cut, because the cut comes ahead of ChangeModel and a
  // refusal has to undo both.
  const std::string kept = item.line.szText;
  // An empty model text means expert selection and drops the events even when `dropEvents` is
  // false.
  if (modelText.empty() || dropEvents) {
    item.SetEventSchedule("");
    item.line.options.bMachLearnExpert = 0;
  }
  // A model the line refuses (one that does not go with the item's group flags) leaves the
  // line as it was, events included, and says why.
  if (const int refused = item.ChangeModel(modelText); refused != 0) {
    doc.MainHierarchy().ReportRefusedModifiers(index, refused, modelText);
    item.SetLineText(kept, true);
    doc.ShowMessages();
    return false;
  }
  // The group flags are read after the change, so they reflect the new line. An item with
  // GetIndexes set has its whole active subtree fitted again, not just itself.
  const bool includeSubtree = CarriesOrInheritsGroupFlag(doc, index);
  MarkActiveItemChanged(doc, item.GetIndexes(), includeSubtree);
  return true;
}

std::vector<std::string> DefinitionNames(const CScriptDoc& doc, DefinitionKind kind) {
  std::vector<std::string> names;
  for (Dialogs::ListRow& row : DefinitionRows(doc, kind)) names.push_back(std::move(row.text));
  return names;
}

std::string CurrentDefinitionName(const CItem& item, DefinitionKind kind) {
  // The flag decides, not the name: a name still held in the options while its flag is off gives
  // an empty result.
  const optionsex& o = item.line.options;
  switch (kind) {
    case DefinitionKind::Component:
      return o.bComponent != 0 ? o.szComponent.str() : std::string();
    case DefinitionKind::Regression:
      return o.bDynRegr != 0 ? o.szDynRegr.str() : std::string();
    case DefinitionKind::MachineLearning:
      return o.bMachLearn != 0 ? o.szMachLearn.str() : std::string();
  }
  return {};
}

bool ApplyDefinitionModel(CScriptDoc& doc, DefinitionKind kind, const std::string& name) {
  const CItem* item = ActiveModelItem(doc);
  // An empty name must stop here. An item without a definition has an empty current name, so the
  // comparison below would call the two equal and switch the item to expert selection.
  if (item == nullptr || name.empty()) return false;
  // For an item on "DR=Promo", choosing "PROMO" gives expert selection, while choosing "Price"
  // writes "\DR=Price". Both ways drop the event schedule.
  if (EqualsNoCase(CurrentDefinitionName(*item, kind), name)) return ApplyModelKeyword(doc, "", true);
  return ApplyModelKeyword(doc, std::string(SetOf(kind).keyword) + "=" + name, true);
}

bool ApplyListedDefinition(CScriptDoc& doc, DefinitionKind kind, int id) {
  const std::vector<std::string> names = DefinitionNames(doc, kind);
  // The component list starts at 2618, so id 2620 gives n = 2, the third name. Ids 2618 to 2627
  // are the ten entries; 2628 gives 10 and is refused, as is an entry past the last name.
  const int n = id - SetOf(kind).firstListId;
  if (n < 0 || n >= kDefinitionListSize || n >= static_cast<int>(names.size())) return false;
  return ApplyDefinitionModel(doc, kind, names[static_cast<std::size_t>(n)]);
}

bool ChooseDefinitionModel(CScriptDoc& doc, DefinitionKind kind) {
  if (!WhyNoDefinitionChoice(doc, kind).empty()) return false;
  // The same rows are shown and then indexed with the answer, so the choice maps to the name the
  // planner saw.
  const std::vector<Dialogs::ListRow> rows = DefinitionRows(doc, kind);
  const std::optional<int> chosen = ChooseListRow(doc, kChooserCaptions[static_cast<int>(kind)], rows);
  if (!chosen) return false;
  return ApplyDefinitionModel(doc, kind, rows[static_cast<std::size_t>(*chosen)].text);
}

std::string WhyNoDefinitionChoice(const CScriptDoc& doc, DefinitionKind kind) {
  if (std::string why = WhyNoModelCommand(doc); !why.empty()) return why;
  if (DefinitionNames(doc, kind).empty()) return "The project has no definition of this kind.";
  return {};
}

std::string WhyNoListedDefinition(const CScriptDoc& doc) {
  if (std::string why = WhyNoModelCommand(doc); !why.empty()) return why;
  // The pointer can be used without a null test because WhyNoModelCommand has a reason to give
  // whenever there is no active main item.
  if (ActiveModelItem(doc)->line.options.bWeights != 0)
    return "An item with a WGT weight takes no definition.";
  return {};
}

} // namespace vantrel
