/*
 * Turns an item's numeric data-error code into text. A fixed table leads from the code to a string
 * id, and the resource text behind that id gets the item's name in place of %1. Codes outside the
 * table take a general text instead.
 */
#include "app/document/document/items/item_data_errors.h"

#include <map>

#include "app/core/utilities/string_helpers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// Item data-error code -> its message.
const std::map<int, int>& ItemErrorMessages() {
  static const std::map<int, int> messages = {
      {27, platform::kIdsPeriodsPerYearTooLarge},
      {28, platform::kIdsPeriodsPerCycleTooLarge},
      {29, platform::kIdsStartYearTooLarge},
      {30, platform::kIdsStartPeriodTooLarge},
      {49, platform::kIdsPeriodsPerYearDifferFromProject},
      {53, platform::kIdsCalendarIncomplete},
      {54, platform::kIdsNoDataFound},
      {64, platform::kIdsStartYearTooSmall},
      {67, platform::kIdsGroupWithoutItems},
  };
  return messages;
}

} // namespace

int ItemDataErrorMessageId(int errorCode) {
  const auto found = ItemErrorMessages().find(errorCode);
  // Comparing with end() works because both calls return the same static map.
  return found == ItemErrorMessages().end() ? 0 : found->second;
}

std::string ItemDataErrorMessage(int errorCode, const std::string& itemName) {
  if (const int id = ItemDataErrorMessageId(errorCode); id != 0) {
    return app::ReplaceFirst(platform::GetResourceString(id), "%1", itemName);
  }
  // The general text has %d as its placeholder, filled here as plain text: code 31 puts "31"
  // there.
  return app::ReplaceFirst(platform::GetResourceString(platform::kIdsItemDataError), "%d",
                           std::to_string(errorCode));
}

} // namespace vantrel
