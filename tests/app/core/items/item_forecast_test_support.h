#pragma once

// A scripted engine and a document for forecast-run tests of an item. The engine answers
// each call with the next scripted reply (the default reply when the script is used up):
// it records what it was given, writes a point forecast `point + i` at every index i of the
// call's array length, limits `point + i ± band`, and sets the family, mode and power it
// "fitted".

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/items/item_context.h"
#include "app/core/items/item_forecast_engine.h"
#include "app/core/items/item_forecast_service.h"
#include "app/core/items/item_snapshot.h"
#include "platform/archive/binary_archive.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel::testing_support {

struct EngineReply {
  int status = 2048;
  int family = 1; // family "fitted"; -1 keeps the requested one
  int mode = 0;
  double power = 1.0;
  double point = 100.0;
  double band = 2.0;
  // Further changes to the records (fitted model, statistics).
  std::function<void(settingsex&, exsm&, boxj&, _dscr&, crostonstats&, curvefitting&, stdstat&)> fit;
};

class ScriptedEngine : public ItemForecastEngine {
 public:
  int Forecast(tseries* series, stdstat* stats, settingsex* settings, exsm* smoothing, boxj* arima,
               MACHLEARNSPACE* space, _sma*, _dscr* discrete, crostonstats* croston, curvefitting* curve,
               rollstat*, int* rollCount, smstate*, _expert*) const override {
    ++forecastCalls;
    lastSpace = space;
    lastSetInSpace = space != nullptr ? space->pSet : nullptr;
    lastRollCount = rollCount != nullptr ? *rollCount : -1;
    const EngineReply reply = Next();
    Record(*series, *settings, reply, rollCount != nullptr ? *rollCount : 0);
    if (reply.fit) reply.fit(*settings, *smoothing, *arima, *discrete, *croston, *curve, *stats);
    if (afterFit) afterFit(*series);
    return reply.status;
  }
  int ForecastNewProduct(tseries* series, stdstat*, settingsex* settings, BYANLG* analogy, BASSDIFF* bass,
                         rollstat*, int*) const override {
    ++newProductCalls;
    const EngineReply reply = Next();
    Record(*series, *settings, reply, 0);
    if (analogy != nullptr) analogy->bFitted = reply.status == 2048 ? 1 : 0;
    if (bass != nullptr) bass->bFitted = reply.status == 2048 ? 1 : 0;
    return reply.status;
  }

  mutable std::deque<EngineReply> replies;
  EngineReply defaultReply;
  // Further writes into the run's series after every fit (a safety stock, a corrected value).
  std::function<void(tseries&)> afterFit;
  mutable int forecastCalls = 0;
  mutable int newProductCalls = 0;
  mutable std::vector<int> requestedFamilies; // iModelFamily handed in, per call
  mutable std::vector<int> lengths;           // nLen per call
  mutable std::vector<double> firstValues;    // pfY[0] per call
  mutable std::vector<int> startYears;        // nY1 per call
  mutable MACHLEARNSPACE* lastSpace = nullptr;
  mutable MACHLEARNSET* lastSetInSpace = nullptr;
  mutable int lastRollCount = -1;
  mutable int lastExpTryMachLearn = -1;

 private:
  EngineReply Next() const {
    if (replies.empty()) return defaultReply;
    EngineReply reply = replies.front();
    replies.pop_front();
    return reply;
  }
  void Record(tseries& series, settingsex& settings, const EngineReply& reply, int rollCount) const {
    requestedFamilies.push_back(settings.iModelFamily);
    lengths.push_back(series.nLen);
    firstValues.push_back(series.nLen > 0 ? series.pfY[0] : -1.0);
    startYears.push_back(series.nY1);
    lastExpTryMachLearn = settings.bExpTryMachLearn;
    const int length = series.GetArrayLength(rollCount);
    for (int i = 0; i < length; ++i) {
      const auto k = static_cast<std::size_t>(i);
      series.pfPoint[k] = reply.point + i;
      series.pfUpper[k] = reply.point + i + reply.band;
      series.pfLower[k] = reply.point + i - reply.band;
    }
    if (reply.family >= 0) settings.iModelFamily = reply.family;
    settings.eModelMode = reply.mode;
    settings.dPow = reply.power;
  }
};

// The fake hierarchy with the forecast driver's queries.
class ForecastHierarchy : public FakeHierarchy {
 public:
  bool InheritsTopDown(int itemIndex) const override { return topDown.contains(itemIndex); }
  bool IsBelowTopDownLevel(int itemIndex) const override { return belowTopDown.contains(itemIndex); }
  int GetLaunchPeriod(int itemIndex) const override {
    const auto found = launches.find(itemIndex);
    return found == launches.end() ? -1 : found->second;
  }
  std::set<int> topDown;
  std::set<int> belowTopDown;
  std::map<int, int> launches;
};

class ForecastDocument : public FakeDocument {
 public:
  ForecastDocument() {
    services.engine = &engine;
    realHierarchy = &forecastHierarchy;
  }
  const ItemForecastServices& GetForecastServices() const override {
    return libraryDefaults ? DefaultForecastServices() : services;
  }
  int GetCollaborationSetCount() const override { return collaborationSets; }

  // The ids of the messages, in order.
  std::vector<int> MessageIds() const {
    std::vector<int> ids;
    for (const FakeMessage& m : messages) ids.push_back(m.id);
    return ids;
  }

  ScriptedEngine engine;
  ItemForecastServices services;
  // The defaults a document without services of its own gets (the library and the item's
  // own routines) in place of `services`.
  bool libraryDefaults = false;
  ForecastHierarchy forecastHierarchy;
  int collaborationSets = 0;
};

// A defined monthly end item from 2020/1 with `count` history values 1, 2, 3, ..., its
// forecast window sized for the document's holdout.
inline std::unique_ptr<CItem> MakeRunItem(ForecastDocument& doc, int count,
                                          const std::string& text = "WIDGET") {
  auto item = MakeEndItem(doc, count, text);
  item->ResizeForecastSeries(doc.holdout, true);
  return item;
}

// Series n over `periods` periods from the item's origin: whether it has a value in each,
// and the stored value.
struct SeriesRead {
  std::vector<bool> present;
  std::vector<double> values;
  bool operator==(const SeriesRead&) const = default;
};

inline SeriesRead ReadSeriesPeriods(const CItem& item, int n, int periods) {
  SeriesRead read;
  for (int p = item.GetOrigin(); p < item.GetOrigin() + periods; ++p) {
    read.present.push_back(item.HasSeriesValue(n, p));
    read.values.push_back(item.GetSeriesValue(n, p, false));
  }
  return read;
}

// The bytes of the item's snapshot.
inline std::vector<std::uint8_t> SnapshotBytes(const CItem& item) {
  platform::ArchiveWriter out;
  StoreSnapshot(item, out);
  return out.Bytes();
}

} // namespace vantrel::testing_support
