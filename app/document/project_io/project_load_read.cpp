// LoadProject, phase B: the Project element's System attributes and sections,
// the data sources and script lines, and the references to the snapshot and the project
// database, which follow a project folder that was moved or files given a new base name.
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iterator>

#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/graph_series_catalogue.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_placements.h"
#include "app/document/document/view_registry.h"
#include "app/document/project_file/attribute_map.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/definition_file.h"
#include "app/document/project_file/file_reference.h"
#include "app/document/project_file/load_sections.h"
#include "app/document/project_file/open_views_section.h"
#include "app/document/project_file/project_views_section.h"
#include "app/document/project_file/small_report_sections.h"
#include "app/document/project_file/string_lists.h"
#include "app/document/project_file/system_attributes.h"
#include "app/document/project_file/system_children.h"
#include "app/document/project_io/project_load.h"
#include "platform/strings/string_ids.h"
#include "platform/text/text_case.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_load {
namespace {

namespace xml = platform::xml;
using project_file::AttributeMap;

constexpr int kRowKindPlain = 0;
constexpr int kRowKindHidden = 9;
constexpr int kRowKindNotOnGraph = 5;
constexpr int kGraphViewKind = 1;
constexpr int kOverrideViewKind = 3;
constexpr int kFirstVersionWithViewRows = 5;
constexpr int kFirstVersionWithScriptLines = 4;

constexpr PendingExport kAllPending[] = {
    PendingExport::EventCodes,
    PendingExport::Modifiers,
    PendingExport::History,
    PendingExport::CorrectedHistory,
    PendingExport::Helpers,
    PendingExport::ConversionFactors,
    PendingExport::AttributeFilters,
    PendingExport::Forecasts,
    PendingExport::IntegerForecasts,
    PendingExport::ExternalTypes,
    PendingExport::ExternalData,
    PendingExport::ExplanatoryVariables,
    PendingExport::TimeSeriesConversionFactors,
    PendingExport::CalculatedGlobalFormulae,
    PendingExport::ProjectSettings,
    PendingExport::ProjectInformation,
    PendingExport::Items,
    PendingExport::Overrides,
    PendingExport::OverrideButtonLabels,
    PendingExport::EventIndices,
    PendingExport::MappedHistory,
    PendingExport::ItemStatuses,
    PendingExport::SigmaValues,
    PendingExport::MachineLearningDescriptions,
    PendingExport::ItemComments,
};
// Every kind is cleared before the file's flags are read, so no flag of an earlier project
// survives a load; the list must grow with the kinds.
static_assert(std::size(kAllPending) == static_cast<std::size_t>(PendingExport::ItemComments) + 1);

// Pending-export flags a file without the attribute sets from the project's state: data
// read for the series, forecasts made for the rest.
struct PendingDefault {
  const char* name;
  PendingExport kind;
  bool whenDataRead;
};
constexpr PendingDefault kPendingDefaults[] = {
    {"ZELTArchPendHist", PendingExport::History, true},
    {"ZELTArchPendHelp", PendingExport::Helpers, true},
    {"ZELTArchPendConvFact", PendingExport::ConversionFactors, true},
    {"ZELTArchPendAttrFilt", PendingExport::AttributeFilters, true},
    {"ZELTArchPendCorrHist", PendingExport::CorrectedHistory, false},
    {"ZELTArchPendForecasts", PendingExport::Forecasts, false},
    {"ZELTArchPendIntForecasts", PendingExport::IntegerForecasts, false},
    {"ZELTArchPendExtData", PendingExport::ExternalData, false},
    {"ZELTArchPendExplVars", PendingExport::ExplanatoryVariables, false},
    {"ZELTArchPendTSConvFactors", PendingExport::TimeSeriesConversionFactors, false},
    {"ZELTArchPendCalcGlobalFormulae", PendingExport::CalculatedGlobalFormulae, false},
    {"ZELTArchPendExtType", PendingExport::ExternalTypes, false},
};

// The System attributes whose default when missing is computed after the table walk, or
// that only collaboration projects read.
bool ReadAfterWalk(std::string_view name) {
  for (const PendingDefault& entry : kPendingDefaults) {
    if (name == entry.name) return true;
  }
  return name == "ReorderedHier" || name == "LockedForecasts" || name == "ValidModifiers" ||
         name == "NumGraphs" || name == "DefinitionsMode" || name == "HierLevelLimit" || name == "SetID" ||
         name.starts_with("View");
}

std::vector<std::string> NamesOf(pugi::xml_node parent, std::string_view listName,
                                 std::string_view childName) {
  std::vector<std::string> names;
  for (pugi::xml_node child : xml::FindChild(parent, listName).children()) {
    if (!xml::NamesEqual(child.name(), childName) || !child.first_attribute()) continue;
    std::string name;
    project_file::GetAttrString(child, "Name", {}, name);
    names.push_back(name);
  }
  return names;
}

} // namespace

Outcome ProjectLoad::ReadDocument() {
  if (project_file::LoadDefinitionFile(xml_, definitionPath_, *doc_.Settings()) !=
      project_file::DefinitionRead::Loaded)
    return std::nullopt;
  const pugi::xml_node project = xml::FindChild(xml_, "Project");
  if (!project) return std::nullopt;
  flags_.result = true;
  projectFolder_ = app::GetPathDirectory(definitionPath_);
  doc_.Location().NameProject(app::GetPathBaseName(app::GetPathFileName(definitionPath_)));

  const pugi::xml_node system = xml::FindChild(project, "System");
  doc_.SaveState().RecordSystemSection(system); // without one the Data Sources command keeps the project
  if (system && ReadSystem(project, system)) return false;
  ReadSources();
  BuildScriptLines();
  FindSnapshot(project);
  ReadAncillary(project);
  ReadCollaborationLists(project);
  ReadListedProjects(project);
  return std::nullopt;
}

bool ProjectLoad::ReadSystem(pugi::xml_node project, pugi::xml_node system) {
  // The definition file names the project log, so lines logged from here on reach it.
  doc_.Location().TakeDefinitionAt(definitionPath_);
  doc_.SaveState().MarkDefinitionLoaded();
  ReadSystemAttributes(system);
  doc_.SaveState().RememberActiveItem(doc_.GetActiveIndex());
  flags_.legacyProduct = doc_.ProjectSettings().IsProductCode3Or4();
  flags_.scriptOnly = doc_.GetProjectState() == kStateScriptDefined;

  const ProjectSettingsRecord& settings = doc_.ProjectSettings();
  // The level names come back from the labels the file keeps, in input order as the read
  // names them.
  if (!settings.attributeLabels.empty()) doc_.ReadState().RestoreLevelNames(settings.attributeLabels);
  if (doc_.IsCollaborationProject()) {
    if (doc_.RunSession().FollowsJobOptions()) {
      doc_.Prompt().Ask({Resource(platform::kIdsBatchChildProject), platform::PromptButtons::Ok,
                         platform::PromptIcon::Error, platform::PromptAnswer::Ok});
      flags_.result = false;
      return true;
    }
    project_file::GetAttrInt(system, "HierLevelLimit", doc_.ProjectSettings().HierLevelLimit,
                             doc_.ProjectSettings().HierLevelLimit);
    project_file::GetAttrInt(system, "SetID", doc_.ProjectSettings().SetID, doc_.ProjectSettings().SetID);
  }
  if (doc_.Collaboration().IsSuperProject())
    project_file::ReadSuperProject(system, doc_.ProjectSettings().importSwitches);
  project_file::ReadOverrideReportSection(project, doc_.Options().OverrideReportFilter);
  std::vector<int> openKinds;
  project_file::ReadProjectViews(doc_, project, doc_.ProjectSettings().views, openKinds);
  doc_.Views().SetSavedViews({openKinds.begin(), openKinds.end()});
  BuildDefaultSeriesStyles(doc_);
  project_file::ReadGraphSettingsSections(doc_, project);
  if (majorVersion_ < kFirstVersionWithViewRows) {
    for (const ExtType& row : GetAllRowTypes(doc_)) {
      if (row.kind == kRowKindPlain || row.kind == kRowKindHidden) continue;
      GetOrInsertViewSlot(doc_.ProjectSettings().views, kOverrideViewKind).rowNames.insert(row.name);
      if (row.kind != kRowKindNotOnGraph)
        GetOrInsertViewSlot(doc_.ProjectSettings().views, kGraphViewKind).rowNames.insert(row.name);
    }
  }
  doc_.RefreshRowTokens();
  doc_.SaveState().ForgetViewsToReopen();
  for (const OpenViewEntry& view : RestoreViewPlacements(
           doc_, project_file::ReadOpenViews(project, doc_.Options().OverrideMode83 != 0))) {
    if (view.placement) doc_.SaveState().AddViewToReopen(view);
  }
  if (doc_.ProjectSettings().dataSources.AnyActiveOdbc()) doc_.Options().DataMode = kDataSourceOdbc;
  if (majorVersion_ == 3) UpgradeVersion3Sources();
  ApplyOrigin();
  project_file::ReadBookmarksSection(doc_, project);
  project_file::ReadCollaborationSetsSections(doc_, project);
  flags_.systemRead = true;
  return false;
}

void ProjectLoad::ReadSystemAttributes(pugi::xml_node system) {
  using project_file::AttrReader;
  const AttributeMap map(system, definitionPath_);
  const _inivalex& application = doc_.Settings() ? doc_.Settings()->Options : doc_.Options();
  project_file::SystemContext context{doc_.Options(), doc_.ProjectSettings(), application, &doc_,
                                      definitionPath_};
  for (const PendingExport kind : kAllPending) doc_.Database().Exports().ClearPending(kind);
  for (const project_file::SystemAttribute& row : project_file::SystemAttributes()) {
    if (row.reader != AttrReader::LoadProcedure || !row.set) continue;
    if (ReadAfterWalk(row.name) && !map.Has(row.name)) continue;
    if (std::string_view(row.name) == "HierLevelLimit" || std::string_view(row.name) == "SetID") continue;
    project_file::ReadSystemAttribute(row, map, system, context);
  }
  project_file::ReadQueryReportTables(system, doc_.Options().QueryReportTables);
  // Defaults that depend on the project read so far.
  const bool dataRead = doc_.IsDataRead();
  const bool forecastsMade = doc_.GetProjectState() > kStateDataRead;
  for (const PendingDefault& entry : kPendingDefaults) {
    if (map.Has(entry.name) || !(entry.whenDataRead ? dataRead : forecastsMade)) continue;
    doc_.Database().Exports().SetPending(entry.kind);
  }
  if (!map.Has("ReorderedHier"))
    doc_.HierarchyEditing().RestoreReorderedFlag(doc_.ProjectSettings().IsIdentityAttributeMap() ? 0 : 1);
  if (!map.Has("LockedForecasts")) {
    if (doc_.HierarchyEditing().IsReordered() || doc_.ProjectSettings().UnitsIndex > 0)
      doc_.HierarchyEditing().LockForecasts();
    else
      doc_.HierarchyEditing().UnlockForecasts();
  }
  if (!map.Has("ValidModifiers")) doc_.HierarchyEditing().MarkModifiersValid();
  if (!map.Has("NumGraphs")) doc_.Options().NumGraphs = 1;
}

// Projects of version 3 kept the secondary history file in slot 3 only: it becomes a filter
// and a definitions source too. The slots that version no longer reads are dropped.
void ProjectLoad::UpgradeVersion3Sources() {
  DataSourceList& list = doc_.ProjectSettings().dataSources;
  const auto secondary = list.GetSlotSources(SlotCode(DataSourceSlot::ConversionFactors), false);
  if (!secondary.empty() && list.GetSlotSources(DataSourceSlot::Filters, false).empty() &&
      list.GetSlotSources(DataSourceSlot::Definitions, false).empty()) {
    for (const DataSourceDef& source : secondary) {
      if (!app::EndsWithNoCase(app::GetPathBaseName(app::GetPathFileName(source.Path)), "_Secondary"))
        continue;
      for (const DataSourceSlot slot : {DataSourceSlot::Filters, DataSourceSlot::Definitions}) {
        DataSourceDef copy = source;
        copy.Slot = SlotCode(slot);
        list.sources.push_back(copy);
      }
    }
  }
  for (const int slot : {7, 5, 6}) list.RemoveSlotSources(slot);
  for (DataSourceDef& source : list.sources) {
    if (source.Slot == SlotCode(DataSourceSlot::ExternalData)) source.Active = false;
  }
}

// The last forecast origin the file records becomes the project's calendar start.
void ProjectLoad::ApplyOrigin() {
  const ProjectSettingsRecord& settings = doc_.ProjectSettings();
  if (settings.LastOriginY1 <= 0 || settings.LastOriginP1 <= 0 || settings.LastOriginPpy <= 0) return;
  doc_.Calendar().firstYear = settings.LastOriginY1;
  doc_.Calendar().firstPeriod = settings.LastOriginP1;
  doc_.Calendar().periodsPerYear = settings.LastOriginPpy;
  doc_.ProjectSettings().defaultPeriodsPerCycle = settings.LastOriginPpc;
}

void ProjectLoad::ReadSources() {
  DataSourceList& list = doc_.ProjectSettings().dataSources;
  scriptSources_ = list.GetSlotSources(DataSourceSlot::History, true);
  list.RemoveSlotSources(6);
  list.RemoveSlotSources(8);
  const _inivalex& application = doc_.Settings() ? doc_.Settings()->Options : doc_.Options();
  if (application.AutoConnectODBC != 0) {
    // A batch run reads a source's copy in its input folder when there is one, so the copy
    // counts as the source.
    flags_.sourcesAvailable =
        std::all_of(scriptSources_.begin(), scriptSources_.end(), [this](const DataSourceDef& source) {
          return source.IsAvailable() || app::IsExistingFile(BatchInputCopy(doc_, source));
        });
    flags_.sourcesUnchanged = flags_.sourcesAvailable &&
                              std::none_of(scriptSources_.begin(), scriptSources_.end(),
                                           [](const DataSourceDef& source) { return source.HasNewerFile(); });
  }
  if (doc_.IsCollaborationProject()) flags_.sourcesAvailable = flags_.sourcesUnchanged = true;
  if (!doc_.HasProjectSources() || doc_.GetProjectState() < kStateScriptDefined)
    doc_.SetProjectState(kStateScriptDefined);
  flags_.parentProject = list.AnyActiveReferenceProject();
  if (doc_.RunSession().FollowsJobOptions()) {
    flags_.upToDate = flags_.sourcesUnchanged;
  } else {
    flags_.upToDate =
        doc_.GetProjectState() < kStateDataRead ? flags_.sourcesAvailable : flags_.sourcesUnchanged;
  }
}

void ProjectLoad::BuildScriptLines() {
  if (!scriptSources_.empty() && majorVersion_ >= kFirstVersionWithScriptLines) {
    for (const DataSourceDef& source : scriptSources_) doc_.ScriptLines().AddSourceLine(source);
    flags_.linesBuilt = true;
    doc_.SetProjectState(kStateScriptDefined);
  } else if (!doc_.IsCollaborationProject()) {
    flags_.result = false;
  }
}

// The snapshot reference is relative to the definition file, so a project folder moved as a
// whole still finds it; files given a new base name together are found under that name.
void ProjectLoad::FindSnapshot(pugi::xml_node project) {
  const pugi::xml_node snapshot = xml::FindChild(project, "SnapShot");
  if (!snapshot) return;
  std::string path = AttributeMap(snapshot, definitionPath_).GetReferencedPath();
  if (!app::IsExistingFile(path)) path = project_file::WithFileBaseName(path, doc_.Location().ProjectName());
  if (app::IsExistingFile(path)) {
    doc_.Log("Snapshot file (VSN) exists");
    doc_.Location().TakeSnapshotAt(path);
    flags_.snapshotFound = true;
  } else {
    doc_.Log("Snapshot file (VSN) not found.");
  }
}

void ProjectLoad::ReadAncillary(pugi::xml_node project) {
  const pugi::xml_node ancillary = xml::FindChild(project, "Ancillary");
  doc_.Definition().ReplaceAncillaryTypes(NamesOf(ancillary, "AncillaryTypes", "AncillaryType"));
  doc_.Definition().ReplaceFilterTypes(NamesOf(ancillary, "AttrFilterTypes", "AttrFilterType"));
  project_file::ReadRowTypesSection(doc_, project);
  RenumberRowTypes(doc_);
}

void ProjectLoad::ReadCollaborationLists(pugi::xml_node project) {
  const pugi::xml_node collaboration = xml::FindChild(project, "ProjCollab");
  doc_.Collaboration().TakeParentTypes(
      NamesOf(collaboration, "ParentAttrFilterTypes", "ParentAttrFilterType"),
      NamesOf(collaboration, "ParentAncillaryTypes", "ParentAncillaryType"));
  std::vector<std::string> helpers;
  std::vector<std::string> explanatory;
  project_file::ReadStringList(collaboration, "Helpers", helpers);
  project_file::ReadStringList(collaboration, "ExplVars", explanatory);
  doc_.Definition().KeepSeriesNames(std::move(helpers), std::move(explanatory));
}

void ProjectLoad::ReadListedProjects(pugi::xml_node project) {
  const pugi::xml_node listed = xml::FindChild(xml::FindChild(project, "ProjMgmt"), "ListedProjs");
  if (!listed) return;
  flags_.parentProject = true;
  std::vector<DocumentCollaboration::ListedProject> kept;
  doc_.ProjectSettings().ListedProjs.clear();
  for (pugi::xml_node child : listed.children()) {
    if (!xml::NamesEqual(child.name(), "ListedProj")) continue;
    const AttributeMap map(child, definitionPath_);
    const std::string path = map.GetReferencedPath();
    if (!app::IsExistingFile(path)) continue;
    kept.emplace_back(path, map.GetTimeStamp());
    doc_.ProjectSettings().ListedProjs.push_back(path);
  }
  doc_.Collaboration().ListProjects(std::move(kept));
}

} // namespace vantrel::project_load
