// Modifier tables: worksheets that give items (named by key path) one modifier text each;
// reading them into a modifier map, collecting the items' own modifiers into one, applying a
// map with the child-project rules, and writing the items' modifiers as such a table.
#include "app/document/imports/side_data/modifier_tables.h"

#include <filesystem>
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/workbook/table_export.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/table_export_dialogs.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/model_definition_users.h"
#include "app/document/imports/sheets/import_support.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

constexpr char kModifierHeading[] = "MODIFIER";

// The item's modifier text (model part and option part), trimmed; in the form for
// collaborating projects when the project takes part in one.
std::string ItemModifierText(CItem& item, bool collaboration) {
  return std::string(app::TrimWhiteSpace(item.line.GetModifierText(false, collaboration)));
}

bool CarriesModifiers(CItem& item) { return !ItemModifierText(item, false).empty(); }

// An active end item or group.
bool Forecastable(const CItemHierarchy& hierarchy, int index) {
  const CItem* item = hierarchy.GetItem(index);
  return item != nullptr && IsForecastable(item->bDefined, item->line.nKind, item->nExclusion);
}

// Active end items and groups, and the other line kinds that carry modifiers.
bool TakesModifiers(const CItemHierarchy& hierarchy, int index) {
  const CItem* item = hierarchy.GetItem(index);
  if (item == nullptr) return false;
  const int kind = item->line.nKind;
  return Forecastable(hierarchy, index) || (item->bDefined && IsNonForecastKind(kind));
}

// The lower-cased names of the component and dynamic-regression models that forecastable
// items use (items name definitions without regard to case).
void CollectUsedModelNames(const CItemHierarchy& hierarchy, std::set<std::string>& components,
                           std::set<std::string>& regressions) {
  for (int i = 0; i < hierarchy.Count(); ++i) {
    if (!Forecastable(hierarchy, i)) continue;
    const optionsex& options = hierarchy.GetItem(i)->line.options;
    if (!options.szComponent.empty()) components.insert(platform::ToLowerText(options.szComponent));
    if (options.bDynRegr != 0 && !options.szDynRegr.empty())
      regressions.insert(platform::ToLowerText(options.szDynRegr));
  }
}

// The names of the definitions that no item uses.
template <typename Definitions>
std::vector<std::string> UnusedNames(const Definitions& definitions, const std::set<std::string>& used) {
  std::vector<std::string> unused;
  for (const auto& [name, definition] : definitions) {
    if (!used.contains(platform::ToLowerText(name))) unused.push_back(name);
  }
  return unused;
}

} // namespace

int ReadModifierTable(CScriptDoc& doc, std::string& path, std::vector<CScriptDoc::ModifierTableRow>& rows,
                      const std::vector<std::string>& headings) {
  const int levels = GetLevelCount(doc);
  app::CSheetTable table;
  if (!ReadExcelSheet(doc, doc.Settings()->Paths.ProjectDirectory, path, table, levels, true)) return -1;
  table.CountNullCells(levels);

  std::set<std::string> accepted;
  for (const std::string& heading : headings) accepted.insert(platform::ToUpperText(heading));
  const int firstRow = table.GetFirstRow();
  std::map<int, std::string> valueColumns;
  for (int column = table.GetFirstColumn() + levels; column <= table.GetLastColumn(); ++column) {
    const app::SheetCell* cell = table.FindCell(firstRow, column);
    if (cell == nullptr || !cell->IsText()) continue;
    std::string heading = platform::ToUpperText(std::string(app::TrimWhiteSpace(cell->text)));
    if (accepted.contains(heading)) valueColumns.emplace(column, std::move(heading));
  }
  if (valueColumns.empty()) {
    doc.AddMessage(ImportText(platform::kIdsColumnMissing, {kModifierHeading}), -1);
    return -1;
  }

  KeyPathValidator validator(doc);
  const size_t before = rows.size();
  for (int row = firstRow + 1; row <= table.GetLastRow(); ++row) {
    CScriptDoc::ModifierTableRow entry;
    for (const auto& [column, heading] : valueColumns) {
      if (table.FindCell(row, column) != nullptr) entry.values[heading] = CellDisplayText(table, row, column);
    }
    if (entry.values.empty()) continue;
    entry.path = ReadRowKeyPath(doc, table, row, table.GetFirstColumn(), levels);
    validator.Validate(entry.path);
    rows.push_back(std::move(entry));
  }
  return static_cast<int>(rows.size() - before);
}

int ImportModifierFile(CScriptDoc& doc, std::string& path, CScriptDoc::ModifierMap& map, int& rowCount) {
  const std::vector<std::string> headings = {kModifierHeading,
                                             platform::GetResourceString(platform::kIdsWordChanges)};
  std::vector<CScriptDoc::ModifierTableRow> rows;
  const int result = ReadModifierTable(doc, path, rows, headings);
  rowCount = static_cast<int>(rows.size());
  if (result < 0) return result;
  for (const CScriptDoc::ModifierTableRow& row : rows) {
    const std::string* text = nullptr;
    for (const std::string& heading : headings) {
      const auto found = row.values.find(platform::ToUpperText(heading));
      if (found != row.values.end()) {
        text = &found->second;
        break;
      }
    }
    if (text == nullptr) continue;
    const auto [entry, added] = map.emplace(row.path, *text);
    if (added || entry->second == *text) continue;
    doc.AddMessage(
        ImportText(platform::kIdsDuplicateSourceEntries, {JoinStringsWithNull(row.path, " > "), path}),
        doc.MainItems().FindItemByPath(row.path));
    return -1;
  }
  return result;
}

int CollectItemModifiers(CScriptDoc& doc, CScriptDoc::ModifierMap& map) {
  CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy();
  if (doc.HierarchyEditing().ForecastsLocked() || hierarchy == nullptr) return 0;
  const bool collaboration = doc.IsCollaborationProject();
  int count = 0;
  for (int i = 0; i < hierarchy->Count(); ++i) {
    if (!Forecastable(*hierarchy, i) || hierarchy->GetItem(i)->line.nResult != 0) continue;
    CItem& item = *hierarchy->GetItem(i);
    std::string text = ItemModifierText(item, collaboration);
    if (!text.empty()) ++count;
    map[item.GetLevelKeys()] = std::move(text);
  }
  return count;
}

// Checks the map against the rules of a child project: the parent alone sets time fences,
// bounds and lead times. True when the map may be applied.
static bool ChildProjectAccepts(CScriptDoc& document, CItemHierarchy& hierarchy,
                                const CScriptDoc::ModifierMap& map) {
  bool refused = false;
  for (const auto& [path, text] : map) {
    const int index = hierarchy.FindItemByPath(path);
    CItem* item = hierarchy.GetItem(index);
    if (item == nullptr) continue;
    CParsedLine parsed(&document.Options(), item->line.szName + " " + text + " ");
    parsed.nPpy = item->nPpy;
    parsed.nPpc = item->nPpc;
    parsed.Parse();
    const optionsex& now = item->line.options;
    if (parsed.options.bTimeFence != 0 &&
        (now.bTimeFence == 0 || now.nTimeFence != parsed.options.nTimeFence)) {
      document.AddMessage(platform::GetResourceString(platform::kIdsTimeFenceParentOnly), index);
      document.AddMessage("   " + JoinStringsWithNull(path, " > ") + "  " + text, index);
      refused = true;
    }
    if (parsed.options.bLower != 0 || parsed.options.bUpper != 0 || parsed.options.bLeadTime != 0) {
      document.AddMessage(ImportText(platform::kIdsChildModifierInvalid, {text}), index);
      refused = true;
    }
  }
  return !refused;
}

int ApplyModifierMap(CScriptDoc& doc, bool ask, const CScriptDoc::ModifierMap& map,
                     const std::map<std::string, CompModelDef>* compModels,
                     const std::map<std::string, DynRegrModelDef>* dynRegrModels) {
  CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy();
  if (hierarchy == nullptr) return 0;
  const bool child = doc.IsCollaborationProject();
  std::map<ItemPath, int> timeFences;
  if (child) {
    hierarchy->CollectTimeFences(timeFences);
    if (!ChildProjectAccepts(doc, *hierarchy, map)) return 0;
  }

  int carrying = 0;
  for (int i = 0; i < hierarchy->Count(); ++i) {
    if (TakesModifiers(*hierarchy, i) && CarriesModifiers(*hierarchy->GetItem(i))) ++carrying;
  }
  const bool withDefinitions = (compModels != nullptr && !compModels->empty()) ||
                               (dynRegrModels != nullptr && !dynRegrModels->empty());
  bool deleteChosen = false;
  if (ask && (carrying > 0 || withDefinitions)) {
    // Batch mode retains whatever the sink says.
    const ImportChoice choice = AskImportChoice(doc.Prompt(), platform::kIdsModifiersExist,
                                                platform::kIdsWordRetain, platform::kIdsWordDelete, false);
    deleteChosen = doc.RunSession().MayAskUser() && choice == ImportChoice::Second;
  }
  if (deleteChosen) {
    if (compModels != nullptr) doc.ProjectSettings().compModels.clear();
    if (dynRegrModels != nullptr) doc.ProjectSettings().dynRegrModels.clear();
    hierarchy->ClearItemModifiers(true);
    doc.Database().Exports().SetPending(PendingExport::Modifiers);
  }
  if (compModels != nullptr) {
    for (const auto& [name, definition] : *compModels) doc.ProjectSettings().compModels[name] = definition;
  }
  if (dynRegrModels != nullptr) {
    for (const auto& [name, definition] : *dynRegrModels)
      doc.ProjectSettings().dynRegrModels[name] = definition;
  }

  std::vector<int> changed;
  hierarchy->ApplyImportedModifiers(map, changed);
  if (child) hierarchy->ApplyTimeFences(timeFences);

  if (!changed.empty() || deleteChosen) {
    for (const int index : changed) {
      doc.MarkItemLabelDirty(index);
      hierarchy->GetItem(index)->SetNeedsForecast(true, true);
    }
    doc.SetModified(true);
    doc.Database().Exports().SetPending(PendingExport::Modifiers);
    if (deleteChosen) {
      std::set<std::string> components;
      std::set<std::string> regressions;
      CollectUsedModelNames(*hierarchy, components, regressions);
      if (compModels != nullptr) {
        for (const std::string& name : UnusedNames(doc.ProjectSettings().compModels, components))
          DeleteCompModelDef(doc, name);
      }
      if (dynRegrModels != nullptr) {
        for (const std::string& name : UnusedNames(doc.ProjectSettings().dynRegrModels, regressions))
          DeleteDynRegrModelDef(doc, name);
      }
    }
    if (!changed.empty() && doc.Database().Connection().IsConnected()) {
      const bool recorded = doc.Database().Exports().CurrentExportId() != 0 ||
                            doc.Database().Exports().AddExport(0, "Export modifier(s)");
      // One write for all changed items; the modifiers stay pending unless it took them.
      if (recorded && doc.Database().Exports().ExportItemModifiers(changed))
        doc.Database().Exports().ClearPending(PendingExport::Modifiers);
      else
        ReportRefusedDatabaseWrite(doc, "the items' modifiers");
    }
  }
  return static_cast<int>(changed.size());
}

int ExportModifiersToExcel(CScriptDoc& doc) {
  app::CSheetTable table;
  const std::vector<std::string>& attributeLabels = doc.ProjectSettings().attributeLabels;
  const int headingCount = static_cast<int>(attributeLabels.size());
  for (int column = 0; column < headingCount; ++column)
    table.SetText(0, column, attributeLabels[static_cast<size_t>(column)]);
  table.SetText(0, headingCount, platform::GetResourceString(platform::kIdsWordChanges));

  const int levels = GetLevelCount(doc);
  const bool collaboration = doc.IsCollaborationProject();
  int row = 0;
  if (CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy()) {
    for (int i = 0; i < hierarchy->Count(); ++i) {
      CItem& item = *hierarchy->GetItem(i);
      std::string text = ItemModifierText(item, collaboration);
      if (text.empty()) continue;
      ++row;
      const int own = static_cast<int>(item.levelKeys.size());
      for (int column = 0; column < own; ++column)
        table.SetText(row, column, item.levelKeys[static_cast<size_t>(column)]);
      for (int column = own; column < levels; ++column)
        table.SetText(row, column, doc.Options().NullOutputToken);
      table.SetText(row, std::max(own, levels), std::move(text));
    }
  }

  std::string folder = doc.Options().OutputDirectory;
  std::string fileName =
      doc.Location().Title() + "_" + platform::GetResourceString(platform::kIdsWordModifiers) + ".xlsx";
  app::ExportOptions exportOptions = app::ExportOptionsOf(doc.RunSession().Settings());
  exportOptions.quoteAllText = doc.Options().UseQuotesCSV != 0;
  exportOptions.quoteWhenNeeded = doc.Options().UseQuotesCSVExcel != 0;
  exportOptions.thousandsSeparators = doc.Options().ShowThousands != 0;
  // False is a cancelled dialog too; a file that could not be written has been shown.
  (void)app::ExportTableToExcel(TableExportDialogs(doc), exportOptions, true, folder, fileName, "xlsx",
                                static_cast<unsigned>(doc.Options().CodePage), table, {}, {}, {});
  return row;
}

} // namespace vantrel
