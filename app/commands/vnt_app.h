// CVntApp: the application object of the desktop program, as far as a headless batch run
// needs it: settings, the batch command line, the project document, the command chain and
// the status files a scheduler reads at the end.
//
// A batch run (switch /B) never touches window code. The chain runs through one
// dispatcher: Read Data (2536) posts the forecast (2531) and the batch override step (2532),
// which sends the batch outputs (2863) and posts the exit (57665). A failed step sets the
// batch failure flag; every later step then does nothing but let the program end, so the
// chain always reaches the exit. At the exit the batch log gets "1" or "0" and a successful
// run leaves an empty ready file.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/commands/batch_command_line.h"
#include "app/document/script_doc.h"

namespace vantrel {

// Routes command ids to the document's handlers; ids without a handler here (the report
// and export commands of the GUI) are recorded, not run.
class DocumentCommandRouter {
 public:
  using Handler = std::function<void(const CommandMessage&)>;
  explicit DocumentCommandRouter(std::ostream* progress = nullptr) : progress_(progress) {}

  void Bind(CScriptDoc& document);
  // Replaces or adds the handler of one id (tests use it for the steps of other branches).
  void SetHandler(int id, Handler handler) { handlers_[id] = std::move(handler); }
  void Route(const CommandMessage& message);
  bool ExitRequested() const { return exitRequested_; }
  const std::vector<int>& Routed() const { return routed_; }
  const std::vector<int>& Unhandled() const { return unhandled_; }
  // Seconds spent in the commands of the id (nested commands count for both).
  double SecondsIn(int id) const;

 private:
  std::map<int, Handler> handlers_;
  std::ostream* progress_;
  bool exitRequested_ = false;
  std::vector<int> routed_;
  std::vector<int> unhandled_;
  std::map<int, double> seconds_;
};

// The two status files of a batch run in the folder: "<title>.log"/"<title>.RDY" when the
// project title names them, else "VntU.log"/"OUTPUT.RDY".
struct BatchStatusFiles {
  std::string log;
  std::string ready;
};
BatchStatusFiles GetBatchStatusFiles(std::string folder, bool useProjectTitle, const std::string& title);
// Exactly one byte, "0" or "1", no line end; false when the file cannot be written.
bool WriteBatchLogFile(const std::string& path, bool failed);
bool WriteReadyFile(const std::string& path);

// What one run did, for the summary line.
struct BatchRunSummary {
  int itemsRead = 0;
  int itemsForecast = 0;
  int itemsFailed = 0;
  double seconds = 0.0;
  double readSeconds = 0.0;
  double forecastSeconds = 0.0;
  double saveSeconds = 0.0;
  int peakMemoryKb = 0;
};

class CVntApp {
 public:
  // `out` receives the progress lines and the summary.
  explicit CVntApp(std::ostream& out);
  ~CVntApp();

  // Runs the command line (arguments after the program name). The exit status: 0 after a
  // successful batch run, 1 after a failed one, 2 when the line asks for no batch run.
  int Run(const std::vector<std::string>& arguments);

  // The steps of Run, reachable for tests. InitApplication finds and reads the settings
  // file; InitInstance handles the command line (parse, old status files, project, chain);
  // ExitInstance writes the status files and returns the exit status.
  bool InitApplication();
  // 2 when the line asks for no batch run, else -1 (go on to the exit).
  int InitInstance(const std::vector<std::string>& arguments);
  int ExitInstance();
  // Parses the arguments (one token each); the batch copy of the options receives the switches.
  BatchParseResult ParseCommandLine(const std::vector<std::string>& arguments);
  void DeleteOldStatusFiles();
  // Opens or creates the project and runs the command chain to the exit.
  void RunBatchChain(const BatchParseResult& parsed);
  // A document over this application's dispatcher, its commands routed to it.
  void CreateDocument(const std::string& projectPath);
  // Runs the posted commands until the exit has run or nothing is left; a chain that ends
  // without the exit has failed.
  void RunPostedCommands();
  // The batch log: "1" or "0" (every exit); false when it cannot be written.
  bool WriteBatchLog();
  // The batch log, then the ready file (batch mode, no failure).
  void WriteStatusFiles();
  BatchStatusFiles StatusFiles() const;

  CScriptDoc* Document() { return document_.get(); }
  DocumentCommandRouter& Router() { return *router_; }
  QueuedCommandDispatcher& Dispatcher() { return *dispatcher_; }
  const BatchRunSummary& Summary() const { return summary_; }
  std::string batchTitle;

 private:
  void PrintSummary();

  std::ostream& out_;
  std::shared_ptr<QueuedCommandDispatcher> dispatcher_;
  std::shared_ptr<platform::ProgressSink> progress_ = std::make_shared<platform::ProgressSink>();
  std::unique_ptr<DocumentCommandRouter> router_;
  std::unique_ptr<CScriptDoc> document_;
  BatchRunSummary summary_;
  std::string iniFile_;
};

// The command line as one text: arguments joined by blanks, an argument holding a blank
// wrapped in double quotes.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

} // namespace vantrel
