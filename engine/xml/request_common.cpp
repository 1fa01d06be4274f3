/*
 * Turns the common part of a request element into settings and a series with allocated arrays, and
 * supplies the helpers for refusing, stamping and copying attributes. ReadRequestBasics drives it:
 * settings come first because ReadSeries needs the checked holdout to size its arrays. Failures
 * travel back as a reason text, except exhausted memory, which throws.
 */
#include "engine/xml/request_common.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <new>

#include "engine/xml/record_xml.h"
#include "engine/xml/xml_values.h"
#include "platform/xml/xml_document.h"
#include "vantrel/status_codes.h"

namespace vantrel::xml {

using platform::xml::FindChild;

// malloc-family arrays, released with the series (tseries::FreeArrays).
double* Zeroed(std::int64_t count) {
  // At least one element is requested, since calloc may return null for a zero size and that would
  // look like exhausted memory.
  auto* values = static_cast<double*>(
      std::calloc(static_cast<std::size_t>(std::max<std::int64_t>(count, 1)), sizeof(double)));
  if (values == nullptr) throw std::bad_alloc();
  return values;
}

// Capacity must be at least values.size(), as the copy does not check it; callers pass the same
// limit to ReadArray.
double* ArrayFrom(const std::vector<double>& values, int capacity) {
  double* array = Zeroed(capacity);
  std::copy(values.begin(), values.end(), array);
  return array;
}

std::string ReadSeries(pugi::xml_node element, int holdout, tseries& series) {
  if (!element) return "the series element is missing";
  if (std::string reason = ReadSeriesScalars(element, series); !reason.empty()) return "series: " + reason;
  // Room for the larger of two spans, computed in 64 bits: nLen 120, holdout 12 and nHorizon 18
  // give max(144, 138) = 144.
  const std::int64_t length = std::max<std::int64_t>(std::int64_t{series.nLen} + 2 * std::int64_t{holdout},
                                                     std::int64_t{series.nLen} + series.nHorizon);
  if (length > kMaxRequestPeriods) {
    return "series: nLen with the horizon or the holdout spans " + std::to_string(length) +
           " periods, more than " + std::to_string(kMaxRequestPeriods);
  }
  const std::vector<double> y = ReadArray(FindChild(element, "pfY"), series.nLen + holdout);
  // Values for the holdout periods may be missing and become zeros, but the first nLen are
  // required.
  if (static_cast<int>(y.size()) < series.nLen) {
    return "series: pfY holds " + std::to_string(y.size()) + " values, fewer than nLen " +
           std::to_string(series.nLen);
  }
  const int capacity = static_cast<int>(length);
  series.pfY = ArrayFrom(y, series.nLen + holdout);
  const std::vector<double> events = ReadArray(FindChild(element, "pfEvents"), capacity);
  if (!events.empty()) series.pfEvents = ArrayFrom(events, capacity);
  const std::vector<double> weights = ReadArray(FindChild(element, "pfWeight"), capacity);
  if (!weights.empty()) series.pfWeight = ArrayFrom(weights, capacity);
  // The element's presence alone asks for the array; its values are not read.
  if (FindChild(element, "pfIndex")) series.pfIndex = Zeroed(capacity);
  return {};
}

RequestBasics ReadRequestBasics(pugi::xml_node request, pugi::xml_node answer, tseries& series) {
  // Attributes are copied before any check, so a refused element still carries them in its answer.
  CopyAttributes(request, answer);
  RequestBasics basics;
  const pugi::xml_node settingsElement = FindChild(request, "settingsEx");
  if (!settingsElement) {
    basics.reason = "the settingsEx element is missing";
    return basics;
  }
  basics.settings = ReadSettings(settingsElement, basics.holdout, basics.comments);
  if (basics.comments) answer.append_child(pugi::node_comment).set_value(VersionComment().c_str());
  if (std::string reason = CheckSettingsCounts(basics.settings, basics.holdout); !reason.empty()) {
    basics.reason = "settingsEx: " + reason;
    return basics;
  }
  basics.reason = ReadSeries(FindChild(request, "series"), basics.holdout, series);
  return basics;
}

int RefuseElement(pugi::xml_node answer, const std::string& reason) {
  AddInt(answer, "nResult", VNT_XML_BAD_REQUEST);
  AddText(answer, "szMessage", reason.c_str());
  return VNT_XML_BAD_REQUEST;
}

void CopyAttributes(pugi::xml_node from, pugi::xml_node to) {
  for (pugi::xml_attribute attribute : from.attributes()) {
    if (attribute.name()[0] != '\0') to.append_attribute(attribute.name()) = attribute.value();
  }
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // Fills the local struct instead of a shared static one, so concurrent calls do not disturb each
  // other.
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return text;
}

} // namespace vantrel::xml
