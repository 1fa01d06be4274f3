#pragma once

// One call of CItem::Forecast: the engine records it builds on its own stack, the family
// dispatch, the status and model update, and the storing of the results. Internal to the
// item's forecast files; CItem::Forecast is the public entry.
//
// Records: the series record points into the item's series (S2 point forecasts, S5/S6
// absolute limits during the call, S7 safety stock from the first forecast period, S9
// seasonal indexes, S1 corrected history) and into the buffers here, so nothing of this
// object may move while the engine runs. The item's own records (stat, smState, expert,
// rollStats, mlSpace) are passed by address.

#include <memory>
#include <string>
#include <vector>

#include "app/core/items/item_context.h"
#include "app/core/items/item_engine_records.h"
#include "app/core/items/item_forecast_engine.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/period_map.h"
#include "app/core/items/rolling_evaluation.h"
#include "platform/strings/string_ids.h"

namespace vantrel {

class CItem;

// The message ids the forecast run reports.
inline constexpr int kMsgDiscreteFailed = platform::kIdsDiscreteModelFailed;
inline constexpr int kMsgCrostonFailed = platform::kIdsCrostonModelFailed;
inline constexpr int kMsgIndexesIgnored = platform::kIdsIndexesIgnored;
inline constexpr int kMsgAcfTooShort = platform::kIdsAcfDataTooShort;
inline constexpr int kMsgNeedsPositiveData = platform::kIdsModelNeedsPositiveData;
inline constexpr int kMsgCrostonTooFewPoints = platform::kIdsReasonTooFewPoints;
inline constexpr int kMsgCrostonNotIntermittent = platform::kIdsReasonNotIntermittent;
inline constexpr int kMsgCrostonNegatives = platform::kIdsReasonNegativeData;
inline constexpr int kMsgAutomaticBoxJ = platform::kIdsAutomaticBoxJChosen;
inline constexpr int kMsgCollinearData = platform::kIdsCollinearData;
inline constexpr int kMsgModelCannotBeFitted = platform::kIdsModelCannotBeFitted;
inline constexpr int kMsgNotEnoughData = platform::kIdsNotEnoughData;

inline constexpr int kStatusOk = 2048;
inline constexpr int kStatusTooFewForAcf = 2049;
inline constexpr int kStatusCollinear = 2054;
inline constexpr int kStatusNeedsPositive = 2078;
inline constexpr int kStatusNoAnalogData = 2079;
inline constexpr int kStatusCrostonTooFew = 2081;
inline constexpr int kStatusCrostonFrequency = 2082;
inline constexpr int kStatusCrostonNegatives = 2083;
inline constexpr int kStatusNotEnoughData = 2090;
// Not an engine status: the family the item asks for has no routine in this program.
inline constexpr int kStatusServiceUnavailable = -1;

// The text of a message with its "%s" markers replaced in order.
std::string ForecastMessage(int id, const std::vector<std::string>& arguments);

class ItemForecastRun {
 public:
  struct Arguments {
    int itemIndex = -1;
    int holdout = 0;
    bool clipToProject = false;
    CItem* indexesGroup = nullptr;
    double* level = nullptr;
    double* trend = nullptr;
    double* seasonal = nullptr;
    double* extendedSeasonal = nullptr;
    bool reportMessages = true;
  };

  ItemForecastRun(CItem& item, const Arguments& arguments);
  ItemForecastRun(const ItemForecastRun&) = delete;
  ItemForecastRun& operator=(const ItemForecastRun&) = delete;

  // The steps of the run; the result of CItem::Forecast.
  int Run();

 private:
  // Unavailable: the family asked for has no routine, and nothing ran.
  enum class Path { General, NewProduct, Component, DynRegr, Unavailable };

  // item_forecast_driver.cpp
  void ComputeWindow();
  bool SkipWithoutEngine();
  void PrepareModelObject();
  void BuildRecords();
  void CopyModelIntoRecords();
  void EnsureSeriesRoom();
  void RunGeneral();
  void RecomputeUntransformedMoments();
  void StoreDistributionAndSafetyStock();
  void StoreResults();
  void Finish();
  const ItemHierarchyQueries* Hierarchy() const;

  // item_forecast_paths.cpp
  void Dispatch();
  void RunDynamicRegression();
  void RunByAnalogy();
  void RunBass();
  void RunComponent();
  void PrepareMachLearnPath();
  void PrepareExpertMachLearn();
  ItemRunWindow Window() const;
  void RefuseUnavailable(const std::string& family);
  void WriteComponentResults(const ComponentRunResult& result);
  void RollComponent(const CompModelDef& definition, RollingEvalRecord& rolling);

  // item_forecast_status.cpp
  void UpdateModel(bool answer, int usedSubType);
  void UpdateExSmModel(CModelExSm& model);
  void UpdateBoxJModel(CModelBoxJ& model, int usedSubType);
  void AddMessage(int id, const std::vector<std::string>& arguments);

  CItem& item_;
  const Arguments args_;
  const ItemForecastServices& services_;
  const ItemForecastEngine& engine_;

  bool collaborationSets_ = false; // no collaboration type, at least one collaboration set
  bool collaborationType_ = false;
  int fitStart_ = 0;
  int fitEnd_ = 0;
  int nLen_ = 0;
  int rollCount_ = 0; // held-back values the history really has (at most the holdout)
  int requestedFamily_ = 0;
  int requestedSubType_ = 0;
  bool trainedMachLearnSet_ = false;

  EngineRunRequest request_;
  settingsex settings_;
  tseries series_;
  tseries seriesBeforeDispatch_;
  EngineRunBuffers buffers_;
  exsm smoothing_;
  boxj arima_;
  _sma average_;
  _dscr discrete_;
  crostonstats croston_;
  curvefitting curve_;
  std::vector<double> analog_;
  std::string requestedSpecText_; // the Box-Jenkins model's text before the run
  boxj requestedOrders_;

  int status_ = 0;
  bool success_ = false;
  Path path_ = Path::General;
  bool analogyFellBack_ = false;
  bool safetyStockComputed_ = false;
};

} // namespace vantrel
