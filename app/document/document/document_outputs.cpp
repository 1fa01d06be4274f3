/*
 * Creates the workbook save queue and the waterfall cache on demand, and tracks the cache's period
 * window.
 */
#include "app/document/document/document_outputs.h"

#include <algorithm>
#include <utility>

#include "app/data/workbook/workbook_save_queue.h"
#include "app/document/document/waterfall_cache.h"

namespace vantrel {

// Defined here, where both unique_ptr targets are complete types; the header only forward declares
// them.
DocumentOutputs::DocumentOutputs() = default;
DocumentOutputs::~DocumentOutputs() = default;

void DocumentOutputs::BeginSavingWorkbooksAside() {
  if (!workbookSaves_) workbookSaves_ = std::make_unique<app::WorkbookSaveQueue>();
}

std::unique_ptr<app::WorkbookSaveQueue> DocumentOutputs::EndSavingWorkbooksAside() {
  return std::move(workbookSaves_);
}

bool DocumentOutputs::ShowArchiveRow(const std::string& name) {
  if (std::find(archiveRows_.begin(), archiveRows_.end(), name) != archiveRows_.end()) return false;
  archiveRows_.push_back(name);
  return true;
}

WaterfallCache& DocumentOutputs::Waterfall() {
  if (!waterfall_) waterfall_ = std::make_unique<WaterfallCache>();
  return *waterfall_;
}

// Assigns in place instead of resetting the pointer, so references from Waterfall() stay valid.
void DocumentOutputs::EmptyWaterfall() {
  if (waterfall_) *waterfall_ = WaterfallCache{};
  ForgetWaterfallWindow();
}

void DocumentOutputs::WidenWaterfallWindow(int first, int last) {
  // Read before either bound changes; min with the unset -1 would stay -1. A window 100..110
  // widened by 95..105 becomes 95..110.
  const bool set = HasWaterfallWindow();
  waterfallFirst_ = set ? std::min(waterfallFirst_, first) : first;
  waterfallLast_ = set ? std::max(waterfallLast_, last) : last;
}

} // namespace vantrel
