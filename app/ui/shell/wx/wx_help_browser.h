// Help on wxWidgets: pages open in the user's default browser, notes and errors in message
// boxes over the main window.
#pragma once

#include "app/ui/shell/help_topics.h"

class wxWindow;

namespace vantrel::ui {

class WxHelpBrowser : public HelpBrowser {
 public:
  explicit WxHelpBrowser(wxWindow* parent) : parent_(parent) {}
  bool OpenInBrowser(const std::string& url) override;
  void ShowHelpNotice(const std::string& text) override;
  void ShowHelpError(const std::string& text) override;

 private:
  wxWindow* parent_;
};

} // namespace vantrel::ui
