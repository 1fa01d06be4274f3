#include "app/document/collaboration/collab_import.h"

#include <chrono>
#include <filesystem>
#include <string>

#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/data_manager/data_manager_messages.h"
#include "app/data/workbook/kit_workbook.h"
#include "app/document/collaboration/collab_conflict_report.h"
#include "app/document/collaboration/collab_override_row.h"
#include "app/document/collaboration/collab_workbook_format.h"
#include "app/document/document/document_row_services.h"
#include "app/document/document/override_entry_cache.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/script_doc.h"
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
    folder = doc.options.ExcelCollabDirectory;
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
  for (int row = 1; row <= doc.options.OverrideRows; ++row) {
    if (OverrideRowDisplayLabel(doc, row) == plan.working.RowLabel) {
      plan.working.OverrideRow = row;
      return true;
    }
  }
  const std::string collaborationRow = platform::GetResourceString(platform::kIdsExcelCollaboration);
  if (platform::EqualsNoCase(plan.working.RowLabel, collaborationRow) &&
      doc.options.InclOverrideCollabRow == 0) {
    plan.addCollaborationRow = true;
    plan.working.OverrideRow = doc.options.OverrideRows + 1;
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
  const bool inPlace = doc.options.OverrideMode83 != 0;
  std::string missing;
  if (!collab::ReadKeyBlockIntoDefinition(block, inPlace, plan.working, missing)) {
    doc.AddMessage("The key block of " + path + " has no \"" + missing + "\"");
    return layoutRefused();
  }
  if (!inPlace && !ResolveTargetRow(doc, plan)) return layoutRefused();
  if (doc.projectSettings.FindUnits(plan.working.Units) < 0) {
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

// Brings the project to the plan: the collaboration row, and for a newly adopted workbook
// its units and hierarchy order. What changed is said, so a later cancel can name it.
std::vector<std::string> ApplyPlan(CScriptDoc& doc, const ImportPlan& plan, bool knownDefinition,
                                   const CollabSet& callers) {
  std::vector<std::string> changes;
  if (plan.addCollaborationRow) {
    AddCollaborationOverrideRow(doc);
    changes.push_back("the override row \"" + platform::GetResourceString(platform::kIdsExcelCollaboration) +
                      "\" was added");
  }
  if (!knownDefinition) {
    if (plan.working.Units != doc.projectSettings.GetUnitsName() && SetUnitsByName(doc, plan.working.Units))
      changes.push_back("the units are now " + plan.working.Units);
    if (plan.working.Hierarchy != GetHierarchyOrderText(doc, true) &&
        SetHierarchyOrder(doc, plan.working.Hierarchy))
      changes.push_back("the hierarchy order is now " + plan.working.Hierarchy);
  }
  if (doc.options.OverrideMode83 == 0 && doc.options.InclOverrideCollabRow == 0 &&
      callers.OverrideRow > doc.options.OverrideRows) {
    AddCollaborationOverrideRow(doc);
    changes.push_back("the override row \"" + platform::GetResourceString(platform::kIdsExcelCollaboration) +
                      "\" was added");
  }
  return changes;
}

// Deletes and marks removed the stored overrides the conflict choices gave up.
void CommitRemovals(CScriptDoc& doc, const std::vector<StoredOverrideRemoval>& removals) {
  ProjectOverrideDatabase* database = doc.Database().OverrideDatabase();
  if (database == nullptr) return;
  for (const StoredOverrideRemoval& removal : removals) {
    database->DeleteIPOverrides(removal.item, removal.period);
    database->RejectOverrideRows(removal.item, removal.period);
  }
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
  const std::vector<std::string> changes = ApplyPlan(doc, plan, knownDefinition, definition);

  const std::string fileName = app::GetPathFileName(path);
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

  if (doc.options.OverrideMode83 != 0) {
    doc.AddMessage(
        "Error - the collaboration import into the single override row is not available; "
        "nothing was imported from " +
        fileName);
    doc.ShowMessages();
    return false;
  }
  ConflictOutcome outcome;
  if (!ResolveOverrideConflicts(doc, imported, chooser, outcome)) {
    for (const std::string& change : changes) doc.AddMessage("The import was cancelled; " + change);
    doc.ShowMessages();
    return false;
  }
  RefreshOverrideRows(doc, kScopeAllItems, false);
  int count = 0;
  if (!imported.empty()) count = ImportOverrides(doc, imported, fileName, false, true);
  const bool importedAll = imported.empty() || count > 0;
  if (importedAll) {
    CommitRemovals(doc, outcome.removals);
  } else if (!outcome.removals.empty()) {
    doc.AddMessage("The overrides of " + fileName +
                   " could not be imported; the project's conflicting overrides were kept");
  }
  // The report lists what the choices removed and refused, so only an import that went
  // through has one to write.
  if (importedAll && outcome.saveReport && !outcome.reportEntries.empty()) {
    const std::string report = WriteOverrideConflictReport(doc, outcome.reportEntries);
    if (!report.empty()) doc.AddMessage("The override conflicts were saved in " + report);
  }
  ReportOverrideConflicts(doc, outcome);
  doc.UpdateViews(doc.GetVisibleViewKinds(), 0);
  doc.ShowMessages();
  if (!knownDefinition) definition = plan.working;
  return true;
}

} // namespace vantrel
