/*
 * Turns one item into a single line of JSON, preceded by metadata and headings when the item is
 * the first. ExportItemData fills the caller's ordered document key by key, so the order of its
 * assignments is the order of keys in the text. HistoryArray scales the history through the item's
 * unit callback before it goes in.
 */
#include "app/core/items/json_export.h"

#include <cmath>

#include "app/core/utilities/date_helpers.h"
#include "app/core/version/product_version.h"
#include "platform/system/user_account.h"

namespace vantrel {

namespace {

constexpr double kMissing = -9999.0;

// The "Z" states UTC, so it must stay paired with a UTC clock; on a local time it would shift the
// stamp by the zone offset.
std::string CurrentUtcStamp() { return app::FormatIsoDateTime(app::GetCurrentUtcOleDateTime(), true) + "Z"; }

JsonDocument HistoryArray(const ItemExportSource& item) {
  // Starting from an explicit array makes an empty history come out as [] rather than null.
  JsonDocument values = JsonDocument::array();
  const bool calendar =
      item.firstYear != 0 && item.firstPeriod != 0 && item.periodsPerYear != 0 && item.periodsPerCycle != 0;
  // Absolute period of the first value: year 2024, period 1 at 12 per year gives 24289, so
  // history[2] asks for the factor of 24291.
  const long long t0 = static_cast<long long>(item.firstYear) * item.periodsPerYear + item.firstPeriod;
  for (size_t i = 0; i < item.history.size(); ++i) {
    double value = 0.0;
    if (calendar) {
      const double factor =
          item.unitFactor ? item.unitFactor(static_cast<int>(t0 + static_cast<long long>(i))) : 1.0;
      // The missing mark is passed on unscaled; multiplied by a value of 5 it would become -49995
      // and no longer be recognisable.
      value = factor == kMissing ? kMissing : factor * item.history[i];
    }
    // A value that is not finite has no JSON number: null.
    if (std::isfinite(value)) {
      values.push_back(value);
    } else {
      values.push_back(nullptr);
    }
  }
  return values;
}

} // namespace

void SetJsonMetaText(JsonDocument& document, const std::string& key, const std::string& text) {
  // Indexing creates "_meta" on first use, but the library throws if the document already holds
  // something other than an object or null.
  document["_meta"][key] = text;
}

void WriteJsonMeta(JsonDocument& document, const JsonMetaSource& meta) {
  SetJsonMetaText(document, "version", meta.version.empty() ? GetProductVersionString() : meta.version);
  SetJsonMetaText(document, "timestamp", meta.timestamp.empty() ? CurrentUtcStamp() : meta.timestamp);
  if (!meta.organisation.empty()) SetJsonMetaText(document, "company", meta.organisation);
  SetJsonMetaText(document, "created_by",
                  meta.userName.empty() ? platform::GetCurrentUserName() : meta.userName);
}

std::string ExportItemData(const ItemExportSource& item, JsonDocument& document, bool first,
                           const JsonMetaSource& meta) {
  if (first) {
    WriteJsonMeta(document, meta);
    document["HDNG"] = item.headings;
  }
  document["ATTR"] = item.attributes;
  document["DESC"] = item.description;
  document["Y1"] = item.firstYear;
  document["P1"] = item.firstPeriod;
  document["PPY"] = item.periodsPerYear;
  document["PPC"] = item.periodsPerCycle;
  document["HIST"] = HistoryArray(item);
  // The text grows as needed, so a long history is never cut; ill-formed UTF-8 in a name
  // becomes U+FFFD instead of failing the whole item.
  return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace vantrel
