// The project document as the data manager's read path sees it (app::DataManagerHost). A
// read of the project's data may set the calendar and the batch failure flag; an import of
// side data (value, variable and modifier tables, item lists) reads through the same host
// but never changes the project's calendar or fails the batch run by itself.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/data/data_manager/data_manager_host.h"

namespace vantrel {

class CScriptDoc;

class DocumentDataHost final : public app::DataManagerHost {
 public:
  enum class Use { kProjectRead, kImport };
  explicit DocumentDataHost(CScriptDoc& document, Use use = Use::kProjectRead) : doc_(document), use_(use) {}

  const _inivalex& GetOptions() const override;
  void AddMessage(const std::string& text, int itemIndex) override;
  void ShowMessageBox(const std::string& text) override;
  bool MayAskUser() const override;
  platform::UserPrompt& Prompt() override;
  void RecordRunFailure(const std::string& cause) override;
  bool IsDebugMode() const override;
  void SetModifiedFlag(bool modified) override;
  int GetProjectVersion() const override;
  int GetPeriodsPerYear() const override;
  void SetPeriodsPerYear(int periodsPerYear) override;
  int GetDefaultPeriodsPerCycle() const override;
  void SetDefaultPeriodsPerCycle(int periodsPerCycle) override;
  bool UsesHelperDateLabels() const override;
  void ReplacePeriodLabels(const std::map<int, std::string>& labels) override;
  std::string FormatDateSerial(double serial, int periodsPerYear) const override;
  std::string GetPeriodLabel(int absolutePeriod) const override;
  const app::PeriodLabelStyle& LabelStyle() const override;
  // No level selection is kept: every key column forms a level.
  const std::vector<int>& GetLevelSelection() const override { return levelSelection_; }

 private:
  CScriptDoc& doc_;
  Use use_;
  std::vector<int> levelSelection_;
};

} // namespace vantrel
