// CExcelCollabDlg: the logic of the window that lists the project's Excel collaboration
// workbooks with the state of each file, and where the planner creates new workbooks, writes
// existing ones again with the current forecasts, reads them back, takes in a workbook the
// project does not know yet, removes definitions and opens a workbook or its folder. Every
// command changes the document at once; OK and Cancel only close the window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/document/document/collaboration_sets.h"
#include "app/ui/collaboration/collab_manager_base.h"
#include "app/ui/dialogs/list_fill.h"

namespace vantrel {

class CScriptDoc;
class ExcelCollabShell;

// The window's controls and commands.
inline constexpr int IDC_COLLAB_SELECT_ALL = 1255;
inline constexpr int IDC_COLLAB_LIST = 1510;
inline constexpr int IDC_COLLAB_IMPORT = 2997;
inline constexpr int IDC_COLLAB_UPDATE = 1283;
inline constexpr int IDC_COLLAB_CREATE_NEW = 3134;
inline constexpr int IDC_COLLAB_IMPORT_OTHER = 2998;
inline constexpr int ID_COLLAB_MENU_UPDATE = 3067;
inline constexpr int ID_COLLAB_MENU_IMPORT = 2999;
inline constexpr int ID_COLLAB_MENU_REMOVE = 3000;
inline constexpr int ID_COLLAB_MENU_OPEN = 2312;
inline constexpr int ID_COLLAB_MENU_EXPLORE = 3068;

// The text colour of a workbook that is not where its definition says.
inline constexpr std::uint32_t kCollabNotFoundColour = 0xCE1620; // RGB 206, 22, 32

// The list's logical columns; 8 (the template's date) and 9 (the source) only while the
// debug keys are on, then one empty column.
enum CollabColumn {
  kColName = 0,
  kColLastAction,
  kColDate,
  kColItems,
  kColRow,
  kColHierarchy,
  kColUnits,
  kColTemplate,
  kColTemplateDate,
  kColSource,
  kCollabColumnCount
};

struct CollabMenuEntry {
  int command = 0; // 0: a separator
  bool enabled = true;
};

// The list shared by the collaboration managers: columns, rows, sorting and the details.
class CCollabSheetBase : public CCollabManagerBase {
 public:
  explicit CCollabSheetBase(CScriptDoc& doc) : CCollabManagerBase(doc) {}

  // --- The list ------------------------------------------------------------------------------
  // The column map for this run (debug keys decide 8 and 9) and the headers.
  void InitColumns();
  // One row per definition of the document's list, in list order.
  void FillList();
  // Each row filled again from its definition, the row order kept.
  void RefreshRows();
  void FillRow(ui::ListRow& row, const CollabSet& definition) const;
  // The definition the row carries; null when the row or its index is out of range.
  CollabSet* GetDefinition(int row);
  std::vector<int> GetSelectedDefinitionIndexes() const;
  std::vector<int> GetSelectedImportable();
  // Replaces the definition with the same path (exact), or appends it.
  void AddOrReplaceDefinition(const CollabSet& definition);
  // Whether the project can be switched to the definition's units and level order.
  bool CanApplyUnitsAndHierarchy(const CollabSet& definition) const;
  // The current units and level order of the project (boxes 3101 and 3102).
  void UpdateDetails();
  int CompareRows(const ui::ListRow& a, const ui::ListRow& b, int position) const override;
  void SetHeaderText(int position, const std::string& text);
  // Every header loses its sort marker.
  void ClearSortMarks();
  // Each selected row's folder once, in the desktop's file manager.
  void OnExploreFolder();

  // --- What the list shows -------------------------------------------------------------------
  static std::string EmptyListText();
  // -1 when the logical column is not shown.
  static int PositionOf(int logical);
  const std::string& UnitsText() const { return unitsText_; }
  const std::string& HierarchyText() const { return hierarchyText_; }
  const std::string& HierarchyTooltip() const { return hierarchyTooltip_; }

 protected:
  std::vector<bool>& SortFlags() const override;

  std::string unitsText_, hierarchyText_, hierarchyTooltip_;
};

class CExcelCollabDlg : public CCollabSheetBase {
 public:
  CExcelCollabDlg(CScriptDoc& doc, ExcelCollabShell& shell) : CCollabSheetBase(doc), shell_(shell) {}

  void OnInitDialog();
  // The window became active (true) or not: rows refreshed when it did, details always.
  void OnActivate(bool active);
  bool IsEnabled(int control) const;

  // --- What the user does (besides the list's clicks) ---------------------------------------
  // The context menu for a right click on the row; empty off the rows.
  std::vector<CollabMenuEntry> ContextMenu(int row) const;
  void OnRemove();
  // Each selected workbook in the desktop's default application for its type.
  void OnOpenInExcel();
  // Writes each selected workbook again; stops at the first that fails, saying which.
  void OnUpdateWorkbooks();
  void OnImport();
  // Reads back the workbooks of the definitions, switching the project's units and level
  // order first where the definition asks for others and the planner agrees.
  void ImportDefinitions(const std::vector<int>& indexes);
  void OnImportOther();
  void OnCreateNew();

  // The program-wide sort direction of a position (set: the next click sorts ascending).
  static bool SortFlag(int position);

 private:
  void UpdateButtons() override;

  ExcelCollabShell& shell_;
  std::array<bool, 3> buttons_{}; // update, import, select all
};

} // namespace vantrel
