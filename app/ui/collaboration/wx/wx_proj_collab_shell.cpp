/*
 * Connects the child project logic to file dialogs, the create window and a second run of the
 * program. Paths pass in and out as UTF-8 strings, and a cancelled choice comes back as an empty
 * list or nullopt. Folder choice is shared with the Excel collaboration shell through
 * ChooseFolderWindow.
 */
#include "app/ui/collaboration/wx/wx_proj_collab_shell.h"

#include <wx/arrstr.h>
#include <wx/filedlg.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <filesystem>

#include "app/core/settings/data_source_types.h"
#include "app/document/document/document_services.h"
#include "app/ui/collaboration/wx/proj_collab_create_view.h"
#include "app/ui/collaboration/wx/wx_excel_collab_shell.h"
#include "app/ui/dialogs/wx/queued_file_answers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// A filter of the string table ("text|pattern|...||") as the toolkit's file dialog takes it.
wxString DialogFilter(const std::string& filter) {
  // Only bars at the end go: "A|*.a|B|*.b||" becomes "A|*.a|B|*.b", with the separators inside
  // kept.
  std::string trimmed = filter;
  while (!trimmed.empty() && trimmed.back() == '|') trimmed.pop_back();
  return wxString::FromUTF8(trimmed);
}

} // namespace

std::vector<std::string> WxProjCollabShell::ChooseChildProjectFiles(const std::string& folder,
                                                                    const std::string& filter) {
  const std::string title = platform::GetResourceString(platform::kIdsOpenTitle);
  // An answer queued under this title stands in for the dialog and is returned as the only path,
  // without the dialog's check that the file exists.
  if (std::optional<std::string> queued = TakeFileAnswer(title)) return {*queued};
  wxFileDialog dialog(Parent(), wxString::FromUTF8(title), wxString::FromUTF8(folder), wxEmptyString,
                      DialogFilter(filter), wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
  if (dialog.ShowModal() != wxID_OK) return {};
  wxArrayString chosen;
  dialog.GetPaths(chosen);
  std::vector<std::string> paths;
  for (const wxString& path : chosen) paths.push_back(path.utf8_string());
  return paths;
}

std::optional<std::string> WxProjCollabShell::ChooseFolder(const std::string& title,
                                                           const std::string& start) {
  return ChooseFolderWindow(Parent(), title, start);
}

std::optional<std::string> WxProjCollabShell::ChooseHotListFile(const std::string& folder) {
  // The dialog service reports no choice as an empty path, which becomes nullopt for the caller.
  const std::string path =
      services_.dialogs->ChooseFileToOpen(BuildFileFilterForKeyword("xlsx"), "xlsx", folder);
  if (path.empty()) return std::nullopt;
  return path;
}

void WxProjCollabShell::RunCreateDialog(CProjCollabCreateNewDlg& dialog) {
  CProjCollabCreateView view(Parent(), dialog);
  view.ShowModal();
}

// True means that the new process was started, not that it has loaded the project: an asynchronous
// wxExecute returns at once, with 0 on failure.
bool WxProjCollabShell::OpenChildProject(const std::string& path) {
  if (!std::filesystem::exists(path)) return false;
  const wxString program = wxStandardPaths::Get().GetExecutablePath();
  const wxString argument = wxString::FromUTF8(path);
  // Passed as an array, a path with spaces stays one argument. The null ends the list, and the two
  // strings must outlive the call because the array only points into them.
  const wchar_t* arguments[] = {program.wc_str(), argument.wc_str(), nullptr};
  return wxExecute(arguments, wxEXEC_ASYNC) != 0;
}

} // namespace vantrel::ui
