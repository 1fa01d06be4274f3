#pragma once

// The data of a dynamic-regression model's terms and the extension of a series by its own
// forecast. Periods are absolute; maps run from period to value.

#include <map>
#include <string>

namespace vantrel {

class CItem;
class ItemDocumentContext;
struct DynRegrModelDef;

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

} // namespace vantrel
