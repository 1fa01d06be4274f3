// Reading a project's settings from the Project element of its definition file
// (ReadProjectElement): the program information, the System attributes the
// table marks for this reader, the small System children, the password check and the
// project database reference.
#include "app/document/project_file/project_element_reader.h"

#include <filesystem>

#include "app/core/settings/app_settings.h"
#include "app/core/settings/open_limits.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/core/version/product_version.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_file/attribute_map.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/data_sources_section.h"
#include "app/document/project_file/definition_file.h"
#include "app/document/project_file/exceptions_section.h"
#include "app/document/project_file/file_reference.h"
#include "app/document/project_file/model_definition_sections.h"
#include "app/document/project_file/report_sections.h"
#include "app/document/project_file/small_report_sections.h"
#include "app/document/project_file/system_attributes.h"
#include "app/document/project_file/system_children.h"
#include "app/document/project_file/system_info.h"
#include "app/document/project_file/system_origin.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/utf.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

// A snapshot file without a version in its definition file is of this version.
constexpr int kUnversionedSnapshot = 106;

char16_t FirstUnit(const std::string& text, char16_t fallback) {
  const std::u16string units = platform::Utf8ToUtf16Lenient(text);
  return units.empty() ? fallback : units.front();
}

// The separators in force before the file's own are read: the user's locale.
void SetLocaleSeparators(ProjectSettingsRecord& settings) {
  const platform::LocaleCharacters characters = platform::LocaleInfo::Instance().Characters();
  settings.LastDecimalSep = FirstUnit(characters.decimal, u'.');
  settings.LastThousandsSep = FirstUnit(characters.thousands, u',');
  settings.LastListSep = settings.LastDecimalSep == u'.' ? u',' : u';';
}

// The last archived origin changes only when the four stored numbers form a valid origin.
void KeepValidOrigin(ProjectSettingsRecord& settings, const ProjectSettingsRecord& before) {
  if (IsValidOrigin(settings.LastOriginY1, settings.LastOriginP1, settings.LastOriginPpy,
                    settings.LastOriginPpc)) {
    return;
  }
  settings.LastOriginY1 = before.LastOriginY1;
  settings.LastOriginP1 = before.LastOriginP1;
  settings.LastOriginPpy = before.LastOriginPpy;
  settings.LastOriginPpc = before.LastOriginPpc;
}

// A program newer than the file's (major + minor / 10) resets OverrideMode83.
void ApplyVersionRule(const ProjectSettingsRecord& settings, _inivalex& options) {
  const std::vector<unsigned> running = ParseVersionNumbers(GetProductVersionString());
  if (IsProjectVersionNewer(running, GetProjectVersionNumbers(settings))) options.OverrideMode83 = 0;
}

// The project database follows a project folder that was moved or copied, or files renamed
// with the project: when the archive reference (or the file under the project's base name
// beside it) is an existing file other than the connect string's, the connect string is
// rebuilt for it.
void FollowArchiveReference(pugi::xml_node project, const std::string& path, const _inivalex& options,
                            int useSqliteSetting, ProjectSettingsRecord& settings) {
  if (options.UseSQLite == 0) return;
  const pugi::xml_node archive = platform::xml::FindChild(project, "ZELTArchive");
  if (!archive) return;
  std::string resolved = AttributeMap(archive, path).GetReferencedPath();
  std::error_code error;
  // Files given the project's new base name together with the definition file.
  if (!resolved.empty() && !std::filesystem::is_regular_file(resolved, error))
    resolved = WithFileBaseName(resolved, app::GetPathBaseName(app::GetPathFileName(path)));
  if (resolved.empty() || !std::filesystem::is_regular_file(resolved, error)) return;
  const std::string current = data::GetSqliteDbFile(settings.ZELTODBCConnect);
  if (current.empty() || platform::xml::NamesEqual(current, resolved)) return;
  // A path or password the driver cannot take keeps the old connect string.
  std::string rebuilt = data::BuildSqliteConnectString(resolved, settings.password, useSqliteSetting);
  if (!rebuilt.empty()) settings.ZELTODBCConnect = std::move(rebuilt);
}

// The folders data sources are looked for in: the application's project folder, against
// which they were written, then the definition file's folder (a project folder moved or
// copied together with its data files finds them there).
DataSourceFolders ProjectSourceFolders(const std::string& path, const std::string& projectsFolder,
                                       const _inivalex& options, const ProjectSettingsRecord& settings) {
  DataSourceFolders folders;
  folders.primaryBase = projectsFolder;
  app::EnsureTrailingBackslash(folders.primaryBase);
  folders.secondaryBase = path;
  folders.dataDirectory = options.DataDirectory;
  folders.referencePath = path;
  folders.snapshotVersion = settings.information.VsnVersion;
  return folders;
}

// The sections of System that carry report, model and output settings.
void ReadSettingsSections(pugi::xml_node system, const std::string& path, const std::string& projectsFolder,
                          const _inivalex& application, _inivalex& options, ProjectSettingsRecord& settings) {
  std::vector<StoredDataSource> sources;
  ReadDataSources(system.parent(), ProjectSourceFolders(path, projectsFolder, options, settings), sources);
  settings.dataSources = ToDataSourceList(sources);
  ReadReportSettingsSections(system, application, settings.information.VsnVersion, options);
  ReadTrackingLeadTimes(system, options.TrackingLeadTimes);
  ReadFVASet(system, settings.FVASettings);
  ReadProdMapSet(system, settings.ProductMappingSettings);
  ReadComponentModelDefs(system, settings.compModels);
  ReadDynRegrModelDefs(system, settings);
  ReadMachLearnModelDefs(system, application, settings.machLearnModels);
  if (const pugi::xml_node exceptions = platform::xml::FindChild(system, "Exceptions"))
    ReadExceptionsSection(exceptions, application.Exceptions, settings, options.Exceptions);
  ReadEpicorSection(system, settings.EpicorSettings);
  ReadItemCommentsSection(system, settings.ItemCommentsSettings);
}

} // namespace
} // namespace vantrel::project_file

namespace vantrel {

bool ReadProjectElement(CScriptDoc& doc, const std::string& path,
                        [[maybe_unused]] const std::string& sourceText, _inivalex& targetOptions,
                        ProjectSettingsRecord& settings, int& treeDepth) {
  using namespace project_file; // NOLINT(google-build-using-namespace)
  pugi::xml_document xml;
  const std::uint64_t limit = MaxProjectFileBytes(doc.Settings()->Options);
  const DefinitionRead read = LoadDefinitionFile(xml, path, limit);
  if (read == DefinitionRead::TooLarge) doc.ReportError(DescribeOversizedDefinition(path, limit));
  if (read != DefinitionRead::Loaded) return false;
  const pugi::xml_node project = platform::xml::FindChild(xml, "Project");
  if (!project) return false;

  const pugi::xml_node system = ReadSystemInfo(project, settings.information);
  if (settings.information.VsnVersion == 0) settings.information.VsnVersion = kUnversionedSnapshot;
  if (system) {
    const AttributeMap map(system, path);
    SetLocaleSeparators(settings);
    const ProjectSettingsRecord before = settings;
    const _inivalex& application = doc.Settings() ? doc.Settings()->Options : targetOptions;
    SystemContext context{targetOptions, settings, application, &doc, path};
    ReadSystemAttributes(AttrReader::ProjectElement, map, system, context);
    if (!context.refused.empty()) {
      for (const std::string& text : context.refused) doc.ReportError(text);
      return false;
    }
    settings.currentDecimalSep = settings.LastDecimalSep;
    settings.currentListSep = settings.LastListSep;
    treeDepth = context.treeDepth;
    if (treeDepth < 0 && doc.IsDebugMode()) treeDepth = map.GetInt("RawAttributes", -1) - 1;
    ApplyVersionRule(settings, targetOptions);
    KeepValidOrigin(settings, before);
    GetAttrInt(system, "LastOriginPpc", 0, settings.defaultPeriodsPerCycle);
    ReadAttributeMaps(system, settings.AttributeMaps);
    if (&settings == &doc.ProjectSettings()) {
      // The project being opened, not another one read for an import.
      HierarchyEditState& editing = doc.HierarchyEditing();
      std::vector<int> previousOrder; // ReadAttributeMaps starts it empty
      ReadAttributeMaps(system, previousOrder, "PreviousAttributeMaps");
      editing.RememberLevelOrder(std::move(previousOrder));
      HierarchyEditState::DiscontinuationByPath discontinuation;
      ReadDefaultStateDiscontinuation(system, discontinuation);
      editing.KeepDefaultStateDiscontinuation(std::move(discontinuation));
      HierarchyEditState::GroupRowValuesByPath groupValues;
      ReadKeptGroupRowValues(system, groupValues);
      editing.KeepGroupRowValues(std::move(groupValues));
    }
    targetOptions.ReservedList1.clear();
    targetOptions.ReservedList2.clear();
    ReadButtonLabels(system, targetOptions.ButtonLabels);

    const std::optional<app::ProjectPassword> password =
        app::ReadProjectPassword(system, map.GetInt("Items", -1));
    if (targetOptions.UseQuillmarsh != 0 && (!password || !password->IsSet())) {
      doc.Prompt().Ask({platform::GetResourceString(platform::kIdsPasswordCorrupted),
                        platform::PromptButtons::Ok, platform::PromptIcon::Error,
                        platform::PromptAnswer::Ok});
      return false;
    }
    settings.passwordHash = password.value_or(app::ProjectPassword());
    ReadAttrLabels(system, settings.attributeLabels);
    ReadEventCodes(system, targetOptions.EventCodeIntOnly != 0, settings.eventCodes);
    ReadSettingsSections(system, path, doc.Settings()->Paths.ProjectDirectory, application, targetOptions,
                         settings);
  }
  FollowArchiveReference(project, path, targetOptions, doc.RunSession().Settings().Options.UseSQLite,
                         settings);
  ReadStatusTypes(system, *doc.Settings(), settings.StatusTypes);
  ReadUsers(system, settings.users);
  return true;
}

bool WarnIfNewerProjectVersion(CScriptDoc& doc, const ProjectSettingsRecord& other) {
  // A document that has loaded no project yet carries the running program's stamp.
  const std::vector<unsigned> mine = GetProjectVersionNumbers(doc.ProjectSettings());
  const std::vector<unsigned> theirs = GetProjectVersionNumbers(other);
  bool newer = IsProjectVersionGreater(theirs, mine);
  if (!newer && mine == theirs) {
    const platform::OleDate& own = doc.ProjectSettings().information.BuildDateTime;
    const platform::OleDate& built = other.information.BuildDateTime;
    newer = own.IsValid() && built.IsValid() && own < built;
  }
  if (!newer) return true;
  if (doc.RunSession().MayAskUser()) {
    doc.Prompt().Ask(
        {app::FillFormatMarkers(platform::GetResourceString(platform::kIdsProjectFromNewerVersion),
                                {other.information.Version}),
         platform::PromptButtons::Ok, platform::PromptIcon::Warning, platform::PromptAnswer::Ok});
  }
  return false;
}

} // namespace vantrel
