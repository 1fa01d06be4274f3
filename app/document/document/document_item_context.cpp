/*
 * Answers what items and their hierarchy ask while they are read, forecast and edited, mostly by
 * passing the question to the document's calendar, settings, definition or database. A context
 * serves one collection: it takes collection indexes and shifts those of helper series past the
 * main items before a message reaches the document. Changes that a later export must carry go
 * through one locked function, since forecasts run on several threads. Answers that need the
 * hierarchy fall back to null or false until SetHierarchy has been called.
 */
#include "app/document/document/document_item_context.h"

#include <algorithm>
#include <mutex>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/quiet_messages.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/global_mutex.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/discontinue_check.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "platform/system/user_account.h"

namespace vantrel {
namespace {

// Numbers periods in one unbroken run across years: with 12 periods a year, period 3 of 2024 is
// 2024 * 12 + 3 = 24291, and period 12 of 2024 (24300) is followed by period 1 of 2025 (24301).
int AbsolutePeriod(int year, int period, int periodsPerYear) { return year * periodsPerYear + period; }

// Items mark what the next export must carry while they forecast, which they do on the
// forecast run's worker threads: the marks reach the project database one at a time.
std::mutex pendingMarksMutex;

// The mutex has namespace scope, so marks made for different documents wait for each other too.
// The guard lives until the function returns and so covers the whole SetPending call.
void MarkPending(CScriptDoc& document, PendingExport kind) {
  const std::lock_guard lock(pendingMarksMutex);
  document.Database().Exports().SetPending(kind);
}

} // namespace

// --- DocumentItemContext ---------------------------------------------------------------

DocumentItemContext::DocumentItemContext(CScriptDoc& document, bool helpers)
    : doc_(document), helpers_(helpers), userName_(platform::GetCurrentUserName()) {}

// With 40 main items, helper series 3 becomes document index 43. A negative index means no item
// and must pass unchanged: shifted, -1 would become 39, the last main item.
int DocumentItemContext::ToDocumentIndex(int itemIndex) const {
  if (itemIndex < 0 || !helpers_) return itemIndex;
  return itemIndex + doc_.GetMainItemCount();
}

const _inivalex& DocumentItemContext::GetOptions() const { return doc_.Options(); }

int DocumentItemContext::GetFirstHistoricPeriod() const { return doc_.Calendar().FirstHistoricPeriod(); }

int DocumentItemContext::GetLastHistoricPeriod() const { return doc_.Calendar().LastHistoricPeriod(); }

int DocumentItemContext::GetHoldout() const { return doc_.Calendar().Holdout; }
int DocumentItemContext::GetPeriodsPerYear() const { return doc_.Calendar().periodsPerYear; }
int DocumentItemContext::GetDocumentState() const { return doc_.GetProjectState(); }
int DocumentItemContext::GetCurrentUnitsIndex() const { return doc_.ProjectSettings().UnitsIndex; }

// The count is the number of rows of the units kind, and it is also the upper bound GetUnitName
// checks against.
int DocumentItemContext::GetUnitsCount() const {
  return static_cast<int>(doc_.ProjectSettings().Rows(kRowUnits).rows.size());
}

// With three units, 0 to 2 are valid; -1 and 3 give nullopt and never reach the settings lookup.
std::optional<std::string> DocumentItemContext::GetUnitName(int unitsIndex) const {
  if (unitsIndex < 0 || unitsIndex >= GetUnitsCount()) return std::nullopt;
  return doc_.ProjectSettings().GetUnitsName(unitsIndex);
}

std::vector<std::string> DocumentItemContext::GetDefinitionNames() const {
  return doc_.Definition().DefinitionNames();
}
std::vector<std::string> DocumentItemContext::GetAttributeNames() const {
  return doc_.Definition().FilterTypes();
}
int DocumentItemContext::GetCollaborationType() const { return doc_.ProjectSettings().ProjCollabType; }

// The first type with the default bit set wins, whatever other flags it has. When no type has it,
// or the list is empty, the answer is id 1.
int DocumentItemContext::GetDefaultStatusId() const {
  for (const StatusType& type : doc_.ProjectSettings().StatusTypes.types) {
    if ((type.flags & kStatusDefaultType) != 0) return type.id;
  }
  return 1;
}

void DocumentItemContext::MarkItemStatusesChanged() { MarkPending(doc_, PendingExport::ItemStatuses); }
std::string DocumentItemContext::GetUserName() const { return userName_; }
platform::OleDate DocumentItemContext::GetCurrentTime() const { return app::GetCurrentUtcOleDateTime(); }

std::optional<std::string> DocumentItemContext::GetComponentModelSpecText(const std::string&) const {
  return std::nullopt;
}

// Searches the helper collection whichever collection this context serves, so a main item can find
// a helper series by name. The result is null while that collection has no hierarchy.
const CItem* DocumentItemContext::FindHelperItem(const std::string& name) const {
  const CItemHierarchy* helpers = doc_.HelperItems().GetHierarchy();
  return helpers != nullptr ? helpers->FindItemByName(name) : nullptr;
}

const ItemHierarchyQueries* DocumentItemContext::GetHierarchy() const { return hierarchy_; }

// The message id is not passed on. The quiet check comes first, so a suppressed message never
// touches the document.
void DocumentItemContext::AddMessage(int itemIndex, int, const std::string& text) {
  if (QuietMessages::Active()) return;
  doc_.AddMessage(text, ToDocumentIndex(itemIndex));
}

// The item is named by its key path here, so there is no index to convert.
void DocumentItemContext::AddMessageForKeys(const std::vector<std::string>& keys, const std::string& text) {
  if (QuietMessages::Active()) return;
  doc_.AddMessageForPath(text, keys);
}

// Either switch is enough: the ReportWarnings option turns on the items' debug behaviour even when
// the document itself is not in debug mode.
bool DocumentItemContext::IsDebugMode() const {
  return doc_.IsDebugMode() || doc_.Options().ReportWarnings != 0;
}
bool DocumentItemContext::DebugKeys() const { return doc_.RunSession().DebugKeys(); }
CAppSettings& DocumentItemContext::Settings() const { return doc_.RunSession().Settings(); }

std::string DocumentItemContext::GetPeriodLabel(int period) const {
  return app::FormatPeriodLabel(period, doc_.Calendar().periodsPerYear, doc_.LabelStyle());
}

// Runs the same check as DocumentHierarchyContext::CheckDiscontinueChange, so a modifier text gets
// the same verdict whether an item or the hierarchy asks.
int DocumentItemContext::CheckItemModifiers(int itemIndex, const std::string& modifierText) {
  return CheckDiscontinueModifier(doc_, itemIndex, modifierText);
}
bool DocumentItemContext::IsCollaborationParent() const { return doc_.HasChildProjectSets(); }

bool DocumentItemContext::HasProjectCollaborationSets() const { return doc_.Collaboration().HasChildSets(); }

int DocumentItemContext::GetCollaborationSetCount() const { return doc_.Collaboration().ChildSetCount(); }

// Gathers the descendants at the hierarchy's greatest depth and asks each one. A single leaf that
// is missing or does not use the child baseline makes the answer false.
bool DocumentItemContext::AllEndDescendantsUseChildBaseline(int itemIndex) const {
  if (itemIndex < 0 || hierarchy_ == nullptr || !IsCollaborationParent()) return false;
  std::vector<int> leaves;
  hierarchy_->CollectDescendantsAtLevel(itemIndex, hierarchy_->GetMaxDepth(), leaves);
  // The emptiness test is needed because all_of is true for an empty range: an item with no
  // descendants at that depth would otherwise count as fully covered.
  return !leaves.empty() && std::all_of(leaves.begin(), leaves.end(), [this](int leaf) {
    const CItem* item = hierarchy_->GetItem(leaf);
    return item != nullptr && item->UsesChildBaseline();
  });
}

// One matching name is enough. The comparison is exact, so a definition called "Lower" does not
// count.
bool DocumentItemContext::ImportsLimitsThroughDefinitions() const {
  return std::ranges::any_of(doc_.Definition().DefinitionNames(), [](const std::string& name) {
    return name == "LOWER" || name == "UPPER" || name == "LEADTIME";
  });
}

// An empty result means either that no such model exists or that the model names no event; callers
// cannot tell the two apart.
std::string DocumentItemContext::GetComponentModelEventName(const std::string& name) const {
  const CompModelDef* definition = FindComponentModelDef(name);
  return definition != nullptr ? definition->EventName : std::string();
}

void DocumentItemContext::MarkModifiersChanged() { MarkPending(doc_, PendingExport::Modifiers); }

// Built from the last year and period read, which the calendar keeps apart from the historic range
// that GetLastHistoricPeriod reports.
int DocumentItemContext::GetLastDataPeriod() const {
  const ProjectCalendar& c = doc_.Calendar();
  return AbsolutePeriod(c.readLastYear, c.readLastPeriod, c.periodsPerYear);
}

int DocumentItemContext::GetRowTypeIndexOfCode(const std::string&) const { return -1; }
bool DocumentItemContext::RowTypeKeepsItemCells(int, int) const { return true; }
bool DocumentItemContext::RowTypeHasOwnCell(int, int, int) const { return false; }

// Without a connection the answer is nullopt, whereas the hierarchy's context answers 0 in the
// same state.
std::optional<int> DocumentItemContext::GetDatabaseLevelCount() const {
  ProjectDatabase& database = doc_.Database();
  if (!database.Connection().IsConnected()) return std::nullopt;
  return database.Connection().GetLevelCount();
}

BaselineRowType DocumentItemContext::GetRowType(int kind, int index, const CItem&) const {
  BaselineRowType row;
  row.nKind = kind;
  row.nIndex = index;
  return row;
}

// Goes through GetRowType, so the selected row type is filled in just like one asked for by kind,
// with index 0.
BaselineRowType DocumentItemContext::GetSelectedRowType(const CItem& item) const {
  return GetRowType(doc_.ProjectSettings().DefaultBaselineType, 0, item);
}

bool DocumentItemContext::IsBaselineSetAsStatistical() const {
  return doc_.ProjectSettings().MissingBaselineStat != 0;
}
void DocumentItemContext::MarkBaselineChanged() { doc_.SetModified(true); }
void DocumentItemContext::PrepareRecordValues(std::map<int, double>&) const {}

// Name matching is left to FindByNameNoCase, as in the two lookups below, so the three kinds of
// model follow one rule.
const CompModelDef* DocumentItemContext::FindComponentModelDef(const std::string& name) const {
  return FindByNameNoCase(doc_.ProjectSettings().compModels, name);
}

const DynRegrModelDef* DocumentItemContext::FindDynRegrModelDef(const std::string& name) const {
  return FindByNameNoCase(doc_.ProjectSettings().dynRegrModels, name);
}

const MachLearnModelDef* DocumentItemContext::FindMachLearnModelDef(const std::string& name) const {
  return FindByNameNoCase(doc_.ProjectSettings().machLearnModels, name);
}

// The id leads to a position in the type list, and that position is checked as well: with five
// types, a stored position of 5 gives nullopt instead of reading past the end.
std::optional<ItemStatusDefinition> DocumentItemContext::FindStatusDefinition(int id) const {
  const StatusTypeList& list = doc_.ProjectSettings().StatusTypes;
  const auto found = list.byId.find(id);
  if (found == list.byId.end() || found->second >= list.types.size()) return std::nullopt;
  return ItemStatusDefinition{list.types[found->second].name, 0};
}

void DocumentItemContext::AddItemMessage(const CItem& item, const std::string& text) {
  if (QuietMessages::Active()) return;
  doc_.AddMessage(text, ToDocumentIndex(item.GetCollectionIndex()));
}

// A quiet document shows no script detail even when the option is on.
bool DocumentItemContext::ShowsScriptDetail() const {
  return doc_.Options().ShowScriptDetail != 0 && !doc_.IsQuiet();
}
int DocumentItemContext::GetProjectPrecision() const { return doc_.Options().Decimals; }
// Depth 0 is a flat collection without group levels, so it answers false, as does a context with
// no hierarchy yet.
bool DocumentItemContext::ProjectHasGroups() const {
  return hierarchy_ != nullptr && hierarchy_->GetMaxDepth() > 0;
}

// Kind and index must both match, since an index alone does not identify a row; the first match is
// taken, and an unknown pair gives an empty name.
std::string DocumentItemContext::GetRowTypeName(int kind, int index) const {
  for (const ExtType& row : GetAllRowTypes(doc_)) {
    if (row.kind == kind && row.index == index) return row.name;
  }
  return {};
}

void DocumentItemContext::MarkForecastDistributionsChanged() {
  MarkPending(doc_, PendingExport::SigmaValues);
}

void DocumentItemContext::MarkMachLearnModelsChanged() {
  MarkPending(doc_, PendingExport::MachineLearningDescriptions);
}

// --- DocumentHierarchyContext -----------------------------------------------------------

void DocumentHierarchyContext::AddMessage(const std::string& text, int itemIndex) {
  if (QuietMessages::Active()) return;
  doc_.AddMessage(text, itemIndex >= 0 && helpers_ ? itemIndex + doc_.GetMainItemCount() : itemIndex);
}

// Unlike AddMessage, this does not consult QuietMessages, so log text gets through while messages
// are suppressed.
void DocumentHierarchyContext::Log(const std::string& text) { doc_.Log(text); }
int DocumentHierarchyContext::CheckDiscontinueChange(int itemIndex, const std::string& modifierText) {
  return CheckDiscontinueModifier(doc_, itemIndex, modifierText);
}
void DocumentHierarchyContext::SetBoundModifiersRemoved() { doc_.Definition().MarkBoundModifiersRemoved(); }
int DocumentHierarchyContext::GetActiveItemIndex() const { return doc_.GetActiveIndex(); }
int DocumentHierarchyContext::GetMainItemCount() const { return doc_.GetMainItemCount(); }
std::vector<int> DocumentHierarchyContext::GetHierarchyOrder() const {
  return doc_.ProjectSettings().AttributeMaps;
}

int DocumentHierarchyContext::GetDatabaseLevelCount() const {
  ProjectDatabase& database = doc_.Database();
  return database.Connection().IsConnected() ? database.Connection().GetLevelCount() : 0;
}

// The namespace must be written out: inside the class the plain name finds this member, which
// takes no argument and hides the free function. The same holds for ResetRemappedHistory below.
int DocumentHierarchyContext::GetPeriodsPerCycle() const { return vantrel::GetPeriodsPerCycle(doc_); }
void DocumentHierarchyContext::StepProgress() { doc_.StepProgress(1); }
int DocumentHierarchyContext::GetDefaultBaselineType() const {
  return doc_.ProjectSettings().DefaultBaselineType;
}
void DocumentHierarchyContext::ShowMessages() { doc_.ShowMessages(); }

void DocumentHierarchyContext::ShowError(const std::string& text) {
  doc_.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
}

// Only main items carry modifiers the project database stores.
void DocumentHierarchyContext::ResetRemappedHistory(bool removed, int itemIndex) {
  if (!helpers_) vantrel::ResetRemappedHistory(doc_, removed, itemIndex, 0);
}

// Integer row kind 1 is the statistical forecast's, 0 the final forecast's.
bool DocumentHierarchyContext::UsesIntegerRounding(bool statistical) const {
  return doc_.Outputs().ShowsIntegerForecasts(statistical ? 1 : 0);
}

// Narrows the list to main items, then marks and writes them in one go. The force flag has no
// effect here. The global mutex is held from the mark until a failed write has been reported.
void DocumentHierarchyContext::ExportItemModifiers(const std::vector<int>& indexes, bool) {
  if (helpers_) return;
  std::vector<int> items;
  for (const int index : indexes) {
    // With 40 main items, 39 is kept while -1 and 40 are dropped.
    if (index >= 0 && index < doc_.GetMainItemCount()) items.push_back(index);
  }
  // Returning here avoids taking the global mutex and marking modifiers as pending when there is
  // nothing to write.
  if (items.empty()) return;
  // One write for them all: a write per item would match every stored item once per item.
  const std::lock_guard lock(app::GetGlobalMutex());
  // Set before the write, so the mark already stands if the write fails.
  doc_.Database().Exports().SetPending(PendingExport::Modifiers);
  // Modifiers not written stay pending: the next save writes them.
  ReportIfNotWritten(doc_, doc_.Database().Exports().ExportItemModifiers(items), "the items' modifiers");
}

} // namespace vantrel
