#include "app/ui/shell/wx/wx_help_browser.h"

#include <wx/filefn.h>
#include <wx/msgdlg.h>

// The generic box is declared over the base the line above declares.
#include <wx/generic/msgdlgg.h>
#include <wx/process.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <string>
#include <utility>

#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

wxString Caption() { return wxString::FromUTF8(platform::GetResourceString(platform::kIdsProgramCaption)); }

// The program's own box, as every box of the program is (one the test driver can answer).
void ShowBox(wxWindow* parent, const std::string& text, long style) {
  wxGenericMessageDialog box(parent, wxString::FromUTF8(text), Caption(), style);
  box.ShowModal();
}

// The desktop's opener of web addresses runs beside the program; when it ends without having
// opened the page (no browser is set up), the user is told so. wx owns the running process's
// object until it ends, and the object then deletes itself.
class BrowserLaunch final : public wxProcess {
 public:
  BrowserLaunch(wxWindow* parent, std::string url) : parent_(parent), url_(std::move(url)) {}
  void OnTerminate(int, int status) override {
    if (status != 0) ShowBox(parent_.get(), NoBrowserText(url_), wxOK | wxICON_WARNING);
    delete this;
  }

 private:
  wxWeakRef<wxWindow> parent_;
  std::string url_;
};

} // namespace

bool WxHelpBrowser::OpenInBrowser(const std::string& url) {
  wxString path;
  wxString opener;
  if (!wxGetEnv("PATH", &path) || !wxFindFileInPath(&opener, path, "xdg-open")) return false;
  auto* launch = new BrowserLaunch(parent_, url);
  const wxScopedCharBuffer program = opener.utf8_str();
  const char* const arguments[] = {program.data(), url.c_str(), nullptr};
  if (wxExecute(arguments, wxEXEC_ASYNC, launch) != 0) return true;
  delete launch; // it never ran
  return false;
}

void WxHelpBrowser::ShowHelpNotice(const std::string& text) {
  ShowBox(parent_, text, wxOK | wxCANCEL | wxICON_INFORMATION);
}

void WxHelpBrowser::ShowHelpError(const std::string& text) { ShowBox(parent_, text, wxOK | wxICON_WARNING); }

} // namespace vantrel::ui
