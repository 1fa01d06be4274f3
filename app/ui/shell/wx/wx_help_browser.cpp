#include "app/ui/shell/wx/wx_help_browser.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

wxString Caption() { return wxString::FromUTF8(platform::GetResourceString(platform::kIdsProgramCaption)); }

} // namespace

bool WxHelpBrowser::OpenInBrowser(const std::string& url) {
  return wxLaunchDefaultBrowser(wxString::FromUTF8(url));
}

void WxHelpBrowser::ShowHelpNotice(const std::string& text) {
  wxMessageBox(wxString::FromUTF8(text), Caption(), wxOK | wxCANCEL | wxICON_INFORMATION, parent_);
}

void WxHelpBrowser::ShowHelpError(const std::string& text) {
  wxMessageBox(wxString::FromUTF8(text), Caption(), wxOK | wxICON_WARNING, parent_);
}

} // namespace vantrel::ui
