// A stand-in for the browser and message boxes of help: what it was asked to open and show.
#pragma once

#include <string>
#include <vector>

#include "app/ui/shell/help_topics.h"

namespace vantrel::testing {

class RecordingHelpBrowser : public ui::HelpBrowser {
 public:
  bool browserStarts = true;
  std::vector<std::string> opened;
  std::vector<std::string> notices;
  std::vector<std::string> errors;

  bool OpenInBrowser(const std::string& url) override {
    opened.push_back(url);
    return browserStarts;
  }
  void ShowHelpNotice(const std::string& text) override { notices.push_back(text); }
  void ShowHelpError(const std::string& text) override { errors.push_back(text); }
};

} // namespace vantrel::testing
