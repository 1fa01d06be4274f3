#include "app/document/document/script_doc.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>

#include "app/core/formulas/formula_engine.h"
#include "app/core/hierarchy/hierarchy_override_store.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/process_values.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/graph_series_catalogue.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/hierarchy_item_collection.h"
#include "app/document/document/hierarchy_snapshot_items.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/version/product_family.h"

namespace vantrel {
namespace {

std::string Braced(int stringId) {
  return "{" + platform::ToUpperText(platform::GetResourceString(stringId)) + "}";
}

} // namespace

platform::OleDate CurrentLocalDate() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return platform::OleDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           local.tm_sec);
}

std::string MissingDocumentSeam(const DocumentServices& services) {
  const bool frame = services.frame != nullptr;
  const bool mainWindow = HasMainWindow(services);
  const std::pair<bool, const char*> seams[] = {
      {services.dispatcher != nullptr, "dispatcher"},
      {services.session != nullptr, "session"},
      // A frame comes with its views and project list; a run without one has none of them.
      {services.views != nullptr || !frame, "views"},
      {services.projectWindows != nullptr || !frame, "projectWindows"},
      // Only a main window has a status bar, panes and view edits; it must hand them in.
      {services.statusBar != nullptr || !mainWindow, "statusBar"},
      {services.panes != nullptr || !mainWindow, "panes"},
      {services.viewEdits != nullptr || !mainWindow, "viewEdits"},
      {services.dialogs != nullptr, "dialogs"},
      {services.modalWindows != nullptr || !mainWindow, "modalWindows"},
      {services.dataSourceManager != nullptr || !mainWindow, "dataSourceManager"},
      {services.productMapping != nullptr || !mainWindow, "productMapping"},
      {services.dataSourcesUi != nullptr, "dataSourcesUi"},
      {services.itemEditingUi != nullptr, "itemEditingUi"},
      {static_cast<bool>(services.makeItems), "makeItems"},
      {services.database != nullptr || static_cast<bool>(services.makeDatabase), "database or makeDatabase"},
      {services.scriptLines != nullptr, "scriptLines"},
      {static_cast<bool>(services.programInformation), "programInformation"},
      {static_cast<bool>(services.makeOverrideSources), "makeOverrideSources"},
      {static_cast<bool>(services.makeDataConnection), "makeDataConnection"},
      {static_cast<bool>(services.copyFile), "copyFile"},
      {services.reportWorkbooks != nullptr, "reportWorkbooks"},
      {static_cast<bool>(services.updateChildProjects), "updateChildProjects"},
      {static_cast<bool>(services.makePrivateServices), "makePrivateServices"},
  };
  for (const auto& [given, name] : seams)
    if (!given) return name;
  return {};
}

namespace {

// The services as given; a missing seam is the caller's mistake, named before anything is made.
DocumentServices CheckedServices(DocumentServices services) {
  if (const std::string missing = MissingDocumentSeam(services); !missing.empty())
    throw std::invalid_argument("the document's services lack their " + missing);
  return services;
}

} // namespace

WindowDocument& WindowSide(CScriptDoc& document) { return document; }
const WindowDocument& WindowSide(const CScriptDoc& document) { return document; }

CScriptDoc::CScriptDoc(DocumentServices services)
    : services_(CheckedServices(std::move(services))), runStatistics_(CurrentLocalDate()) {
  mainItems_ = services_.makeItems(*this, false);
  helperItems_ = services_.makeItems(*this, true);
  if (mainItems_->GetHierarchy() != nullptr && helperItems_->GetHierarchy() != nullptr) {
    auto snapshotItems = std::make_shared<HierarchySnapshotItems>(MainHierarchy(), HelperHierarchy(), this);
    pipeline_.UseSnapshotItems(snapshotItems, snapshotItems);
  }
  database_ = services_.database ? std::move(services_.database) : services_.makeDatabase(*this);
  if (!database_) throw std::invalid_argument("the document's services made no project database");
  // The document's own main hierarchy reconciles overrides, reads side data and archived
  // forecasts through the document's rows and its database.
  if (auto* ownMainItems = dynamic_cast<HierarchyItemCollection*>(mainItems_.get())) {
    ownMainItems->BindRowServices(database_->Overrides().OverrideDatabase());
    OverrideRowStore* rowStore = database_->Overrides().OverrideRowStorage();
    ownMainItems->Hierarchy().SetOverrideStores(rowStore, rowStore);
  }
  scriptLines_ = std::move(services_.scriptLines);
  dataConnection_ = services_.makeDataConnection();
  collaboration_.UseChildProjectUpdater(
      [this](const std::vector<ProjCollabSet*>& sets) { return services_.updateChildProjects(*this, sets); });

  settings_ = &RunSession().Settings();
  options_ = settings_->Options;
  location_.UseDataFolder(settings_->Paths.DataDirectory);
  options_.DataDirectory = location_.DataFolder();
  projectSettings_.views = BuildDefaultViewRegistry(options_.Decimals, options_.PercentPrecision);
  CFormulaEngine::SetNumberCharacters(static_cast<char>(options_.LocaleDecimalChar),
                                      static_cast<char>(options_.DecimalChar),
                                      static_cast<char>(options_.ThousandsChar));
  reservedNames_ = BuildReservedNames();
  location_.SetZipped(options_.UseVTZip != 0);
  options_.TimeFenceSyncPeriod = 0;
  options_.TimeFenceNextPeriodFrozen = 0;
  options_.ParetoLevel = -1;
  options_.AdvDiagsDiff = 0;
  options_.AdvDiagsSDiff = 0;
  options_.BatchJob.HotListReservedFlag = 1;
  options_.BatchJob.HotListReservedIndex = -1;
  rowKeywordTokens_ = {Braced(platform::kIdsRowForecast), Braced(platform::kIdsRowBaseline),
                       Braced(platform::kIdsRowLower), Braced(platform::kIdsRowUpper)};
  currencies_ = BuildCurrencyTable(RunSession().DebugKeys(), settings_->Currencies);
  RebuildDefaultColours();
  BuildDefaultSeriesStyles(*this);
  Progress().ResetRange();
  FillFvaSettings();
  pipeline_.UseOverrideSources(services_.makeOverrideSources(*this));
}

CScriptDoc::~CScriptDoc() {
  if (RunSession().ShowsWindows()) {
    // A settings file that cannot be written has been told; the document goes all the same.
    if (projectSettings_.ProjCollabType == 0 && services_.frame)
      (void)services_.frame->SaveApplicationSettings();
  } else if (RunSession().FollowsJobOptions()) {
    // An unattended run leaves its log and error file; a private document's are its owner's.
    // The document is going and the run has ended: a file that cannot be written has no
    // one left to tell, and is itself where the run's failures would have been told.
    if (options_.ProjectLog != 0 || options_.BatchJob.SwitchPLog != 0) (void)WriteSessionLog();
    if (options_.ErrorLog != 0 || options_.BatchJob.SwitchELog != 0) {
      const std::string path =
          MakeBatchFilePath(GetOutputFolder(), location_.ProjectName(), options_.BatchJob.Title, "err");
      (void)WriteErrorFile(path, messages_.Entries());
    }
  }
  database_->Connection().Close();
}

void CScriptDoc::FillFvaSettings() {
  FVAReportSettings& fva = projectSettings_.FVASettings;
  const std::string stat = platform::GetResourceString(platform::kIdsRowStatForecast);
  const std::string final = platform::GetResourceString(platform::kIdsRowFinalForecast);
  fva.FVAIncl.insert(stat);
  fva.FVAIncl.insert(final);
  fva.FVACompTo.insert(stat);
  options_.Exceptions.FVAIncl = fva.FVAIncl;
  if (options_.OverrideMode83 == 0) {
    for (const auto& [row, label] : options_.OverrideLabels) {
      if (row >= 1 && row <= options_.OverrideRows && !label.empty())
        options_.Exceptions.FVAIncl.insert(label);
    }
  }
  options_.Exceptions.FVACompTo = fva.FVACompTo;
}

void CScriptDoc::SetProjectState(int level) {
  views_.ClearActiveItemCaches();
  docState_ = level;
  if (level == kStateEmpty) scriptLines_->Clear();
  if (level <= kStateScriptDefined) {
    mainItems_->DeleteAllItems();
    helperItems_->DeleteAllItems();
    activeItem_ = -1;
  }
  if (services_.frame) services_.frame->OnProjectStateChanged(docState_);
}

bool CScriptDoc::IsDataRead() const { return docState_ >= kStateDataRead && mainItems_->GetItemCount() > 0; }

bool CScriptDoc::HasProjectSources() const {
  return projectSettings_.dataSources.HasSlot(DataSourceSlot::History) ||
         projectSettings_.ProjCollabType != 0;
}

void CScriptDoc::ResetProjectDefinitions() {
  ResetUnits();
  ClearAttributeFilters();
  ClearAncillaryTypes();
}

void CScriptDoc::ResetUnits() {
  projectSettings_.UnitsIndex = 0;
  projectSettings_.Rows(kRowUnits).rows.clear();
  mainItems_->ResetUnitFactors();
  if (services_.frame) services_.frame->RefreshUnits();
}

void CScriptDoc::ClearAttributeFilters() {
  definition_.ClearFilters();
  mainItems_->ClearFilterValues();
}

void CScriptDoc::ClearAncillaryTypes() {
  definition_.ClearAncillaryTypes();
  mainItems_->ClearConversionFactors();
}

void CScriptDoc::ClearDefinitions() {
  ClearAncillaryTypes();
  definition_.ClearDefinitionNames();
  readState_.ClearSavedGroupDefinitions();
}

// A main window's title is the project title, " - " and the application title. A title
// shows the project when the application title starts after position 3 and the text before
// the separator is the project name exactly.
bool IsProjectTitleShown(const std::vector<std::string>& titles, const std::string& projectName,
                         const std::string& applicationTitle) {
  std::set<std::string> shown;
  for (const std::string& title : titles) {
    const auto at = title.find(applicationTitle);
    if (at == std::string::npos || at <= 3) continue;
    shown.insert(title.substr(0, at - 3));
  }
  return shown.contains(projectName);
}

bool IsProjectOpenElsewhere(const CScriptDoc& doc, const std::string& name) {
  const auto& windows = doc.Services().projectWindows;
  if (!windows) return false; // without a main window the desktop's other windows are not asked
  return IsProjectTitleShown(windows->CollectWindowTitles(), name, platform::kProgramName);
}

const ForecastSteps& CScriptDoc::Forecasting() {
  // The document's own steps work on its own hierarchy: a document whose services handed it
  // stand-in collections has none to forecast, and MainHierarchy says so (a test installs
  // steps of its own).
  return pipeline_.ForecastStepsOr([this] {
    // The run pumps the progress window while it forecasts, so Cancel there stops it.
    return MakeHierarchyForecastSteps(
        MainHierarchy(), ItemForecaster{}, &Progress(), [this](const std::string&) { PumpProgressDlg(); },
        &Database());
  });
}

} // namespace vantrel
