#include "app/ui/shell/wx/wx_help_browser.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace vantrel::ui {

bool WxHelpBrowser::OpenInBrowser(const std::string& url) {
  return wxLaunchDefaultBrowser(wxString::FromUTF8(url));
}

void WxHelpBrowser::ShowHelpNotice(const std::string& text) {
  wxMessageBox(wxString::FromUTF8(text), "VantrelZelt", wxOK | wxCANCEL | wxICON_INFORMATION, parent_);
}

void WxHelpBrowser::ShowHelpError(const std::string& text) {
  wxMessageBox(wxString::FromUTF8(text), "VantrelZelt", wxOK | wxICON_WARNING, parent_);
}

} // namespace vantrel::ui
