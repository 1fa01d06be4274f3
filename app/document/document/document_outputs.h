// What the document's outputs keep between commands: the archived forecast rows the views and
// reports show (the items then carry the archived forecasts), the kinds of integer forecasts
// shown, the layout the batch run's outputs were written in, and the waterfall cache of
// archived forecasts by lead time that the tracking, waterfall and exception reports read,
// with the window of target periods it was read for; and, while a batch run asks for it, the
// numeric output workbooks being saved beside the steps that follow them.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vantrel {

struct WaterfallCache; // waterfall_cache.h
namespace app {
class WorkbookSaveQueue; // app/data/workbook/workbook_save_queue.h
}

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

  // --- Workbooks saved aside -------------------------------------------------------------------
  // From Begin to End, a numeric output workbook is saved on a thread of its own and its
  // command returns once the sheet holds the output (FinishWorkbooksSavedAside in
  // report_export.h ends it and tells what failed); otherwise each is saved before its command
  // returns.
  void BeginSavingWorkbooksAside();
  // The queue while saving aside, else null.
  app::WorkbookSaveQueue* WorkbooksSavedAside() { return workbookSaves_.get(); }
  // The queue of the saves begun aside (null when none was begun); saving aside is off.
  std::unique_ptr<app::WorkbookSaveQueue> EndSavingWorkbooksAside();

  // --- The waterfall cache ---------------------------------------------------------------------
  // Made empty on first use.
  WaterfallCache& Waterfall();
  // Empties the cache when there is one and forgets its window.
  void EmptyWaterfall();

  // --- The window of absolute target periods the waterfall cache was read for ---------------
  // Unset until the first read and after EmptyWaterfall or ForgetWaterfallWindow.
  bool HasWaterfallWindow() const { return waterfallFirst_ >= 0 && waterfallLast_ >= 0; }
  // -1 while unset.
  int WaterfallFirst() const { return waterfallFirst_; }
  int WaterfallLast() const { return waterfallLast_; }
  // The window is set and holds the periods first..last.
  bool WaterfallWindowCovers(int first, int last) const {
    return HasWaterfallWindow() && first >= waterfallFirst_ && last <= waterfallLast_;
  }
  // An unset window becomes first..last; a set one grows to hold them as well.
  void WidenWaterfallWindow(int first, int last);
  // The next read computes the window anew; the cache keeps what it holds.
  void ForgetWaterfallWindow() { waterfallFirst_ = waterfallLast_ = -1; }

 private:
  std::vector<std::string> archiveRows_;
  std::set<int> integerForecastKinds_;
  std::string appliedLayout_;
  std::unique_ptr<WaterfallCache> waterfall_;
  std::unique_ptr<app::WorkbookSaveQueue> workbookSaves_;
  int waterfallFirst_ = -1;
  int waterfallLast_ = -1;
};

} // namespace vantrel
