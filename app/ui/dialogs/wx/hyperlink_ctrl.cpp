/*
 * Draws a clickable link and starts the desktop programs that open web and mail addresses. Click
 * hands the address to the injected opener and reads its integer result: above kLinkOpened the
 * link becomes visited, otherwise a bell and a warning box follow. OpenLinkAddress has the
 * signature's result convention, but needs a browser bound to it before it can serve as an opener.
 */
#include "app/ui/dialogs/wx/hyperlink_ctrl.h"

#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

// The generic box is declared over the base the line above declares.
#include <wx/generic/msgdlgg.h>

#include <utility>

#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "app/ui/shell/help_topics.h"
#include "platform/strings/about_string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// The lowest result that counts as opened, since success means a value above kLinkOpened.
constexpr int kOpened = kLinkOpened + 1;
constexpr int kNoAssociation = 27;
constexpr std::string_view kMailScheme = "mailto:";

wxColour ToWx(Colour colour) { return {ColourRed(colour), ColourGreen(colour), ColourBlue(colour)}; }

// Runs the program found on PATH with the one argument, beside the program (never a shell).
int RunOpener(const char* programName, const std::string& argument) {
  wxString path;
  wxString program;
  if (!wxGetEnv("PATH", &path) || !wxFindFileInPath(&program, path, programName)) return kLinkOpenerMissing;
  const wxScopedCharBuffer name = program.utf8_str();
  // The list must end in a null pointer. The argument is passed whole, so spaces or quotes in it
  // need no escaping.
  const char* const arguments[] = {name.data(), argument.c_str(), nullptr};
  // An asynchronous wxExecute returns 0 when the program could not be started. What the program
  // does afterwards is not reported here.
  return wxExecute(arguments, wxEXEC_ASYNC) != 0 ? kOpened : kLinkOpenerFailed;
}

} // namespace

CHyperLink::CHyperLink(wxWindow* parent, int controlId, const wxString& text, std::string address,
                       LinkOpener opener)
    : wxGenericStaticText(parent, wxID_ANY, text.empty() ? wxString::FromUTF8(address) : text),
      address_(std::move(address)),
      opener_(std::move(opener)) {
  SetName(ControlName(controlId));
  SetToolTip(wxString::FromUTF8(address_));
  SetCursor(wxCursor(wxCURSOR_HAND));
  ShowState();
  Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& event) {
    over_ = true;
    ShowState();
    event.Skip();
  });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
    over_ = false;
    ShowState();
    event.Skip();
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { Click(); });
}

// Hovering takes precedence over visited, and visited over the plain colour. Callers change over_
// or visited_ first and then call this to redraw.
void CHyperLink::ShowState() {
  SetForegroundColour(ToWx(over_ ? kHoverLinkColour : visited_ ? kVisitedLinkColour : kLinkColour));
  wxFont font = GetFont();
  font.SetUnderlined(underline_ == LinkUnderline::kAlways || (underline_ == LinkUnderline::kHover && over_));
  SetFont(font);
  Refresh();
}

void CHyperLink::Click() {
  // Drops the hover look as the link is clicked; it returns when the mouse next enters the
  // control.
  over_ = false;
  const int result = opener_(address_);
  if (IsLinkOpened(result)) {
    visited_ = true;
    ShowState();
    return;
  }
  ShowState();
  wxBell();
  wxGenericMessageDialog box(this, wxString::FromUTF8(HyperlinkErrorText(result)),
                             wxString::FromUTF8(platform::GetResourceString(platform::kIdsProgramCaption)),
                             wxOK | wxICON_WARNING);
  box.ShowModal();
}

int OpenLinkAddress(const std::string& address, HelpBrowser& browser) {
  if (address.starts_with(kMailScheme)) return RunOpener("xdg-email", address);
  if (!IsWebAddress(address)) return kNoAssociation;
  return browser.OpenInBrowser(address) ? kOpened : kLinkOpenerMissing;
}

// Uses the same result codes as OpenLinkAddress. Success means that the opener was started, not
// that a message was sent.
int SendMail(const std::string& address, const std::string& subject, const std::string& body) {
  return RunOpener("xdg-email", MailToUrl(address, subject, body));
}

} // namespace vantrel::ui
