// The schedule name dialog's logic: the name and description of an event schedule, edited
// in the caller's record. OK trims the name, gives it a leading "_" unless it begins or ends
// with one, and refuses a name that cannot name a helper or, when the name must be new, one
// that a helper of the project already has in any letter case.
#pragma once

#include <map>
#include <string>

#include "app/core/items/item_exchange.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

inline constexpr int kEventEditDialogId = 135;

class CEventEditDlg {
 public:
  CEventEditDlg(CScriptDoc& doc, ItemRecord& target, bool nameMustBeNew);

  bool NameEnabled() const { return m_nameMustBeNew; }
  const std::string& Name() const { return m_target->name; }
  const std::string& Description() const { return m_target->description; }
  void SetName(const std::string& name) { m_target->name = name; }
  void SetDescription(const std::string& description) { m_target->description = description; }
  // Whether the dialog may end with OK: false for an empty name (silently) and for a refused
  // one (the message says why); the prefixed name stays in the record.
  [[nodiscard]] bool Ok();

 private:
  CScriptDoc& doc_;
  ItemRecord* m_target;
  bool m_nameMustBeNew;
  std::map<std::string, int> m_helperNames;
};

// The schedule name with a leading "_" unless it begins or ends with one; blanks around it
// taken off.
std::string ScheduleNameWithUnderscore(const std::string& typed);
// Whether the name begins or ends with "_", as an event schedule's name does.
bool HasScheduleUnderscore(const std::string& name);

} // namespace vantrel::ui
