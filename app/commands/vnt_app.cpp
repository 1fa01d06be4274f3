#include "app/commands/vnt_app.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/core/settings/app_folders.h"
#include "app/core/settings/batch_run_state.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/document_commands.h"
#include "app/document/hierarchy_forecast_steps.h"
#include "app/document/project_database/zelt_project_database.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/peak_memory.h"

namespace vantrel {
namespace {

constexpr const char* kIniFileName = "VantrelZelt.INI";

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::string FormatPath(int stringId, const std::string& path) {
  std::string text = platform::GetResourceString(stringId);
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, path);
  return text;
}

} // namespace

// --- Router --------------------------------------------------------------------------------

void DocumentCommandRouter::Bind(CScriptDoc& document) {
  CScriptDoc* doc = &document;
  const auto say = [this](const char* text) {
    if (progress_) *progress_ << text << std::endl;
  };
  handlers_[ID_DATA_READ] = [doc, say](const CommandMessage&) {
    say("Reading data...");
    doc->OnDataRead();
  };
  handlers_[ID_DATA_FORECAST] = [doc, say](const CommandMessage&) {
    say("Forecasting and reconciling...");
    doc->OnDataForecast();
  };
  handlers_[ID_BATCH_OVERRIDES] = [doc, say](const CommandMessage&) {
    if (!doc->OnUpdateBatchImportOverrides()) return;
    say("Importing overrides...");
    doc->OnBatchImportOverrides();
  };
  handlers_[ID_BATCH_OUTPUTS] = [doc, say](const CommandMessage&) {
    if (!doc->OnUpdateNeedsForecast()) {
      // Without a forecast there is nothing to write; the run has failed already.
      SetBatchFailed(true);
      return;
    }
    say("Writing outputs...");
    doc->OnBatchOutputs();
  };
  handlers_[ID_FILE_SAVE] = [doc, say](const CommandMessage&) {
    say("Saving the project...");
    if (!doc->SaveProject({})) SetBatchFailed(true);
  };
  handlers_[ID_FILE_SAVE_AS] = [doc, say](const CommandMessage&) {
    say("Saving the project...");
    if (!doc->SaveProject(doc->options.BatchJob.SaveAs)) SetBatchFailed(true);
  };
  handlers_[ID_DATA_RECALCULATE] = [doc](const CommandMessage&) { doc->OnDataRecalculate(); };
  handlers_[ID_DATA_RECALCULATE_HOME] = handlers_[ID_DATA_RECALCULATE];
  handlers_[ID_APP_EXIT] = [this](const CommandMessage&) { exitRequested_ = true; };
}

void DocumentCommandRouter::Route(const CommandMessage& message) {
  // Once the exit has run, queued commands are dropped: the program is ending.
  if (exitRequested_) return;
  routed_.push_back(message.id);
  const auto found = handlers_.find(message.id);
  if (found == handlers_.end()) {
    unhandled_.push_back(message.id);
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  found->second(message);
  seconds_[message.id] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double DocumentCommandRouter::SecondsIn(int id) const {
  const auto found = seconds_.find(id);
  return found == seconds_.end() ? 0.0 : found->second;
}

// --- Status files --------------------------------------------------------------------------

BatchStatusFiles GetBatchStatusFiles(std::string folder, bool useProjectTitle, const std::string& title) {
  app::EnsureTrailingBackslash(folder);
  if (useProjectTitle) return {folder + title + ".log", folder + title + ".RDY"};
  return {folder + "VntU.log", folder + "OUTPUT.RDY"};
}

bool WriteBatchLogFile(const std::string& path, bool failed) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file << (failed ? '0' : '1');
  return static_cast<bool>(file.flush());
}

bool WriteReadyFile(const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  return static_cast<bool>(file);
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    if (argument.find(' ') != std::string::npos) {
      line += '"' + argument + '"';
    } else {
      line += argument;
    }
  }
  return line;
}

// --- Application object --------------------------------------------------------------------

CVntApp::CVntApp(std::ostream& out)
    : out_(out),
      dispatcher_(std::make_shared<QueuedCommandDispatcher>()),
      router_(std::make_unique<DocumentCommandRouter>(&out)) {
  dispatcher_ = std::make_shared<QueuedCommandDispatcher>(
      [router = router_.get()](const CommandMessage& message) { router->Route(message); });
}

CVntApp::~CVntApp() = default;

bool CVntApp::InitApplication() {
  // The settings file in the personal documents' product folder, else the common one.
  std::string personal = GetProductFolderPath(ShellFolder::PersonalDocuments);
  std::string common = GetProductFolderPath(ShellFolder::CommonDocuments);
  iniFile_ = personal.empty() ? std::string(kIniFileName) : personal + kIniFileName;
  if (!IsFile(iniFile_)) {
    std::error_code error;
    if (IsFile(common + kIniFileName) || std::filesystem::is_directory(common, error)) {
      iniFile_ = common + kIniFileName;
    }
  }
  return GetAppSettings().Load(iniFile_);
}

BatchParseResult CVntApp::ParseCommandLine(const std::vector<std::string>& arguments) {
  CAppSettings& settings = GetAppSettings();
  SetBatchFailed(false);
  const BatchParseResult parsed = ParseBatchCommandLine(
      arguments, settings.Paths.ProjectDirectory, settings.Options.BatchJob, [this](const std::string& path) {
        out_ << FormatPath(platform::kIdsScriptFileCannotOpen, path) << std::endl;
      });
  SetBatchMode(parsed.batchMode);
  SetBatchFailed(parsed.failed);
  settings.BatchOptions = settings.Options;
  if (parsed.batchMode) batchTitle = app::GetPathBaseName(app::GetPathFileName(parsed.projectPath));
  return parsed;
}

BatchStatusFiles CVntApp::StatusFiles() const {
  const _inivalex& batch = GetAppSettings().BatchOptions;
  std::string folder = batch.OutputDirectory;
  if (IsBatchMode() && !batch.BatchJob.OutputDir.empty()) folder = batch.BatchJob.OutputDir;
  return GetBatchStatusFiles(folder, batch.UseProjTitleForOutput != 0, batchTitle);
}

void CVntApp::DeleteOldStatusFiles() {
  const BatchStatusFiles files = StatusFiles();
  std::error_code error;
  std::filesystem::remove(files.log, error);
  if (IsBatchMode()) std::filesystem::remove(files.ready, error);
}

void CVntApp::CreateDocument(const std::string& projectPath) {
  DocumentServices services;
  services.dispatcher = dispatcher_;
  services.batchProjectPath = projectPath;
  services.progress = progress_;
  services.makeDatabase = MakeZeltProjectDatabase;
  document_ = CScriptDoc::CreateObject(std::move(services));
  router_->Bind(*document_);
  // The forecast run reports every tenth of its items on the console.
  const auto shown = std::make_shared<std::int64_t>(-1);
  auto pump = [this, shown](const std::string&) {
    const std::int64_t range = progress_->Range();
    if (range <= 0) return;
    const std::int64_t tenth = progress_->Position() * 10 / range;
    if (tenth == *shown) return;
    *shown = tenth;
    out_ << "  " << tenth * 10 << "% (" << progress_->Position() << "/" << range << " items)" << std::endl;
  };
  document_->forecastSteps = std::make_shared<HierarchyForecastSteps>(
      document_->MainHierarchy(), ItemForecaster{}, progress_.get(), pump);
}

void CVntApp::RunBatchChain(const BatchParseResult& parsed) {
  const BatchJobOptions& job = GetAppSettings().BatchOptions.BatchJob;
  CreateDocument(parsed.projectPath);
  bool opened = false;
  if (!job.ProjectPath.empty() && !job.InputDataSource.empty()) {
    out_ << "New project from " << job.InputDataSource << std::endl;
    opened = document_->OnNewDocument();
  } else {
    out_ << "Opening " << parsed.projectPath << std::endl;
    opened = document_->OnOpenDocument(parsed.projectPath);
  }
  if (!opened) {
    SetBatchFailed(true);
    return;
  }
  document_->title = app::GetPathBaseName(app::GetPathFileName(parsed.projectPath));
  RunPostedCommands();
}

void CVntApp::RunPostedCommands() {
  // The chain ends with the exit that the batch override step posts; a chain that stops
  // early (a step that failed before posting the next) ends when the queue is empty.
  dispatcher_->RunPosted();
  if (!router_->ExitRequested()) SetBatchFailed(true);
}

bool CVntApp::WriteBatchLog() {
  const BatchStatusFiles files = StatusFiles();
  if (WriteBatchLogFile(files.log, IsBatchFailed())) return true;
  out_ << "The batch log " << files.log << " cannot be written." << std::endl;
  return false;
}

void CVntApp::WriteStatusFiles() {
  WriteBatchLog();
  if (IsBatchMode() && !IsBatchFailed()) WriteReadyFile(StatusFiles().ready);
}

void CVntApp::PrintSummary() {
  if (document_) {
    // End items and groups; the end markers of the groups are no items.
    summary_.itemsRead = static_cast<int>(document_->Forecasting().CollectForecastableItems().size());
    summary_.itemsForecast = document_->Forecasting().CountForecastItems();
    summary_.itemsFailed = document_->Forecasting().CountFailedItems();
    summary_.readSeconds = router_->SecondsIn(ID_DATA_READ);
    summary_.forecastSeconds = router_->SecondsIn(ID_DATA_FORECAST);
    summary_.saveSeconds = router_->SecondsIn(ID_FILE_SAVE) + router_->SecondsIn(ID_FILE_SAVE_AS);
  }
  summary_.peakMemoryKb = static_cast<int>(platform::GetPeakMemoryKb());
  const auto oldPrecision = out_.precision(3);
  out_ << "Items read: " << summary_.itemsRead << ", forecast: " << summary_.itemsForecast
       << ", failed: " << summary_.itemsFailed << "; time " << summary_.seconds << " s (read "
       << summary_.readSeconds << " s, forecast and reconcile " << summary_.forecastSeconds << " s, save "
       << summary_.saveSeconds << " s); peak memory " << summary_.peakMemoryKb / 1024 << " MiB; "
       << (IsBatchFailed() ? "the batch run failed" : "the batch run succeeded") << std::endl;
  out_.precision(oldPrecision);
  if (document_) {
    for (const MessageEntry& entry : document_->Messages().Entries()) out_ << "  " << entry.text << std::endl;
  }
}

int CVntApp::InitInstance(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return 2;
  const BatchParseResult parsed = ParseCommandLine(arguments);
  if (!parsed.batchMode) {
    // The desktop window would open here. The log still records the outcome of the line:
    // "0" when the project could not be found or a switch was wrong.
    WriteStatusFiles();
    return 2;
  }
  DeleteOldStatusFiles();
  if (parsed.syntaxError) {
    out_ << "Error - Invalid syntax in command line \n\n"
         << JoinCommandLine(arguments) << "\n\nConsult Vantrel Fir documentation for correct syntax"
         << std::endl;
  } else if (!parsed.projectPath.empty()) {
    RunBatchChain(parsed);
  }
  return -1;
}

int CVntApp::ExitInstance() {
  // The document goes before the status files are written, so that what it writes on its
  // way out (session log, error file) counts.
  PrintSummary();
  document_.reset();
  WriteStatusFiles();
  return IsBatchFailed() ? 1 : 0;
}

int CVntApp::Run(const std::vector<std::string>& arguments) {
  const auto start = std::chrono::steady_clock::now();
  if (!InitApplication()) return 1;
  const int early = InitInstance(arguments);
  if (early >= 0) return early;
  summary_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return ExitInstance();
}

} // namespace vantrel
