// The project document as its project database sees it: the answers CZeltDb asks of a
// document (items of the main hierarchy with their series and fit statistics, helper series,
// calendar, units, settings and messages), read from CScriptDoc.
//
// The view reads the document at the moment of each call and keeps nothing of its own, so
// it stays right while the document reads, forecasts and saves. The few calls that give
// something back (archive ids, messages) write into the document.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/project_db/zelt_db_document.h"

namespace vantrel {

class CItem;
class CScriptDoc;

class DocumentZeltView final : public data::ZeltDbDocument {
 public:
  explicit DocumentZeltView(CScriptDoc& doc) : doc_(doc) {}

  // ---- the project and its hierarchy ----
  int MaxAttrLen() const override;
  int ItemCount() const override;
  int MaxDepth() const override;
  bool IsOwnDatabaseOpen() const override;
  int OwnDatabaseLevelCount() const override;
  int ProjectDocId() const override;
  std::string ProjectTitle() const override;
  std::vector<std::string> ScriptLines() const override;
  std::vector<int> HierarchyDefinition() const override;
  std::vector<std::string> LevelLabels() const override;
  std::vector<std::string> AttributeNames() const override;
  int DocumentState() const override;
  int CollaborationType() const override;
  std::string ProjectConnectString() const override;
  int LastWriterProductCode() const override;
  std::string LastWriterVersion() const override;
  int LastSavedExportId() const override;

  // ---- units and calendar ----
  std::vector<std::string> UnitsNames() const override;
  std::string DefaultUnitsName() const override;
  int CurrentUnitsIndex() const override;
  int FindUnits(std::string_view name) const override;
  int ForecastOrigin() const override;
  int FirstHistoricYear() const override;
  int FirstHistoricPeriod() const override;
  int PeriodsPerYear() const override;
  int LastHistoricPeriod() const override;
  int ForecastHorizon() const override;
  std::string PeriodLabel(int absPeriod) const override;
  int DefaultTimeFence() const override;

  // ---- items, their values and the archive ids given back ----
  data::ZeltItemRecord ItemRecord(int index) const override;
  void SetArchiveItemId(int index, int itemId) const override;
  int FindItemByPath(const std::vector<std::string>& levelKeys) const override;
  std::vector<int> EndItems() const override;
  data::ZeltItemValues ItemValues(int index) const override;
  double UnitFactor(int index, int absPeriod) const override;
  std::string ModifierText(int index) const override;
  bool IsDeadItem(int index) const override;
  std::vector<int> InactiveItems() const override;
  bool ItemHasOverrides(int index) const override;
  int ItemTimeFence(int index) const override;

  // ---- helper series ----
  int HelperCount() const override;
  data::ZeltHelperRecord HelperRecord(int index) const override;
  void SetHelperArchiveId(int index, int helperId) const override;
  double HelperUnitFactor(int index, int absPeriod) const override;

  // ---- settings, messages and progress ----
  int MaxBatchTransItems() const override;
  data::ZeltArchiveSettings ArchiveSettings() const override;
  std::vector<data::ZeltRowLabel> OverrideRowLabels() const override;
  bool ReportWarnings() const override;
  bool OverrideMode83() const override;
  std::map<double, std::string> EventCodes() const override;
  void AddMessage(int itemIndex, std::string_view text) const override;
  platform::ProgressSink* Progress() const override;
  bool DiagnosticMode() const override;
  bool IsQuiet() const override;
  std::string NullOutputToken() const override;

  // ---- the numeric output (report kind 8): no report writer is bound to the database yet ----
  data::NumericOutputDesign GetNumericOutputDesign() const override { return {}; }
  std::set<std::string> ChosenOutputAttributes() const override { return {}; }
  std::set<std::string> ChosenOutputRowTypes() const override { return {}; }
  std::vector<std::string> RowTypeNamesOfCategory(int /*reportKind*/, int /*categoryId*/) const override {
    return {};
  }

 private:
  const CItem* Item(int index) const;
  CItem* MutableItem(int index) const;
  const CItem* Helper(int index) const;

  CScriptDoc& doc_;
};

} // namespace vantrel
