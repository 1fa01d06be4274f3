// Small queries of commands and views: whether a helper series is still referenced (the Delete
// command is disabled for one that is), the longest level values among items (report column
// widths), and the hierarchy's entry point for filling a display row of an item.

#include <algorithm>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_analysis.h"
#include "app/core/items/model_definitions.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

bool NamesHelper(unsigned char flag, const std::string& reference, const std::string& name) {
  return flag != 0 && !reference.empty() && platform::EqualsNoCase(reference, name);
}

// Display-row kinds that the hierarchy fills from a row type of the document.
bool IsRowTypeKind(int kind) {
  return (kind >= 18 && kind <= 25) || kind == 27 || kind == 28 || kind == 29 || kind == 44 || kind == 46;
}
constexpr int kRowCorrectedHistory = 3;
constexpr int kRowOutlier = 16;
constexpr int kRowPeriodLocks = 30;

} // namespace

bool CItemHierarchy::IsHelperReferenced(const std::string& name) const {
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!item.bDefined || (item.line.nKind != kLineItem && item.line.nKind != kLineGroup)) continue;
    const optionsex& options = item.line.options;
    if (NamesHelper(static_cast<unsigned char>(options.bAnalog), options.szAnalog, name) ||
        NamesHelper(static_cast<unsigned char>(options.bEvents), options.szEvents, name) ||
        NamesHelper(static_cast<unsigned char>(options.bWeights), options.szWeights, name))
      return true;
    if (options.bDynRegr == 0 || options.szDynRegr.empty() || itemContext_ == nullptr) continue;
    const DynRegrModelDef* definition =
        itemContext_->FindDynRegrModelDef(platform::ToUpperText(options.szDynRegr));
    if (definition == nullptr) continue;
    // Built-in terms (_CONST, _TREND, _AUTO..., _DEPENDENT...) never name a helper.
    const bool used = std::any_of(definition->terms.begin(), definition->terms.end(), [&](const auto& term) {
      return !term.IsReservedTerm() && term.szName == name;
    });
    if (used) return true;
  }
  return false;
}

std::map<std::string, std::string>& CItemHierarchy::GetLongestLevelValues(
    std::map<std::string, std::string>& out, const std::vector<int>& indexes) const {
  out.clear();
  std::map<std::string, std::size_t> longest;
  // A value as long as the longest so far replaces it: the last of equal length wins.
  const auto consider = [&](const std::string& column, const std::string& value) {
    std::size_t& length = longest[column];
    if (value.size() < length) return;
    length = value.size();
    out[column] = value;
  };
  const std::string descriptionColumn = platform::GetResourceString(platform::kIdsWordDescription);
  for (const int i : indexes) {
    if (!IsValidIndex(i)) continue;
    const std::vector<std::string>& path = At(i).levelKeys;
    for (std::size_t level = 0; level < path.size(); ++level) {
      const std::string column = document_ != nullptr ? document_->GetLevelColumnName(static_cast<int>(level))
                                                      : "ItemId" + std::to_string(level);
      consider(column, path[level]);
    }
    consider(descriptionColumn, At(i).strDescription);
  }
  return out;
}

bool CItemHierarchy::FillRowValues(int index, RowDef& row) const {
  row.values.clear();
  if (!IsValidIndex(index)) return false;
  // Corrected history and outliers exist only in the hierarchy and units the data were read in.
  if ((row.nKind == kRowCorrectedHistory || row.nKind == kRowOutlier) && rowDocument_ != nullptr &&
      !rowDocument_->IsDefaultHierarchyAndUnits())
    return false;
  if (At(index).FillRowValues(index, *this, row)) return true;
  if (IsRowTypeKind(row.nKind)) {
    if (rowDocument_ == nullptr) return false;
    const auto type = rowDocument_->FindRowTypeByName(row.name);
    if (!type) return false;
    RowDefinition definition;
    definition.kind = type->first;
    definition.index = type->second;
    definition.name = row.name;
    // The document's own definition carries what the values depend on (units, offsets).
    for (const RowDefinitionTable& table :
         {rowDocument_->GetRowDefinitions(), rowDocument_->GetPreviousForecastRows(),
          rowDocument_->GetLeadTimeRows()}) {
      const auto found = std::find_if(table.begin(), table.end(), [&](const RowDefinition& candidate) {
        return candidate.kind == definition.kind && candidate.index == definition.index;
      });
      if (found != table.end()) {
        definition = *found;
        break;
      }
    }
    GetRowValues(index, definition, row.values);
    return true;
  }
  if (row.nKind == kRowPeriodLocks) {
    for (int p = LastFittingPeriod() + 1; p <= GetTimeFenceEnd(index); ++p) {
      const double value = GetTimeFenceValue(index, p);
      if (value != kMissingValue) row.values[p] = value;
    }
    return true;
  }
  return false;
}

} // namespace vantrel
