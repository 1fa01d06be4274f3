// The one place a project document is wired. A batch run's document, the desktop window's
// and the private document a child-project save works on all get their services here: the
// same database, readers, report writers and child-project writer, and the windows of their
// run. The desktop hands in its window seams; a batch run and a private document have the
// headless ones, which show nothing and ask nobody. The commands of the document are then
// registered from the one table (app/commands/document/document_command_table.h).
#pragma once

#include <memory>

#include "app/commands/reports/report_workbook_sources.h"
#include "app/document/document/document_services.h"

namespace vantrel {

enum class DocumentRunKind {
  Batch,   // an unattended run from the command line
  Desktop, // the desktop program's main window
  Private, // a document another run works on and never shows (a child project being written)
};

// The window side of a document's run.
struct DocumentWindows {
  // The main window's parts (frame_windows.h); a run without one leaves them all out.
  std::shared_ptr<MainFrameShell> frame;
  std::shared_ptr<ViewWindows> views;
  std::shared_ptr<StatusBar> statusBar;
  std::shared_ptr<ProjectWindowList> projectWindows;
  std::shared_ptr<DocumentPanes> panes;
  std::shared_ptr<ViewEditWindows> viewEdits;
  std::shared_ptr<Dialogs> dialogs;
  std::shared_ptr<ModalWindows> modalWindows; // none without a main window
  std::shared_ptr<DataSourcesUi> dataSources;
  std::shared_ptr<DataSourceManagerWindow> dataSourceManager; // none without a main window
  std::shared_ptr<MappingWindow> productMapping;              // none without a main window
  std::shared_ptr<ItemEditingUi> itemEditing;
  std::shared_ptr<OptionsSheet> optionsSheet; // null: the Options command shows nothing
};

// The windows of a run that has none: nothing is shown, nobody is asked, every window a
// command would open is refused by name.
DocumentWindows HeadlessDocumentWindows();

// Puts every table report writer of the program into the table (each document's services
// get their own).
void RegisterProgramReportWriters(ReportWriterTable& writers);

// The services of a document of the run. `windows` are the desktop's own; a batch run and a
// private document get HeadlessDocumentWindows whatever is passed. A desktop window seam
// left out is refused when the document is made (CScriptDoc names it). The report workbooks
// take their graph pictures from `reportPictures` (the graph painter the program installs);
// without one a report that asks for pictures fails naming them. Their tables come from
// `reportTables` (the desktop's report windows), else from the document's sheets.
DocumentServices MakeDocumentServices(DocumentRunKind kind, std::shared_ptr<Session> session,
                                      std::shared_ptr<CommandDispatcher> dispatcher,
                                      DocumentWindows windows = {},
                                      std::shared_ptr<ReportPictureSource> reportPictures = nullptr,
                                      std::shared_ptr<ReportTableSource> reportTables = nullptr);

} // namespace vantrel
