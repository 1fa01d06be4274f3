#include "app/document/collaboration/collab_import.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/data/read_messages/read_messages.h"
#include "app/data/workbook/kit_workbook.h"
#include "app/document/collaboration/collab_conflict_report.h"
#include "app/document/collaboration/collab_override_row.h"
#include "app/document/collaboration/collab_workbook_format.h"
#include "app/document/document/document_row_services.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/units_change.h"
#include "app/document/imports/overrides/override_import.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

namespace wb = platform::workbook;

// The folder the planner last picked a workbook in, for the run.
std::string& LastWorkbookFolder() {
  static std::string folder;
  return folder;
}

void Tell(CScriptDoc& doc, const std::string& text) {
  if (doc.RunSession().MayAskUser())
    doc.Prompt().Ask(
        {text, platform::PromptButtons::Ok, platform::PromptIcon::Warning, platform::PromptAnswer::Ok});
  else
    doc.AddMessage(text);
}

std::string Formatted(int id, const std::string& argument) {
  return FormatTextArguments(platform::GetResourceString(id), {argument});
}

bool IsWorkbookExtension(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  return platform::EqualsNoCase(extension, ".xlsx") || platform::EqualsNoCase(extension, ".xlsm");
}

// The workbook the planner picks; empty when cancelled or unusable.
std::string ChooseWorkbook(CScriptDoc& doc) {
  std::string& folder = LastWorkbookFolder();
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error))
    folder = doc.Options().ExcelCollabDirectory;
  if (!doc.Services().dialogs) return {};
  const std::string path = doc.Services().dialogs->ChooseFileToOpen(
      "Excel workbooks (*.xlsx;*.xlsm)|*.xlsx;*.xlsm||", "xlsx", folder);
  if (path.empty()) return {};
  if (!IsWorkbookExtension(path)) {
    Tell(doc, "Warning - unsupported Excel format");
    return {};
  }
  if (!app::IsExistingFile(path)) return {};
  folder = std::filesystem::path(path).parent_path().string();
  return path;
}

// The file's last write time as the collaboration stamps count it (this file system keeps
// no creation time, so it also stands for the creation).
std::int64_t FileWriteTime(const std::string& path) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(std::filesystem::u8path(path), error);
  if (error) return app::GetCurrentUtcTime();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::file_clock::to_sys(written).time_since_epoch())
      .count();
}

// What the key block asks of the project, every part checked before anything changes.
struct ImportPlan {
  CollabSet working;
  std::string user;
  bool addCollaborationRow = false;
};

// The override row the key block's "Target Row" names; false (said why) when none.
bool ResolveTargetRow(CScriptDoc& doc, ImportPlan& plan) {
  for (int row = 1; row <= doc.Options().OverrideRows; ++row) {
    if (OverrideRowDisplayLabel(doc, row) == plan.working.RowLabel) {
      plan.working.OverrideRow = row;
      return true;
    }
  }
  const std::string collaborationRow = platform::GetResourceString(platform::kIdsExcelCollaboration);
  if (platform::EqualsNoCase(plan.working.RowLabel, collaborationRow) &&
      doc.Options().InclOverrideCollabRow == 0) {
    plan.addCollaborationRow = true;
    plan.working.OverrideRow = doc.Options().OverrideRows + 1;
    return true;
  }
  Tell(doc, Formatted(platform::kIdsOverrideRowMissing, plan.working.RowLabel));
  return false;
}

// Reads and checks the key block; false (said why) when the workbook does not fit.
bool PlanImport(CScriptDoc& doc, const std::string& path, bool knownDefinition, ImportPlan& plan) {
  const auto layoutRefused = [&doc, &path] {
    Tell(doc, Formatted(platform::kIdsOverrideTableLayout, path));
    return false;
  };
  wb::LoadResult loaded = wb::Workbook::Load(std::filesystem::u8path(path));
  if (!loaded.book) return layoutRefused();
  app::KitWorkbook book(std::move(loaded.book));
  app::CSheetTable keys;
  if (collab::FindSheet(book, collab::kSheetOverrides, collab::NameCase::IgnoreCase) < 0 ||
      collab::FindSheet(book, collab::kSheetKeydata, collab::NameCase::Exact) < 0 ||
      !app::ReadWorksheetIntoSheet(book, keys, collab::kSheetKeydata))
    return layoutRefused();
  const collab::KeyBlock block = collab::ReadKeyBlock(keys);
  // A workbook adopted from another project would put its overrides on this project's items
  // of the same names. The project's own definitions keep working after a rename.
  const std::string* project = block.Find("Project Name");
  if (!knownDefinition && project != nullptr && !project->empty() &&
      !platform::EqualsNoCase(*project, doc.Location().Title())) {
    Tell(doc, "Warning - " + app::GetPathFileName(path) + " was written for the project " + *project +
                  ", not for " + doc.Location().Title() + "; nothing was imported.");
    return false;
  }
  const bool inPlace = doc.Options().OverrideMode83 != 0;
  std::string missing;
  if (!collab::ReadKeyBlockIntoDefinition(block, inPlace, plan.working, missing)) {
    doc.AddMessage("The key block of " + path + " has no \"" + missing + "\"");
    return layoutRefused();
  }
  if (!inPlace && !ResolveTargetRow(doc, plan)) return layoutRefused();
  if (doc.ProjectSettings().FindUnits(plan.working.Units) < 0) {
    if (!plan.working.IsInDefaultUnits) {
      Tell(doc, Formatted(platform::kIdsUnitsNotInProject, plan.working.Units));
      return false;
    }
    plan.working.Units = platform::GetResourceString(platform::kIdsWordDefault);
  }
  if (const std::string* user = block.Find("UserID")) plan.user = *user;
  if (!knownDefinition && plan.working.Hierarchy.size() != GetHierarchyOrderText(doc, true).size()) {
    const int levels = static_cast<int>((plan.working.Hierarchy.size() + 1) / 2);
    doc.AddMessage(app::datamsg::FormatText(platform::GetResourceString(platform::kIdsAttributeCountMismatch),
                                            {std::to_string(levels), app::GetPathFileName(path)}));
    doc.ShowMessages();
    return false;
  }
  return true;
}

// What bringing the project to the plan changed: the collaboration rows added (they stay,
// as the definitions rely on them) and the units and hierarchy order switched from.
struct ProjectSwitch {
  std::vector<std::string> kept;
  std::optional<std::string> unitsBefore;
  std::optional<std::string> hierarchyBefore;
};

// Brings the project to the plan: the collaboration row, and for a newly adopted workbook
// its units and hierarchy order.
ProjectSwitch ApplyPlan(CScriptDoc& doc, const ImportPlan& plan, bool knownDefinition,
                        const CollabSet& callers) {
  ProjectSwitch applied;
  const auto addRow = [&doc, &applied] {
    AddCollaborationOverrideRow(doc);
    applied.kept.push_back("the override row \"" +
                           platform::GetResourceString(platform::kIdsExcelCollaboration) + "\" was added");
  };
  if (plan.addCollaborationRow) addRow();
  if (!knownDefinition) {
    const std::string units = doc.ProjectSettings().GetUnitsName();
    if (plan.working.Units != units && SetUnitsByName(doc, plan.working.Units)) applied.unitsBefore = units;
    const std::string hierarchy = GetHierarchyOrderText(doc, true);
    if (plan.working.Hierarchy != hierarchy && SetHierarchyOrder(doc, plan.working.Hierarchy))
      applied.hierarchyBefore = hierarchy;
  }
  if (doc.Options().OverrideMode83 == 0 && doc.Options().InclOverrideCollabRow == 0 &&
      callers.OverrideRow > doc.Options().OverrideRows)
    addRow();
  return applied;
}

// An import that did not go through leaves the project in its units and hierarchy order and
// names the rows it added.
void UndoProjectSwitch(CScriptDoc& doc, const ProjectSwitch& applied, const std::string& why) {
  if (applied.hierarchyBefore && !SetHierarchyOrder(doc, *applied.hierarchyBefore))
    doc.AddMessage(why + "; the hierarchy order stays " + GetHierarchyOrderText(doc, true));
  if (applied.unitsBefore && !SetUnitsByName(doc, *applied.unitsBefore))
    doc.AddMessage(why + "; the units stay " + doc.ProjectSettings().GetUnitsName());
  for (const std::string& change : applied.kept) doc.AddMessage(why + "; " + change);
}

// Deletes and marks removed the stored overrides the conflict choices gave up.
void CommitRemovals(CScriptDoc& doc, const std::vector<StoredOverrideRemoval>& removals) {
  ProjectOverrideDatabase* database = doc.Database().Overrides().OverrideDatabase();
  if (database == nullptr) return;
  for (const StoredOverrideRemoval& removal : removals) {
    database->DeleteIPOverrides(removal.item, removal.period);
    database->RejectOverrideRows(removal.item, removal.period);
  }
}

// The accepted entries imported and the stored overrides they replace deleted in one
// transaction: a database that refuses any part of it keeps every stored override and takes
// none of the workbook's.
bool ImportReplacingStored(CScriptDoc& doc, const data::OverrideEntryMap& imported,
                           const std::string& fileName, const std::vector<StoredOverrideRemoval>& removals) {
  ProjectDatabase& database = doc.Database();
  const bool inTransaction = database.Connection().BeginTransaction("Importing collaboration overrides");
  bool done = imported.empty() || ImportOverrides(doc, imported, fileName, false, true) > 0;
  if (done) CommitRemovals(doc, removals);
  if (!inTransaction) return done;
  if (!done) {
    database.Connection().RollbackTransaction(
        {doc.Options().OverrideMode83 != 0 ? data::zelt::kOverrides83 : data::zelt::kIPOverrides});
    return false;
  }
  return database.Connection().CommitTransaction();
}

} // namespace

bool ImportCollaborationWorkbook(CScriptDoc& doc, CollabSet& definition, bool knownDefinition,
                                 OverrideConflictChooser& chooser) {
  const std::string path = knownDefinition ? definition.path : ChooseWorkbook(doc);
  if (path.empty() || !app::IsExistingFile(path)) return false;
  ImportPlan plan{definition, app::GetCurrentUserName(), false};
  if (!knownDefinition) {
    plan.working.path = path;
    plan.working.Created = plan.working.TimeStamp = FileWriteTime(path);
  }
  if (!PlanImport(doc, path, knownDefinition, plan)) return false;
  const std::string fileName = app::GetPathFileName(path);
  if (doc.Options().OverrideMode83 != 0) {
    doc.AddMessage(
        "Error - the collaboration import into the single override row is not available; "
        "nothing was imported from " +
        fileName);
    doc.ShowMessages();
    return false;
  }
  const ProjectSwitch applied = ApplyPlan(doc, plan, knownDefinition, definition);

  data::OverrideEntryMap imported;
  std::string readPath = path;
  if (ImportOverridesGrid(doc, readPath, imported, plan.user) <= 0)
    doc.AddMessage(Formatted(platform::kIdsNoOverridesLoaded, fileName));
  const platform::OleDate now = app::GetCurrentUtcOleDateTime();
  for (auto& [itemPath, entries] : imported)
    for (data::OverrideEntry& entry : entries) {
      if (entry.strUser.empty()) entry.strUser = plan.user;
      entry.created = now;
    }

  ConflictOutcome outcome;
  if (!ResolveOverrideConflicts(doc, imported, chooser, outcome)) {
    UndoProjectSwitch(doc, applied, "The import was cancelled");
    doc.ShowMessages();
    return false;
  }
  RefreshOverrideRows(doc, kScopeAllItems, false);
  if (!ImportReplacingStored(doc, imported, fileName, outcome.removals)) {
    doc.AddMessage("Error - the overrides of " + fileName +
                   " could not be imported; the project's overrides are as they were");
    RefreshOverrideRows(doc, kScopeAllItems, false);
    UndoProjectSwitch(doc, applied, "The import failed");
    doc.ShowMessages();
    return false;
  }
  ReportOverrideConflicts(doc, outcome);
  if (outcome.saveReport && !outcome.reportEntries.empty()) {
    const std::string report = WriteOverrideConflictReport(doc, outcome.reportEntries);
    if (!report.empty()) doc.AddMessage("The override conflicts were saved in " + report);
  }
  doc.UpdateViews(doc.GetVisibleViewKinds(), 0);
  doc.ShowMessages();
  if (!knownDefinition) definition = plan.working;
  return true;
}

} // namespace vantrel
