// What the two collaboration managers (the Excel workbooks' and the child projects') do alike
// with their list: a click in it or Select All updates the buttons once the window is filled,
// a click on a column title sorts the rows by that column and marks it, and questions go
// through the document's prompt.
#pragma once

#include <string>
#include <vector>

#include "app/ui/dialogs/list_fill.h"

namespace vantrel {

class CScriptDoc;

class CCollabManagerBase : public ui::ReportList {
 public:
  explicit CCollabManagerBase(CScriptDoc& doc) : doc_(doc) {}
  virtual ~CCollabManagerBase() = default;
  CCollabManagerBase(const CCollabManagerBase&) = delete;
  CCollabManagerBase& operator=(const CCollabManagerBase&) = delete;

  // A click in the list: the buttons follow the selection once the window is filled.
  void OnClickList();
  // Every row selected; the buttons follow.
  void OnSelectAll();
  // A click on the title at the position: the rows sorted by its column, the position's
  // direction turned and its title marked.
  void OnColumnClick(int position);
  // The sort comparison of two rows by the column at the position; <0, 0 or >0.
  virtual int CompareRows(const ui::ListRow& a, const ui::ListRow& b, int position) const = 0;

 protected:
  // The program-wide sort direction of each position of the manager's list.
  virtual std::vector<bool>& SortFlags() const = 0;
  // The buttons enabled by the rows and the selection.
  virtual void UpdateButtons() = 0;
  // An error box, or with `okCancel` an OK/Cancel question; true for OK.
  bool Ask(const std::string& text, bool okCancel) const;

  CScriptDoc& doc_;
  bool initialised_ = false; // the list is filled: clicks in it update the buttons
};

} // namespace vantrel
