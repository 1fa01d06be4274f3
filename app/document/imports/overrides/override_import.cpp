// Override workbooks read into entries, and imported entries applied to the project: the
// document answers what the readers and the applying step need of its items, its settings
// and its project database.
#include "app/document/imports/overrides/override_import.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_formula_context.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/override_formulas.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/imports/override_apply.h"
#include "app/data/imports/override_store.h"
#include "app/data/imports/override_workbook.h"
#include "app/data/sheet/sheet_table.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h" // kScopeAllItems
#include "app/document/forecast/recalculate.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/imports/overrides/override_commit.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "app/document/navigation/item_navigation.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

using data::OverrideEntry;

// ImportOverrides measures its whole run against this limit, just under 31 seconds, and plays a
// sound when an import took longer.
constexpr auto kSlowCommand = std::chrono::milliseconds(30999);

// The override grid's row names (positions 2 to OverrideRows + 4, only 2 to 4 in the
// single-row model), upper-cased, by position; rows with a number have their label.
std::map<std::string, int> OverrideRowNames(const _inivalex& options) {
  // A default-constructed context is enough here, since the labels are asked for outside of any
  // item.
  const ItemFormulaContext labels;
  const int last = options.OverrideMode83 != 0 ? 4 : options.OverrideRows + 4;
  std::map<std::string, int> names;
  for (int position = 2; position <= last; ++position) {
    const int row = position - 3;
    // A position is the row number plus 3. With OverrideRows at 4 the loop runs over positions 2
    // to 8, which are rows -1 to 5, and this test keeps positions 4 to 7 for rows 1 to 4. In the
    // single-row model only position 4, row 1, is left.
    if (row < 1 || (options.OverrideMode83 == 0 && row > options.OverrideRows)) continue;
    const std::string name = GetOverrideRowLabel(options, labels, row);
    // Upper-casing makes the key independent of the label's case, so a lookup has to upper-case
    // its text too. When two rows share a label, the later position replaces the earlier one.
    if (!name.empty()) names[platform::ToUpperText(name)] = position;
  }
  return names;
}

// The project's ids as its database has them; 0 without a database that stores overrides.
std::pair<int, int> ReadDatabaseIds(ProjectDatabase& database) {
  int projectId = 0;
  int hierarchyId = 0;
  if (app::OverrideStore* store = database.Overrides().ImportedOverrideStore())
    store->ReadIds(projectId, hierarchyId);
  return {projectId, hierarchyId};
}

// The items, settings and database of the document as the applying step needs them.
class DocumentOverrideTarget final : public app::OverrideApplyTarget {
 public:
  // The store pointer is fetched once and is null when the database has no override store, so each
  // direct use below tests it. The target keeps a reference to the document and must not outlive
  // it; ImportOverrides holds it on its stack for one import.
  explicit DocumentOverrideTarget(CScriptDoc& doc)
      : doc_(doc), store_(doc.Database().Overrides().ImportedOverrideStore()) {}

  int FindItem(const std::vector<std::string>& path) const override {
    return doc_.MainItems().FindItemByPath(path);
  }
  std::vector<std::string> LevelKeys(int item) const override {
    const CItem* found = Item(item);
    return found != nullptr ? found->GetLevelKeys() : std::vector<std::string>{};
  }
  // A limit of 0 or less means that no limit is set, and every item passes. The namespace in the
  // call is needed because this member hides the free function of the same name.
  bool IsAtOrBelowLevelLimit(int item) const override {
    return doc_.ProjectSettings().HierLevelLimit <= 0 || vantrel::IsAtOrBelowLevelLimit(doc_, item);
  }
  // Accepting an item also changes it: the formulas and row values left from earlier evaluations
  // are dropped, so that EvaluateFormula starts from an empty state. A refused item keeps what it
  // has. The method can be const because the items belong to the document, not to the target.
  bool AcceptsOverrides(int item) const override {
    CItem* found = Item(item);
    if (found == nullptr || !IsImportTarget(*found) || found->nExclusion != 0) return false;
    found->formulaOverrides.Reset();
    found->overrideRowValues.Reset();
    return true;
  }
  // The item must exist, as the pointer is dereferenced without a test; ask with an index that
  // FindItem or AcceptsOverrides has confirmed. Without a hierarchy the time fence is 0.
  app::OverrideItemPeriods ItemPeriods(int item) const override {
    const CItem& found = *Item(item);
    const int history = found.GetHistoryCount(false);
    CItemHierarchy* hierarchy = doc_.MainItems().GetHierarchy();
    return {found.GetOrigin(), 0, history, history, hierarchy != nullptr ? hierarchy->GetTimeFence(item) : 0};
  }
  bool IsDiscontinuedBefore(int item, int period) const override {
    if (CItemHierarchy* hierarchy = doc_.MainItems().GetHierarchy())
      return hierarchy->IsDiscontinuedBefore(item, period, false);
    // Without a hierarchy the item's own discontinue period decides, and 0 or less means it has
    // none. With a last period of 24, period 24 is still open and period 25 is the first one
    // reported as discontinued.
    const int last = doc_.MainItems().GetDiscontinuePeriod(item);
    return last > 0 && last < period;
  }
  // An empty result means that the series has no value in the period, which the caller can tell
  // apart from a forecast of 0.
  std::optional<double> StatisticalForecast(int item, int period) const override {
    const CItem* found = Item(item);
    if (found == nullptr || !found->HasSeriesValue(kSeriesStatistical, period)) return std::nullopt;
    return found->GetSeriesValue(kSeriesStatistical, period, true);
  }
  std::optional<std::pair<double, double>> EvaluateFormula(int item, int period,
                                                           const std::map<int, std::string>& rowFormulas,
                                                           int row) override {
    CItem* found = Item(item);
    if (found == nullptr) return std::nullopt;
    // The formulas are put on the item itself and stay there after the return, until the next call
    // sets others or AcceptsOverrides resets them. They have to be in place before the evaluation
    // below reads the item.
    found->formulaOverrides.Set(rowFormulas);
    FormulaValue value;
    bool error = false;
    const double total = found->EvaluateItemFormula(item, period, value, error);
    if (error || total == kMissingValue) return std::nullopt;
    const auto& rowValues = found->overrideRowValues.Read();
    // Row values are keyed by grid position, the row plus 3 as in OverrideRowNames: row 2 in
    // period 40 is looked up as {5, 40}. A row without a value of its own gives the total for both
    // halves of the pair.
    const auto adjustment = rowValues.find({row + 3, period});
    return std::pair{total, adjustment != rowValues.end() ? adjustment->second.value : total};
  }
  bool StoreSingleRowOverride(int item, const OverrideEntry& entry) override {
    CItem* found = Item(item);
    if (found == nullptr) return false;
    // The imported override as entered, without the stored row's base, adjustment, units and
    // status; kind 2: a pending row, which the recalculation through the hierarchy applies.
    OverrideRecord record = entry;
    // The record takes the index of the item found in this project, whatever index the entry
    // carried.
    record.nItem = item;
    record.dValue2 = record.dBase = kMissingValue;
    record.strUnits.clear();
    record.nState = 0;
    record.nKind = 2;
    // A formula is evaluated only when the entry brought no value with it; a value that came along
    // is kept as it is. A formula that cannot be evaluated rejects the override before the item is
    // touched. An entry with neither formula nor value passes this test and the next.
    if (!record.strText1.empty() && record.dValue == kMissingValue && !found->EvaluateFormula(record))
      return false;
    // A value beyond a double (a formula that overflows, a number cell read as infinity) is
    // no override any forecast can carry.
    if (record.dValue != kMissingValue && !std::isfinite(record.dValue)) return false;
    // This changes only the item in memory. FinishSingleRowImport later hands the item to
    // WriteDueOverrideRecords, which picks the record up by its kind 2.
    found->SetOverrideRecord(entry.nPeriod, record);
    return true;
  }
  std::string PeriodLabel(int period) const override { return GetPeriodLabel(doc_, period); }
  void StepProgress() override { doc_.StepProgress(1); }
  void AddMessage(std::string text, int item) override { doc_.AddMessage(std::move(text), item); }

  void AddExport(int origin, const std::string& text) override {
    if (store_ != nullptr) (void)store_->AddExport(origin, text); // reported there; the seam is void
  }
  void StampIds(int& projectId, int& hierarchyId) override {
    if (store_ != nullptr) store_->ReadIds(projectId, hierarchyId);
  }
  // The rows go through the writers the override commit stores typed overrides with.
  bool DeleteOverride(int item, int period, int row) override {
    return DeleteStoredOverrideRow(doc_, item, period, row);
  }
  bool WriteItemOverrides(int item, const std::vector<OverrideEntry>& entries) override {
    // The item is flagged and its label marked only after the database took the rows, so a refused
    // write leaves both as they were.
    if (!WriteStoredOverrideRows(doc_, item, entries)) return false;
    if (CItem* found = Item(item)) found->bHasOverrides = true;
    doc_.MarkItemLabelDirty(item);
    return true;
  }
  void FinishRowImport() override {
    // The reconcile snapshot is dropped before the overrides are reapplied, and the rows are
    // refreshed last, when the reapplying and the export are over. A failed export does not hold
    // back the refresh.
    if (CItemHierarchy* hierarchy = doc_.MainItems().GetHierarchy()) hierarchy->ResetReconcileSnapshot();
    doc_.Pipeline().ReapplySourceOverrides();
    if (store_ != nullptr) (void)store_->ExportOverrides(); // reported there; the seam is void
    RefreshOverrideRows(doc_, kScopeAllItems, true);
  }
  void FinishSingleRowImport(const std::set<int>& items) override {
    // The pending records are written through the hierarchy first, so the recalculation at the end
    // already works with the imported overrides.
    WriteDueOverrideRecords(doc_, items);
    for (const int item : items) doc_.MarkItemLabelDirty(item);
    OnDataRecalculate(doc_);
  }

 private:
  // Gives a mutable item even from const methods, and callers test the result for null.
  CItem* Item(int item) const { return doc_.MainItems().GetItemAt(item); }

  CScriptDoc& doc_;
  app::OverrideStore* store_;
};

} // namespace

int ImportOverridesGrid(CScriptDoc& doc, std::string& path, data::OverrideEntryMap& result,
                        const std::string& userName) {
  const int levels = GetLevelCount(doc);
  app::CSheetTable table;
  // No file chosen reads nothing; a file that cannot be read is a failed read.
  if (!ReadExcelSheet(doc, doc.Settings()->Paths.ProjectDirectory, path, table, levels, false))
    return path.empty() ? 0 : -1;
  app::OverrideReadContext context;
  context.levelCount = levels;
  context.overrideRows = doc.Options().OverrideRows;
  context.adjustmentMode = doc.Options().OverrideMode != 0;
  context.singleRowMode = doc.Options().OverrideMode83 != 0;
  context.detailedWarnings = doc.Options().ReportWarnings != 0 || doc.IsDebugMode();
  context.periodsPerYear = doc.Calendar().periodsPerYear;
  context.nullToken = doc.Options().NullOutputToken;
  context.rowNames = OverrideRowNames(doc.Options());
  context.labelPeriods = doc.ReadState().LabelPeriods();
  context.labelStyle = doc.LabelStyle();
  // Both ids stay 0 when the database has no override store.
  std::tie(context.projectId, context.hierarchyId) = ReadDatabaseIds(doc.Database());
  context.unitsName = doc.ProjectSettings().GetUnitsName();
  context.lastFittedPeriod = GetForecastOriginPeriod(doc);
  context.horizon = doc.Options().Horizon;
  context.now = app::GetCurrentUtcOleDateTime();
  // The callbacks from here on capture the document by reference or nothing at all, so the context
  // is good only while the document lives; it is used up within this call.
  context.localToUtc = [](const platform::OleDate& local) { return app::OleDateLocalToUtc(local); };
  context.periodLabel = [&doc](int period) { return GetPeriodLabel(doc, period); };
  context.findItem = [&doc](const std::vector<std::string>& keys) {
    return doc.MainItems().FindItemByPath(keys);
  };
  context.addMessage = [&doc](std::string text, int item) { doc.AddMessage(std::move(text), item); };
  return app::ImportOverridesTable(table, context, app::GetPathFileName(path), userName, result);
}

int ImportOverrides(CScriptDoc& doc, const data::OverrideEntryMap& entries, const std::string& sourceName,
                    bool reorderKeys, bool finish) {
  const auto started = std::chrono::steady_clock::now();
  app::OverrideApplySettings applySettings;
  applySettings.overrideRows = doc.Options().OverrideRows;
  applySettings.adjustmentMode = doc.Options().OverrideMode != 0;
  applySettings.singleRowMode = doc.Options().OverrideMode83 != 0;
  applySettings.smartImport = doc.Options().SmartOverrideImport != 0;
  applySettings.useTimeFence = doc.Options().UseTimeFence != 0;
  applySettings.decimals = doc.Options().Decimals;
  applySettings.debugMode = doc.IsDebugMode();
  applySettings.lastFittedPeriod = GetForecastOriginPeriod(doc);
  applySettings.horizon = doc.Options().Horizon;
  applySettings.unitsName = doc.ProjectSettings().GetUnitsName();
  applySettings.levelOrder = doc.ProjectSettings().AttributeMaps;
  // Progress is started only when no other is running and the document is not quiet. An import
  // called from a longer command thus steps the caller's progress and leaves the ending to it.
  const bool ownProgress = doc.GetProgressState().range == 0 && !doc.IsQuiet();
  if (ownProgress) {
    std::string text = platform::GetResourceString(platform::kIdsCopyingOverrides);
    if (text.empty()) text = platform::GetResourceString(platform::kIdsProcessing);
    doc.BeginProgress(static_cast<int>(entries.size()), text);
  }
  // The single-row model passes without a store because its overrides are kept as records on the
  // items. An empty set of entries passes too and brings no message.
  if (!applySettings.singleRowMode && doc.Database().Overrides().ImportedOverrideStore() == nullptr &&
      !entries.empty()) {
    // Without a project database the row model has nowhere to keep the overrides.
    doc.AddMessage(
        "No overrides were imported from " + sourceName + ": the project database is not connected", -1);
    // Progress has already begun at this point, so this early return has to end it as well.
    if (ownProgress) doc.EndProgress();
    return 0;
  }
  DocumentOverrideTarget target(doc);
  const int count =
      app::ApplyImportedOverrides(entries, sourceName, reorderKeys, finish, applySettings, target);
  if (ownProgress) doc.EndProgress();
  // An import that applied nothing leaves the document's modified state as it was.
  if (count > 0) doc.SetModified(true);
  // The steady clock keeps the measured time right when the system time is changed during the
  // import. The frame is tested because a document can run without one.
  if (std::chrono::steady_clock::now() - started > kSlowCommand && doc.Services().frame)
    doc.Services().frame->PlayAsteriskSound();
  return count;
}

} // namespace vantrel
