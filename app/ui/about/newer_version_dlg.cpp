/*
 * Holds the choices and answer of the newer-version question. The constructor builds the message
 * and the intervals, then selects the default through the same handler the combo uses, so index
 * and day count start out in step.
 */
#include "app/ui/about/newer_version_dlg.h"

#include <utility>

#include "platform/language/language_texts.h"
#include "platform/strings/about_string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

namespace {
constexpr int kDefaultRemindDays = 14;
}

CNewerVersAvailDlg::CNewerVersAvailDlg(const std::string& productName, const std::string& versions,
                                       std::vector<std::string> notes, bool updateClientUsable)
    : message_(platform::FormatStringText(platform::kIdsNewerVersionOf, {productName}) + "\n\n" + versions),
      notes_(std::move(notes)),
      automaticEnabled_(updateClientUsable) {
  choices_.push_back({platform::GetResourceString(platform::kIdsRemindOneDay), 1});
  for (const int days : {7, 14, 30})
    choices_.push_back({platform::FormatStringText(platform::kIdsRemindDays, {std::to_string(days)}), days});
  // The default is found by its day count, not its position: 14 sits at index 2 here.
  for (size_t i = 0; i < choices_.size(); ++i)
    if (choices_[i].data == kDefaultRemindDays) OnReminderChosen(static_cast<int>(i));
}

void CNewerVersAvailDlg::OnReminderChosen(int index) {
  // The index is kept even when out of range; only the day count then falls to -1.
  chosen_ = index;
  remindDays_ = index >= 0 && index < static_cast<int>(choices_.size())
                    ? choices_[static_cast<size_t>(index)].data
                    : -1;
}

} // namespace vantrel::ui
