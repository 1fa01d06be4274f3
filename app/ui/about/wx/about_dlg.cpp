/*
 * Builds the whole about window in its constructor: the names, the notice, the information text,
 * the links and the buttons. The information text is made from the session's settings and
 * debug-keys state, and it is made again when the hidden gesture completes. Mouse and focus events
 * feed the gesture object, which alone decides when the sequence is complete. The session is held
 * by reference and must outlive the window.
 */
#include "app/ui/about/wx/about_dlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

#include <chrono>

#include "app/core/locale/app_locale.h"
#include "app/core/session/session.h"
#include "app/core/version/product_version.h"
#include "app/ui/about/sys_info.h"
#include "app/ui/about/version_number.h"
#include "app/ui/dialogs/wx/hyperlink_ctrl.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "app/ui/shell/app_shell.h"
#include "platform/language/language_texts.h"
#include "platform/strings/about_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kPicture = 1998;
constexpr int kProductName = 1695;
constexpr int kVersion = 2064;
constexpr int kSupportLabel = 2043;
constexpr int kWebLabel = 2044;
constexpr int kInfoWidth = 620;
constexpr int kInfoHeight = 220;

// The steady clock is not moved when the system time is set, so intervals between clicks stay
// true. The value has no meaning as a time of day; only differences count.
std::uint64_t NowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

} // namespace

CAboutDlg::CAboutDlg(wxWindow* parent, Session& session, const std::string& webSite, HelpBrowser& browser)
    : CVTDialogEx(kAboutDialogId, parent,
                  wxString::FromUTF8(platform::FormatStringText(platform::kIdsAboutTitle, {kEditionName}))),
      session_(session) {
  SetName(ControlName(kAboutDialogId));
  // A count of -1 takes all the numbers; the same text serves the version line and the subject of
  // the support mail.
  const std::string versionText = ProgramVersion().Format(-1, VersionSeparator());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  auto* picture =
      new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX));
  picture->SetName(ControlName(kPicture));
  head->Add(picture, 0, wxRIGHT, 12);
  auto* names = new wxBoxSizer(wxVERTICAL);
  names->Add(NamedLabel(this, kProductName, wxString::FromUTF8(kEditionName)));
  SetDlgItemFont(kProductName, wxFONTWEIGHT_BOLD, 1.3);
  names->Add(NamedLabel(this, kVersion, wxString::FromUTF8(versionText + "  64-bit")), 0, wxTOP, 4);
  head->Add(names, 1, wxALIGN_CENTRE_VERTICAL);
  sizer->Add(head, 0, wxALL, 12);
  auto* notice = NamedLabel(this, kAboutNotice, StringLabel(platform::kIdsAboutLegalNotice));
  // Wrapping must come before SetSizerAndFit, otherwise a long notice on one line would set the
  // width of the window.
  notice->Wrap(kInfoWidth);
  notice_ = notice;
  sizer->Add(notice, 0, wxLEFT | wxRIGHT, 12);
  info_ = new wxTextCtrl(this, wxID_ANY, {}, wxDefaultPosition, wxSize(kInfoWidth, kInfoHeight),
                         wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL);
  info_->SetName(ControlName(kAboutInfo));
  sizer->Add(info_, 1, wxEXPAND | wxALL, 12);
  sizer->Add(MakeLinks(browser, webSite, versionText), 0, wxLEFT | wxRIGHT, 12);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* copy = new wxButton(this, wxID_ANY, DialogLabel(kAboutDialogId, kAboutCopy));
  copy->SetName(ControlName(kAboutCopy));
  copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // Opening fails while another program holds the clipboard; the click then does nothing, and
    // Close is not called without a matching Open.
    if (!wxTheClipboard->Open()) return;
    wxTheClipboard->SetData(new wxTextDataObject(info_->GetValue())); // the clipboard owns the data
    wxTheClipboard->Close();
  });
  buttons->Add(copy);
  buttons->AddStretchSpacer();
  // With the id wxID_OK the dialog's own handling closes the window, so no handler is bound.
  auto* ok = new wxButton(this, wxID_OK, DialogLabel(kAboutDialogId, 1));
  ok->SetName(ControlName(1));
  buttons->Add(ok);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 12);
  SetSizerAndFit(sizer);
  FillInfo();
  // The gesture: right double-clicks on the notice, a click into the information.
  notice->Bind(wxEVT_RIGHT_DCLICK, [this](wxMouseEvent&) { OnNoticeDoubleClick(true); });
  // Mouse events do not travel from a child to its parent, so this sees clicks on the dialog's own
  // surface and a click on the notice is not counted twice.
  Bind(wxEVT_RIGHT_DCLICK, [this](wxMouseEvent&) { OnNoticeDoubleClick(false); });
  info_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    gesture_.OnInfoClick(true);
    // Skip lets the text control still place its caret and take the focus.
    event.Skip();
  });
  // Focus can arrive by keyboard as well as by mouse. The pointer's position tells them apart:
  // outside the box, the gesture is told false.
  info_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    gesture_.OnInfoClick(info_->GetScreenRect().Contains(wxGetMousePosition()));
    event.Skip();
  });
  ok->SetDefault();
  // Focus on the OK button keeps it off the information box at opening, where the focus handler
  // above would report to the gesture.
  ok->SetFocus();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

// Makes the two label and link rows on a panel of their own. The controls are children of the
// panel because its sizer places them. The operating system's name is stored on the way, for the
// body of the support mail.
wxWindow* CAboutDlg::MakeLinks(HelpBrowser& browser, const std::string& webSite,
                               const std::string& versionText) {
  auto* panel = new wxWindow(this, wxID_ANY);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  CSysInfo info;
  info.GetSystemDescription();
  operatingSystem_ = info.GetWindowsVersion();
  const std::string support = platform::GetResourceString(platform::kIdsSupportAddress);
  const std::string mail = MailToUrl(support, SupportMailSubject(kEditionName, versionText),
                                     SupportMailBody(operatingSystem_, GetAppLocale().strCrtLocale));
  // The opener refers to the browser and does not copy it, so the browser must live as long as a
  // link can be clicked.
  auto opener = [&browser](const std::string& address) { return OpenLinkAddress(address, browser); };
  grid->Add(NamedLabel(panel, kSupportLabel, DialogLabel(kAboutDialogId, kSupportLabel)));
  // The link shows the plain address but opens the mail address that carries the subject and body.
  grid->Add(new CHyperLink(panel, kAboutSupportLink, wxString::FromUTF8(support), mail, opener));
  grid->Add(NamedLabel(panel, kWebLabel, DialogLabel(kAboutDialogId, kWebLabel)));
  grid->Add(new CHyperLink(panel, kAboutWebLink, {}, webSite, opener));
  panel->SetSizer(grid);
  return panel;
}

std::string CAboutDlg::InfoText() const { return info_->GetValue().utf8_string(); }

void CAboutDlg::FillInfo() {
  // Painting is held back until the function returns, so replacing the text and scrolling appear
  // as one step.
  wxWindowUpdateLocker noRedraw(info_);
  // ChangeValue, unlike SetValue, sends no text event.
  info_->ChangeValue(
      wxString::FromUTF8(BuildSystemInfoText(GatherSystemInfo(session_.Settings(), session_.DebugKeys()))));
  // Brings the first line back into view after the text is replaced.
  info_->ShowPosition(0);
}

void CAboutDlg::OnNoticeDoubleClick(bool onNotice) {
  // Clicks that do not complete the gesture end here and leave the session untouched.
  if (!gesture_.OnRightDoubleClick(onNotice, NowMs())) return;
  session_.SetDebugKeys(true);
  ShowDialogMessage(this, platform::GetResourceString(platform::kIdsDebugKeysEnabled));
  // The text reads the debug-keys state from the session, so it has to be rebuilt after
  // SetDebugKeys.
  FillInfo();
}

} // namespace vantrel::ui
