// The windows of the data-source manager as a test gives them: the files the chooser returns
// (none: the chooser is cancelled), no table chosen, the alerts and refreshes counted.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/data_sources/data_source_dlg.h"

namespace vantrel::testing {

class ScriptedWindows final : public ui::DataSourceDlgWindow {
 public:
  bool ChooseFilesToOpen(const std::string&, const std::string&, std::string& folder,
                         std::vector<std::string>& paths) override {
    ++chooserShown;
    if (!files) return false;
    paths = *files;
    if (!paths.empty()) folder = std::filesystem::path(paths.back()).parent_path().string();
    return true;
  }
  std::optional<std::string> ChooseTable(const std::string&) override { return std::nullopt; }
  void PostRefresh() override { ++refreshes; }
  void PlayAsterisk() override { ++alerts; }

  std::optional<std::vector<std::string>> files;
  int chooserShown = 0;
  int refreshes = 0;
  int alerts = 0;
};

} // namespace vantrel::testing
