// The tables the document keeps beside its items: the component models the main items use,
// the event-code menu last built, the helper series' index, the outlier block the items'
// modifiers make, the snapshot's external and explanatory values by path and the hot list's
// totals. Each is derived from the items or read with them; the operations that rebuild one
// hand it over whole, so the paired maps inside always agree.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/period_map.h"
#include "app/core/settings/option_blocks.h"

namespace vantrel {

class ItemSideTables {
 public:
  using KeyPath = std::vector<std::string>;
  using PeriodValuesByPath = std::map<KeyPath, std::map<int, double>>;
  using HelperReferences = std::map<int, std::string>; // main item -> the helper it names

  // --- The component models: main item -> the model it uses, and each model's users (exact
  // names); rebuilt together from the items ------------------------------------------------
  void IndexComponentModels(std::map<int, std::string> modelByItem);
  const std::map<int, std::string>& ComponentModelsByItem() const { return compModelByItem_; }
  // The main items that name the model in exactly this spelling; empty when none does.
  const std::set<int>& ComponentModelUsers(const std::string& name) const;
  // The main items that use the model: every spelling of its name, as an item's forecast
  // finds its definition.
  std::set<int> ItemsUsingComponentModel(const std::string& name) const;

  // --- The event-code submenu last built: command id -> the code its entry sets ------------
  void ClearEventCodeMenu() { eventCodeMenu_.clear(); }
  void AddEventCodeEntry(int command, double code) { eventCodeMenu_[command] = code; }
  // The code the command's entry sets; none when the last menu had no such entry.
  std::optional<double> EventCodeOf(int command) const;

  // --- The helper series by name, over the helper collection (a helper index is a position
  // in it) ----------------------------------------------------------------------------------
  void ClearHelperNames();
  // The exact name and its lower-cased spelling both name the index (the last one indexed
  // of a spelling wins the case-blind lookup).
  void IndexHelperName(const std::string& name, int index);
  // The exact name first, then the case-blind one; -1 when neither is known.
  int FindHelperIndex(const std::string& name) const;
  bool HasHelperName(const std::string& name) const { return helperByName_.contains(name); }
  const std::map<std::string, int>& HelperNames() const { return helperByName_; }

  // --- The helpers the main items name: event schedules (EVENT=), weights (WGT=) and the
  // series of a by-analogy model; caches, rebuilt when modifiers change ---------------------
  void ClearHelperReferences();
  // An empty name drops the item's entry of that kind.
  void ReferToHelpers(int item, const std::string& eventSchedule, const std::string& weights,
                      const std::string& analogy);
  const HelperReferences& EventScheduleReferences() const { return eventSchedules_; }
  const HelperReferences& WeightReferences() const { return weights_; }
  const HelperReferences& AnalogyReferences() const { return analogies_; }
  // Every main item that names a helper of any kind.
  std::set<int> ItemsReferringToHelpers() const;

  // --- The project's outlier block as the items' modifiers make it --------------------------
  const OutlierOptions& EffectiveOutliers() const { return effectiveOutliers_; }
  void RecordEffectiveOutliers(const OutlierOptions& outliers) { effectiveOutliers_ = outliers; }

  // --- The snapshot's external-data and explanatory-variable values by item path ------------
  const PeriodValuesByPath& ExternalData() const { return externalData_; }
  const PeriodValuesByPath& ExplanatoryData() const { return explanatoryData_; }
  bool HasExplanatoryData() const { return !explanatoryData_.empty(); }
  void ReplaceExternalData(PeriodValuesByPath values) { externalData_ = std::move(values); }
  void ReplaceExplanatoryData(PeriodValuesByPath values) { explanatoryData_ = std::move(values); }

  // --- The hot-list items' history summed by period in the current units --------------------
  const PeriodMap& HotListTotals() const { return hotListTotals_; }
  void ReplaceHotListTotals(PeriodMap totals) { hotListTotals_ = std::move(totals); }

 private:
  std::map<int, std::string> compModelByItem_;
  std::map<std::string, std::set<int>> compModelUsers_;
  std::map<int, double> eventCodeMenu_;
  std::map<std::string, int> helperByName_;      // exact name -> helper index
  std::map<std::string, int> helperByLowerName_; // lower-cased name -> the last helper index of that spelling
  HelperReferences eventSchedules_, weights_, analogies_;
  OutlierOptions effectiveOutliers_;
  PeriodValuesByPath externalData_, explanatoryData_;
  PeriodMap hotListTotals_;
};

} // namespace vantrel
