// The batch override step (2532), after the forecast: the child projects written since are
// imported, the overrides of the command line and of the project's override sources are
// imported and the child projects updated; the batch chain then goes on to the outputs.
#include "app/commands/batch_steps/batch_overrides.h"

#include <filesystem>
#include <system_error>

#include "app/commands/batch_steps/child_project_update.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/imports/child_projects/child_project_import.h"
#include "app/document/imports/overrides/override_sources.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kOverrideSlot = 5;

} // namespace

static void ReportUnavailableOverrideSources(CScriptDoc& doc, const std::vector<DataSourceDef>& sources);

bool OnUpdateBatchImportOverrides(const CScriptDoc& doc) { return doc.RunSession().FollowsJobOptions(); }

void OnBatchImportOverrides(CScriptDoc& doc) {
  if (!OnUpdateBatchImportOverrides(doc)) return;
  ImportOverridesPerSetting(doc);
}

void ReportUnavailableOverrideSources(CScriptDoc& doc, const std::vector<DataSourceDef>& sources) {
  std::string text = platform::GetResourceString(platform::kIdsModifierSourcesUnavailable);
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, doc.Location().Title());
  doc.AddMessage(text, -1);
  for (const DataSourceDef& source : sources) {
    std::string file = source.Path;
    if (source.IsODBC) {
      file = GetSourceDatabaseFile(source);
      if (file.empty()) continue;
    }
    if (!app::IsExistingFile(file)) doc.AddMessage("   " + file, -1);
  }
  doc.RunSession().RecordFailure();
}

bool ImportOverridesPerSetting(CScriptDoc& doc) {
  const BatchJobOptions& batch = doc.Options().BatchJob;
  // The children's work comes first, so the override files of this run are applied over it;
  // a child that cannot be imported is said by name and the run goes on.
  if (doc.HasChildProjectSets()) ImportChangedChildProjects(doc);
  DataSourceList& list = doc.ProjectSettings().dataSources;
  std::string commandLineFile;
  if (!batch.OverrideFile.empty()) {
    doc.Log("Resetting overrides per command line option");
    list.RemoveSlotSources(kOverrideSlot);
    commandLineFile = batch.OverrideFile;
    if (!app::IsExistingFile(commandLineFile)) {
      // A relative name is looked for in the projects folder; an absolute path stays.
      std::string folder = doc.Settings()->Paths.ProjectDirectory;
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
    if (!imports) {
      if (!commandLineFile.empty()) {
        const std::string note = "Overrides of " + commandLineFile +
                                 " not imported: the project does not restore overrides from its sources";
        doc.Log(note);
        doc.AddMessage(note, -1);
      }
    } else if (!available) {
      ReportUnavailableOverrideSources(doc, sources);
    } else {
      doc.Log("Importing overrides per project setting...");
      // The replace switch deletes the project's overrides once the new ones have been read:
      // a file that cannot be read keeps what the project has.
      BeforeApplyingOverrides replace;
      if (!commandLineFile.empty() && batch.OverrideFileReplace != 0) {
        replace = [&doc, &commandLineFile] {
          doc.Log("Resetting overrides per project setting...");
          const int deleted = doc.Pipeline().ClearInputOverrides();
          if (deleted < 0) return false;
          doc.AddMessage(
              "Deleted " + std::to_string(deleted) + " overrides prior to importing from " + commandLineFile,
              -1);
          return true;
        };
      }
      if (ImportOverridesFromSource(doc, sources, replace) < 0) {
        // Overrides the run was to import and could not: it has not done its job.
        doc.RunSession().RecordFailure();
      } else {
        list.UpdateSlotTimeStamps(kOverrideSlot);
        list.TouchSlot(kOverrideSlot);
      }
    }
  }
  // A run that has failed leaves its child projects alone: they would take over a parent
  // whose data or forecast is not what the run was meant to produce.
  if (batch.UpdateSwitch != 0 && doc.HasChildProjectSets() && !doc.RunSession().Failed()) {
    // Only a run that handed child projects to the updater says it updated them.
    if (UpdateExistingChildProjects(doc) > 0) doc.Log("   Updated Project Collab child projects\n");
  }
  return true;
}

} // namespace vantrel
