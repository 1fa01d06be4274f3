// The forecast XML document of the numeric output (data mode 10): for each written item its
// keys, calendar, the value series, the within-sample statistics and the model, with the
// element and attribute names, their order and the number formats that the programs reading
// the file rely on. Texts are made XML-safe: characters that XML 1.0 cannot hold (control
// characters, unpaired surrogates, ill-formed UTF-8) become U+FFFD and are counted.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

class CItem;
class CScriptDoc;

// A value rounded to `decimals` (clamped to -12..12) and cut after the point and `decimals`
// further characters (at the point for 0 or fewer); -9999 (missing) stays "-9999".
std::string FormatRoundedXmlNumber(double value, int decimals);

// The text with every character that XML 1.0 forbids replaced by U+FFFD; `replaced` counts them.
std::string MakeXmlSafeText(std::string_view text, int& replaced);

// "Helper" for a helper series (line kind 2 or 9 to 12), "Group" for an active group below
// another, "Total" for an active group at the top, else "Item".
const char* ForecastXmlTypeId(const CItem& item);

// The items of the list that the document holds: active end items and groups without a data
// error that were forecast, not dead (SkipDeadSKUs on) or not inactive (SkipDeadSKUs off).
bool IsWrittenToForecastXml(CScriptDoc& doc, int index);

// The whole document: declaration, root "Forecast" and one "Item" per written item, in list
// order. `replaced` counts the characters MakeXmlSafeText replaced.
void BuildForecastXml(CScriptDoc& doc, const std::vector<int>& items, pugi::xml_document& out, int& replaced);

} // namespace vantrel
