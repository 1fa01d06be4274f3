// The discontinuation check of a new modifier text.
#include "app/document/document/discontinue_check.h"

#include <algorithm>
#include <vector>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/items/parsed_line.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

struct Discontinuation {
  bool discont = false;
  int after = kNoPeriod;
  bool Any() const { return discont || after != kNoPeriod; }
  bool operator==(const Discontinuation&) const = default;
};

Discontinuation DiscontinuationOf(const optionsex& options) {
  return {options.bDiscont != 0, options.nDiscontAfter};
}

// The last live period the discontinuation gives: the origin for DISCONT, else the later of
// the origin and the DISCONTAFT period.
int StopPeriod(const Discontinuation& d, int origin) {
  return d.discont ? origin : std::max(origin, d.after);
}

std::string PathText(const CItem& item) { return JoinStringsWithNull(item.levelKeys, " > "); }

int Refuse(CScriptDoc& doc, int index, const std::string& text) {
  doc.AddMessage(FormatTextArguments(platform::GetResourceString(platform::kIdsGroupModifiersInvalid),
                                     {PathText(*doc.GetItem(index)), text}),
                 index);
  return platform::kIdsGroupModifiersInvalid;
}

// The error of an ancestor conflict: a box where a user may be asked, else the message list.
void ReportAncestorConflict(CScriptDoc& doc, int index) {
  const std::string message =
      FormatTextArguments(platform::GetResourceString(platform::kIdsDiscontinueConflictsWithAncestors),
                          {PathText(*doc.GetItem(index))});
  if (doc.RunSession().MayAskUser() && !doc.IsQuiet()) {
    doc.Prompt().Ask({message, platform::PromptButtons::Ok, platform::PromptIcon::Error});
  } else {
    doc.AddMessage(message, index);
  }
}

// The first active descendant that stops after the point or whose cached in-process override
// rows hold one after it; -1 when none.
int FindConflictingDescendant(CScriptDoc& doc, int index, int stop, int origin) {
  const CItemHierarchy& hierarchy = doc.MainHierarchy();
  for (const int d : hierarchy.GetDescendantIndexes(index)) {
    const CItem* item = hierarchy.GetItem(d);
    if (item == nullptr || !IsForecastable(item->bDefined, item->line.nKind, item->nExclusion)) continue;
    const Discontinuation own = DiscontinuationOf(item->line.options);
    if (own.Any() && StopPeriod(own, origin) > stop) return d;
    const auto& cache = hierarchy.OverrideRowCache();
    if (const auto rows = cache.find(d); rows != cache.end()) {
      const bool later = std::any_of(rows->second.begin(), rows->second.end(),
                                     [stop](const OverrideRecord& row) { return row.nPeriod > stop; });
      if (later) return d;
    }
  }
  return -1;
}

constexpr char kDescendantConflict[] =
    "Error - %s cannot be discontinued after %s: %s is discontinued later or holds overrides after that "
    "date.";

} // namespace

int CheckDiscontinueModifier(CScriptDoc& doc, int index, const std::string& text) {
  CItem* item = index >= 0 ? doc.GetItem(index) : nullptr;
  if (item == nullptr || index >= doc.GetMainItemCount()) return 0;
  if (platform::ToUpperText(text).find("\\DISCONT") == std::string::npos) return 0;
  if (doc.IsCollaborationProject()) return Refuse(doc, index, text);

  CParsedLine parsed(&doc.Options(), "");
  parsed.nPpy = item->nPpy;
  parsed.ReplaceModifiers(text, true);
  const Discontinuation requested = DiscontinuationOf(parsed.options);
  // A text that keeps the item's discontinuation (the stored text validated again) changes
  // nothing the hierarchy has accepted.
  if (!requested.Any() || requested == DiscontinuationOf(item->line.options)) return 0;

  const int origin = GetForecastOriginPeriod(doc);
  const int stop = StopPeriod(requested, origin);
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  const int ancestor = item->nParent >= 0 ? hierarchy.FindDiscontinueCarrier(item->nParent) : -1;
  if (ancestor >= 0) {
    const int ancestorStop = StopPeriod(DiscontinuationOf(hierarchy.GetItem(ancestor)->line.options), origin);
    if (ancestorStop >= 0 && ancestorStop < stop) {
      ReportAncestorConflict(doc, index);
      return Refuse(doc, index, text);
    }
  }
  if (const int d = FindConflictingDescendant(doc, index, stop, origin); d >= 0) {
    doc.AddMessage(FormatTextArguments(kDescendantConflict, {PathText(*item), GetPeriodLabel(doc, stop),
                                                             PathText(*doc.GetItem(d))}),
                   index);
    return Refuse(doc, index, text);
  }
  return 0;
}

} // namespace vantrel
