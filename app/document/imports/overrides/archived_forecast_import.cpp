// Archived forecasts brought back from an archive database (another project database) into
// the open project: the range of origins (the whole archive, in batch runs cut to the
// origins the project retains, or the planner's choice), the copy into the project's
// database and the reload of the items' archived forecasts.
#include "app/document/imports/overrides/archived_forecast_import.h"

#include <chrono>
#include <cstdio>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/data/imports/archived_forecasts.h"
#include "app/document/database/archive_window_commands.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/unpacked_files.h"
#include "app/document/project_file/project_element_reader.h"
#include "app/document/storage/open_other_project.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr auto kSlowCommand = std::chrono::milliseconds(30999);

std::string Replace(std::string text, const std::string& marker, const std::string& value) {
  if (const auto at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), value);
  return text;
}

} // namespace

int ImportArchivedForecasts(CScriptDoc& doc, const std::string& connectString, bool interactive) {
  if (connectString.empty()) return 0;
  const std::unique_ptr<app::ArchiveSource> archive = doc.Database().Archive().OpenArchive(connectString);
  if (!archive) return 0; // not opened, or no archive tables
  app::ArchivedOriginRange range =
      app::ArchivedImportRange(archive->FirstOrigin(), archive->LastOrigin(), !interactive,
                               doc.Options().ArchivedOriginsToRetain, GetForecastOriginPeriod(doc));
  if (interactive &&
      !doc.Services().dialogs->ChooseOriginRange(
          platform::GetResourceString(platform::kIdsImportArchivedForecasts), range.from, range.to,
          doc.Calendar().periodsPerYear, GetPeriodsPerCycle(doc), doc.LabelStyle())) {
    return 0;
  }
  const auto started = std::chrono::steady_clock::now();
  int matched = 0;
  int unmatched = 0;
  const bool done = archive->ImportForecasts(range.from, range.to, matched, unmatched);
  const std::string file = archive->DatabaseFileName();
  if (interactive && done && (matched == 0 || unmatched > 0)) {
    const std::string text =
        matched == 0 ? Replace(platform::GetResourceString(platform::kIdsNoItemsMatchArchive), "%s", file)
                     : Replace(Replace(platform::GetResourceString(platform::kIdsItemsNotInArchive), "%d",
                                       std::to_string(unmatched)),
                               "%s", file);
    doc.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Warning});
  }
  if (done && doc.IsDebugMode()) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    doc.AddMessage("Imported archived forecasts for " + std::to_string(matched) +
                       " item(s).\r\n\r\nNo matches found for " + std::to_string(unmatched) +
                       " item(s).\r\n\r\nElapsed time " + std::to_string(seconds) + " sec",
                   -1);
  }
  // The waterfall cache and the items' archived forecasts follow the archive, matched or not.
  doc.ResetWaterfallCache();
  if (CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy()) hierarchy->LoadArchivedForecasts();
  doc.UpdateOpenViews();
  doc.SetModified(true);
  if (std::chrono::steady_clock::now() - started > kSlowCommand && doc.Services().frame)
    doc.Services().frame->PlayAsteriskSound();
  return matched;
}

int ReadArchiveExternalItems(CScriptDoc& doc, const std::string& connectString,
                             std::map<KeyPath, std::string>& items) {
  if (connectString.empty()) return 0;
  if (const std::unique_ptr<app::ArchiveSource> archive = doc.Database().Archive().OpenArchive(connectString))
    archive->ReadExternalItems(items);
  return 0;
}

bool OnUpdateZeltImportArchForecasts(CScriptDoc& doc) {
  return doc.GetProjectState() == kStateForecastMade &&
         !doc.Database().Exports().IsPending(PendingExport::Items);
}

int OnZeltImportArchForecasts(CScriptDoc& doc) {
  if (!CheckDatabaseConnection(doc)) return -1;
  // The other project is chosen in a file window.
  if (!doc.RunSession().ShowsWindows()) {
    RefuseWithoutWindow(doc, "Load archived forecasts");
    return -1;
  }
  ProjectSettingsRecord other = doc.ProjectSettings();
  _inivalex otherOptions;
  UnpackedFiles unpacked; // a zipped project's temporary files go whichever way this ends
  std::string path;
  std::string sourcePath;
  if (!OpenOtherProject(doc, doc.Location().ProjectFolder(), path, other, otherOptions, unpacked.files,
                        sourcePath, true, true, true, false)) {
    return -1;
  }
  WarnIfNewerProjectVersion(doc, other);
  return ImportArchivedForecasts(doc, other.ZELTODBCConnect, true);
}

} // namespace vantrel
