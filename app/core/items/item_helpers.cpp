// Small helpers beside the item: geometric sums, quarters, period-map spans, option and
// record resets, and the dependency depth of calculated-row formulas.

#include "app/core/items/item_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <vector>

#include "app/core/items/formula_depth.h"
#include "app/core/items/options.h"
#include "app/core/settings/option_blocks.h"
#include "vantrel/model_records.h"

namespace vantrel {

double GeometricSum(double b, int n) {
  if (b == 1.0) return n * b;
  return (1.0 - std::pow(b, n)) / (1.0 - b);
}

int GetQuarterOfPeriod(int periodsPerYear, int period) {
  if (periodsPerYear < 4) return 0;
  const int q = ((period - 1) % periodsPerYear + periodsPerYear) % periodsPerYear;
  if (periodsPerYear == 53 && q == 52) return 4;
  return q / (periodsPerYear / 4) + 1;
}

int GetPeriodMapSpan(const PeriodMap& values) {
  if (values.empty()) return 0;
  return values.rbegin()->first - values.begin()->first + 1;
}

bool HasNewProductModel(const optionsex& lineOptions) {
  return (lineOptions.bAnalog && !lineOptions.szAnalog.empty()) || lineOptions.bBass;
}

void ClearByAnalogyWork(BYANLG& record) {
  record.dHistSum = record.dAnalogSum = record.dAnalogFutureSum = 0.0;
  record.dHistOverlapSum = record.dAnalogOverlapSum = 0.0;
  record.dOverlapShare = record.dRestShare = record.dScaleTotal = 0.0;
}

// Bit for bit: a NaN threshold equals itself here, unlike the field-wise equality.
bool OutlierSettingsDiffer(const OutlierOptions& a, const OutlierOptions& b) {
  const auto bits = [](const OutlierOptions& o) {
    std::uint64_t threshold = 0;
    std::memcpy(&threshold, &o.SigmaThreshold, sizeof threshold);
    return std::make_tuple(o.Logic, o.MaxIterations, threshold, o.DisableCorrForInitial,
                           o.DisableCorrForFinal, o.SetHistZeroFiniteThresh, o.SetHistZeroTotalThresh);
  };
  return bits(a) != bits(b);
}

void ClearOutlierLogic(OutlierOptions& block) { block.Logic = 0; }

namespace {

// The references of a formula text: "{NAME}" closes at its "}"; "{NAME}[lag]" drops the "}"
// and closes at the "]" (a lagged reference, which matches no key); a "}" outside a
// reference is a reference of its own; a "]" outside one is ignored.
std::vector<std::string> FormulaReferences(const std::string& formula) {
  std::vector<std::string> references;
  std::string current;
  bool open = false;
  bool lagged = false;
  for (std::size_t i = 0; i < formula.size(); ++i) {
    const char c = formula[i];
    if (c == '{') {
      current = "{";
      open = true;
      lagged = false;
    } else if (!open) {
      if (c == '}') references.emplace_back("}");
    } else if (c == '}' && !lagged && i + 1 < formula.size() && formula[i + 1] == '[') {
      lagged = true;
    } else {
      current += c;
      if ((c == '}' && !lagged) || (c == ']' && lagged)) {
        references.push_back(current);
        open = false;
      }
    }
  }
  return references;
}

} // namespace

int FormulaDepth(const FormulaTable& table, const std::string& key, std::set<std::string>& path,
                 bool& cycle) {
  const auto entry = table.find(key);
  if (entry == table.end()) return 0;
  const std::vector<std::string> references = FormulaReferences(entry->second.second);
  if (references.empty()) return 0;
  path.insert(key);
  int deepest = 0;
  for (const std::string& reference : references) {
    if (path.contains(reference)) {
      cycle = true;
      continue;
    }
    deepest = std::max(deepest, FormulaDepth(table, reference, path, cycle));
  }
  path.erase(key);
  return deepest + 1;
}

} // namespace vantrel
