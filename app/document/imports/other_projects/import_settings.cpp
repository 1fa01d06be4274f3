// Import of another project's settings: its options, settings record and the display
// settings of its views, before this project's data is read.
#include "app/document/imports/other_projects/import_settings.h"

#include <filesystem>
#include <system_error>

#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/project_password.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/unpacked_files.h"
#include "app/document/imports/import_helpers.h"
#include "app/document/project_file/definition_file.h"
#include "app/document/project_file/project_element_reader.h"
#include "app/document/project_file/project_views_section.h"
#include "app/document/storage/open_other_project.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/xml/xml_document.h"

namespace vantrel {
namespace {

// Merge mode 0: the other record's settings replace this project's, except what stays the
// project's own: its password, its view records (their display settings are copied per kind
// afterwards) and its data sources (emptied by the import).
void MergeSettingsRecord(ProjectSettingsRecord& target, const ProjectSettingsRecord& other) {
  ProjectSettingsRecord merged = other;
  merged.password = target.password;
  merged.passwordHash = target.passwordHash;
  merged.passwordAccepted = target.passwordAccepted;
  merged.views = target.views;
  merged.dataSources = target.dataSources;
  target = std::move(merged);
}

// The view records the other project's definition file names (none when it names none).
ViewRegistry ReadOtherProjectViews(const CScriptDoc& doc, const std::string& path) {
  ViewRegistry views;
  pugi::xml_document xml;
  if (project_file::LoadDefinitionFile(xml, path, *doc.Settings()) != project_file::DefinitionRead::Loaded)
    return views;
  std::vector<int> openKinds;
  project_file::ReadProjectViews(doc, platform::xml::FindChild(xml, "Project"), views, openKinds);
  return views;
}

} // namespace

void CopyViewDisplaySettings(CViewSlot& target, const CViewSlot& other) {
  target.open = other.open;
  target.contentVariant = other.contentVariant;
  target.columns = other.columns;
  target.attrFilterTypes = other.attrFilterTypes;
  target.columnWidths = other.columnWidths;
  target.pendingHint = other.pendingHint;
  target.rowNames = other.rowNames;
  target.inclStatus = other.inclStatus;
  target.itemStatusUser = other.itemStatusUser;
  target.itemStatusDate = other.itemStatusDate;
  target.itemStatusViewer = other.itemStatusViewer;
  target.itemStatusViewDate = other.itemStatusViewDate;
}

bool ImportProjectSettingsFrom(CScriptDoc& doc, const std::string& baseFolder, const std::string& path,
                               std::map<int, CViewSlot>& viewsOut) {
  _inivalex working = doc.Options();
  ProjectSettingsRecord other;
  int depth = -1;
  if (!ReadProjectElement(doc, path, baseFolder, working, other, depth)) return false;
  // Settings of a protected project are given only to someone who knows its password.
  if (other.passwordHash.IsSet() && !other.passwordAccepted) {
    const auto ask = [&doc](const std::string& label) { return doc.Services().dialogs->AskPassword(label); };
    if (!app::PromptForProjectPassword(other.passwordHash, ask, doc.Prompt())) return false;
  }
  other.views = ReadOtherProjectViews(doc, path);
  doc.Options() = working;
  viewsOut = other.views;
  MergeSettingsRecord(doc.ProjectSettings(), other);
  for (auto& [kind, slot] : doc.ProjectSettings().views) {
    if (const auto found = other.views.find(kind); found != other.views.end()) {
      CopyViewDisplaySettings(slot, found->second);
    }
  }
  doc.ProjectSettings().dataSources = DataSourceList();
  // The project keeps an SQLite project database whatever the other one used.
  doc.Options().UseSQLite = 2;
  doc.Options().ForceAccess = 0;
  doc.Options().UseLegacyAccess = 0;
  WarnIfNewerProjectVersion(doc, other);
  doc.SetStatusTextFromResource(platform::kIdsSettingsImported);
  doc.SetModified(true);
  return true;
}

bool ImportSettings(CScriptDoc& doc, const std::string& baseFolder, std::string& path, int mergeMode,
                    std::map<int, CViewSlot>& viewsOut) {
  (void)mergeMode;        // one merge rule so far (see MergeSettingsRecord)
  UnpackedFiles unpacked; // a zipped project's files go whichever way this ends
  bool imported = false;
  if (ChooseOtherProject(doc, path, unpacked.files))
    imported = ImportProjectSettingsFrom(doc, baseFolder, path, viewsOut);
  unpacked.RemoveAll();
  return imported;
}

void OnImportSettings(CScriptDoc& doc) {
  std::string path;
  std::map<int, CViewSlot> views;
  // The time-fence synchronisation belongs to the project it was set in: an imported one
  // starts off. A cancelled import leaves the project as it was.
  if (ImportSettings(doc, app::GetPathDirectory(doc.Location().ProjectFilePath()), path, 0, views)) {
    doc.Options().TimeFenceSyncPeriod = 0;
    doc.Options().TimeFenceNextPeriodFrozen = 0;
  }
}

bool OnUpdateImportSettings(const CScriptDoc& doc) {
  return doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0;
}

} // namespace vantrel
