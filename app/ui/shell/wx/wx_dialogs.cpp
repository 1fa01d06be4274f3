/*
 * Puts the program's questions to the user as modal wxWidgets windows over Parent() and turns what
 * was answered into plain values. Most methods build a toolkit-free logic object first, give it to
 * a view, run the view with ShowModal and then read the result from the logic or the view, so the
 * logic must be declared before its view and outlive it. A cancelled question usually comes back
 * as nullopt, false or an empty string, while the managers and the archive panel report only that
 * they were shown. The two file questions first look for a queued answer and open no window when
 * there is one. Text crosses the toolkit border as UTF-8 in both directions.
 */
#include "app/ui/shell/wx/wx_dialogs.h"

#include <wx/filedlg.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>

// The generic box is declared over the base the line above declares.
#include <wx/generic/msgdlgg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include "app/core/settings/inival.h"
#include "app/core/utilities/year_index.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/state/message_list.h"
#include "app/document/document/window_document.h"
#include "app/ui/archive/wx/control_panel_view.h"
#include "app/ui/archive/wx/override_sets_view.h"
#include "app/ui/archive/wx/zelt_init_view.h"
#include "app/ui/collaboration/proj_collab_dlg.h"
#include "app/ui/collaboration/wx/collab_manager_view.h"
#include "app/ui/collaboration/wx/project_opts_view.h"
#include "app/ui/collaboration/wx/wx_excel_collab_shell.h"
#include "app/ui/collaboration/wx/wx_proj_collab_shell.h"
#include "app/ui/data_sources/wx/edit_odbc_connect_view.h"
#include "app/ui/dialogs/wx/date_range_dlg.h"
#include "app/ui/dialogs/wx/edit_text_view.h"
#include "app/ui/dialogs/wx/file_mgr_dlg.h"
#include "app/ui/dialogs/wx/helper_dlg.h"
#include "app/ui/dialogs/wx/progress_dlg.h"
#include "app/ui/dialogs/wx/prompt_dialog_views.h"
#include "app/ui/dialogs/wx/queued_file_answers.h"
#include "app/ui/dialogs/wx/utf8_text.h"
#include "app/ui/dialogs/wx/vt_error_dlg.h"
#include "app/ui/modeldialogs/wx/discont_aft_dlg_view.h"
#include "app/ui/modeldialogs/wx/fixed_after_dlg_view.h"
#include "app/ui/override/wx/row_chooser_view.h"
#include "app/ui/reports/wx/numeric_output_dlg.h"
#include "app/ui/table_browser/wx/sqlite_note_view.h"
#include "app/ui/table_browser/wx/table_browser_view.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// Takes the id of a resource string. Calls with a std::string cannot land here, as it does not
// convert to int, and go to the overload for texts.
wxString Wx(int stringId) { return wxString::FromUTF8(platform::GetResourceString(stringId)); }

} // namespace

// wx expects a filter as pairs of description and pattern split by single bars, so closing bars
// would leave an empty pair at the end. "Text (*.txt)|*.txt||" becomes "Text (*.txt)|*.txt".
std::string ToWxFileFilter(const std::string& filter) {
  std::string result = filter;
  while (!result.empty() && result.back() == '|') result.pop_back();
  // A filter that was empty, or held nothing but bars, falls back to the all-files filter, so the
  // file dialogs still get a usable one.
  return result.empty() ? platform::GetResourceString(platform::kIdsAllFilesFilter) : result;
}

// The picked item is read whatever way the box was closed; the ShowModal result plays no part.
int WxDialogs::ShowMessages(const std::vector<MessageEntry>& entries) {
  CVTErrorDlg dialog(Parent(), entries, addToHotList_, showItem_);
  dialog.ShowModal();
  return dialog.PickedItem();
}

// Unlike the questions, this runs no modal loop: the window is handed over and lives as long as
// the caller keeps the pointer.
std::unique_ptr<ProgressWindow> WxDialogs::CreateProgressWindow(const std::string& prefix, int maximum,
                                                                bool machineLearning) {
  return MakeProgressWindow(Parent(), prefix, maximum, machineLearning, session_);
}

// from and to are both input and output. They are written only after OK, so a false result leaves
// the caller's range as it was.
bool WxDialogs::ChooseOriginRange(const std::string& caption, int& from, int& to, int periodsPerYear,
                                  int periodsPerCycle, const app::PeriodLabelStyle& labelStyle) {
  // The period arithmetic below needs a positive number of periods per year; without one no dialog
  // opens and the answer is the same as for a cancel.
  if (periodsPerYear <= 0) return false;
  const PeriodRef first{YearIndexOfPeriod(periodsPerYear, from), PeriodOfYear(periodsPerYear, from),
                        periodsPerYear, periodsPerCycle};
  const int lastYear = YearIndexOfPeriod(periodsPerYear, to);
  CVTDateRangeDlg dialog(Parent(),
                         DateRangeDialogModel(caption, first, lastYear, PeriodOfYear(periodsPerYear, to),
                                              periodsPerYear, from, to, labelStyle));
  if (dialog.ShowModal() != wxID_OK) return false;
  from = dialog.Model().Start();
  to = dialog.Model().End();
  return true;
}

// A queued answer is looked up by the dialog's title and returned as it stands, before the dialog
// and the extension step below.
std::optional<std::string> WxDialogs::AskSaveFileName(const SaveFileRequest& request) {
  if (std::optional<std::string> queued =
          TakeFileAnswer(platform::GetResourceString(platform::kIdsSaveAsTitle)))
    return queued;
  wxFileDialog dialog(Parent(), Wx(platform::kIdsSaveAsTitle), Wx(request.initialFolder),
                      Wx(request.fileName), Wx(ToWxFileFilter(request.filter)),
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  std::string path = dialog.GetPath().utf8_string();
  // The search for a dot starts after the last slash, so a dot in a folder name does not count:
  // with the extension "csv", "/data/v1.2/plan" becomes "/data/v1.2/plan.csv", while
  // "/data/plan.old" stays. Without a slash, npos + 1 wraps to 0 and the whole text is searched.
  // The default extension must come without its dot, which is added here.
  if (!request.defaultExtension.empty() && path.find('.', path.find_last_of('/') + 1) == std::string::npos)
    path += "." + request.defaultExtension;
  return path;
}

// The second parameter is ignored; the filter alone decides which files are offered. Cancelling
// gives an empty string, not nullopt.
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
  // The callback captures this, which holds because the box is modal and gone before the method
  // returns.
  CVTFileMgrDlg dialog(Parent(), path, [this](const std::string& target) { return OpenWithDesktop(target); });
  dialog.ShowModal();
}

bool WxDialogs::ConfirmOutputFiles(const std::vector<std::string>& files, const std::string& folder) {
  CNumericOutputDlg dialog(Parent(), files, folder);
  return dialog.ShowModal() == wxID_OK;
}

std::optional<std::string> WxDialogs::SelectDataSource() {
  // The data source by name, as the driver manager knows it.
  wxTextEntryDialog dialog(Parent(), Wx(platform::kIdsDataSourceName), Wx(platform::kIdsSelectDataSource));
  // An empty name counts as a cancel, so the caller never gets a bare "DSN=". The name "Sales"
  // gives "DSN=Sales".
  if (dialog.ShowModal() != wxID_OK || dialog.GetValue().empty()) return std::nullopt;
  return "DSN=" + dialog.GetValue().utf8_string();
}

bool WxDialogs::EditConnectString(std::string& connectString) {
  // Nothing is copied back here after OK; the caller's string is simply handed to the logic
  // object.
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
  // Closing with OK is not enough: the logic must also accept the entry at that moment, otherwise
  // the answer is nullopt as for a cancel.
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
  // The "db" argument has no effect, as ChooseFileToOpen ignores that parameter; the filter text
  // does the narrowing.
  return ChooseFileToOpen(platform::GetResourceString(platform::kIdsDatabaseFilesFilter), "db", folder);
}

std::optional<std::string> WxDialogs::AskPassword(const std::string& label) {
  // Shares the dialog of EnterText, with no proposal and the last argument set to true. The entry
  // is returned unchanged.
  CEditTextDlg logic(label, {}, {}, true);
  CEditTextView dialog(Parent(), logic);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return logic.Text();
}

bool WxDialogs::ConfirmOldProject(CScriptDoc& doc) {
  CWarnToContinueDlg logic(WindowSide(doc));
  CWarnToContinueView dialog(Parent(), logic);
  return dialog.ShowModal() == wxID_OK;
}

bool WxDialogs::AskRebuildQuestion(CScriptDoc& doc, BatchJobChoices& choices, bool keepAllowed) {
  CProjectOptsDlg logic(doc, choices, keepAllowed);
  CProjectOptsView dialog(Parent(), logic);
  return dialog.ShowModal() == wxID_OK;
}

std::optional<int> WxDialogs::ChooseSimulatedPeriods(const CScriptDoc& doc, int initial, int maximum) {
  // The logic is a temporary given to the dialog, so the answer is read from the dialog and not
  // from a local logic object.
  WxZeltInitDlg dialog(Parent(), CZELTInitDlg(doc, initial, maximum));
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.Periods();
}

// The unnamed int is not used; the document, the initial period and the minimum are all the dialog
// gets.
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

// Every window the dialogs name has its view on the desktop, so no command gives a reason.
std::string WxDialogs::WhyNotShown(Window) const { return {}; }

// The control panel opens on the time it is opened at: the comments date starts 30 days before.
bool WxDialogs::ShowArchiveControlPanel(CScriptDoc& doc) {
  const wxDateTime now = wxDateTime::Now();
  // All parts come from the one reading of the clock above, so they cannot straddle a minute or
  // midnight. wxDateTime counts months from 0, hence the + 1: March is 2 there and 3 here.
  CZELTControlPanelDlg logic(
      doc, platform::OleDate(now.GetYear(), static_cast<int>(now.GetMonth()) + 1, now.GetDay(), now.GetHour(),
                             now.GetMinute(), now.GetSecond()));
  // Without a readable archive the panel opens empty; the command reopens a closed one after.
  static_cast<void>(logic.OnInitDialog());
  WxControlPanelDlg dialog(Parent(), doc, logic);
  dialog.ShowModal();
  return true;
}

// The own archive's sets, filtered as the project's override report filter says (which the
// dialog leaves as it was), compared in the user's decimal character.
bool WxDialogs::ShowOverrideSetImport(CScriptDoc& doc) {
  const std::string decimal = platform::LocaleInfo::Instance().Decimal();
  // An empty decimal text falls back to a point, since front() must not be called on an empty
  // string. A locale with "," passes ','.
  CZELTImportOverrideDlg logic(doc, WindowSide(doc).Options().OverrideReportFilter,
                               decimal.empty() ? '.' : decimal.front());
  // When the logic cannot start, no window is shown and false tells the caller so; true says
  // nothing about what was chosen in the dialog.
  if (!logic.OnInitDialog()) return false;
  WxOverrideSetsDlg dialog(Parent(), doc, logic);
  dialog.ShowModal();
  return true;
}

// Another project's archive, only read: its checks and chosen origin go back into the
// project's filter record when the dialog closes.
bool WxDialogs::ShowArchiveOverrideSets(CScriptDoc& doc, OverrideReportSource& archive,
                                        int sourceDecimalSeparator) {
  // The separator comes from the caller here, because it belongs to the source archive and not to
  // the user's locale as in ShowOverrideSetImport. The archive is passed by reference and must
  // stay alive until the dialog closes.
  CZELTImportOverrideDlg logic(doc, WindowSide(doc).Options().OverrideReportFilter, archive,
                               sourceDecimalSeparator);
  if (!logic.OnInitDialog()) return false;
  WxOverrideSetsDlg dialog(Parent(), doc, logic);
  dialog.ShowModal();
  return true;
}

// The Excel collaboration manager over its logic, with the desktop around it; modal.
bool WxDialogs::ShowExcelCollaborationManager(CScriptDoc& doc) {
  wxWindow* manager = nullptr;
  // The shell needs a parent window for its boxes, but the view can only be built after the logic,
  // which itself needs the shell. The lambda therefore captures the pointer by reference: it
  // yields Parent() until the view is stored in it, and the manager window from then on.
  WxExcelCollabShell shell(doc, [this, &manager] { return manager != nullptr ? manager : Parent(); });
  CExcelCollabDlg logic(doc, shell);
  CollabManagerView view(Parent(), ExcelCollabManagerLogic(logic));
  manager = &view;
  view.ShowModal();
  return true;
}

// The project-collaboration manager over its logic, with the desktop around it; modal.
bool WxDialogs::ShowProjectCollaborationManager(CScriptDoc& doc) {
  wxWindow* manager = nullptr;
  WxProjCollabShell shell(WindowSide(doc).Services(),
                          [this, &manager] { return manager != nullptr ? manager : Parent(); });
  CProjCollabDlg logic(doc, shell);
  CollabManagerView view(Parent(), ProjCollabManagerLogic(logic));
  // Must come before ShowModal, so that boxes the shell opens while the manager runs lie over the
  // manager and not over the window behind it.
  manager = &view;
  view.ShowModal();
  return true;
}

std::optional<std::set<std::string>> WxDialogs::ChooseRowTypes(const std::vector<ExtType>& candidates,
                                                               const std::set<std::string>& chosen) {
  // The dialog works on a copy, so a cancel drops the ticks made in it and the caller's set stays
  // untouched. After OK the whole new set is returned, not the difference.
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

// The result is whether the desktop accepted the launch; the method does not wait for the started
// program to end.
bool WxDialogs::OpenWithDesktop(const std::string& path) { return wxLaunchDefaultApplication(Wx(path)); }

} // namespace vantrel::ui
