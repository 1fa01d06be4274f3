/*
 * Keeps the toolbar's command ids in order, starting from the defaults that pass the
 * shown-by-default test, and supplies combo box captions.
 */
#include "app/ui/ribbon/quick_access.h"

#include <algorithm>

#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {
constexpr int kUnitsCombo = 2975;
constexpr int kIdsUnits = 33810;
} // namespace

QuickAccessBar::QuickAccessBar() {
  const std::vector<int>& defaults = RibbonModel::DefaultQuickAccess();
  std::copy_if(defaults.begin(), defaults.end(), std::back_inserter(commands_),
               RibbonModel::QuickAccessShownByDefault);
}

bool QuickAccessBar::RestoreDefaultOrder() {
  std::optional<std::vector<int>> ordered =
      RestoreQuickAccessCommands(RibbonModel::DefaultQuickAccess(), commands_);
  if (!ordered) return false;
  commands_ = std::move(*ordered);
  return true;
}

std::string QuickAccessBar::Caption(int id, const RibbonTexts& texts) {
  if (id != kUnitsCombo) return {};
  // A caption from texts wins only if the callback is set and returns non-empty text; otherwise
  // the resource string is used. Ids other than the units box get an empty caption.
  const std::optional<std::string> text = texts.string ? texts.string(kIdsUnits) : std::nullopt;
  return text && !text->empty() ? *text : platform::GetResourceString(kIdsUnits);
}

} // namespace vantrel::ui
