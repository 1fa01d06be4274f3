// The seams the forecast and the snapshot of a document work through: the steps the forecast
// pipeline runs (the document's own over its main hierarchy, made on first use, unless a run
// or a test installs others), the readers of the project's override sources and the item
// writer and reader of the snapshot. A document made without readers or without the item
// writer and reader (a test's stand-in collections) has none, and what needs them reads and
// writes nothing.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "app/document/document/seams/forecast_steps.h"
#include "app/document/document/seams/override_source_reader.h"

namespace vantrel {

class SnapshotItemWriter; // snapshot_items.h
class SnapshotItemReader;

class DocumentPipeline {
 public:
  // --- The forecast steps ----------------------------------------------------------------------
  // Installs the steps the forecasts run through (a batch run's with its console report, a
  // test's), all four seams together; none gives the document its own again on the next use.
  void UseForecastSteps(std::optional<ForecastSteps> steps) { forecastSteps_ = std::move(steps); }
  // The steps installed, else those `makeOwn` makes now, kept from then on.
  template <class MakeOwn>
  const ForecastSteps& ForecastStepsOr(MakeOwn&& makeOwn) {
    if (!forecastSteps_) forecastSteps_.emplace(std::forward<MakeOwn>(makeOwn)());
    return *forecastSteps_;
  }

  // --- The readers of the override sources -----------------------------------------------------
  void UseOverrideSources(std::shared_ptr<OverrideSourceReader> readers) {
    overrideSources_ = std::move(readers);
  }
  // Null when the document has no readers.
  OverrideSourceReader* OverrideSources() const { return overrideSources_.get(); }
  // The sources' overrides put on every item again; nothing without readers.
  void ReapplySourceOverrides() const {
    if (overrideSources_) overrideSources_->ApplyOverridesToAllItems();
  }
  // Deletes the project's input overrides: their number, 0 without readers, -1 when the
  // database refused.
  int ClearInputOverrides() const { return overrideSources_ ? overrideSources_->ClearInputOverrides() : 0; }

  // --- The snapshot's item writer and reader ---------------------------------------------------
  // Null takes one away: the snapshot then holds no items, or a snapshot holding items is
  // refused.
  void UseSnapshotItems(std::shared_ptr<SnapshotItemWriter> writer,
                        std::shared_ptr<SnapshotItemReader> reader) {
    snapshotItemWriter_ = std::move(writer);
    snapshotItemReader_ = std::move(reader);
  }
  // Null when the document has none.
  SnapshotItemWriter* SnapshotItemsOut() const { return snapshotItemWriter_.get(); }
  SnapshotItemReader* SnapshotItemsIn() const { return snapshotItemReader_.get(); }

 private:
  std::optional<ForecastSteps> forecastSteps_;
  std::shared_ptr<OverrideSourceReader> overrideSources_;
  std::shared_ptr<SnapshotItemWriter> snapshotItemWriter_;
  std::shared_ptr<SnapshotItemReader> snapshotItemReader_;
};

} // namespace vantrel
