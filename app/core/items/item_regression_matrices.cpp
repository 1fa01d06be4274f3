// Correlation and covariance matrices of a dynamic-regression item's history and the series
// of its model's active user terms.

#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_regression.h"
#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/regression_data.h"
#include "app/core/items/regression_terms.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

// Collects the item's history and its active user terms as period-keyed series, then applies one
// pairwise measure to every ordered pair. The history comes first, and without any history values
// the result is empty. Both public functions share this path and differ only in the measure they
// pass. The values form a square matrix stored row by row in the order of the names.
struct NamedSeries {
  std::string name;
  PeriodMap values; // present values only; a missing units factor leaves the period out
};

void AddPresent(PeriodMap& out, int period, double value) {
  if (value != kMissingValue) out[period] = value;
}

// The item's history and each active user term's series over [first, last].
std::vector<NamedSeries> CollectSeries(CItem& item) {
  std::vector<NamedSeries> series;
  const DynRegrModelDef* stored = item.GetDynRegrModelDef();
  if (item.GetDynRegrModel() == nullptr || stored == nullptr) return series;
  const ItemDocumentContext& doc = *item.pDoc;
  // Starts at the later of the document's first historic period and the item's origin.
  const int first = std::max(doc.GetFirstHistoricPeriod(), item.GetOrigin());
  const int last = doc.GetLastHistoricPeriod();

  NamedSeries history{item.line.szName, {}};
  for (int p = first; p <= last; ++p) {
    if (item.HasSeriesValue(kSeriesHistory, p))
      AddPresent(history.values, p, item.GetSeriesValue(kSeriesHistory, p, true));
  }
  // Added even when empty, so the front of the list is the history and ComputeMatrix can test it
  // there.
  series.push_back(std::move(history));

  // The copy receives the loaded term data, which GetRegressorItem below draws on when no helper
  // item has the term's name.
  DynRegrModelDef def = *stored;
  LoadRegressionTermData(item, def, item.GetAnalysisStartPeriod(-1), item.GetLastPeriod(true));
  for (const DynRegrTermSpec& term : def.terms) {
    if (term.bActive == 0 || !term.IsUserTerm()) continue;
    const CItem* source = doc.FindHelperItem(term.szName);
    if (source == nullptr) source = GetRegressorItem(item, def, term.szName);
    if (source == nullptr) continue;
    NamedSeries values{FormatRegressionTerm(term), {}};
    for (int p = first; p <= last; ++p) {
      // Chosen period by period: history wins, and the adjusted series fills in where history has
      // no value.
      if (source->HasSeriesValue(kSeriesHistory, p))
        AddPresent(values.values, p, source->GetSeriesValue(kSeriesHistory, p, true));
      else if (source->HasSeriesValue(kSeriesAdjusted, p))
        AddPresent(values.values, p, source->GetSeriesValue(kSeriesAdjusted, p, true));
    }
    if (!values.values.empty()) series.push_back(std::move(values));
  }
  return series;
}

// Returns the matrix order n; the entry for names i and j is values[i * n + j]. Old contents of
// both outputs are cleared first, so a return of 0 leaves them empty.
template <class Measure>
int ComputeMatrix(CItem& item, std::vector<std::string>& names, std::vector<double>& values,
                  Measure measure) {
  names.clear();
  values.clear();
  const std::vector<NamedSeries> series = CollectSeries(item);
  if (series.empty() || series.front().values.empty()) return 0;
  int start = series.front().values.begin()->first;
  for (const NamedSeries& s : series) {
    names.push_back(s.name);
    // Moves the start to the latest first period among the series, so an early stretch of one
    // cannot enter some pairs and not others. A history from period 1 and a term from period 4
    // start at 4.
    if (!s.values.empty()) start = std::max(start, s.values.begin()->first);
  }
  for (const NamedSeries& a : series) {
    for (const NamedSeries& b : series) {
      std::vector<double> x;
      std::vector<double> y;
      for (auto it = a.values.lower_bound(start); it != a.values.end(); ++it) {
        const auto other = b.values.find(it->first);
        // Gaps after the start are dropped pair by pair, so entries of one matrix can rest on
        // different numbers of periods.
        if (other == b.values.end()) continue;
        x.push_back(it->second);
        y.push_back(other->second);
      }
      // A pair with no period in common yields the missing marker, and the measure is never called
      // with empty vectors.
      values.push_back(x.empty() ? kMissingValue : measure(x, y));
    }
  }
  return static_cast<int>(names.size());
}

} // namespace

int ComputeTermCorrelations(CItem& item, std::vector<std::string>& names, std::vector<double>& values) {
  return ComputeMatrix(item, names, values, [](const std::vector<double>& x, const std::vector<double>& y) {
    double r = 0.0;
    // A return other than 1 means no correlation was obtained, so the entry becomes missing rather
    // than the initial 0, which would read as uncorrelated.
    return get_corr(x.data(), y.data(), 0, static_cast<int>(x.size()), &r) == 1 ? r : kMissingValue;
  });
}

int ComputeTermCovariances(CItem& item, std::vector<std::string>& names, std::vector<double>& values) {
  return ComputeMatrix(item, names, values, [](const std::vector<double>& x, const std::vector<double>& y) {
    return cov(x.data(), y.data(), static_cast<int>(x.size()));
  });
}

} // namespace vantrel
