#include "app/ui/shell/wx/wx_dialogs.h"

#include <wx/filedlg.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>

// The generic box is declared over the base the line above declares.
#include <wx/generic/msgdlgg.h>
#include <wx/numdlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include "app/document/document/message_list.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/row_type.h"
#include "app/ui/collaboration/wx/project_opts_view.h"
#include "app/ui/data_sources/wx/edit_odbc_connect_view.h"
#include "app/ui/dialogs/wx/date_range_dlg.h"
#include "app/ui/dialogs/wx/edit_text_view.h"
#include "app/ui/dialogs/wx/file_mgr_dlg.h"
#include "app/ui/dialogs/wx/helper_dlg.h"
#include "app/ui/dialogs/wx/progress_dlg.h"
#include "app/ui/dialogs/wx/prompt_dialog_views.h"
#include "app/ui/dialogs/wx/queued_file_answers.h"
#include "app/ui/dialogs/wx/vt_error_dlg.h"
#include "app/ui/modeldialogs/wx/discont_aft_dlg_view.h"
#include "app/ui/modeldialogs/wx/fixed_after_dlg_view.h"
#include "app/ui/override/wx/row_chooser_view.h"
#include "app/ui/table_browser/wx/sqlite_note_view.h"
#include "app/ui/table_browser/wx/table_browser_view.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

wxString Wx(const std::string& text) { return wxString::FromUTF8(text); }
wxString Wx(int stringId) { return wxString::FromUTF8(platform::GetResourceString(stringId)); }

} // namespace

std::string ToWxFileFilter(const std::string& filter) {
  std::string result = filter;
  while (!result.empty() && result.back() == '|') result.pop_back();
  return result.empty() ? platform::GetResourceString(platform::kIdsAllFilesFilter) : result;
}

int WxDialogs::ShowMessages(const std::vector<MessageEntry>& entries) {
  CVTErrorDlg dialog(Parent(), entries, addToHotList_, showItem_);
  dialog.ShowModal();
  return dialog.PickedItem();
}

std::unique_ptr<ProgressWindow> WxDialogs::CreateProgressWindow(const std::string& prefix, int maximum,
                                                                bool machineLearning) {
  return MakeProgressWindow(Parent(), prefix, maximum, machineLearning, session_);
}

bool WxDialogs::ChooseOriginRange(const std::string& caption, int& from, int& to, int periodsPerYear,
                                  int periodsPerCycle, const app::PeriodLabelStyle& labelStyle) {
  if (periodsPerYear <= 0) return false;
  const PeriodRef first{(from - 1) / periodsPerYear, (from - 1) % periodsPerYear + 1, periodsPerYear,
                        periodsPerCycle};
  const int lastYear = (to - 1) / periodsPerYear;
  CVTDateRangeDlg dialog(
      Parent(), DateRangeDialogModel(caption, first, lastYear, (to - 1) % periodsPerYear + 1, periodsPerYear,
                                     from, to, labelStyle));
  if (dialog.ShowModal() != wxID_OK) return false;
  from = dialog.Model().Start();
  to = dialog.Model().End();
  return true;
}

std::optional<std::string> WxDialogs::AskSaveFileName(const SaveFileRequest& request) {
  if (std::optional<std::string> queued =
          TakeFileAnswer(platform::GetResourceString(platform::kIdsSaveAsTitle)))
    return queued;
  wxFileDialog dialog(Parent(), Wx(platform::kIdsSaveAsTitle), Wx(request.initialFolder),
                      Wx(request.fileName), Wx(ToWxFileFilter(request.filter)),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  std::string path = dialog.GetPath().utf8_string();
  if (!request.defaultExtension.empty() && path.find('.', path.find_last_of('/') + 1) == std::string::npos)
    path += "." + request.defaultExtension;
  return path;
}

std::string WxDialogs::ChooseFileToOpen(const std::string& filter, const std::string&,
                                        const std::string& initialFolder) {
  if (std::optional<std::string> queued =
          TakeFileAnswer(platform::GetResourceString(platform::kIdsOpenTitle)))
    return *queued;
  wxFileDialog dialog(Parent(), Wx(platform::kIdsOpenTitle), Wx(initialFolder), wxEmptyString,
                      Wx(ToWxFileFilter(filter)), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  return dialog.ShowModal() == wxID_OK ? dialog.GetPath().utf8_string() : std::string();
}

int WxDialogs::AskToReplaceFile(const std::string& message) {
  CYesNoToAllView dialog(Parent(), CYesNoToAllDlg{message});
  return dialog.Ask();
}

void WxDialogs::ShowFileSaved(const std::string& path) {
  CVTFileMgrDlg dialog(Parent(), path, [this](const std::string& target) { return OpenWithDesktop(target); });
  dialog.ShowModal();
}

bool WxDialogs::ConfirmOutputFiles(const std::vector<std::string>& files, const std::string& folder) {
  std::string text = FormatResourceMessage(platform::kIdsOutputFilesInto, folder) + "\n";
  for (const std::string& file : files) text += "\n" + file;
  wxGenericMessageDialog box(Parent(), Wx(text), Wx(platform::kIdsProgramCaption),
                             wxOK | wxCANCEL | wxICON_INFORMATION);
  return box.ShowModal() == wxID_OK;
}

std::optional<std::string> WxDialogs::SelectDataSource() {
  // The data source by name, as the driver manager knows it.
  wxTextEntryDialog dialog(Parent(), Wx(platform::kIdsDataSourceName), Wx(platform::kIdsSelectDataSource));
  if (dialog.ShowModal() != wxID_OK || dialog.GetValue().empty()) return std::nullopt;
  return "DSN=" + dialog.GetValue().utf8_string();
}

bool WxDialogs::EditConnectString(std::string& connectString) {
  data::CEditODBCConnectDlg logic(connectString);
  CEditODBCConnectView dialog(Parent(), logic);
  return dialog.ShowModal() == wxID_OK;
}

void WxDialogs::ShowSqliteDriverNote(const std::string& text) {
  const CSQLiteDlg logic(text);
  CSQLiteView dialog(Parent(), logic);
  dialog.ShowModal();
}

std::optional<std::string> WxDialogs::ChooseTable(const std::vector<std::string>& tables) {
  return ChooseTableFrom(Parent(), tables);
}

std::optional<std::string> WxDialogs::EnterText(const std::string& prompt, const std::string& proposal) {
  CEditTextDlg logic(prompt, proposal, {}, false);
  CEditTextView dialog(Parent(), logic);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return logic.Text();
}

std::optional<Dialogs::NameAndDescription> WxDialogs::AskNameAndDescription(
    const std::string& title, const std::string& name, const std::string& description,
    const std::set<std::string>& namesInUse) {
  CEditNameDescDlg logic(name, description, namesInUse);
  CEditNameDescView dialog(Parent(), title, logic);
  if (dialog.ShowModal() != wxID_OK || !logic.OkEnabled()) return std::nullopt;
  return NameAndDescription{logic.ResultName(), logic.Description()};
}

std::optional<std::vector<std::string>> WxDialogs::ChooseFromList(const std::string& title,
                                                                  const std::vector<std::string>& entries,
                                                                  bool multiple) {
  CListBoxDlg logic(entries, multiple);
  CListBoxView dialog(Parent(), title, logic);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return logic.Result();
}

std::string WxDialogs::SelectDatabaseFile(const std::string& folder) {
  return ChooseFileToOpen(platform::GetResourceString(platform::kIdsDatabaseFilesFilter), "db", folder);
}

std::optional<std::string> WxDialogs::AskPassword(const std::string& label) {
  CEditTextDlg logic(label, {}, {}, true);
  CEditTextView dialog(Parent(), logic);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return logic.Text();
}

bool WxDialogs::ConfirmOldProject(CScriptDoc& doc) {
  CWarnToContinueDlg logic(doc);
  CWarnToContinueView dialog(Parent(), logic);
  return dialog.ShowModal() == wxID_OK;
}

bool WxDialogs::AskRebuildQuestion(CScriptDoc& doc, BatchJobChoices& choices, bool keepAllowed) {
  CProjectOptsDlg logic(doc, choices, keepAllowed);
  CProjectOptsView dialog(Parent(), logic);
  return dialog.ShowModal() == wxID_OK;
}

std::optional<int> WxDialogs::ChooseSimulatedPeriods(int initial, int maximum) {
  const long periods =
      wxGetNumberFromUser(Wx(platform::kIdsSimulatedPeriodsPrompt), Wx(platform::kIdsSimulatedPeriodsLabel),
                          Wx(platform::kIdsProgramCaption), initial, 0, maximum, Parent());
  if (periods < 0) return std::nullopt;
  return static_cast<int>(periods);
}

std::optional<int> WxDialogs::ChooseDiscontinuePeriod(const CScriptDoc& doc, int, int initial, int minimum) {
  WxDiscontAftDlg dialog(Parent(), CDiscontAftDlg(doc, initial, minimum));
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.Period();
}

std::optional<FixedAfterChoice> WxDialogs::ChooseFixedAfter(const CScriptDoc& doc, int,
                                                            const FixedAfterChoice& initial,
                                                            const FixedAfterRange& range) {
  WxFixedAfterDlg dialog(Parent(), CFixedAfterDlg(doc, initial, range));
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.Choice();
}

// The windows this build does not have yet, which the commands' rules name as their reason.
std::string WxDialogs::WhyNotShown(Window window) const {
  int reason = 0;
  switch (window) {
    case Window::ArchiveControlPanel:
      reason = platform::kIdsArchiveControlPanelNotBuilt;
      break;
    case Window::OverrideSetImport:
    case Window::ArchiveOverrideSets:
      reason = platform::kIdsArchivedOverrideSetsNotBuilt;
      break;
    case Window::ExcelCollaborationManager:
      reason = platform::kIdsExcelCollaborationNotBuilt;
      break;
    case Window::ProjectCollaborationManager:
      reason = platform::kIdsProjectCollaborationNotBuilt;
      break;
  }
  return platform::GetResourceString(reason);
}

// The archive windows come with the archive issue's views; without them nothing can show the
// panel, which the caller reports.
bool WxDialogs::ShowArchiveControlPanel(CScriptDoc&) { return false; }
bool WxDialogs::ShowOverrideSetImport(CScriptDoc&) { return false; }
bool WxDialogs::ShowArchiveOverrideSets(CScriptDoc&, OverrideReportSource&, int) { return false; }

// The collaboration managers' windows come with the collaboration dialogs (the Excel
// manager's logic is CExcelCollabDlg, app/ui/collaboration/); until then the commands say
// that no window could show them.
bool WxDialogs::ShowExcelCollaborationManager(CScriptDoc&) { return false; }
bool WxDialogs::ShowProjectCollaborationManager(CScriptDoc&) { return false; }

std::optional<std::set<std::string>> WxDialogs::ChooseRowTypes(const std::vector<ExtType>& candidates,
                                                               const std::set<std::string>& chosen) {
  std::set<std::string> result = chosen;
  CExtTypeSelDlg logic(candidates, result);
  CExtTypeSelView dialog(Parent(), logic);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return result;
}

std::optional<int> WxDialogs::ChooseListRow(int captionId, const std::vector<ListRow>& rows, bool removable) {
  CHelperDlg logic(captionId, rows, removable);
  WxHelperDlg dialog(Parent(), logic);
  if (dialog.ShowModal() != wxID_OK) return -1;
  return logic.Result();
}

bool WxDialogs::OpenWithDesktop(const std::string& path) { return wxLaunchDefaultApplication(Wx(path)); }

} // namespace vantrel::ui
