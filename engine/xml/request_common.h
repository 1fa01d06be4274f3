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

// Reads a "series" request element into owned arrays (pfY, pfEvents, pfWeight, pfIndex).
// Returns why it cannot be used (missing, incomplete, a count out of range or pfY holding
// fewer than nLen values), empty when it can.
std::string ReadSeries(pugi::xml_node element, int holdout, tseries& series);

// What every request element starts with: the settings with the holdout and the comments
// switch, and the series in owned arrays. reason is empty when all could be read.
struct RequestBasics {
  settingsex settings;
  int holdout = 0;
  bool comments = false;
  std::string reason;
};
// Copies the element's attributes onto its answer element (with the version comment when
// comments are asked for), then reads the settings and the series element.
RequestBasics ReadRequestBasics(pugi::xml_node request, pugi::xml_node answer, tseries& series);

// Refuses a request element: its answer element gets nResult VNT_XML_BAD_REQUEST and szMessage
// with the reason, so a caller learns which element failed and why. Returns VNT_XML_BAD_REQUEST.
int RefuseElement(pugi::xml_node answer, const std::string& reason);

// Every attribute with a name, onto the answer element.
void CopyAttributes(pugi::xml_node from, pugi::xml_node to);

// The current UTC time as yyyy-mm-ddThh:mm:ss.
std::string UtcStamp();

} // namespace vantrel::xml
