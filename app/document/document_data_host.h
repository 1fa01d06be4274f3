// The project document as the data manager's read path sees it (app::DataManagerHost).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/data/data_manager/data_manager_host.h"

namespace vantrel {

class CScriptDoc;

class DocumentDataHost final : public app::DataManagerHost {
 public:
  explicit DocumentDataHost(CScriptDoc& document) : doc_(document) {}

  const _inivalex& GetOptions() const override;
  void AddMessage(const std::string& text, int itemIndex) override;
  void ShowMessageBox(const std::string& text) override;
  bool IsBatchMode() const override;
  void SetBatchFailure() override;
  bool IsDebugMode() const override;
  void SetModifiedFlag(bool modified) override;
  int GetProjectVersion() const override;
  int GetPeriodsPerYear() const override;
  void SetPeriodsPerYear(int periodsPerYear) override;
  int GetDefaultPeriodsPerCycle() const override;
  void SetDefaultPeriodsPerCycle(int periodsPerCycle) override;
  bool UsesHelperDateLabels() const override;
  // The document keeps no period-label map of its own yet: the labels are not kept.
  void ReplacePeriodLabels(const std::map<int, std::string>& labels) override;
  std::string FormatDateSerial(double serial, int periodsPerYear) const override;
  std::string GetPeriodLabel(int absolutePeriod) const override;
  // No level selection is kept: every key column forms a level.
  const std::vector<int>& GetLevelSelection() const override { return levelSelection_; }

 private:
  CScriptDoc& doc_;
  std::vector<int> levelSelection_;
};

} // namespace vantrel
