#include "app/commands/vnt_app.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/commands/document_root.h"
#include "app/core/settings/app_folders.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/project_io/close_project.h"
#include "app/document/project_io/new_project.h"
#include "app/document/project_io/project_open.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/system/peak_memory.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {
namespace {

constexpr const char* kIniFileName = "VantrelZelt.INI";

std::string FormatPath(int stringId, const std::string& path) {
  std::string text = platform::GetResourceString(stringId);
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, path);
  return text;
}

// "<what> cannot be written: <system error>."
std::string NotWrittenText(const std::string& what, const std::error_code& error) {
  return "Error - " + what + " cannot be written: " + error.message() + ".";
}

// The message up to its first line end (blank lines at its start skipped).
std::string FirstLine(const std::string& message) {
  const std::size_t start = message.find_first_not_of("\r\n");
  if (start == std::string::npos) return {};
  return message.substr(start, message.find_first_of("\r\n", start) - start);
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
      chain_(std::make_shared<BatchChain>(*session_, &out)) {}

CVntApp::~CVntApp() = default;

std::string ChooseSettingsFilePath(const std::string& personalFolder, const std::string& commonFolder) {
  const std::string personal =
      personalFolder.empty() ? std::string(kIniFileName) : personalFolder + kIniFileName;
  if (app::IsExistingFile(personal)) return personal;
  // A first start: the file is made at the exit in the common product folder when that
  // folder exists. Otherwise it stays in the personal one, never a bare name that would land
  // in whatever folder the program was started from (unless there is no personal folder).
  if (app::IsExistingFile(commonFolder + kIniFileName) || app::IsExistingFolder(commonFolder)) {
    return commonFolder + kIniFileName;
  }
  return personal;
}

bool CVntApp::InitApplication() {
  iniFile_ = ChooseSettingsFilePath(GetProductFolderPath(ShellFolder::PersonalDocuments),
                                    GetProductFolderPath(ShellFolder::CommonDocuments));
  return session_->Settings().Load(iniFile_, session_->Prompt());
}

BatchParseResult CVntApp::ParseCommandLine(const std::vector<std::string>& arguments) {
  CAppSettings& settings = session_->Settings();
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
  const _inivalex& batch = session_->Settings().BatchOptions;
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
  DocumentServices services =
      MakeDocumentServices(DocumentRunKind::Batch, session_, chain_, {}, reportPictures_);
  services.batchProjectPath = projectPath;
  document_ = CScriptDoc::CreateObject(std::move(services));
  chain_->Bind(*document_);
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
  document_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(
      document_->MainHierarchy(), ItemForecaster{}, &progress, pump, &document_->Database()));
}

void CVntApp::RunBatchChain(const BatchParseResult& parsed) {
  const BatchJobOptions& job = session_->Settings().BatchOptions.BatchJob;
  // The output folder is checked before any work: the run would otherwise read, forecast
  // and save the project only to find it cannot write its outputs and status files.
  if (const std::optional<std::string> unusable =
          FindUnusableRunFolder({app::GetPathDirectory(StatusFiles().log)})) {
    Fail(*unusable);
    return;
  }
  CreateDocument(parsed.projectPath);
  bool opened = false;
  if (!job.ProjectPath.empty() && !job.InputDataSource.empty()) {
    out_ << "New project from " << job.InputDataSource << std::endl;
    opened = OnNewDocument(*document_);
  } else {
    out_ << "Opening " << parsed.projectPath << std::endl;
    opened = OnOpenDocument(*document_, parsed.projectPath);
  }
  if (!opened) {
    Fail(job.ProjectPath.empty() || job.InputDataSource.empty()
             ? "Error - the project " + parsed.projectPath + " could not be opened."
             : "Error - the project " + parsed.projectPath + " could not be made from " +
                   job.InputDataSource + ".");
    return;
  }
  document_->Location().SetTitle(app::GetPathBaseName(app::GetPathFileName(parsed.projectPath)));
  RunChain();
}

void CVntApp::RunChain() {
  const BatchJobOptions& job =
      document_ ? document_->Options().BatchJob : session_->Settings().BatchOptions.BatchJob;
  chain_->Run(BatchStepsFor(job));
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
  (void)WriteBatchLog(); // "0" now, so the log and the missing ready file say the same
}

void CVntApp::CollectSummary() {
  if (!document_) return;
  // End items and groups; the end markers of the groups are no items.
  summary_.itemsRead = static_cast<int>(document_->Forecasting().Items().CollectForecastableItems().size());
  summary_.itemsForecast = document_->Forecasting().Items().CountForecastItems();
  summary_.itemsFailed = document_->Forecasting().Items().CountFailedItems();
  summary_.readSeconds = chain_->SecondsIn(ID_DATA_READ);
  summary_.forecastSeconds = chain_->SecondsIn(ID_DATA_FORECAST);
  summary_.saveSeconds = chain_->SecondsIn(ID_FILE_SAVE) + chain_->SecondsIn(ID_FILE_SAVE_AS);
}

void CVntApp::CloseDocument() {
  if (!document_) return;
  // The project closes as it would in the window: its override rows are settled and its
  // database, lock file and work files released before the document goes.
  OnCloseDocument(*document_);
  // The document's messages become the session's; what the document reports on its way
  // out (reset clears the pointer first) follows them there.
  for (const MessageEntry& entry : document_->Messages().Entries()) session_->AddMessage(entry.text);
  document_.reset();
}

void CVntApp::PrintSummary() {
  summary_.peakMemoryKb = static_cast<int>(platform::GetPeakMemoryKb());
  const bool failed = session_->Failed();
  const std::vector<std::string> messages = RunMessages();
  const auto oldPrecision = out_.precision(3);
  out_ << "Items read: " << summary_.itemsRead << ", forecast: " << summary_.itemsForecast
       << ", failed: " << summary_.itemsFailed << "; time " << summary_.seconds << " s (read "
       << summary_.readSeconds << " s, forecast and reconcile " << summary_.forecastSeconds << " s, save "
       << summary_.saveSeconds << " s); peak memory " << summary_.peakMemoryKb / 1024 << " MiB; "
       << (failed ? "the batch run failed" : "the batch run succeeded");
  // The line a scheduler keeps names the cause: the failure's own, else the first message
  // (a failed open lists why); the whole list follows on standard error.
  const std::string cause =
      session_->FirstError().empty() && !messages.empty() ? messages.front() : session_->FirstError();
  if (failed && !FirstLine(cause).empty()) out_ << ": " << FirstLine(cause);
  out_ << std::endl;
  out_.precision(oldPrecision);
  if (!failed) {
    PrintMessages(out_, messages);
    return;
  }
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
