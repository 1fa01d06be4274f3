/*
 * Builds the whole project definition as an XML tree in memory and saves it as a UTF-16 file.
 * WriteProjectDefinition runs the steps in a fixed order: move or copy the database if that is
 * pending, export the items, compact when due, take over the new path, then build and save. The
 * database comes first because the definition refers to it and describes its data.
 * BuildProjectDefinition only assembles the tree, one helper per section, and
 * RewriteProjectDefinition repeats a save over an existing file when the state of the run allows
 * it.
 */
#include "app/document/project_file/project_definition_writer.h"

#include <filesystem>
#include <system_error>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/path_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/archive_rename.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_placements.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/bookmarks_section.h"
#include "app/document/project_file/data_sources_section.h"
#include "app/document/project_file/exceptions_section.h"
#include "app/document/project_file/ext_type_section.h"
#include "app/document/project_file/file_reference.h"
#include "app/document/project_file/graph_settings_section.h"
#include "app/document/project_file/model_definition_sections.h"
#include "app/document/project_file/open_views_section.h"
#include "app/document/project_file/project_collab_sets_section.h"
#include "app/document/project_file/project_views_section.h"
#include "app/document/project_file/report_sections.h"
#include "app/document/project_file/small_report_sections.h"
#include "app/document/project_file/string_lists.h"
#include "app/document/project_file/system_attributes.h"
#include "app/document/project_file/system_children.h"
#include "app/document/project_file/system_info.h"
#include "app/document/project_file/workbook_collab_sets_section.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

// The comment node lands after what the parent already holds, so callers add it just before the
// element it introduces.
void AddComment(pugi::xml_node parent, const char* text) {
  parent.append_child(pugi::node_comment).set_value(text);
}

// `listName` with NumEntries and one `childName` (Index, Name) per name.
void WriteIndexedNames(pugi::xml_node parent, const char* listName, const char* childName,
                       const std::vector<std::string>& names) {
  pugi::xml_node list = parent.append_child(listName);
  // NumEntries is the size of the list and Index counts from 0: two names give NumEntries 2 with
  // Index 0 and 1.
  AddAttrInt(list, "NumEntries", static_cast<std::int64_t>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    pugi::xml_node child = list.append_child(childName);
    AddAttrInt(child, "Index", static_cast<std::int64_t>(i));
    AddAttr(child, "Name", names[i]);
  }
}

// The file reference of an existing file; nothing when the file cannot be read.
void WriteExistingFileReference(pugi::xml_node element, const std::string& definitionFile,
                                const std::string& file) {
  // The caller has already appended the element, so it stays in the file without a reference when
  // the name is empty or the file has no readable time.
  if (file.empty()) return;
  if (const auto written = FileWriteTimeUtc(file))
    WritePathReference(element, definitionFile, file, *written);
}

void WriteSystem(pugi::xml_node project, CScriptDoc& doc, const std::string& path) {
  const ProjectInformation information = doc.Services().programInformation();
  pugi::xml_node system = WriteSystemInfo(project, information);
  // Without application settings the document's own options take their place in the context.
  const _inivalex& application = doc.Settings() ? doc.Settings()->Options : doc.Options();
  const SystemContext context{doc.Options(), doc.ProjectSettings(), application, &doc, path};
  // WriteSystemAttributes decides when each group of children is due and the callback adds it. The
  // order of those calls is therefore the order of the children in System; the order of the cases
  // here has no effect on it.
  WriteSystemAttributes(system, context, [&](SystemChildren children) {
    switch (children) {
      case SystemChildren::Password:
        app::WriteProjectPassword(system, doc.ProjectSettings().passwordHash);
        break;
      case SystemChildren::ExceptionsToUsers:
        WriteExceptionsSection(system, "Exceptions", doc.Options().Exceptions,
                               doc.ProjectSettings().customYRows);
        // This section is left out until its mapping is complete.
        if (doc.ProjectSettings().EpicorSettings.IsMappingComplete())
          WriteEpicorSection(system, doc.ProjectSettings().EpicorSettings);
        WriteItemCommentsSection(system, doc.ProjectSettings().ItemCommentsSettings);
        WriteStatusTypes(system, doc.ProjectSettings().StatusTypes);
        WriteUsers(system, doc.ProjectSettings().users);
        break;
      case SystemChildren::QueryReportTables:
        WriteQueryReportTables(system, doc.Options().QueryReportTables);
        break;
      case SystemChildren::ReportSettings:
        WriteReportSettingsSections(system, doc.Options());
        break;
      case SystemChildren::AttrLabelsAndEventCodes:
        WriteAttrLabels(system, doc.ProjectSettings().attributeLabels);
        WriteEventCodes(system, doc.ProjectSettings().eventCodes);
        break;
      case SystemChildren::SuperProjectToProdMap:
        // The import switches are saved only for a super project; the other sections of this group
        // do not depend on that.
        if (doc.Collaboration().IsSuperProject())
          WriteSuperProject(system, doc.ProjectSettings().importSwitches);
        WriteTrackingLeadTimes(system, doc.Options().TrackingLeadTimes);
        WriteFVASet(system, doc.ProjectSettings().FVASettings);
        WriteProdMapSet(system, doc.ProjectSettings().ProductMappingSettings);
        break;
      case SystemChildren::AttributeMaps:
        WriteAttributeMaps(system, doc.ProjectSettings().AttributeMaps);
        // What a return to the input's order needs after the project was saved reordered.
        WriteAttributeMaps(system, doc.HierarchyEditing().PreviousLevelOrder(), "PreviousAttributeMaps");
        WriteDefaultStateDiscontinuation(system, doc.HierarchyEditing().DefaultStateDiscontinuation());
        WriteKeptGroupRowValues(system, doc.HierarchyEditing().KeptGroupRowValues());
        break;
      case SystemChildren::None:
        break;
    }
  });
}

// Both halves are needed: a project can have reached the data-read state and still hold no items.
// The comparison relies on the states being numbered in the order they are reached.
bool HasDataAndItems(CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateDataRead && doc.MainItems().GetItemCount() > 0;
}

void WriteSnapshot(pugi::xml_node project, CScriptDoc& doc, const std::string& path) {
  if (!HasDataAndItems(doc)) return;
  AddComment(project, kSnapshotComment);
  // The element is appended before the file is looked at, so a project with data always gets a
  // SnapShot element, bare if the snapshot file cannot be read.
  WriteExistingFileReference(project.append_child("SnapShot"), path, doc.Location().SnapshotPath());
}

void WriteAncillary(pugi::xml_node project, CScriptDoc& doc) {
  // The file lists the single rows first, then each set by kind, as earlier files do.
  std::vector<ExtType> rowTypes;
  for (const auto& [kind, row] : doc.ProjectSettings().FixedRows()) rowTypes.push_back(row);
  for (const auto& [kind, list] : doc.ProjectSettings().RowLists())
    rowTypes.insert(rowTypes.end(), list.rows.begin(), list.rows.end());
  // These are conditions to count, not elements: external rows have one of their own although they
  // get no list element of their own. With ancillary types and external rows but no filter types,
  // and rows to write, the flags are 1, 1, 0, 1 and NumEntries is 3, while two lists follow.
  const bool lists[] = {doc.Definition().HasAncillaryTypes(),
                        !doc.ProjectSettings().Rows(kRowExternal).rows.empty(),
                        doc.Definition().HasFilterTypes(), !rowTypes.empty()};
  int filled = 0;
  for (const bool notEmpty : lists) filled += notEmpty ? 1 : 0;
  // Returns before the comment is added, so that no comment stands without its element.
  if (filled == 0) return;
  AddComment(project, kAncillaryComment);
  pugi::xml_node ancillary = project.append_child("Ancillary");
  AddAttrInt(ancillary, "NumEntries", filled);
  if (doc.Definition().HasAncillaryTypes())
    WriteIndexedNames(ancillary, "AncillaryTypes", "AncillaryType", doc.Definition().AncillaryTypes());
  if (doc.Definition().HasFilterTypes()) {
    WriteIndexedNames(ancillary, "AttrFilterTypes", "AttrFilterType", doc.Definition().FilterTypes());
  }
  // The Ancillary element is already in place at this point; only the ExtTypes list is left out.
  if (rowTypes.empty()) return;
  pugi::xml_node extTypes = ancillary.append_child("ExtTypes");
  AddAttrInt(extTypes, "NumEntries", static_cast<std::int64_t>(rowTypes.size()));
  for (const ExtType& row : rowTypes) WriteExtType(doc, extTypes, row, ExtTypeForm::Full);
}

void WriteProjectCollaboration(pugi::xml_node project, const CScriptDoc& doc) {
  // Always added. The two parent lists appear only when they have names, while the helper and
  // explanatory names are passed on in every case.
  pugi::xml_node collaboration = project.append_child("ProjCollab");
  const DocumentCollaboration& parent = doc.Collaboration();
  if (!parent.ParentAncillaryTypes().empty()) {
    WriteIndexedNames(collaboration, "ParentAncillaryTypes", "ParentAncillaryType",
                      parent.ParentAncillaryTypes());
  }
  if (!parent.ParentFilterTypes().empty()) {
    WriteIndexedNames(collaboration, "ParentAttrFilterTypes", "ParentAttrFilterType",
                      parent.ParentFilterTypes());
  }
  WriteStringList(collaboration, "Helpers", doc.Definition().HelperNames());
  WriteStringList(collaboration, "ExplVars", doc.Definition().ExplanatoryNames());
}

void WriteArchive(pugi::xml_node project, const CScriptDoc& doc, const std::string& path) {
  AddComment(project, kArchiveComment);
  pugi::xml_node archive = project.append_child("ZELTArchive");
  // Without SQLite there is no database file to refer to, and the element stays bare.
  if (doc.Options().UseSQLite == 0) return;
  WriteExistingFileReference(archive, path, data::GetSqliteDbFile(doc.ProjectSettings().ZELTODBCConnect));
}

void WriteProjectManagement(pugi::xml_node project, const CScriptDoc& doc, const std::string& path) {
  pugi::xml_node management = project.append_child("ProjMgmt");
  // ProjMgmt itself is always present; only the list inside depends on there being listed
  // projects.
  if (doc.ProjectSettings().ListedProjs.empty()) return;
  pugi::xml_node listed = management.append_child("ListedProjs");
  for (const std::string& file : doc.ProjectSettings().ListedProjs) {
    // A listed project is referenced whether or not its file exists. Its time stamp is the
    // one recorded when the super project last took the child's data, so a child written
    // since is still seen as newer after a save; the file's own time only for a child never
    // recorded.
    std::int64_t stamp = FileWriteTimeUtc(file).value_or(0);
    for (const auto& [listedPath, recorded] : doc.Collaboration().ListedProjects()) {
      // Paths are compared as exact text, and the last match counts. With 100 recorded and a file
      // time of 250 the stamp written is 100, so the child still shows as newer. With no record
      // and no readable file it is 0.
      if (listedPath == file) stamp = recorded;
    }
    WritePathReference(listed.append_child("ListedProj"), path, file, stamp);
  }
}

} // namespace

// The order of the calls is the order of the sections under Project. The path is used for file
// references only; nothing is written to disk here.
void BuildProjectDefinition(CScriptDoc& doc, const std::string& path, pugi::xml_document& xml) {
  xml.reset();
  // The declaration has to be the first node of the document. Its encoding must agree with the one
  // WriteProjectDefinition passes to SaveFile, or a reader would be told the wrong encoding.
  pugi::xml_node declaration = xml.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-16";
  declaration.append_attribute("standalone") = "yes";
  pugi::xml_node project = xml.append_child("Project");
  WriteSystem(project, doc, path);
  WriteOverrideReportSection(project, doc.Options().OverrideReportFilter);
  WriteProjectViews(doc, project, doc.ProjectSettings().views);
  // The open windows' placements as they stand now go with the project.
  if (doc.RunSession().ShowsWindows()) SaveViewPlacements(doc);
  // Comes after the placements have been stored above, because the list is collected from those
  // stored placements.
  WriteOpenViews(project, CollectProjectOpenViews(doc));
  WriteProjectGraphs(project, doc);
  WriteBookmarks(doc, project, doc.Views().Bookmarks());
  WriteProjCollabSets(doc, project, doc.Collaboration().ChildSets());
  // The base for the workbook sets is the project directory of the application settings, whereas
  // the child-project sets above use the document's own project folder.
  WriteCollabSets(doc.Settings()->Paths.ProjectDirectory, project, doc.Collaboration().WorkbookSets());
  const std::string& projectFolder = doc.Settings()->Paths.ProjectDirectory;
  WriteDataSources(project, FromDataSourceList(doc.ProjectSettings().dataSources), projectFolder);
  // Children of System, added last but printed at the end of System.
  const pugi::xml_node system = platform::xml::FindChild(project, "System");
  // The node is a handle to the System element made by WriteSystem, so these three calls extend
  // the tree although the handle is constant.
  WriteComponentModelDefs(system, doc.ProjectSettings().compModels);
  WriteDynRegrModelDefs(system, doc.ProjectSettings().dynRegrModels);
  WriteMachLearnModelDefs(system, doc.ProjectSettings().machLearnModels);
  WriteSnapshot(project, doc, path);
  WriteAncillary(project, doc);
  WriteProjectCollaboration(project, doc);
  WriteArchive(project, doc, path);
  WriteProjectManagement(project, doc, path);
}

} // namespace vantrel::project_file

namespace vantrel {

// Returns true only when the file was saved. Steps that succeeded before a failure are not undone:
// the database may already have its new name and the items may already be exported.
bool WriteProjectDefinition(CScriptDoc& doc, const std::string& path, bool skipCompaction) {
  // A run that ends at its first failure writes no definition after one failed to be written.
  const bool latchesFailure = doc.RunSession().Policy().stopsAtFirstFailure;
  // Returns without a further report, as the failure was reported when it was recorded.
  if (latchesFailure && doc.RunSession().DefinitionWriteFailed()) return false;
  // A project saved under a new name takes its SQLite database along first.
  // A temporary database is moved, never copied: a copy would leave the temporary file
  // behind with nobody to delete it.
  if (doc.SaveState().IsDatabaseMovePending() && doc.Options().UseSQLite != 0) {
    // The last argument asks for a copy, and only for a project that already has a path and no
    // temporary database. A project never saved has an empty path, so its database is moved.
    if (!RenameProjectDatabase(doc, app::GetPathBaseName(path),
                               !doc.Location().PathName().empty() && !doc.Location().HasTemporaryDatabase()))
      return false;
    // Cleared only after success, so a move that failed is tried again at the next save.
    doc.SaveState().SetDatabaseMovePending(false);
    doc.Location().DatabaseNamed();
  }
  // A failed export step leaves the definition file as it was: it must not describe data
  // the project database does not hold.
  bool changed = false;
  // The export also tells whether anything changed, but the definition is written either way.
  if (doc.IsDataRead() && !ExportItemsToArchive(doc, true, changed)) return false;
  const int vacuumFrequency = doc.Options().VacuumFreq;
  // The test for at least 1 stands before the remainder, which would otherwise divide by zero when
  // the frequency is 0. With a frequency of 5, counts 0, 5 and 10 compact and 7 does not.
  if (doc.RunSession().Policy().compactsOnSave && doc.GetProjectState() >= kStateDataRead &&
      doc.MainItems().GetItemCount() > 0 && !skipCompaction && vacuumFrequency >= 1 &&
      doc.RunState().ForecastCount() % vacuumFrequency == 0) {
    doc.Database().Maintenance().CompactDatabase();
  }
  // A new project gets its log file with its first save; the lines kept until then go there.
  doc.Location().TakeDefinitionAt(path);
  pugi::xml_document xml;
  project_file::BuildProjectDefinition(doc, path, xml);
  std::error_code error;
  const bool saved = platform::xml::SaveFile(xml, path, platform::xml::FileEncoding::Utf16Le, error);
  if (!saved) {
    doc.ReportFileNotCreated(path, error.message());
    // Only runs that stop at the first failure remember it; in others the next save tries again.
    if (latchesFailure) doc.RunSession().RecordDefinitionWriteFailure();
  }
  return saved;
}

// Returns true whatever happens, so a caller cannot learn from the result whether a file was
// written. Runs that may not ask the user, quiet documents and projects without data or items are
// passed over.
bool RewriteProjectDefinition(CScriptDoc& doc) {
  if (!doc.RunSession().MayAskUser() || doc.IsQuiet() || doc.GetProjectState() <= kStateScriptDefined ||
      doc.MainItems().GetItemCount() == 0) {
    return true;
  }
  const std::string& path = doc.Location().DefinitionPath();
  // With an error code the file check does not throw; a path that cannot be examined counts as no
  // file. A definition is thus replaced but never created here, and compaction is skipped.
  std::error_code error;
  // The writer reports a failure and latches it for the run: the step after it goes on.
  if (!path.empty() && std::filesystem::is_regular_file(path, error))
    (void)WriteProjectDefinition(doc, path, true);
  return true;
}

} // namespace vantrel
