// CNewerVersAvailDlg (dialog 295) without a toolkit: what the user does about a newer build.
// "Update Automatically" (OK with RemindDays 0) needs an update client, which this system does
// not have, so it is disabled; "Remind Me Later" (OK) keeps the interval chosen in the combo;
// "Update Manually" (Cancel) goes to the download page.
#pragma once

#include <string>
#include <vector>

#include "app/ui/dialogs/list_fill.h"

namespace vantrel::ui {

inline constexpr int kNewerVersionDialogId = 295;

class CNewerVersAvailDlg {
 public:
  // `versions`: the newer build's and the running one's versions and dates (NewerVersionText);
  // `notes`: what the newer build brings, as the server lists it.
  CNewerVersAvailDlg(const std::string& productName, const std::string& versions,
                     std::vector<std::string> notes, bool updateClientUsable);

  // "1 Day", "7 Days", "14 Days", "30 Days" with their day counts; 14 chosen at the start.
  const std::vector<ListEntry>& RemindChoices() const { return choices_; }
  int ChosenIndex() const { return chosen_; }
  const std::string& Message() const { return message_; }
  const std::vector<std::string>& Notes() const { return notes_; }
  bool AutomaticEnabled() const { return automaticEnabled_; }

  // The combo's selection (-1: none).
  void OnReminderChosen(int index);
  // Button 1: the update client takes the update.
  void OnUpdateAutomatically() { remindDays_ = 0; }
  // 0 after "Update Automatically", else the days of the chosen interval (-1: none chosen).
  int RemindDays() const { return remindDays_; }

 private:
  std::vector<ListEntry> choices_;
  int chosen_ = -1;
  int remindDays_ = 7;
  std::string message_;
  std::vector<std::string> notes_;
  bool automaticEnabled_ = false;
};

} // namespace vantrel::ui
