// CVntApp: the application object of the desktop program, as far as a headless batch run
// needs it: settings, the batch command line, the run's session, the project document, the
// batch chain and the status files a scheduler reads at the end.
//
// A batch run (switch /B) never touches window code. It opens or makes the project, then
// runs the batch chain (app/commands/batch/batch_chain.h): read, forecast, the override
// step and the outputs, as the switches ask, each timed. A failed read ends the chain;
// after a later failure the remaining steps do only what a failed run still does; the exit
// always follows. At the exit the batch log gets "1" or "0" and a successful run leaves an
// empty ready file; a status file that cannot be written fails the run.
//
// Every failure names its cause in the run's messages (the document's message list, and
// the session's for what happens outside a document: the command line, the status files);
// what the desktop program would have shown in a box is one of them too. A successful run
// prints them after its summary; a failed one on the error stream.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/commands/batch/batch_chain.h"
#include "app/commands/batch/command_line.h"
#include "app/commands/batch/status_files.h"
#include "app/commands/reports/report_workbook_sources.h"

namespace vantrel {

class CScriptDoc;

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
  // A document whose dispatcher is this application's batch chain, its commands bound to it.
  void CreateDocument(const std::string& projectPath);
  // Runs the batch chain that the document's job options ask for, to the exit.
  void RunChain();
  // The batch log: "1" or "0" (every exit); false, the run failed with the cause in its
  // messages, when it cannot be written.
  [[nodiscard]] bool WriteBatchLog();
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
  BatchChain& Chain() { return *chain_; }
  const BatchRunSummary& Summary() const { return summary_; }
  // The settings file InitApplication chose and read; empty before.
  const std::string& SettingsFile() const { return iniFile_; }
  // Where the report workbooks take their graph pictures from (the program installs the
  // graph painter's); without one a report that asks for pictures fails naming them.
  void SetReportPictures(std::shared_ptr<ReportPictureSource> pictures) {
    reportPictures_ = std::move(pictures);
  }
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
  std::shared_ptr<BatchChain> chain_;
  std::unique_ptr<CScriptDoc> document_;
  std::shared_ptr<ReportPictureSource> reportPictures_;
  BatchRunSummary summary_;
  std::string iniFile_;
};

// The settings file "VantrelZelt.INI": in the personal documents' product folder when it is
// there, else in the common product folder when that file or folder exists, else in the
// personal folder (where the exit creates it). Folders end with their separator.
std::string ChooseSettingsFilePath(const std::string& personalFolder, const std::string& commonFolder);

// The command line as one text: arguments joined by blanks, an argument holding a blank
// wrapped in double quotes.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

} // namespace vantrel
