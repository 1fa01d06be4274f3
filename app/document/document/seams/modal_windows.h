// The modal windows a command opens on the document: the archive's windows, the
// collaboration managers and the notes only a window tells (a file saved, a missing driver).
// Only a main window has them; a run without one has no such seam
// (DocumentServices::modalWindows is null): the commands that open a window say so in their
// rules and refuse by name, and such a run's log names the files it writes and its failed
// connections fail their callers.
#pragma once

#include <string>

#include "app/document/document/seams/override_report_source.h"

namespace vantrel {

class CScriptDoc;

class ModalWindows {
 public:
  virtual ~ModalWindows() = default;
  // --- Archive windows (archive_window_commands.cpp) --------------------------------------
  // The archive control panel, modal on the document; false when no window could show it.
  virtual bool ShowArchiveControlPanel(CScriptDoc& doc) = 0;
  // The override sets of the project's own archive, modal, to load some back into the
  // project; false when no window could show it.
  virtual bool ShowOverrideSetImport(CScriptDoc& doc) = 0;
  // The override sets of another project's archive (only read), modal, to load some into the
  // project; the separator is the other project's decimal separator. False when no window
  // could show it.
  virtual bool ShowArchiveOverrideSets(CScriptDoc& doc, OverrideReportSource& archive,
                                       int sourceDecimalSeparator) = 0;
  // --- Collaboration managers (app/commands/collaboration) ---------------------------------
  // The Excel collaboration manager, modal on the document; false when no window could show it.
  virtual bool ShowExcelCollaborationManager(CScriptDoc& doc) = 0;
  // The project-collaboration manager, modal on the document; false when no window could show it.
  virtual bool ShowProjectCollaborationManager(CScriptDoc& doc) = 0;
  // --- Notes ---------------------------------------------------------------------------------
  // Tells that the file was saved and offers to open it or its folder (dialog 150).
  virtual void ShowFileSaved(const std::string& path) = 0;
  // The note about a missing SQLite driver, with its link to the driver.
  virtual void ShowSqliteDriverNote(const std::string& text) = 0;

  // The windows above.
  enum class Window {
    ArchiveControlPanel,
    OverrideSetImport,
    ArchiveOverrideSets,
    ExcelCollaborationManager,
    ProjectCollaborationManager,
  };
  // Why the window cannot be shown (a window this build does not have yet); empty when it
  // can. The enabling rule of a command that opens it asks, so that the command is disabled
  // with the reason rather than enabled to fail.
  virtual std::string WhyNotShown(Window window) const = 0;
};

// Why the document cannot show the window: the run has no modal windows at all, or they name
// their own reason; empty when the window can be shown.
std::string WhyModalWindowNotShown(const ModalWindows* windows, ModalWindows::Window window);

} // namespace vantrel
