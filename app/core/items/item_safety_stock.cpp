// Safety stock of items whose baseline comes from child projects, the machine-learning
// checks before a run, and small helpers of override-conflict resolution.

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/model.h"
#include "app/core/items/safety_stock.h"
#include "app/core/settings/inival.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "vantrel/forecast_api.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// Recomputes the forecast limits and safety stock of items whose baseline comes from child
// projects. ComputeSafetyStock checks whether that applies, copies the item's stored record into
// the engine's form, lets the engine fill plain arrays, turns limits into offsets where needed,
// scales them and writes the forecast part back to the item. The stored record is one of two,
// chosen by the document's collaboration type. Separate helpers decide whether a learned model
// must be reset and search or sum the entries of override conflicts.
constexpr int kBaselineClassRow = 3;
constexpr int kFamilyMachLearn = 19;
// The largest finite single-precision value, used as a bound when forecasts are clamped.
constexpr double kFloatMax = 3.4028234663852886e38;

bool HasSafetyData(const PeriodOutputRecord& data) {
  // Kind 0 counts only when it has values by period; a kind above 0 counts without them, a
  // negative one never.
  return data.nKind > 0 || (data.nKind == 0 && !data.values.empty());
}

std::string WithoutSpaces(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // isspace needs the cast, as a negative char would be undefined behaviour.
    if (std::isspace(static_cast<unsigned char>(c)) == 0) out += c;
  }
  return platform::ToUpperText(out);
}

// The arrays of one DlkGetUpperLowerSafety call, indexed as the engine indexes them:
// offsets by position from the start period d, the stock by lead from 0.
struct SafetyArrays {
  std::vector<double> lower;
  std::vector<double> upper;
  std::vector<double> stock;
};

// Positions count from period d, so position k is period d + k. Whatever the item lacks stays 0.
SafetyArrays ReadSafetyArrays(const CItem& item, int d, int positions, int horizon) {
  SafetyArrays arrays{std::vector<double>(static_cast<std::size_t>(positions), 0.0),
                      std::vector<double>(static_cast<std::size_t>(positions), 0.0),
                      std::vector<double>(static_cast<std::size_t>(horizon), 0.0)};
  for (int k = 0; k < positions; ++k) {
    const auto at = static_cast<std::size_t>(k);
    if (item.HasSeriesValue(kSeriesLowerOffset, d + k))
      arrays.lower[at] = item.GetSeriesValue(kSeriesLowerOffset, d + k, false);
    if (item.HasSeriesValue(kSeriesUpperOffset, d + k))
      arrays.upper[at] = item.GetSeriesValue(kSeriesUpperOffset, d + k, false);
  }
  // The stock is indexed by lead, with 0 at the item's first forecast period.
  const int first = item.GetFirstForecastPeriod();
  for (int k = 0; k < horizon; ++k) {
    if (item.HasSeriesValue(kSeriesSafetyStock, first + k))
      arrays.stock[static_cast<std::size_t>(k)] = item.GetSeriesValue(kSeriesSafetyStock, first + k, false);
  }
  return arrays;
}

// Writes back only positions s to s + horizon - 1, the forecast part, so limits stored for earlier
// periods stay unchanged.
void WriteSafetyArrays(CItem& item, int d, int s, int horizon, const SafetyArrays& arrays) {
  for (int k = s; k < s + horizon; ++k) {
    const auto at = static_cast<std::size_t>(k);
    item.SetSeriesValue(kSeriesLowerOffset, d + k, arrays.lower[at], false);
    item.SetSeriesValue(kSeriesUpperOffset, d + k, arrays.upper[at], false);
  }
  const int first = item.GetFirstForecastPeriod();
  for (int k = 0; k < horizon; ++k)
    item.SetSeriesValue(kSeriesSafetyStock, first + k, arrays.stock[static_cast<std::size_t>(k)], false);
}

} // namespace

void CopySafetyDataToEngine(const PeriodOutputRecord& data, sigmavalues& record) {
  record.eModelType = data.nKind;
  record.bDeclined = data.nAux;
  record.dPow = data.dFactor;
  // The stored values hold the bit pattern of a double; an ordinary conversion would yield a
  // different number.
  record.dParam1 = std::bit_cast<double>(data.nValueA);
  record.dParam2 = std::bit_cast<double>(data.nValueB);
  record.dParam3 = std::bit_cast<double>(data.nValueC);
  // Without all three arrays only the scalar fields above are passed on.
  if (record.pfValue == nullptr || record.pfCum == nullptr || record.pfOriginal == nullptr) return;
  int k = 0;
  for (const auto& [period, entry] : data.values) {
    // Stops at the record's horizon so the arrays are not overrun. Entries go in by their order in
    // the map, from position 0.
    if (k >= record.nHorizon) break;
    record.pfValue[k] = entry[0];
    record.pfCum[k] = entry[1];
    record.pfOriginal[k] = entry[2];
    ++k;
  }
}

const PeriodOutputRecord& CItem::SafetyStockData() const {
  return pDoc->GetCollaborationType() != 0 ? distributionA.Read() : distributionB.Read();
}

PeriodOutputRecord& CItem::WriteSafetyStockData() {
  // Must make the same choice as SafetyStockData, or data would be written to one record and read
  // from the other.
  return pDoc->GetCollaborationType() != 0 ? distributionA.Write() : distributionB.Write();
}

// True only for a defined line item of a collaboration parent with usable stored data, whose
// baseline row carries the child-baseline name, compared without regard to case.
bool CItem::UsesChildBaseline() const {
  if (!pDoc->IsCollaborationParent()) return false;
  const PeriodOutputRecord& data = SafetyStockData();
  if (nBaselineRowKind != kBaselineClassRow || data.nCount <= 0) return false;
  if (data.nKind == 0 && data.values.empty()) return false;
  if (!bDefined || line.nKind != kLineItem) return false;
  const std::string rowName = pDoc->GetRowTypeName(nBaselineRowKind, nBaselineRowIndex);
  return platform::EqualsNoCase(rowName, platform::GetResourceString(platform::kIdsChildBaselineForecast));
}

// Returns true when the limits were recomputed, when nothing had to be (not a collaboration
// parent, or periods held back for an item on the child baseline), and for a safety-stock
// mode the engine does not know; false when the item keeps safety-stock data of its own that
// the child baseline does not cover, or has none to recompute from.
bool ComputeSafetyStock(CItem& item, int itemIndex, int heldBack, int /*unused*/) {
  const ItemDocumentContext& doc = *item.pDoc;
  bool fromChildren = item.UsesChildBaseline();
  // A negative index has no place in the hierarchy, so descendants are asked only from 0 up.
  if (!fromChildren) fromChildren = itemIndex >= 0 && doc.AllEndDescendantsUseChildBaseline(itemIndex);
  const PeriodOutputRecord& data = item.SafetyStockData();

  if (!fromChildren || heldBack != 0) {
    if (!doc.IsCollaborationParent()) return true;
    if (!fromChildren && heldBack == 0 && HasSafetyData(data)) return false;
    return fromChildren || data.nKind < 0 || data.nKind > 4;
  }
  if (data.nKind == 0 && data.values.empty()) return false;

  const int d = item.GetAnalysisStartPeriod(itemIndex);
  // Counts the history periods from d, both ends included: a last period of 48 and a start of 13
  // give 36.
  const int s = std::min(item.GetLastPeriod(false), doc.GetLastHistoricPeriod() - heldBack) - d + 1;
  const int h = item.GetHorizon();
  if (s < 1 || h < 1) return false;

  tseries series;
  series.nLen = s;
  series.nHorizon = h;
  series.nPpc = item.nPpc;
  series.nPpy = item.nPpy;
  settingsex settings;
  settings.dPow = 1.0;
  settings.bNegative = doc.GetOptions().NegativeForecasts;
  sigmavalues record;
  // The arrays must exist before the copy, which otherwise passes over the values by period.
  record.Alloc(h);
  CopySafetyDataToEngine(data, record);

  SafetyArrays arrays = ReadSafetyArrays(item, d, s + h, h);
  DlkGetUpperLowerSafety(s, s, s + h, 0, item.GetLowerPercentile(), item.GetUpperPercentile(), &record,
                         record.pfOriginal, arrays.lower.data(), arrays.upper.data(), arrays.stock.data(),
                         &series, &item.stat, &settings);

  // The normal kind returns limits around the forecast; they become offsets once the
  // forecast is taken off. The other kinds return distances already.
  if (record.eModelType == 0) {
    // Unless negative forecasts are allowed, the forecast is held at 0 or above before it is taken
    // off.
    const double floor = doc.GetOptions().NegativeForecasts != 0 ? -kFloatMax : 0.0;
    for (int k = s; k < s + h; ++k) {
      // Limits of 130 and 70 around a forecast of 100 become 30 and -30. The forecast is indexed
      // by lead, the limits by position, hence k - s.
      double& v = record.pfOriginal[k - s];
      v = std::clamp(v, floor, kFloatMax);
      arrays.upper[static_cast<std::size_t>(k)] -= v;
      arrays.lower[static_cast<std::size_t>(k)] -= v;
    }
  }

  // A named record carries a factor per period as its fourth value: 1.5 turns offsets of -30 and
  // 30 into -45 and 45, and a stock of 20 into 30.
  if (!data.strName.empty()) {
    for (int k = 0; k < h; ++k) {
      const int period = doc.GetLastFittingPeriod() + k + 1;
      const auto entry = data.values.find(period);
      if (entry == data.values.end()) continue;
      const double f = entry->second[3];
      // Written as a negated comparison so that NaN is caught too; such periods keep their
      // unscaled results.
      if (!(f > 0.0) || !std::isfinite(f) || f == kMissingValue) continue;
      arrays.lower[static_cast<std::size_t>(s + k)] *= f;
      arrays.upper[static_cast<std::size_t>(s + k)] *= f;
      arrays.stock[static_cast<std::size_t>(k)] *= f;
    }
  }
  WriteSafetyArrays(item, d, s, h, arrays);
  return true;
}

// Returns true when the model must be reset, but is not a pure test: it can also clear bOptimized
// in the settings.
bool CItem::MachLearnNeedsReset(const double* values, int n, int family) {
  if (mlSet == nullptr) return true;
  MACHLEARNSET& set = *mlSet;
  if (set.bModelValid == 0) return true;
  // The depth range of the objective: Tweedie 1 to 2, squared error 1 to 3.
  const int maxDepth = set.bSquaredError == 0 ? 2 : 3;
  if (set.nDepthUsed < 1 || set.nDepthUsed > maxDepth) return true;

  const double m = mean(values, n);
  const bool hasDefinition = GetMachLearnDefinition() != nullptr;
  const bool plain = family != kFamilyMachLearn || !hasDefinition;
  // Same length and practically the same mean count as unchanged data; a reset is then needed only
  // for family 19 with a definition.
  if (n == set.nLenAtFit && std::abs(set.dMeanAtFit - m) < 1e-6) return !plain;
  const double stored = std::abs(set.dMeanAtFit);
  // A mean that moves from 100 to 101 is a change of 1%, inside the 2% limit. The test for a
  // stored mean above 0 prevents a division by zero.
  if (stored > 0.0 && std::abs(set.dMeanAtFit - m) / stored < 0.02) {
    // With a definition in family 19, the flag is cleared only if the item's text equals the
    // stored one, ignoring spaces and case.
    if (plain || WithoutSpaces(line.szText) == WithoutSpaces(set.sModelItem)) set.bOptimized = 0;
  }
  return true;
}

bool CItem::HasMachLearnInputs() const {
  if (mlSet == nullptr) return false;
  // False only if there are no explanatory variables and no event schedules while bOptimize is
  // set.
  return !(mlSet->nExplVars == 0 && mlSet->nEventSchedules == 0 && mlSet->bOptimize != 0);
}

// Returns the spelling held in the set, not the one asked for; an empty string means not found.
std::string FindNameNoCase(const std::set<std::string>& names, const std::string& text) {
  for (const std::string& name : names) {
    if (platform::EqualsNoCase(name, text)) return name;
  }
  return {};
}

// The result tells a sum that happens to be 0 from a period without entries. Any earlier content
// of sum is lost.
bool SumOtherEntriesAtPeriod(const std::map<int, std::map<int, double>>& entries, int period, double& sum,
                             int excludedKey) {
  sum = 0.0;
  bool added = false;
  for (const auto& [key, values] : entries) {
    // With keys -1, 1, 2 and 3 and 2 excluded, only the entries of 1 and 3 are added.
    if (key == excludedKey || key == -1) continue;
    if (const auto found = values.find(period); found != values.end()) {
      sum += found->second;
      added = true;
    }
  }
  return added;
}

} // namespace vantrel
