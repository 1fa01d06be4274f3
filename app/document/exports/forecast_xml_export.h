// The forecast XML document of the numeric output (data mode 10): for each written item its
// keys, calendar, the value series, the view's row types, the within-sample statistics and
// the model with its events, with the element and attribute names, their order and the
// number formats that the programs reading the file rely on. Texts are made XML-safe: characters that XML 1.0
// cannot hold (control characters, unpaired surrogates, ill-formed UTF-8) become U+FFFD and are counted.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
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

// Writes the document to the file: UTF-16 LE with a byte-order mark, the declaration, root
// "Forecast" and one "Item" per written item, in list order, without line breaks. The items
// are written one after another, and the file is made beside the target and renamed over it
// when complete, so a failed write leaves an existing file as it was. False when it could not
// be written (`error` tells why). `replaced` counts the characters MakeXmlSafeText replaced.
[[nodiscard]] bool WriteForecastXmlFile(CScriptDoc& doc, const std::vector<int>& items,
                                        const std::filesystem::path& file, int& replaced,
                                        std::error_code& error);

} // namespace vantrel
