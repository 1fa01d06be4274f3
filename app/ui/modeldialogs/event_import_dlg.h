// The event import dialog's logic: the project's other schedules offered with a tick each,
// and OK merging the ticked ones' events into the caller's copy of the working schedule. A
// period where the ticked schedules hold several codes gets a merge code, one per distinct
// set of codes, numbered on from the project's highest committed code and described
// "Merge 1, 3" in the caller's code list, which also gets the merged codes it lacks. A ticked
// schedule deleted meanwhile stops the merge with a message; nothing is changed then.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/core/items/item_exchange.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

inline constexpr int kEventImportDialogId = 133;

class CEventImportDlg {
 public:
  using CodeMap = std::map<double, std::string>;

  CEventImportDlg(CScriptDoc& doc, ItemRecord& target, CodeMap& codes);

  // The schedules offered, in name order, without the target's own.
  const std::vector<std::string>& Schedules() const { return m_schedules; }
  bool CanChoose() const { return !m_schedules.empty(); }
  bool IsTicked(int entry) const;
  void SetTicked(int entry, bool ticked);
  // Merges the ticked schedules into the target; false (the dialog stays open) for an empty
  // target name, a name without "_" at either end, or a ticked schedule no longer there.
  [[nodiscard]] bool ImportEvents();

 private:
  void Tell(const std::string& text) const;

  CScriptDoc& doc_;
  ItemRecord* m_target;
  CodeMap* m_eventCodes;
  std::vector<std::string> m_schedules;
  std::vector<bool> m_ticked;
};

} // namespace vantrel::ui
