#pragma once

// One item's input data (attribute path, description, calendar and history) as one compact
// JSON object, the layout of the JSON-lines export that the JSON input reader reads back.
// The first object of a file also carries "_meta" and the attribute headings "HDNG".
//
// Keys, in order: "_meta", "HDNG" (first object only), "ATTR", "DESC", "Y1", "P1", "PPY",
// "PPC", "HIST". History values are in the project's current units: -9999 where the unit
// factor is missing, all 0 when the calendar is incomplete; values that are not finite are
// written as null.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vantrel {

using JsonDocument = nlohmann::ordered_json;

// What the export reads of an item (the item record fills it).
struct ItemExportSource {
  std::vector<std::string> headings;   // the project's attribute headings, one per level
  std::vector<std::string> attributes; // the item's attribute values (its path)
  std::string description;
  int firstYear = 0;
  int firstPeriod = 0;
  int periodsPerYear = 0;
  int periodsPerCycle = 0;
  std::vector<double> history; // from the first history period on, base units
  // The unit factor of the project's current units at the absolute period; -9999 when
  // missing. Without one the factor is 1.
  std::function<double(int period)> unitFactor;
};

// What "_meta" says about the program and the user.
struct JsonMetaSource {
  std::string version;      // empty: the running program's version
  std::string organisation; // left out when empty
  std::string userName;     // empty: the operating system's user name
  std::string timestamp;    // empty: the current UTC time ("2026-12-15T09:31:19Z")
};

// Fills the document with the item's object (and the metadata and headings when `first`)
// and returns it serialised compactly. The caller owns the document and clears it between
// items.
std::string ExportItemData(const ItemExportSource& item, JsonDocument& document, bool first,
                           const JsonMetaSource& meta = {});
// Adds "_meta" with "version", "timestamp", "company" (when known) and "created_by".
void WriteJsonMeta(JsonDocument& document, const JsonMetaSource& meta);
// Sets one string member of the document's "_meta" object.
void SetJsonMetaText(JsonDocument& document, const std::string& key, const std::string& text);

} // namespace vantrel
