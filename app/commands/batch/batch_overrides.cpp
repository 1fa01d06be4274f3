// Recalculate (2692, 3090) and the batch override step (2532): what the forecast pipeline
// leaves open. Recalculate applies the pending overrides, forecasting first when forecasts
// are pending; the batch step imports the overrides of the command line and of the
// project's override sources and updates the child projects; the batch chain then goes on
// to the outputs.
#include <filesystem>
#include <system_error>

#include "app/core/utilities/path_helpers.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kOverrideSlot = 5;

bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

bool CScriptDoc::OnUpdateBatchImportOverrides() const { return RunSession().FollowsJobOptions(); }

void CScriptDoc::OnBatchImportOverrides() {
  if (!OnUpdateBatchImportOverrides()) return;
  ImportOverridesPerSetting();
}

void CScriptDoc::ReportUnavailableOverrideSources(const std::vector<DataSourceDef>& sources) {
  std::string text = platform::GetResourceString(platform::kIdsModifierSourcesUnavailable);
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, title);
  AddMessage(text, -1);
  for (const DataSourceDef& source : sources) {
    std::string file = source.Path;
    if (source.IsODBC) {
      file = GetSourceDatabaseFile(source);
      if (file.empty()) continue;
    }
    if (!FileExists(file)) AddMessage("   " + file, -1);
  }
  RunSession().RecordFailure();
}

bool CScriptDoc::ImportOverridesPerSetting() {
  const BatchJobOptions& batch = options.BatchJob;
  DataSourceList& list = projectSettings.dataSources;
  std::string commandLineFile;
  if (!batch.OverrideFile.empty()) {
    Log("Resetting overrides per command line option");
    list.RemoveSlotSources(kOverrideSlot);
    commandLineFile = batch.OverrideFile;
    if (!FileExists(commandLineFile)) {
      // A relative name is looked for in the projects folder; an absolute path stays.
      std::string folder = settings->Paths.ProjectDirectory;
      const std::string resolved =
          app::MakeAbsolutePath(commandLineFile, app::EnsureTrailingBackslash(folder));
      if (!resolved.empty()) commandLineFile = resolved;
    }
    list.AddFile(kOverrideSlot, false, commandLineFile);
  }
  const std::vector<DataSourceDef> sources = list.GetSlotSources(kOverrideSlot, true);
  if (!sources.empty()) {
    const int act = batch.RestoreOverridesAct;
    const bool imports = act == 2 || act == 3;
    bool available = true;
    for (const DataSourceDef& source : sources) {
      if (!source.IsAvailable()) {
        available = false;
        break;
      }
    }
    // The replace switch deletes the project's overrides only when the new ones are really
    // imported: a missing file or a project that does not import keeps what it has.
    if (!commandLineFile.empty() && batch.OverrideFileReplace != 0 && imports && available) {
      Log("Resetting overrides per project setting...");
      const int deleted = overrideSources ? overrideSources->ClearInputOverrides() : 0;
      AddMessage(
          "Deleted " + std::to_string(deleted) + " overrides prior to importing from " + commandLineFile, -1);
    }
    if (!imports) {
      if (!commandLineFile.empty()) {
        const std::string note = "Overrides of " + commandLineFile +
                                 " not imported: the project does not restore overrides from its sources";
        Log(note);
        AddMessage(note, -1);
      }
    } else if (!available) {
      ReportUnavailableOverrideSources(sources);
    } else {
      Log("Importing overrides per project setting...");
      ImportOverridesFromSource(sources);
      list.UpdateSlotTimeStamps(kOverrideSlot);
      list.TouchSlot(kOverrideSlot);
    }
  }
  // A run that has failed leaves its child projects alone: they would take over a parent
  // whose data or forecast is not what the run was meant to produce.
  if (batch.UpdateSwitch != 0 && HasChildProjectSets() && !RunSession().Failed()) {
    // Only a run that handed child projects to the updater says it updated them.
    if (UpdateExistingChildProjects() > 0) Log("   Updated Project Collab child projects\n");
  }
  return true;
}

} // namespace vantrel
