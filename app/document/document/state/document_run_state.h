// The document's forecast run: which forecast the next run makes, whether the items are being
// forecast now, what the last run left owing (a recalculation of the overrides, a forecast the
// load asked for), whether the archive initialisation is replaying earlier origins, and the
// number of bulk forecasts the project has made. Only the odometer is saved with the project
// (the definition's ForecastCount); the pending kind travels in the snapshot's header.
#pragma once

#include <algorithm>

namespace vantrel {

// The forecast run a change asks for: conditional forecasts only the items whose inputs
// changed (and the items they affect), bulk every item.
inline constexpr int kForecastModeConditional = 2;
inline constexpr int kForecastModeBulk = 3;

class DocumentRunState {
 public:
  // --- The forecast pending: 0 none, else kForecastModeConditional or kForecastModeBulk ----
  int PendingMode() const { return pendingMode_; }
  bool IsForecastPending() const { return pendingMode_ != 0; }
  bool IsBulkForecastPending() const { return pendingMode_ == kForecastModeBulk; }
  // A pending kind handed on as it is (a snapshot's header, a caller's choice of kind).
  void RequestForecast(int mode) { pendingMode_ = mode; }
  void RequestBulkForecast() { pendingMode_ = kForecastModeBulk; }
  void RequestConditionalForecast() { pendingMode_ = kForecastModeConditional; }
  // A conditional forecast, unless a bulk one is pending already.
  void RequestAtLeastConditionalForecast() {
    pendingMode_ = std::max(pendingMode_, kForecastModeConditional);
  }
  // The run has made the forecast asked for.
  void ClearPendingForecast() { pendingMode_ = 0; }

  // --- The items are being forecast ------------------------------------------------------
  void BeginForecasting() { forecasting_ = true; }
  void EndForecasting() { forecasting_ = false; }
  bool IsForecasting() const { return forecasting_; }

  // --- The overrides wait for a recalculation (Recalculate reconciles them) ----------------
  void MarkRecalculationPending() { recalculationPending_ = true; }
  void RecalculationDone() { recalculationPending_ = false; }
  bool IsRecalculationPending() const { return recalculationPending_; }

  // --- The forecasts changed since the document began (a new document counts as changed) --
  void MarkForecastChanged() { forecastChanged_ = true; }
  bool ForecastChanged() const { return forecastChanged_; }

  // --- The project the load converted (another locale, an older version) owes a forecast --
  void RequireReforecast() { reforecastRequired_ = true; }
  void ReforecastDone() { reforecastRequired_ = false; }
  bool IsReforecastRequired() const { return reforecastRequired_; }

  // --- The program itself posted Read Data, which then goes on to forecast -----------------
  void BeginAutomaticRead() { automaticRead_ = true; }
  void EndAutomaticRead() { automaticRead_ = false; }
  bool IsAutomaticRead() const { return automaticRead_; }

  // --- The archive initialisation replays earlier origins: its forecasts add no export step,
  // purge no origin, redraw no view and show no message ----------------------------------------
  void BeginArchiveInitialisation() { initialisingArchive_ = true; }
  void EndArchiveInitialisation() { initialisingArchive_ = false; }
  bool IsInitialisingArchive() const { return initialisingArchive_; }

  // --- The forecast odometer: the bulk forecasts the project has made ----------------------
  int ForecastCount() const { return forecastCount_; }
  // Counts one more bulk forecast; returns the new count.
  int CountBulkForecast() { return ++forecastCount_; }
  // The count the project file kept, or 0 for a new project.
  void RestoreForecastCount(int count) { forecastCount_ = count; }

 private:
  int pendingMode_ = 0;
  bool forecasting_ = false;
  bool recalculationPending_ = false;
  bool forecastChanged_ = true;
  bool reforecastRequired_ = false;
  bool automaticRead_ = false;
  bool initialisingArchive_ = false;
  int forecastCount_ = 0;
};

} // namespace vantrel
