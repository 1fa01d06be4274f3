#pragma once

// The data of a dynamic-regression model's terms and the extension of a series by its own
// forecast. Periods are absolute; maps run from period to value.

#include <map>
#include <string>
#include <vector>

#include "app/core/items/item_analysis.h"

namespace vantrel {

class CItem;
class ItemDocumentContext;
struct DynRegrModelDef;
struct DynRegrTermSpec;

// "_AUTO...", "_DEPENDENT...", "_CONST" and "_TREND": terms without data of their own.
bool IsBuiltInRegressionTerm(const DynRegrTermSpec& term);
// An active term that is built in or has data that are not all zero: the model uses it.
bool IsUsedRegressionTerm(const DynRegrTermSpec& term);
// The largest lag of the used "_DEPENDENT" terms (0 without one).
int LargestDependentLag(const DynRegrModelDef& def);

// The status ExtendSeriesByForecast returns when the document cannot forecast (or the map is
// empty): the map is left as it was.
inline constexpr int kNoForecastService = -1;

// Loads each term's data over [first, last] into the definition's term data and sets the
// terms' no-data, all-zero and constant flags. Returns the definition.
DynRegrModelDef& LoadRegressionTermData(const CItem& item, DynRegrModelDef& def, int first, int last);

// Extends the map by `periods` forecast periods of a temporary item built from it; returns
// the forecast status (0 on success).
int ExtendSeriesByForecast(ItemDocumentContext& doc, std::map<int, double>& values, int periodsPerYear,
                           int periodsPerCycle, int periods, const std::string& modifierText);

// Column k of the matrix is proportional to one of the columns 1 .. k - 1 over [first, end):
// both are 0 on every row, or at the first row where either is non-zero both are (a, b) and
// |a x column[r] - b x earlier[r]| <= 1e-25 on every later row.
bool IsColumnProportional(const RegressionMatrix& matrix, int first, int end, int k);

// The correlation (covariance) matrix of the item's history and the series of the model's
// active user terms, row-major with the diagonal; returns the number of names. Periods at
// which either series of a pair has no value (or a missing units factor) are left out of that
// pair; a correlation that cannot be formed (a constant series) is -9999.
int ComputeTermCorrelations(CItem& item, std::vector<std::string>& names, std::vector<double>& values);
int ComputeTermCovariances(CItem& item, std::vector<std::string>& names, std::vector<double>& values);

} // namespace vantrel
