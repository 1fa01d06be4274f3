// CAboutDlg (dialog 118): the product name and version, the legal notice, the block of system
// and support information with a Copy button (this system has no system-information tool to
// start), the support mail and web links, and the hidden debug-keys gesture on the notice.
#pragma once

#include <string>

#include "app/ui/about/about_info.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"

class wxTextCtrl;
class wxWindow;

namespace vantrel {
class Session;
}

namespace vantrel::ui {

class HelpBrowser;

inline constexpr int kAboutDialogId = 118;
inline constexpr int kAboutNotice = 1494;
inline constexpr int kAboutInfo = 1496;
inline constexpr int kAboutSupportLink = 2042;
inline constexpr int kAboutWebLink = 2041;
inline constexpr int kAboutCopy = 2036;

class CAboutDlg final : public CVTDialogEx {
 public:
  // The web link opens the site through the browser; the session's settings and debug keys
  // feed the information block, and the gesture switches the debug keys on there.
  CAboutDlg(wxWindow* parent, Session& session, const std::string& webSite, HelpBrowser& browser);

  std::string InfoText() const;

 private:
  wxWindow* MakeLinks(HelpBrowser& browser, const std::string& webSite, const std::string& versionText);
  void FillInfo();
  void OnNoticeDoubleClick(bool onNotice);

  Session& session_;
  wxTextCtrl* info_ = nullptr;
  wxWindow* notice_ = nullptr;
  DebugKeysGesture gesture_;
  std::string operatingSystem_;
};

} // namespace vantrel::ui
