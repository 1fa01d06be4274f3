// CVntApp: the application object of the desktop program, as far as a headless batch run
// needs it: settings, the batch command line, the project document, the command chain and
// the status files a scheduler reads at the end.
//
// A batch run (switch /B) never touches window code. The chain runs through one
// dispatcher: Read Data (2536) posts the forecast (2531) and the batch override step (2532),
// which sends the batch outputs (2863) and posts the exit (57665). A failed step sets the
// batch failure flag; every later step then does nothing but let the program end, so the
// chain always reaches the exit. At the exit the batch log gets "1" or "0" and a successful
// run leaves an empty ready file; a status file that cannot be written fails the run.
//
// Every failure names its cause in the run's messages (the document's message list, and
// the application's own for what happens outside a document: the command line, the status
// files); what the desktop program would have shown in a box is one of them too. A
// successful run prints them after its summary; a failed one on the error stream.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/commands/batch_command_line.h"
#include "app/commands/command_registry.h"
#include "app/document/script_doc.h"

namespace vantrel {

// Routes the batch run's commands through the command registry: the document's commands to
// it, the exit to the application. Each command is timed, and a step that fails the run
// without a message is named. An id that no target handles (the report and export commands
// of the desktop window) is recorded, and in a batch run it fails the run with a message
// naming what was not written: the run was asked for it.
class DocumentCommandRouter {
 public:
  using Handler = CommandRegistry::Handler;
  explicit DocumentCommandRouter(Session& session, std::ostream* progress = nullptr);
  // The registry's handlers refer to this router.
  DocumentCommandRouter(const DocumentCommandRouter&) = delete;
  DocumentCommandRouter& operator=(const DocumentCommandRouter&) = delete;

  // Routes the document's commands to it; a step that fails names its cause in its message list.
  void Bind(CScriptDoc& document);
  // Replaces or adds the document's handler of one id (tests use it for the steps of other branches).
  void SetHandler(int id, Handler handler) {
    registry_.Register(CommandTarget::Document, id, std::move(handler));
  }
  const CommandRegistry& Registry() const { return registry_; }
  void Route(const CommandMessage& message);
  bool ExitRequested() const { return exitRequested_; }
  const std::vector<int>& Routed() const { return routed_; }
  const std::vector<int>& Unhandled() const { return unhandled_; }
  // Seconds spent in the commands of the id (nested commands count for both).
  double SecondsIn(int id) const;

 private:
  void Say(const std::string& text) const;
  void RefuseUnperformable(int id);
  // A step that failed the run and said nothing about it is named in the message list.
  void NameSilentFailure(int id, std::size_t messagesBefore);

  CommandRegistry registry_;
  Session& session_;
  std::ostream* progress_;
  CScriptDoc* document_ = nullptr;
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
// Exactly one byte, "0" or "1", no line end, replacing the file whole. The system error
// when the file cannot be written, else empty.
std::error_code WriteBatchLogFile(const std::string& path, bool failed);
// An empty file; the system error when it cannot be written, else empty.
std::error_code WriteReadyFile(const std::string& path);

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
  // `out` receives the progress lines, the summary and the messages of a successful run;
  // `errors` the messages of a failed run (the causes of the failure).
  CVntApp(std::ostream& out, std::ostream& errors);
  // Everything on one stream.
  explicit CVntApp(std::ostream& out) : CVntApp(out, out) {}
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
  // The batch log: "1" or "0" (every exit); false, the run failed with the cause in its
  // messages, when it cannot be written.
  bool WriteBatchLog();
  // The batch log, then the ready file (batch mode, no failure). A ready file that cannot be
  // written fails the run, and the log is written again with "0".
  void WriteStatusFiles();
  BatchStatusFiles StatusFiles() const;
  // Fails the run, naming the cause in its messages.
  void Fail(const std::string& cause);
  // Adds a text to the run's messages: the document's message list while there is a
  // document (a new document takes the application's messages over), else the
  // application's own.
  void AddRunMessage(const std::string& text);
  // The run's messages so far: the application's, then the open document's.
  std::vector<std::string> RunMessages() const;

  CScriptDoc* Document() { return document_.get(); }
  Session& RunSession() { return *session_; }
  DocumentCommandRouter& Router() { return *router_; }
  QueuedCommandDispatcher& Dispatcher() { return *dispatcher_; }
  const BatchRunSummary& Summary() const { return summary_; }
  std::string batchTitle;

 private:
  void CollectSummary();
  // Destroys the document (which writes its session log and error file) and keeps its
  // messages as the run's.
  void CloseDocument();
  void PrintSummary();

  std::ostream& out_;
  std::ostream& errors_;
  std::shared_ptr<Session> session_;
  std::shared_ptr<QueuedCommandDispatcher> dispatcher_;
  std::unique_ptr<DocumentCommandRouter> router_;
  std::unique_ptr<CScriptDoc> document_;
  BatchRunSummary summary_;
  std::string iniFile_;
};

// The command line as one text: arguments joined by blanks, an argument holding a blank
// wrapped in double quotes.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

} // namespace vantrel
