// Pieces shared by the forecast and regression request processors.
#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "vantrel/series_records.h"

namespace vantrel::xml {

// count zeroed doubles from calloc (at least one), released with free() or
// tseries::FreeArrays; throws std::bad_alloc when memory runs out.
double* Zeroed(std::int64_t count);
// capacity doubles holding values, zero beyond them.
double* ArrayFrom(const std::vector<double>& values, int capacity);

// A series whose arrays are released with it.
struct OwnedSeries {
  tseries series;
  ~OwnedSeries() { series.FreeArrays(); }
};

// Reads a "series" request element into owned arrays (pfY, pfEvents, pfWeight, pfIndex);
// false when it is missing, incomplete, its counts are out of range or pfY holds fewer
// than nLen values.
bool ReadSeries(pugi::xml_node element, int holdout, tseries& series);

// Every attribute with a name, onto the answer element.
void CopyAttributes(pugi::xml_node from, pugi::xml_node to);

// The current UTC time as yyyy-mm-ddThh:mm:ss.
std::string UtcStamp();

} // namespace vantrel::xml
