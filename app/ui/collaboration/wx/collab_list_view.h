// The list of both collaboration managers on wxWidgets: a report list that shows the logic's
// column titles and rows as they stand, each cell in its own colour and with its own tooltip,
// and hands the clicks back: a change of selection, a click on a column title, a right click
// on a row.
#pragma once

#include <wx/listctrl.h>

#include <functional>

#include "app/ui/collaboration/collab_manager_base.h"

namespace vantrel::ui {

class CollabListView final : public wxListCtrl {
 public:
  struct Handlers {
    std::function<void()> selectionChanged;
    std::function<void(int position)> columnClicked;
    std::function<void(int row, const wxPoint& at)> rowMenu;
  };
  CollabListView(wxWindow* parent, int id, CCollabManagerBase& logic, Handlers handlers);

  // The titles and rows again from the logic, its selection included; the columns as wide as
  // their widest text.
  void ShowRows();

 private:
  wxString OnGetItemText(long item, long column) const override;
  wxItemAttr* OnGetItemColumnAttr(long item, long column) const override;
  wxItemAttr* OnGetItemAttr(long item) const override;
  const ListCell* Cell(long item, long column) const;
  void OnSelection();
  void OnMotion(wxMouseEvent& event);

  CCollabManagerBase& logic_;
  Handlers handlers_;
  mutable wxItemAttr attr_;
  bool showing_ = false; // ShowRows sets the selection: no handler runs
};

} // namespace vantrel::ui
