#include "app/commands/vnt_app.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/core/settings/app_folders.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/document_commands.h"
#include "app/document/hierarchy_forecast_steps.h"
#include "app/document/project_database/zelt_project_database.h"
#include "platform/files/atomic_write.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/peak_memory.h"
#include "platform/ui_services/user_prompt.h"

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

// The batch steps as the progress names them; other commands by their id.
std::string StepName(int id) {
  switch (id) {
    case ID_DATA_READ:
      return "Reading data";
    case ID_DATA_FORECAST:
      return "Forecasting and reconciling";
    case ID_BATCH_OVERRIDES:
      return "Importing overrides";
    case ID_BATCH_OUTPUTS:
      return "Writing outputs";
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
      return "Saving the project";
    default:
      return "Command " + std::to_string(id);
  }
}

// What a command the run can be asked for writes, for the message that says it was not done.
std::string CommandName(int id) {
  switch (id) {
    case ID_EXPORT_NUMERIC_OUTPUT:
    case ID_NUMERIC_OUTPUT_HOT_LIST:
      return "the numeric output";
    case ID_EXPORT_EPICOR_OUTPUT:
      return "the Epicor output";
    case ID_EXPORT_FORECAST_REPORT:
    case ID_FORECAST_REPORT_HOT_LIST:
      return "the forecast report";
    case ID_EXPORT_ITEM_REPORT:
      return "the item report";
    case ID_EXPORT_OUTLIERS_REPORT:
      return "the outliers report";
    case ID_EXPORT_OVERRIDES_REPORT:
      return "the overrides report";
    case ID_EXPORT_TRACKING_REPORT:
    case ID_WATERFALL_REPORT_HOT_LIST:
      return "the waterfall report";
    case ID_EXPORT_QUERY_REPORT:
      return "the query report";
    case IDM_EXPORT_EXCEPT_VS_HIST:
      return "the forecasts versus history exceptions report";
    case IDM_EXPORT_EXCEPT_FORECASTS_VS_ARCH:
      return "the forecasts versus archive exceptions report";
    case IDM_EXPORT_EXCEPT_ARCH_VS_ACTUAL:
      return "the archived forecasts versus actual history exceptions report";
    case IDM_EXPORT_EXCEPT_WATERFALL:
      return "the waterfall exceptions report";
    case IDM_EXPORT_EXCEPT_CUSTOM:
      return "the custom exceptions report";
    case IDM_EXPORT_EXCEPT_FVA_GLOBAL:
      return "the FVA global exceptions report";
    default:
      return "command " + std::to_string(id);
  }
}

// "<what> cannot be written: <system error>."
std::string NotWrittenText(const std::string& what, const std::error_code& error) {
  return "Error - " + what + " cannot be written: " + error.message() + ".";
}

// Each message on its own lines, indented, line ends of any system made plain.
void PrintMessages(std::ostream& stream, const std::vector<std::string>& messages) {
  for (const std::string& message : messages) {
    std::string line;
    for (const char c : message) {
      if (c == '\r') continue;
      if (c == '\n') {
        stream << "  " << line << '\n';
        line.clear();
      } else {
        line += c;
      }
    }
    stream << "  " << line << std::endl;
  }
}

} // namespace

// --- Router --------------------------------------------------------------------------------

void DocumentCommandRouter::Say(const std::string& text) const {
  if (progress_) *progress_ << text << std::endl;
}

DocumentCommandRouter::DocumentCommandRouter(Session& session, std::ostream* progress)
    : session_(session), progress_(progress) {
  registry_.Register(CommandTarget::Application, ID_APP_EXIT,
                     [this](const CommandMessage&) { exitRequested_ = true; });
}

void DocumentCommandRouter::Bind(CScriptDoc& document) {
  CScriptDoc* doc = &document;
  document_ = doc;
  const auto say = [this](int id) { Say(StepName(id) + "..."); };
  const auto add = [this](int id, Handler handler, CommandRegistry::UpdateRule update = {}) {
    registry_.Register(CommandTarget::Document, id, std::move(handler), std::move(update));
  };
  const auto enabledWhen = [](std::function<bool()> predicate) {
    return [predicate = std::move(predicate)] { return EnabledIf(predicate()); };
  };
  add(
      ID_DATA_READ,
      [doc, say](const CommandMessage&) {
        say(ID_DATA_READ);
        doc->OnDataRead();
      },
      enabledWhen([doc] { return doc->OnUpdateDataRead(); }));
  add(ID_DATA_FORECAST, [doc, say](const CommandMessage&) {
    say(ID_DATA_FORECAST);
    doc->OnDataForecast();
  });
  add(
      ID_BATCH_OVERRIDES,
      [doc, say](const CommandMessage&) {
        if (!doc->OnUpdateBatchImportOverrides()) return;
        say(ID_BATCH_OVERRIDES);
        doc->OnBatchImportOverrides();
      },
      enabledWhen([doc] { return doc->OnUpdateBatchImportOverrides(); }));
  Session& session = session_;
  add(
      ID_BATCH_OUTPUTS,
      [doc, say, &session](const CommandMessage&) {
        if (!doc->OnUpdateNeedsForecast()) {
          // Without a forecast there is nothing to write; a run that failed before has said why.
          if (!session.Failed())
            doc->AddMessage("Error - the project has no forecast to write the outputs from.");
          session.RecordFailure();
          return;
        }
        say(ID_BATCH_OUTPUTS);
        doc->OnBatchOutputs();
      },
      enabledWhen([doc] { return doc->OnUpdateNeedsForecast(); }));
  // After a failed step the save does nothing: the project saved before stays as it was.
  add(ID_FILE_SAVE, [doc, say, &session](const CommandMessage&) {
    if (session.Stopped()) return;
    say(ID_FILE_SAVE);
    if (!doc->SaveProject({})) session.RecordFailure();
  });
  add(ID_FILE_SAVE_AS, [doc, say, &session](const CommandMessage&) {
    if (session.Stopped()) return;
    say(ID_FILE_SAVE_AS);
    if (!doc->SaveProject(doc->options.BatchJob.SaveAs)) session.RecordFailure();
  });
  // The main frame's comparison bar is not there in a batch run.
  const auto recalculate = [doc](const CommandMessage&) { doc->OnDataRecalculate(); };
  const auto recalculateEnabled = enabledWhen([doc] { return doc->OnUpdateDataRecalculate(false); });
  add(ID_DATA_RECALCULATE, recalculate, recalculateEnabled);
  add(ID_DATA_RECALCULATE_HOME, recalculate, recalculateEnabled);
}

void DocumentCommandRouter::RefuseUnperformable(int id) {
  // The archive step has no handler yet either; a run that only archives (the scheduled
  // forecast-and-save run does) is not failed for it.
  if (!session_.FailOnUnhandledCommand() || id == ID_ADD_TO_ARCHIVE) return;
  const std::string what = CommandName(id);
  // The numeric output is on in the options by default, so every run asks for it unless
  // /OUTPUT does: that one is reported as not written without failing the run.
  const bool numericByDefault = (id == ID_EXPORT_NUMERIC_OUTPUT || id == ID_NUMERIC_OUTPUT_HOT_LIST) &&
                                document_ && document_->options.BatchJob.SwitchOutput == 0;
  if (numericByDefault) {
    document_->AddMessage("Warning - " + what +
                          " that the options ask for is not written: this build does "
                          "not perform it.");
    return;
  }
  session_.RecordFailure();
  const std::string text =
      "Error - the automatic run cannot write " + what + ": this build does not perform it.";
  if (document_) document_->AddMessage(text);
}

void DocumentCommandRouter::Route(const CommandMessage& message) {
  // Once the exit has run, queued commands are dropped: the program is ending.
  if (exitRequested_) return;
  routed_.push_back(message.id);
  if (!registry_.HandlerOf(message.id)) {
    unhandled_.push_back(message.id);
    RefuseUnperformable(message.id);
    return;
  }
  const bool failedBefore = session_.Failed();
  const std::size_t messagesBefore = document_ ? document_->Messages().Size() : 0;
  const auto start = std::chrono::steady_clock::now();
  std::string broke;
  try {
    registry_.Route(message);
  } catch (const std::exception& error) {
    broke = StepName(message.id) + " failed: " + error.what();
  } catch (...) {
    broke = StepName(message.id) + " failed: an unknown exception was thrown.";
  }
  if (!broke.empty()) {
    // A step that breaks fails the run; the commands already queued still run, so the
    // chain reaches its end and the batch log says "0".
    session_.RecordFailure(broke);
    Say(broke);
    if (document_) document_->AddMessage(broke);
  }
  if (!failedBefore && session_.Failed()) NameSilentFailure(message.id, messagesBefore);
  seconds_[message.id] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double DocumentCommandRouter::SecondsIn(int id) const {
  const auto found = seconds_.find(id);
  return found == seconds_.end() ? 0.0 : found->second;
}

void DocumentCommandRouter::NameSilentFailure(int id, std::size_t messagesBefore) {
  // A nested command that failed first has named itself already.
  if (!document_ || document_->Messages().Size() != messagesBefore) return;
  document_->AddMessage("Error - " + StepName(id) + " failed without naming a cause.");
}

// --- Status files --------------------------------------------------------------------------

BatchStatusFiles GetBatchStatusFiles(std::string folder, bool useProjectTitle, const std::string& title) {
  app::EnsureTrailingBackslash(folder);
  if (useProjectTitle) return {folder + title + ".log", folder + title + ".RDY"};
  return {folder + "VntU.log", folder + "OUTPUT.RDY"};
}

std::error_code WriteBatchLogFile(const std::string& path, bool failed) {
  std::error_code error;
  platform::WriteFileAtomically(path, failed ? "0" : "1", error);
  return error;
}

std::error_code WriteReadyFile(const std::string& path) {
  std::error_code error;
  platform::WriteFileAtomically(path, "", error);
  return error;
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

CVntApp::CVntApp(std::ostream& out, std::ostream& errors)
    : out_(out),
      errors_(errors),
      // Until the command line says otherwise the run is the desktop program's. Nobody answers
      // questions in a batch run: what would have been shown to the user is one of the run's
      // messages, printed with the others at the end. A box that shows a message the run has
      // listed already adds nothing.
      session_(std::make_shared<Session>(
          RunMode::Interactive, std::make_shared<platform::LoggingUserPrompt>([this](std::string_view text) {
            const std::vector<std::string> listed = RunMessages();
            if (std::find(listed.begin(), listed.end(), text) == listed.end())
              AddRunMessage(std::string(text));
          }))),
      dispatcher_(std::make_shared<QueuedCommandDispatcher>()),
      router_(std::make_unique<DocumentCommandRouter>(*session_, &out)) {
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
  session_->ClearFailure();
  const BatchParseResult parsed = ParseBatchCommandLine(
      arguments, settings.Paths.ProjectDirectory, settings.Options.BatchJob, [this](const std::string& path) {
        AddRunMessage(FormatPath(platform::kIdsScriptFileCannotOpen, path));
      });
  session_->SetMode(parsed.batchMode ? RunMode::Batch : RunMode::Interactive);
  if (parsed.failed) session_->RecordFailure();
  settings.BatchOptions = settings.Options;
  if (parsed.batchMode) batchTitle = app::GetPathBaseName(app::GetPathFileName(parsed.projectPath));
  return parsed;
}

BatchStatusFiles CVntApp::StatusFiles() const {
  const _inivalex& batch = GetAppSettings().BatchOptions;
  std::string folder = batch.OutputDirectory;
  if (session_->FollowsJobOptions() && !batch.BatchJob.OutputDir.empty()) folder = batch.BatchJob.OutputDir;
  return GetBatchStatusFiles(folder, batch.UseProjTitleForOutput != 0, batchTitle);
}

void CVntApp::DeleteOldStatusFiles() {
  const BatchStatusFiles files = StatusFiles();
  std::error_code error;
  std::filesystem::remove(files.log, error);
  if (!session_->FollowsJobOptions()) return;
  // A ready file left from an earlier run would tell the scheduler this run succeeded.
  if (!std::filesystem::remove(files.ready, error) && error) {
    Fail("Error - the ready file " + files.ready + " cannot be removed before the run: " + error.message() +
         ".");
  }
}

void CVntApp::Fail(const std::string& cause) {
  session_->RecordFailure(cause);
  AddRunMessage(cause);
}

void CVntApp::AddRunMessage(const std::string& text) {
  if (document_) {
    document_->AddMessage(text);
  } else {
    session_->AddMessage(text);
  }
}

std::vector<std::string> CVntApp::RunMessages() const {
  std::vector<std::string> messages = session_->Messages();
  if (document_) {
    for (const MessageEntry& entry : document_->Messages().Entries()) messages.push_back(entry.text);
  }
  return messages;
}

void CVntApp::CreateDocument(const std::string& projectPath) {
  DocumentServices services;
  services.dispatcher = dispatcher_;
  services.batchProjectPath = projectPath;
  services.session = session_;
  services.makeDatabase = MakeZeltProjectDatabase;
  document_ = CScriptDoc::CreateObject(std::move(services));
  router_->Bind(*document_);
  // One message list from here on: the document's, which its error file writes out.
  for (std::string& text : session_->TakeMessages()) document_->AddMessage(std::move(text));
  // The forecast run reports every tenth of its items on the console.
  const auto shown = std::make_shared<std::int64_t>(-1);
  platform::ProgressSink& progress = session_->Progress();
  auto pump = [this, shown, &progress](const std::string&) {
    const std::int64_t range = progress.Range();
    if (range <= 0) return;
    const std::int64_t tenth = progress.Position() * 10 / range;
    if (tenth == *shown) return;
    *shown = tenth;
    out_ << "  " << tenth * 10 << "% (" << progress.Position() << "/" << range << " items)" << std::endl;
  };
  document_->forecastSteps = std::make_shared<HierarchyForecastSteps>(
      document_->MainHierarchy(), ItemForecaster{}, &progress, pump, &document_->Database());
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
    Fail(job.ProjectPath.empty() || job.InputDataSource.empty()
             ? "Error - the project " + parsed.projectPath + " could not be opened."
             : "Error - the project " + parsed.projectPath + " could not be made from " +
                   job.InputDataSource + ".");
    return;
  }
  document_->title = app::GetPathBaseName(app::GetPathFileName(parsed.projectPath));
  RunPostedCommands();
}

void CVntApp::RunPostedCommands() {
  // The chain ends with the exit that the batch override step posts; a chain that stops
  // early (a step that failed before posting the next) ends when the queue is empty.
  dispatcher_->RunPosted();
  if (router_->ExitRequested()) return;
  if (!session_->Failed()) AddRunMessage("Error - the batch run stopped before its last step.");
  session_->RecordFailure();
}

bool CVntApp::WriteBatchLog() {
  const BatchStatusFiles files = StatusFiles();
  const std::error_code error = WriteBatchLogFile(files.log, session_->Failed());
  if (!error) return true;
  Fail(NotWrittenText("the batch log " + files.log, error));
  return false;
}

void CVntApp::WriteStatusFiles() {
  if (!WriteBatchLog() || !session_->FollowsJobOptions() || session_->Failed()) return;
  const std::string ready = StatusFiles().ready;
  const std::error_code error = WriteReadyFile(ready);
  if (!error) return;
  Fail(NotWrittenText("the ready file " + ready, error));
  WriteBatchLog(); // "0" now, so the log and the missing ready file say the same
}

void CVntApp::CollectSummary() {
  if (!document_) return;
  // End items and groups; the end markers of the groups are no items.
  summary_.itemsRead = static_cast<int>(document_->Forecasting().CollectForecastableItems().size());
  summary_.itemsForecast = document_->Forecasting().CountForecastItems();
  summary_.itemsFailed = document_->Forecasting().CountFailedItems();
  summary_.readSeconds = router_->SecondsIn(ID_DATA_READ);
  summary_.forecastSeconds = router_->SecondsIn(ID_DATA_FORECAST);
  summary_.saveSeconds = router_->SecondsIn(ID_FILE_SAVE) + router_->SecondsIn(ID_FILE_SAVE_AS);
}

void CVntApp::CloseDocument() {
  if (!document_) return;
  // The project closes as it would in the window: its override rows are settled and its
  // database, lock file and work files released before the document goes.
  document_->OnCloseDocument();
  std::vector<std::string> messages = RunMessages();
  // What the document reports on its way out (reset clears the pointer first) goes to the
  // session's list, after the document's.
  session_->TakeMessages();
  for (std::string& text : messages) session_->AddMessage(std::move(text));
  document_.reset();
}

void CVntApp::PrintSummary() {
  summary_.peakMemoryKb = static_cast<int>(platform::GetPeakMemoryKb());
  const bool failed = session_->Failed();
  const auto oldPrecision = out_.precision(3);
  out_ << "Items read: " << summary_.itemsRead << ", forecast: " << summary_.itemsForecast
       << ", failed: " << summary_.itemsFailed << "; time " << summary_.seconds << " s (read "
       << summary_.readSeconds << " s, forecast and reconcile " << summary_.forecastSeconds << " s, save "
       << summary_.saveSeconds << " s); peak memory " << summary_.peakMemoryKb / 1024 << " MiB; "
       << (failed ? "the batch run failed" : "the batch run succeeded") << std::endl;
  out_.precision(oldPrecision);
  if (!failed) {
    PrintMessages(out_, RunMessages());
    return;
  }
  const std::vector<std::string> messages = RunMessages();
  errors_ << "The batch run failed" << (messages.empty() ? " without naming a cause." : ":") << std::endl;
  PrintMessages(errors_, messages);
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
    Fail("Error - Invalid syntax in command line \n\n" + JoinCommandLine(arguments) +
         "\n\nConsult Vantrel Fir documentation for correct syntax");
  } else if (!parsed.projectPath.empty()) {
    RunBatchChain(parsed);
  }
  return -1;
}

int CVntApp::ExitInstance() {
  // The document goes before the status files are written, so that what it writes on its
  // way out (session log, error file) counts; the summary comes last, so that it reports
  // the status files too.
  CollectSummary();
  CloseDocument();
  WriteStatusFiles();
  PrintSummary();
  return session_->Failed() ? 1 : 0;
}

int CVntApp::Run(const std::vector<std::string>& arguments) {
  const auto start = std::chrono::steady_clock::now();
  if (!InitApplication()) {
    errors_ << "The settings file " << iniFile_ << " cannot be read." << std::endl;
    return 1;
  }
  // What the settings and file helpers report without a document goes to the run's prompt too.
  platform::ScopedUserPrompt prompt(session_->SharedPrompt());
  int early = -1;
  try {
    early = InitInstance(arguments);
  } catch (const std::exception& error) {
    // Whatever broke, the run ends through the exit steps, which write the status files.
    Fail(std::string("The batch run stopped: ") + error.what());
  }
  if (early >= 0) {
    PrintMessages(errors_, RunMessages());
    return early;
  }
  summary_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return ExitInstance();
}

} // namespace vantrel
