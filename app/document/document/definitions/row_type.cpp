/*
 * Holds the look-ups and small builders that work on row types and status types held by value.
 * Table queries walk the rows in list order; the queries for shown rows treat a row as shown when
 * its Display is above 0. Names and item texts are compared in upper case where case is to be
 * ignored, while the statistical forecast test compares exactly with the string table. A status
 * list keeps its elements and an id index in step, provided that elements come in through Add.
 */
#include "app/document/document/definitions/row_type.h"

#include <utility>

#include "app/core/settings/app_settings.h"
#include "app/document/document/definitions/default_statuses.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

bool ExtType::IsStatForecastRow() const {
  // The name test is exact, letter case included, against the text the string table returns at the
  // time of the call.
  return kind == 1 || (kind == 9 && name == platform::GetResourceString(platform::kIdsRowStatForecast));
}

bool ExtType::HasSameItemTexts(const ExtType& other) const {
  // A code held by one row alone is skipped, so rows without a common code count as the same.
  for (const auto& [code, text] : itemTexts) {
    const auto found = other.itemTexts.find(code);
    if (found != other.itemTexts.end() &&
        platform::ToUpperText(found->second) != platform::ToUpperText(text)) {
      return false;
    }
  }
  return true;
}

void ExtType::CopyItemTexts(const ExtType& other) {
  for (const auto& [code, text] : other.itemTexts) {
    itemTexts[code] = text;
  }
}

ExtType MakeFixedRow(int kind, std::string name) {
  ExtType row;
  row.kind = kind;
  row.name = std::move(name);
  row.backgroundColour = kRowGrey;
  row.Display = row.ForecastEquivalent = row.Aggregable = row.Export = 1;
  row.ShowRowTotal = 1;
  return row;
}

std::vector<ExtType> ExtTypeTable::GetShownRows() const {
  std::vector<ExtType> shown;
  for (const ExtType& row : rows) {
    if (row.Display > 0) {
      shown.push_back(row);
    }
  }
  return shown;
}

std::set<std::string> ExtTypeTable::GetShownRowNames() const {
  std::set<std::string> names;
  for (const ExtType& row : rows) {
    if (row.Display > 0) {
      names.insert(row.name);
    }
  }
  return names;
}

std::set<std::string> ExtTypeTable::GetItemCodes() const {
  std::set<std::string> codes;
  for (const ExtType& row : rows) {
    for (const auto& [code, text] : row.itemTexts) {
      codes.insert(code);
    }
  }
  return codes;
}

const ExtType* ExtTypeTable::FindByNameNoCase(const std::string& name) const {
  const std::string upper = platform::ToUpperText(name);
  for (const ExtType& row : rows) {
    if (platform::ToUpperText(row.name) == upper) {
      return &row;
    }
  }
  return nullptr;
}

ExtType* ExtTypeTable::FindByNameNoCase(const std::string& name) {
  // Casting const away is sound because this overload runs on a non-const table.
  return const_cast<ExtType*>(std::as_const(*this).FindByNameNoCase(name));
}

const ExtType* FindExtTypeByCode(const ExtTypeTable& table, const std::string& code) {
  return table.FindByNameNoCase(code);
}

void StatusTypeList::Add(StatusType type) {
  // The size before the push is the new element's position, so this must come first. A repeated id
  // makes the index point to the newest element; the earlier one stays in the list.
  byId[type.id] = types.size();
  types.push_back(std::move(type));
}

bool StatusTypeList::Differs(const StatusTypeList& other) const {
  if (types.size() != other.types.size()) return true;
  for (std::size_t i = 0; i < types.size(); ++i) {
    const StatusType& a = types[i];
    const StatusType& b = other.types[i];
    if (a.id != b.id || a.name != b.name || a.flags != b.flags || a.textColour != b.textColour ||
        a.backgroundColour != b.backgroundColour) {
      return true;
    }
  }
  return false;
}

StatusTypeList GetDefaultStatusTypes(const CAppSettings& settings) { return BuildDefaultStatuses(settings); }

} // namespace vantrel
