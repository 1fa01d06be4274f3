/*
 * Picks the items to print, runs their jobs one after another and decides when the hot list can be
 * printed. The document's active item links the steps: printActive takes no argument, so
 * PrintItems must navigate to an item before each call.
 */
#include "app/ui/grid/print_items.h"

#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/document/document/reports/number_formatting.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/navigation/item_navigation.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// bDefined matters only for the kinds kLineItem and kLineGroup; other kinds pass without it.
bool IsPrinted(const CItem& item) {
  const int kind = item.line.nKind;
  return item.bDefined || (kind != kLineItem && kind != kLineGroup);
}

} // namespace

std::vector<int> CollectItemsToPrint(const CScriptDoc& doc) {
  std::vector<int> items;
  for (int i = 0; i < doc.GetMainItemCount(); ++i)
    if (const CItem* item = doc.GetItem(i); item != nullptr && IsPrinted(*item)) items.push_back(i);
  return items;
}

bool PrintItems(CScriptDoc& doc, const std::vector<int>& items, const std::function<bool()>& printActive) {
  // Nothing to print counts as success, with no question and no navigation.
  if (items.empty()) return true;
  if (items.size() > 1) {
    const std::string question = platform::FormatStringText(
        platform::kIdsPrintItemsQuestion, {FormatInteger(doc, static_cast<int>(items.size()))});
    if (platform::AskUser(doc.Prompt(), question, platform::PromptButtons::OkCancel,
                          platform::PromptIcon::Question,
                          platform::PromptAnswer::Cancel) != platform::PromptAnswer::Ok)
      return false;
  }
  // Read before the loop, which changes it with each item.
  const int active = doc.GetActiveIndex();
  bool printed = true;
  for (const int item : items) {
    NavigateToItem(doc, item);
    printed = printActive();
    if (!printed) break;
  }
  // Reached after a failed job too, since the loop breaks instead of returning.
  NavigateToItem(doc, active);
  return printed;
}

CommandUpdate PrintHotListRule(const CScriptDoc& doc, int activeKind) {
  // An empty hot list is tested first, so that reason is given even when the wrong window is
  // active.
  if (doc.HotList().empty())
    return DisabledBecause(platform::GetResourceString(platform::kIdsPrintHotListEmpty));
  if (activeKind != kViewKindForecastReport)
    return DisabledBecause(platform::GetResourceString(platform::kIdsPrintHotListNeedsForecastReport));
  return EnabledIf(true);
}

} // namespace vantrel::ui
