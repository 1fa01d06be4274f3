// What the document's outputs keep between commands: the archived forecast rows the views and
// reports show (the items then carry the archived forecasts), the kinds of integer forecasts
// shown, the layout the batch run's outputs were written in, and the waterfall cache of
// archived forecasts by lead time that the tracking, waterfall and exception reports read.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vantrel {

struct WaterfallCache; // waterfall_cache.h

class DocumentOutputs {
 public:
  DocumentOutputs();
  ~DocumentOutputs();
  DocumentOutputs(const DocumentOutputs&) = delete;
  DocumentOutputs& operator=(const DocumentOutputs&) = delete;

  // --- The archived forecast rows shown --------------------------------------------------------
  bool ShowsArchivedForecasts() const { return !archiveRows_.empty(); }
  // The row joins the archived rows shown; false when it was one already.
  bool ShowArchiveRow(const std::string& name);

  // --- Integer forecasts: kind 0 of the final forecast, 1 of the statistical one ---------------
  bool ShowsIntegerForecasts(int kind) const { return integerForecastKinds_.contains(kind); }
  void ShowIntegerForecasts(std::set<int> kinds) { integerForecastKinds_ = std::move(kinds); }

  // --- The layout a batch run applied before it wrote its outputs ------------------------------
  void RecordAppliedLayout(std::string name) { appliedLayout_ = std::move(name); }
  const std::string& AppliedLayout() const { return appliedLayout_; }

  // --- The waterfall cache ---------------------------------------------------------------------
  // Made empty on first use.
  WaterfallCache& Waterfall();
  // Empties the cache when there is one.
  void EmptyWaterfall();

 private:
  std::vector<std::string> archiveRows_;
  std::set<int> integerForecastKinds_;
  std::string appliedLayout_;
  std::unique_ptr<WaterfallCache> waterfall_;
};

} // namespace vantrel
