/*
 * Stores imported overrides item by item through an OverrideApplyTarget, which does the lookups,
 * formula evaluation, database writes and messages. ApplyImportedOverrides walks the map of key
 * paths and hands each path to an OverrideApplier, which finds the item, filters its entries and
 * computes absent values. In row mode the accepted entries of an item are written together; in
 * single-row mode they are stored one at a time. Refused entries and unknown items are skipped and
 * the import goes on, but a failed item write stops it.
 */
#include "app/data/imports/override_apply.h"

#include <cmath>
#include <limits>

#include "app/core/utilities/number_functions.h"
#include "app/data/odbc/sql_query.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::app {
namespace {

using data::FormatResourceMessage;
using data::OverrideEntry;

constexpr double kMissing = data::kMissingOverrideValue;

std::string JoinPath(const std::vector<std::string>& path) { return JoinStringsWithNull(path, " > "); }

// Each number in levelOrder is the position in the source path of the key wanted at that level:
// path A, B, C with order 2, 0, 1 gives C, A, B. An empty key or a position out of range becomes
// the text "NULL". When the sizes differ, the path is used as it came.
std::vector<std::string> LookupPath(const std::vector<std::string>& path, bool reorder,
                                    const std::vector<int>& levelOrder) {
  if (!reorder || levelOrder.size() != path.size()) return path;
  std::vector<std::string> out;
  out.reserve(path.size());
  for (const int position : levelOrder) {
    const bool valid = position >= 0 && static_cast<std::size_t>(position) < path.size();
    std::string key = valid ? path[static_cast<std::size_t>(position)] : std::string();
    out.push_back(key.empty() ? "NULL" : std::move(key));
  }
  return out;
}

// The refusal of an override whose value is no finite number (=1/0, inf, 1e309): the item,
// the period and the value, as the formula the import read.
std::string UnevaluatedOverrideText(const std::string& path, const std::string& period,
                                    const OverrideEntry& entry) {
  const std::string value = !entry.strText1.empty() ? entry.strText1 : FormatNumberCompact(entry.dValue, 8);
  return "The override " + value + " of " + path + " on " + period +
         " cannot be evaluated to a number; it was not imported.";
}

// One import's running state and the steps on one item.
class OverrideApplier {
 public:
  OverrideApplier(const OverrideApplySettings& settings, OverrideApplyTarget& target)
      : settings_(settings), target_(target) {}

  // False when the database refused the item's overrides: the import stops.
  bool ApplyPath(const std::vector<std::string>& path, const std::vector<OverrideEntry>& entries,
                 bool reorder);
  int Count() const { return count_; }
  const std::set<int>& SingleRowItems() const { return singleRowItems_; }

 private:
  bool IsRefused(int item, const std::vector<std::string>& path, const OverrideEntry& entry, int historyEnd);
  void Evaluate(int item, OverrideEntry& entry);

  // Both are borrowed and must outlive the applier.
  const OverrideApplySettings& settings_;
  OverrideApplyTarget& target_;
  // Formulas evaluated so far for the current item and period, by row number, so that a row's
  // formula can be evaluated together with those of earlier rows.
  std::map<int, std::string> rowFormulas_;
  // Counts accepted overrides; cleared, refused and skipped entries are left out.
  int count_ = 0;
  std::set<int> singleRowItems_;
};

// True drops this one entry, and the item's other entries are still tried. The period tests come
// first because they hold in both modes, while the row test is for row mode alone.
bool OverrideApplier::IsRefused(int item, const std::vector<std::string>& path, const OverrideEntry& entry,
                                int historyEnd) {
  if (entry.nPeriod <= historyEnd) {
    const int first = settings_.lastFittedPeriod + 1;
    target_.AddMessage(
        FormatResourceMessage(platform::kIdsOverrideOutsideHorizon,
                              {JoinPath(path), target_.PeriodLabel(entry.nPeriod), target_.PeriodLabel(first),
                               target_.PeriodLabel(settings_.lastFittedPeriod + settings_.horizon)}),
        item);
    return true;
  }
  // Dropped without a message, unlike the other refusals.
  if (target_.IsDiscontinuedBefore(item, entry.nPeriod)) return true;
  if (settings_.singleRowMode) return false;
  // With overrideRows = 3, rows -2 to 3 pass, while -3 and 4 are refused.
  if (entry.nRow > settings_.overrideRows || entry.nRow < -2) {
    target_.AddMessage(FormatResourceMessage(platform::kIdsOverrideRowOutOfRange,
                                             {JoinPath(target_.LevelKeys(item)), std::to_string(entry.nRow)}),
                       item);
    return true;
  }
  return false;
}

void OverrideApplier::Evaluate(int item, OverrideEntry& entry) {
  // The formula must be in the map before the call, since the evaluator is given the map and the
  // row number rather than the text.
  rowFormulas_[entry.nRow] = entry.strText1;
  const auto result = target_.EvaluateFormula(item, entry.nPeriod, rowFormulas_, entry.nRow);
  if (!result) return; // the formula stays; the value is computed when the item is recalculated
  entry.dValue = result->first;
  if (settings_.adjustmentMode) entry.dValue2 = result->second;
}

// True means the import may go on, also when the item was unknown, locked or had nothing to store.
bool OverrideApplier::ApplyPath(const std::vector<std::string>& path,
                                const std::vector<OverrideEntry>& entries, bool reorder) {
  const std::vector<std::string> lookup = LookupPath(path, reorder, settings_.levelOrder);
  const int item = target_.FindItem(lookup);
  if (item < 0) {
    const std::string count = "(" + std::to_string(entries.size()) + " " +
                              platform::GetResourceString(platform::kIdsWordOverrides) + ")";
    target_.AddMessage(FormatResourceMessage(platform::kIdsNoItemMatchesRecord, {JoinPath(lookup), count}),
                       -1);
    return true;
  }
  if (!target_.IsAtOrBelowLevelLimit(item)) {
    target_.AddMessage(
        FormatResourceMessage(platform::kIdsItemLockedAboveLevelLimit, {JoinPath(target_.LevelKeys(item))}),
        item);
    return true;
  }
  rowFormulas_.clear();
  if (!target_.AcceptsOverrides(item)) return true;
  const int historyEnd = OverrideHistoryEnd(target_.ItemPeriods(item), settings_.useTimeFence);
  std::vector<OverrideEntry> applied;
  int previousPeriod = std::numeric_limits<int>::min();
  // Taken by copy, because the ids, units and values are changed below while the caller's map
  // stays as it was.
  for (OverrideEntry entry : entries) {
    entry.projectId = settings_.projectId;
    entry.hierarchyId = settings_.hierarchyId;
    entry.strUnits = settings_.unitsName;
    entry.nItem = item;
    // Clearing comes before IsRefused, so an override in a closed period or on an outlying row can
    // still be removed. A failed deletion is reported and does not stop the import.
    if (entry.clear) {
      if (!target_.DeleteOverride(item, entry.nPeriod, entry.nRow)) {
        target_.AddMessage("The override of " + JoinPath(lookup) + " on " +
                               target_.PeriodLabel(entry.nPeriod) +
                               " could not be cleared in the project database",
                           item);
      }
      continue;
    }
    if (IsRefused(item, lookup, entry, historyEnd)) continue;
    if (!settings_.singleRowMode && settings_.smartImport && !entry.strText1.empty() &&
        entry.dValue != kMissing) {
      const auto statistical = target_.StatisticalForecast(item, entry.nPeriod);
      // Both sides are rounded to the project's decimals first: with 0 decimals, a forecast of
      // 104.3 matches an override of 104. The tolerance absorbs floating-point noise.
      if (statistical && std::fabs(RoundToDecimals(*statistical, settings_.decimals) -
                                   RoundToDecimals(entry.dValue, settings_.decimals)) < 1e-4) {
        if (entry.strComment.empty()) {
          target_.AddMessage("Skipping " + JoinPath(target_.LevelKeys(item)) + " override on " +
                                 target_.PeriodLabel(entry.nPeriod) + " that matches statistical forecast",
                             item);
          continue;
        }
        // The planner's comment stays as a comment-only override.
        entry.strText1.clear();
        // With the formula emptied as well, needsValue below is false, so the comment-only entry
        // is stored without being evaluated.
        entry.dValue = kMissing;
        entry.dValue2 = kMissing;
      }
    }
    if (settings_.singleRowMode) singleRowItems_.insert(item);
    // Formulas are shared within a run of equal periods, so entries of one period must be
    // adjacent: in the order 5, 6, 5 the last entry starts with an empty map.
    if (entry.nPeriod != previousPeriod) rowFormulas_.clear();
    previousPeriod = entry.nPeriod;
    const bool needsValue = !entry.strText1.empty() && (entry.dValue == kMissing || entry.dBase == kMissing);
    if (settings_.singleRowMode) {
      if (!target_.StoreSingleRowOverride(item, entry)) {
        target_.AddMessage(UnevaluatedOverrideText(JoinPath(target_.LevelKeys(item)),
                                                   target_.PeriodLabel(entry.nPeriod), entry),
                           item);
        continue;
      }
    } else if (needsValue && entry.dValue == kMissing) {
      Evaluate(item, entry);
    }
    applied.push_back(std::move(entry));
  }
  // Single-row entries were already stored in the loop, and an empty list needs no write.
  if (settings_.singleRowMode || applied.empty()) {
    count_ += static_cast<int>(applied.size());
    return true;
  }
  // Counting waits for the write, so a refused item adds nothing to the total.
  if (!target_.WriteItemOverrides(item, applied)) return false;
  count_ += static_cast<int>(applied.size());
  return true;
}

} // namespace

// The last closed period; overrides are accepted from the one after it. With firstPeriod 1,
// historyStart 0 and historyCount 36 it is 36, so 37 is the first open period. With the time
// fence, a seriesLength of 36 and a timeFence of 2 give 38.
int OverrideHistoryEnd(const OverrideItemPeriods& periods, bool useTimeFence) {
  if (useTimeFence) return periods.firstPeriod - 1 + periods.seriesLength + periods.timeFence;
  return periods.firstPeriod - 1 + periods.historyStart + periods.historyCount;
}

int ApplyImportedOverrides(const data::OverrideEntryMap& entries, const std::string& sourceName,
                           bool reorderKeys, bool finish, const OverrideApplySettings& settings,
                           OverrideApplyTarget& target) {
  target.AddExport(settings.lastFittedPeriod, "Importing overrides");
  OverrideApplySettings stamped = settings;
  // Must run before the first ApplyPath, which copies these ids into the entries.
  target.StampIds(stamped.projectId, stamped.hierarchyId);
  OverrideApplier applier(stamped, target);
  for (auto path = entries.begin(); path != entries.end(); ++path) {
    target.StepProgress();
    if (applier.ApplyPath(path->first, path->second, reorderKeys)) continue;
    // Nothing of this item and the paths after it was stored: say so, so that no planner's
    // number goes missing unnoticed.
    int left = 0;
    // Counts from the failing path itself: with 4, 2 and 5 entries and a failure at the second
    // path, 7 are reported.
    for (auto rest = path; rest != entries.end(); ++rest) left += static_cast<int>(rest->second.size());
    target.AddMessage("The overrides of " + JoinPath(path->first) +
                          " could not be stored in the project database; the import stopped and " +
                          std::to_string(left) + " override(s) from " + sourceName + " were not imported",
                      -1);
    break;
  }
  const int count = applier.Count();
  // Reached after an early stop too, so the items stored before it are still finished.
  if (settings.singleRowMode) {
    if (!applier.SingleRowItems().empty()) target.FinishSingleRowImport(applier.SingleRowItems());
  } else if (finish && count > 0) {
    target.AddExport(settings.lastFittedPeriod, "Overrides imported from " + sourceName);
    target.FinishRowImport();
  }
  return count;
}

} // namespace vantrel::app
