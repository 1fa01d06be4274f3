// The sections the load procedure reads through their own section code: graph settings,
// saved layouts, collaboration sets and the project's row types.
#include "app/document/project_file/load_sections.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/core/settings/app_settings.h"
#include "app/document/document/proj_collab_set_ops.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_file/bookmarks_section.h"
#include "app/document/project_file/ext_type_section.h"
#include "app/document/project_file/graph_settings_section.h"
#include "app/document/project_file/project_collab_sets_section.h"
#include "app/document/project_file/workbook_collab_sets_section.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {

void ReadGraphSettingsSections(CScriptDoc& document, pugi::xml_node project) {
  ReadProjectGraphs(project, document);
}

void ReadBookmarksSection(CScriptDoc& document, pugi::xml_node project) {
  std::string activeName = document.Views().ActiveBookmark();
  ReadBookmarks(document, project, document.Views().Bookmarks(), activeName, document.ProjectSettings());
  document.Views().SetActiveBookmark(std::move(activeName));
}

void ReadCollaborationSetsSections(CScriptDoc& document, pugi::xml_node project) {
  ReadProjCollabSets(document, project, document.Collaboration().ChildSets());
  ReadCollabSets(document.Settings()->Paths.ProjectDirectory, project,
                 document.Collaboration().WorkbookSets()); // after the project sets
  document.Collaboration().TakeLastSets();
}

void ReadRowTypesSection(CScriptDoc& document, pugi::xml_node project) {
  const pugi::xml_node extTypes =
      platform::xml::FindChild(platform::xml::FindChild(project, "Ancillary"), "ExtTypes");
  if (!extTypes) return;
  ProjectSettingsRecord& settings = document.ProjectSettings();
  std::vector<ExtType> rows;
  ReadAncillaryExtTypes(document, project, rows, document.HierarchyEditing().ShownLevel(),
                        {settings.LastDecimalSep, settings.LastListSep});
  // The file lists the fixed rows first, then each list category's rows. The fixed rows are
  // the program's own and stay as built; every list takes exactly the rows of its kind.
  std::map<int, std::vector<ExtType>> byKind;
  for (ExtType& row : rows) {
    if (settings.RowLists().contains(row.kind)) byKind[row.kind].push_back(std::move(row));
  }
  std::vector<int> kinds;
  for (const auto& entry : settings.RowLists()) kinds.push_back(entry.first);
  for (const int kind : kinds) settings.Rows(kind).rows = std::move(byKind[kind]);
}

} // namespace vantrel::project_file
