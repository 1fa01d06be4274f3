// CProjCollabDlg: the logic of the window where a planner manages the child projects of a
// base project: the list of its collaboration sets with the state of each child, making new
// children, taking in existing child files, removing sets, writing the children again from
// the project, reading the children's work back, and opening a child or its folder. Every
// command changes the document at once; OK and Cancel only close the window.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/document/document/collaboration_sets.h"
#include "app/ui/collaboration/excel_collab_dlg.h"

namespace vantrel {

class CScriptDoc;
class ProjCollabShell;

// The window's controls and the context menu's commands (1255, 1510, 2997, 1283, 3134,
// 2998, 3067, 2999, 3000 and 3068 as in the Excel manager).
inline constexpr int ID_PROJ_COLLAB_MENU_OPEN = 3395;

// The list's column ids; 3 and 4 only while the debug keys are on.
enum ProjCollabColumn {
  kProjColName = 0,
  kProjColLastAction,
  kProjColDate,
  kProjColItems,
  kProjColMethod,
  kProjColForecasting,
  kProjCollabColumnCount
};

// The list of the project's child projects: columns, rows, sorting and the compatibility of
// a set with the project's present hierarchy and units.
class CProjCollabSheetBase : public CCollabManagerBase {
 public:
  explicit CProjCollabSheetBase(CScriptDoc& doc) : CCollabManagerBase(doc) {}

  void InitListColumns();
  void FillList();
  // Each row filled again from its set, the row order kept, the sort marks gone.
  void RefreshRows();
  void FillRow(ui::ListRow& row, const ProjCollabSet& set) const;
  // The set the row carries; null when the row or its index is out of range.
  ProjCollabSet* GetRowSet(int row);
  // A child without forecasting fits any state; one with forecasting only the hierarchy
  // and units it was made in.
  bool IsSetCompatible(const ProjCollabSet& set) const;
  std::vector<ProjCollabSet*> GetSelectedCompatibleSets();
  int CompareRows(const ui::ListRow& a, const ui::ListRow& b, int position) const override;
  // Each selected row's folder once, in the desktop's file manager.
  void OnExploreFolder();

  static std::string EmptyListText();
  // -1 when the column id is not shown.
  static int PositionOf(int columnId);

 protected:
  std::vector<bool>& SortFlags() const override;
};

class CProjCollabDlg : public CProjCollabSheetBase {
 public:
  CProjCollabDlg(CScriptDoc& doc, ProjCollabShell& shell) : CProjCollabSheetBase(doc), shell_(shell) {}

  void OnInitDialog();
  // The window became active: a child may have changed outside meanwhile.
  void OnActivate(bool active);
  bool IsEnabled(int control) const;

  // --- What the user does --------------------------------------------------------------------
  // A click in the list and on a column title, handled as in the Excel manager.
  void OnListClick() { OnClickList(); }
  void OnHeaderClick(int position) { OnColumnClick(position); }
  // The context menu for a right click on the row; empty off the rows.
  std::vector<CollabMenuEntry> ContextMenu(int row) const;
  void OnImport();
  // Reads back the children of the sets, switching the project to a set's hierarchy first
  // where the planner agrees.
  void ImportFromSelectedSets(const std::vector<int>& indexes);
  // Writes the selected children again from the project in its base state (the input's level
  // order, the default units), and puts the project back as it was.
  void OnUpdateChildProjects();
  void OnAddChildProjects();
  void OnRemove();
  void OnCreateChild();
  void OnOpenChildProject();
  void OnOpenFileLocation() { OnExploreFolder(); }

  // The program-wide sort direction of a position.
  static bool SortFlag(int position);

 private:
  void UpdateButtons() override;

  ProjCollabShell& shell_;
  std::array<bool, 2> buttons_{}; // import and update, select all
};

} // namespace vantrel
