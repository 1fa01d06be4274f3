/*
 * Reports whether a group-level switch can be used and how it is marked, and flips it on the
 * active item or in a comparison text. The project and active-item conditions are shared by the
 * state query and the toggle. The narrower conditions for each flag are tested only in
 * OnUpdateGroupFlag, so ToggleGroupFlag relies on its caller having asked there first.
 * ToggleModifierInText works on text alone and touches no document.
 */
#include "app/document/editing/group_flags.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/model_keywords.h"
#include "app/document/views/view_panes.h"

namespace vantrel {
namespace {

// The final return is reached only by a value outside the enumeration; the switch has no default
// label, so a compiler can warn when a new flag is not handled.
bool FlagOf(const CItem& item, GroupFlag flag) {
  switch (flag) {
    case GroupFlag::TopDown:
      return item.line.bTopDown != 0;
    case GroupFlag::Indexes:
      return item.line.bIndexes != 0;
    case GroupFlag::Call:
      return item.line.bCall != 0;
  }
  return false;
}

// A project whose group flags may change: open with read data and items, not a child
// project, forecasts not locked. Empty when usable.
std::string WhyProjectUnusable(const CScriptDoc& doc) {
  // The first condition that fails supplies the reason. The text doubles as the result:
  // ToggleGroupFlag only checks whether it is empty, and OnUpdateGroupFlag passes it on.
  if (doc.GetProjectState() < kStateDataRead || doc.GetMainItemCount() == 0)
    return "Needs read data with items.";
  if (doc.ProjectSettings().ProjCollabType == 1) return "A child project cannot change its groups.";
  if (doc.HierarchyEditing().ForecastsLocked()) return "The project's forecasts are locked.";
  return {};
}

// Null covers both no active item and an active helper, whose index lies at or beyond the main
// item count.
const CItem* ActiveMain(const CScriptDoc& doc) {
  return doc.GetActiveIndex() >= 0 && doc.GetActiveIndex() < doc.GetMainItemCount()
             ? doc.GetItem(doc.GetActiveIndex())
             : nullptr;
}

bool IsQualifyingItem(const CItem& item) {
  return IsForecastable(item.bDefined, item.line.nKind, item.nExclusion);
}

GroupFlagState Disabled(std::string reason) { return {false, false, std::move(reason)}; }

bool TextHasModifier(const std::string& text, std::string_view keyword) {
  return app::ContainsModifier(text, std::string(keyword));
}

} // namespace

// The views refer to string literals, so they stay valid for the whole run.
std::string_view GroupFlagKeyword(GroupFlag flag) {
  switch (flag) {
    case GroupFlag::TopDown:
      return "TOPDOWN";
    case GroupFlag::Indexes:
      return "INDEXES";
    case GroupFlag::Call:
      return "CALL";
  }
  return {};
}

// RemoveModifier reports whether it found the keyword, so one call both tests and removes.
// Toggling CALL in "\TOPDOWN \CALL" leaves "\TOPDOWN", with the blank at the end trimmed; toggling
// it again appends "\CALL" after one blank.
std::string ToggleModifierInText(std::string_view text, std::string_view keyword) {
  std::string result(app::TrimWhiteSpace(text));
  if (app::RemoveModifier(result, std::string(keyword))) return std::string(app::TrimWhiteSpace(result));
  std::string modifier(keyword);
  app::EnsureLeadingBackslash(modifier);
  return result.empty() ? modifier : result + " " + modifier;
}

bool ToggleGroupFlag(CScriptDoc& doc, GroupFlag flag) {
  if (!WhyProjectUnusable(doc).empty() || ActiveMain(doc) == nullptr) return false;
  // The override view settles its edits first; custom allocation stops while they stay.
  if (flag == GroupFlag::Call) {
    // A true result means that edits are still pending, so the toggle ends before the item is
    // touched.
    if (CommitPendingOverrides(doc)) return false;
  } else {
    (void)SettleOverrideViewEdits(doc);
  }
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  CItem& item = *hierarchy.GetItem(doc.GetActiveIndex());
  // Read after the override edits are settled and before the setter runs, because both the new
  // value and the machine-learning test below depend on the old state.
  const bool was = FlagOf(item, flag);
  switch (flag) {
    case GroupFlag::TopDown:
      item.SetTopDown(!was);
      break;
    case GroupFlag::Indexes:
      item.SetIndexes(!was);
      break;
    case GroupFlag::Call:
      item.SetCall(!was);
      break;
  }
  // Taken after the setter, so it shows the new state. Switching INDEXES off makes it false
  // although the members' forecasts still have to change, which is why that flag forces a refit
  // below. CALL refits only while indexes are on.
  const bool indexes = item.line.bIndexes != 0;
  bool refit = indexes;
  if (flag == GroupFlag::TopDown) refit = indexes || hierarchy.UsesMachineLearning(doc.GetActiveIndex(), was);
  if (flag == GroupFlag::Indexes) refit = true;
  MarkActiveItemChanged(doc, refit, true);
  return true;
}

GroupFlagState OnUpdateGroupFlag(CScriptDoc& doc, GroupFlag flag, const std::string* barText) {
  if (std::string why = WhyProjectUnusable(doc); !why.empty()) return Disabled(std::move(why));
  const CItem* item = ActiveMain(doc);
  if (item == nullptr) return Disabled("Needs an active main item.");
  const std::string_view keyword = GroupFlagKeyword(flag);
  if (barText != nullptr && flag == GroupFlag::Call)
    return Disabled("Custom allocation cannot change while the compare-forecasts bar is shown.");
  // The comparison text is what changes here, not the item, so this branch comes before the tests
  // on modification rights and on the item's own flag.
  if (barText != nullptr) {
    // The bar's text decides the mark; Indexes only shows it.
    const bool checked = TextHasModifier(*barText, keyword);
    if (flag == GroupFlag::Indexes)
      return {false, checked, "Indexes cannot change while the compare-forecasts bar is shown."};
    if (!item->bDefined || item->line.nKind != kLineGroup) return Disabled("The active item is not a group.");
    return {true, checked, {}};
  }
  if (!CanModifyItem(doc, doc.GetActiveIndex()))
    return Disabled("The active item may not be changed in this project.");
  if (!IsQualifyingItem(*item))
    return Disabled("The active item is not an active, included end item or group.");
  const bool checked = FlagOf(*item, flag);
  switch (flag) {
    case GroupFlag::TopDown:
      if (item->line.nKind != kLineGroup) return Disabled("The active item is not a group.");
      if (doc.Options().SkipDeadSKUs == 0) return Disabled("Needs the option that skips dead items.");
      return {true, checked, {}};
    case GroupFlag::Indexes:
      if (!item->CanUseIndexes()) return Disabled("The active item cannot use group indexes.");
      if (!doc.MainHierarchy().CanUseGroupIndexes())
        return Disabled("Group indexes need the option that skips dead items and no outlier detection.");
      return {true, checked, {}};
    case GroupFlag::Call: {
      const CellValue total = doc.MainHierarchy().GetCallTotal(doc.GetActiveIndex());
      // An error, an unavailable total and the missing-value marker are separate states of the
      // cell, and any one of them leaves no total to allocate by.
      if (total.bError || total.bNotAvailable || total.value == kMissingValue)
        return Disabled("The members' CALL values do not give an allocation total.");
      return {true, checked, {}};
    }
  }
  return Disabled({});
}

} // namespace vantrel
