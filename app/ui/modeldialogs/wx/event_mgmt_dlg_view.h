// The event window (134) on wxWidgets, modeless beside its graph: the schedule box (1352),
// the event code box (1346) with the codes' editor (1113), the list of periods (1737), show
// all periods (1258), the picked periods' date (1491), Commit (1359), Help (57670) and Exit
// (2). It opens the schedule name, import and event code dialogs over itself; Enter never
// closes it and Escape is Exit.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/modeldialogs/event_mgmt_dlg.h"

class wxCheckBox;
class wxChoice;
class wxListCtrl;
class wxTextCtrl;

namespace vantrel::ui {

class WxEventMgmtDlg final : public CVTDialogEx, public EventWindowHost {
 public:
  struct Graph {
    std::function<void(const std::set<int>&)> redraw; // the graph marks the picked periods
    std::function<void()> closed;                     // the window has gone
  };
  WxEventMgmtDlg(wxWindow* parent, CScriptDoc& doc, Graph graph);

  CEventMgmtDlg& Logic() { return logic_; }
  // The document changed: the window follows the active item (not while it acts itself).
  void OnDocumentUpdate();
  // Periods picked in the graph.
  void PickPeriods(const std::set<int>& periods);
  // Exit: the save question, then the window closes; false when the planner cancelled.
  bool Exit();
  // Closes without a question (the question was asked before).
  void CloseNow();

  bool EditSchedule(ItemRecord& schedule) override;
  bool ImportSchedules(ItemRecord& schedule, CodeMap& codes) override;
  std::string EditEventCodes(CodeMap& codes, std::set<double> used, double code) override;
  void Redraw(const std::set<int>& selection) override;

 private:
  void BuildControls();
  // Runs a planner's action on the logic, then shows its state.
  void Act(const std::function<void()>& action);
  void Refill();
  void FillList();
  std::set<int> SelectedRows() const;

  CScriptDoc& doc_;
  Graph graph_;
  CEventMgmtDlg logic_;
  wxChoice* schedules_ = nullptr;
  wxChoice* codes_ = nullptr;
  wxListCtrl* list_ = nullptr;
  wxCheckBox* showAll_ = nullptr;
  wxTextCtrl* date_ = nullptr;
  bool acting_ = false;
};

} // namespace vantrel::ui
