/*
 * Parses and checks a level order, keeps the project's order together with a remembered copy, and
 * tells whether the hierarchy may change now. Levels count from 1 in the text but from 0 in
 * AttributeMaps. InitLevelOrder remembers the order that RestorePreviousLevelOrder later puts
 * back, so it has to run first. Both update handlers rest on WhyHierarchyCannotChange, by way of
 * CanChangeHierarchy.
 */
#include "app/document/editing/level_order.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "app/core/items/item.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/items/pareto_level.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"

namespace vantrel {
namespace {

// A level number: digits only, no sign and no blanks.
bool ParseLevelNumber(const std::string& token, int& number) {
  // Tested first because from_chars would accept a minus sign.
  if (token.empty() || !std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), number);
  // A number too large for int sets the error and is refused here, although it is all digits.
  return error == std::errc{} && end == token.data() + token.size();
}

bool AnyEndItemOffDeepestLevel(const CScriptDoc& doc) {
  const int deepest = doc.MainItems().GetMaxDepth();
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.GetItem(i);
    // Inactive end items are passed over and may sit at another level.
    if (item != nullptr && item->IsDefinedEndItem() && !item->bInactive && GetItemLevel(doc, i) != deepest)
      return true;
  }
  return false;
}

} // namespace

// The order is emptied at once and filled only after all checks, so a refused text leaves it empty
// with the reason in `error`. With three levels, "2-1-3" gives {1, 0, 2}.
bool ParseLevelOrderText(const std::string& text, int levels, std::vector<int>& order, std::string& error) {
  order.clear();
  if (text.empty()) {
    error = "the level order is empty";
    return false;
  }
  std::vector<int> parsed;
  std::set<int> seen;
  std::size_t start = 0;
  while (true) {
    // A dash at the end or two in a row leaves an empty token, which ParseLevelNumber refuses.
    const std::size_t dash = text.find('-', start);
    const std::string token =
        text.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
    int number = 0;
    if (!ParseLevelNumber(token, number)) {
      error = "\"" + token + "\" is no level number";
      return false;
    }
    if (number < 1 || number > levels) {
      error = "level " + token + " does not exist (the project has " + std::to_string(levels) + " levels)";
      return false;
    }
    if (!seen.insert(number).second) {
      error = "level " + token + " is given twice";
      return false;
    }
    parsed.push_back(number - 1);
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  // Range and duplicates are already checked, so a matching count proves that each level is named
  // exactly once. "1-3" with three levels fails here.
  if (static_cast<int>(parsed.size()) != levels) {
    error = "the order names " + std::to_string(parsed.size()) + " of the project's " +
            std::to_string(levels) + " levels";
    return false;
  }
  order = std::move(parsed);
  return true;
}

std::vector<int> GetDefaultLevelOrder(const CScriptDoc& doc) {
  std::vector<int> order;
  for (int level = 0; level < GetLevelCount(doc); ++level) order.push_back(level);
  return order;
}

void InitLevelOrder(CScriptDoc& doc) {
  // An order already stored is kept; an empty one becomes the default, such as {0, 1, 2} for three
  // levels, before it is remembered.
  if (doc.ProjectSettings().AttributeMaps.empty())
    doc.ProjectSettings().AttributeMaps = GetDefaultLevelOrder(doc);
  doc.HierarchyEditing().RememberLevelOrder(doc.ProjectSettings().AttributeMaps);
}

void RestorePreviousLevelOrder(CScriptDoc& doc) {
  doc.ProjectSettings().AttributeMaps = doc.HierarchyEditing().PreviousLevelOrder();
}

// Gives the first reason that applies, in the order of the tests; an empty text means that the
// hierarchy may change.
std::string WhyHierarchyCannotChange(const CScriptDoc& doc) {
  if (doc.GetProjectState() < kStateDataRead) return "the project has not read its data";
  if (doc.GetMainItemCount() == 0) return "the project has no items";
  if (GetLevelCount(doc) <= 1) return "the project has only one level";
  if (doc.Services().dataSourcesUi->IsCompareForecastsBarShown())
    return "the forecast comparison bar is shown";
  if (AnyEndItemOffDeepestLevel(doc)) return "the end items do not all sit at the deepest level";
  // Pending forecasts block the change only once the project has reached the forecast state;
  // before that they are ignored.
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.GetItem(i);
    if (item != nullptr && item->bDefined && item->line.nKind == kLineItem && item->nExclusion == 0 &&
        !item->bInactive && item->bForecastPending && doc.GetProjectState() >= kStateForecastMade)
      return "forecasts are still pending";
  }
  if (doc.OverrideEditing().HasUncommittedEdits()) return "the override view holds edits not committed";
  // Being a child project counts as a reason only while OverrideMode83 is 0.
  if (doc.Options().OverrideMode83 == 0 && doc.ProjectSettings().ProjCollabType != 0)
    return "a child project keeps the hierarchy of its parent";
  return {};
}

bool CanChangeHierarchy(const CScriptDoc& doc) { return WhyHierarchyCannotChange(doc).empty(); }

bool OnUpdateHierLevelReorder(const CScriptDoc& doc) {
  return CanChangeHierarchy(doc) && GetLevelCount(doc) > 1;
}

// An empty or default order leaves nothing to restore.
bool OnUpdateHierRestore(const CScriptDoc& doc) {
  const std::vector<int>& order = doc.ProjectSettings().AttributeMaps;
  return CanChangeHierarchy(doc) && !order.empty() && !IsDefaultLevelOrder(order);
}

} // namespace vantrel
