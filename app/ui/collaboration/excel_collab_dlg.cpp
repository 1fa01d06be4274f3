/*
 * Keeps a list window in step with the document's vector of workbook definitions: each row carries
 * an index into that vector, its cells are rebuilt from the record, and commands turn selected
 * rows back into indexes or records. The base class handles columns, cells, comparison and the
 * test whether a definition's units and level order can be applied; the derived class adds the
 * commands. InitColumns must run before FillList, because the column map decides how many cells a
 * row gets and where each one goes. That map and the sort flags are shared by all windows of the
 * run, while rows and headers belong to one window.
 */
#include "app/ui/collaboration/excel_collab_dlg.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/collaboration/collab_export.h"
#include "app/document/collaboration/collab_import.h"
#include "app/document/collaboration/collab_workbook_files.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/level_order.h"
#include "app/document/editing/units_change.h"
#include "app/ui/collaboration/collab_list_helpers.h"
#include "app/ui/collaboration/excel_collab_create_dlg.h"
#include "app/ui/collaboration/excel_collab_shell.h"
#include "platform/language/language_texts.h"
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/collab_string_ids.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using platform::GetResourceString;

// The column layout and the sort directions last the whole run.
struct ExcelListState {
  // Logical column to shown position, -1 when hidden; logicalAt is the inverse, with -1 for the
  // empty column at the end.
  std::array<int, kCollabColumnCount> positionOf{};
  std::vector<int> logicalAt;
  // Indexed by shown position, not by logical column.
  std::vector<bool> sortFlags;
};
// The -1 fill matters: zeros from value initialisation would place every logical column at
// position 0 until InitColumns has run.
ExcelListState& ExcelListLayout() {
  static ExcelListState state = [] {
    ExcelListState s;
    s.positionOf.fill(-1);
    return s;
  }();
  return state;
}

// Indexed by logical column, so the order must follow CollabColumn. A new column needs its id here
// too: a missing entry compiles and becomes 0.
constexpr std::array<int, kCollabColumnCount> kHeaderIds{
    platform::kIdsItemLevelName, platform::kIdsHeadingLastAction, platform::kIdsWordDate,
    platform::kIdsHeadingItems,  platform::kIdsWordRow,           platform::kIdsHeadingHierarchy,
    platform::kIdsWordUnits,     platform::kIdsHeadingTemplate,   platform::kIdsWordDate,
    platform::kIdsHeadingSource};

// The file or folder in what the desktop associates with it (a folder: its file manager).
bool OpenWithDesktop(const CScriptDoc& doc, const std::string& path) {
  // Also false when the document has no dialogs service, so the caller then shows its "no program"
  // message.
  return doc.Services().dialogs && doc.Services().dialogs->OpenWithDesktop(path);
}

// The level names of a numeric level order, " > " between them; empty for a text that is
// not an order of the project's levels.
std::string LevelNamesOf(const CScriptDoc& doc, const std::string& hierarchy) {
  std::vector<int> order;
  std::string error;
  // The parse error is dropped on purpose of the return value: a text that cannot be read simply
  // gives no names.
  if (!ParseLevelOrderText(hierarchy, static_cast<int>(doc.ReadState().LevelNames().size()), order, error))
    return {};
  return FormatHierarchyOrder(doc, order, false);
}

// A label stored in the definition wins. Otherwise, with the collaboration row option at 0, a row
// beyond the project's override rows gets the general collaboration text. With OverrideRows at 2,
// row 3 gets that text, while row 2 asks GetRowLabel for 2 + 3 = 5.
std::string OverrideRowLabel(const CScriptDoc& doc, const CollabSet& definition) {
  if (!definition.RowLabel.empty()) return definition.RowLabel;
  if (doc.Options().InclOverrideCollabRow == 0 && definition.OverrideRow > doc.Options().OverrideRows)
    return GetResourceString(platform::kIdsExcelCollaboration);
  return GetRowLabel(doc, 2, definition.OverrideRow + 3);
}

} // namespace

// --- CCollabSheetBase ----------------------------------------------------------------------

int CCollabSheetBase::PositionOf(int logical) {
  return logical >= 0 && logical < kCollabColumnCount
             ? ExcelListLayout().positionOf[static_cast<size_t>(logical)]
             : -1;
}

void CCollabSheetBase::InitColumns() {
  ExcelListState& state = ExcelListLayout();
  state.positionOf.fill(-1);
  state.logicalAt.clear();
  // Without debug keys the loop stops before kColTemplateDate (8), so logical columns 0 to 7 are
  // shown. With the empty end column that makes 9 positions, against 11 with debug keys.
  const int shown = doc_.RunSession().DebugKeys() ? kCollabColumnCount : kColTemplateDate;
  for (int logical = 0; logical < shown; ++logical) {
    state.positionOf[static_cast<size_t>(logical)] = logical;
    state.logicalAt.push_back(logical);
  }
  state.logicalAt.push_back(-1); // the empty column at the end
  // Only grows, so directions chosen earlier in the run survive reopening the window. The flags
  // may outnumber the columns but are never fewer, which CompareRows relies on.
  if (state.sortFlags.size() < state.logicalAt.size()) state.sortFlags.resize(state.logicalAt.size(), false);
  headers_.clear();
  for (const int logical : state.logicalAt)
    headers_.push_back(logical < 0 ? std::string()
                                   : GetResourceString(kHeaderIds[static_cast<size_t>(logical)]));
}

std::string CCollabSheetBase::EmptyListText() { return GetResourceString(platform::kIdsCollabListEmpty); }

void CCollabSheetBase::FillList() {
  ui::FillListRows(rows_, doc_.Collaboration().WorkbookSets(),
                   [this](ui::ListRow& row, const CollabSet& definition) { FillRow(row, definition); });
}

void CCollabSheetBase::RefreshRows() {
  ui::RefreshListRows(rows_, doc_.Collaboration().WorkbookSets(),
                      [this](ui::ListRow& row, const CollabSet& definition) { FillRow(row, definition); });
}

void CCollabSheetBase::FillRow(ui::ListRow& row, const CollabSet& definition) const {
  const ExcelListState& state = ExcelListLayout();
  // Gives every position a fresh cell, including the empty end column, so no text from an earlier
  // fill remains.
  row.cells.assign(state.logicalAt.size(), {});
  const auto set = [&row](int logical, ui::ListCell cell) {
    // Cells for hidden columns are built by the calls below but dropped here, since their position
    // is -1.
    const int position = PositionOf(logical);
    if (position >= 0) row.cells[static_cast<size_t>(position)] = std::move(cell);
  };
  set(kColName, {FileNameOf(definition.path), EllipsizeText(definition.path), std::nullopt});
  // The disk is checked at each fill, so the refresh on activation shows a file that was deleted
  // or restored in the meantime.
  if (IsExistingFilePath(definition.path))
    set(kColLastAction, {definition.GetLastActionText(), {}, std::uint32_t{0}});
  else
    set(kColLastAction, {GetResourceString(platform::kIdsNotFound), {}, kCollabNotFoundColour});
  const std::int64_t last = definition.GetLastActionTime();
  set(kColDate, {FormatCollabTime(last, "%x"), FormatCollabTime(last, "%c"), std::nullopt});
  set(kColItems, {std::to_string(definition.Items), {}, std::nullopt});
  set(kColRow, {OverrideRowLabel(doc_, definition), {}, std::nullopt});
  set(kColHierarchy, {definition.Hierarchy, LevelNamesOf(doc_, definition.Hierarchy), std::nullopt});
  set(kColUnits, {definition.Units, {}, std::nullopt});
  set(kColTemplate,
      {FileNameOf(definition.templatePath), EllipsizeText(definition.templatePath), std::nullopt});
  set(kColTemplateDate, {FormatCollabTime(definition.TemplTimeStamp, "%x"),
                         FormatCollabTime(definition.TemplTimeStamp, "%c"), std::nullopt});
  set(kColSource,
      {definition.GetDescription(doc_),
       definition.ItemsType == kItemsHotListFile ? definition.HotList : std::string(), std::nullopt});
}

// The row number is a place on screen and, after sorting, need not equal the definition's index,
// so the record is found through the row's own data. The pointer refers into the document's
// vector: do not hold it across an insertion or removal.
CollabSet* CCollabSheetBase::GetDefinition(int row) {
  return ui::RecordOfRow(rows_, row, doc_.Collaboration().WorkbookSets());
}

std::vector<int> CCollabSheetBase::GetSelectedDefinitionIndexes() const {
  return ui::GetSelectedListItemData(rows_);
}

std::vector<int> CCollabSheetBase::GetSelectedImportable() {
  std::vector<int> importable;
  // Subtracting the vector's start turns a record pointer into its index. This holds only while
  // the pointers refer to the same, unchanged vector.
  for (const CollabSet* definition :
       ui::SelectedRecords(rows_, doc_.Collaboration().WorkbookSets(),
                           [this](const CollabSet& set) { return CanApplyUnitsAndHierarchy(set); }))
    importable.push_back(static_cast<int>(definition - doc_.Collaboration().WorkbookSets().data()));
  return importable;
}

void CCollabSheetBase::AddOrReplaceDefinition(const CollabSet& definition) {
  AddOrReplaceCollabSet(doc_.Collaboration().WorkbookSets(), definition);
}

// Only a real difference has to be applicable. If the units match and the level order differs,
// CanChangeHierarchy alone decides, even when those units could not be chosen now. Both are
// compared as text.
bool CCollabSheetBase::CanApplyUnitsAndHierarchy(const CollabSet& definition) const {
  const bool unitsDiffer = definition.Units != doc_.ProjectSettings().GetUnitsName();
  const bool hierarchyDiffers = definition.Hierarchy != GetHierarchyOrderText(doc_, true);
  const int units = doc_.ProjectSettings().FindUnits(definition.Units);
  // The sign test comes first so that an unknown unit (negative index) is not passed on; an empty
  // reason means the units can be used.
  const bool unitsUsable = units >= 0 && WhyUnitsUnavailable(doc_, units).empty();
  return (!unitsDiffer || unitsUsable) && (!hierarchyDiffers || CanChangeHierarchy(doc_));
}

// These are stored copies, so this has to be called again after each change of units or level
// order, as ImportDefinitions does.
void CCollabSheetBase::UpdateDetails() {
  unitsText_ = doc_.ProjectSettings().GetUnitsName();
  hierarchyText_ = GetHierarchyOrderText(doc_, true);
  hierarchyTooltip_ = GetHierarchyOrderText(doc_, false);
}

int CCollabSheetBase::CompareRows(const ui::ListRow& rowA, const ui::ListRow& rowB, int position) const {
  const ExcelListState& state = ExcelListLayout();
  // This one bound also covers sortFlags, which InitColumns keeps at least as long as logicalAt.
  if (position < 0 || position >= static_cast<int>(state.logicalAt.size())) return 0;
  const bool ascending = state.sortFlags[static_cast<size_t>(position)];
  // Descending order swaps the two records instead of negating the result, so the cases below are
  // written for one direction only.
  const CollabSet* a = ui::RecordOfRow(ascending ? rowA : rowB, doc_.Collaboration().WorkbookSets());
  const CollabSet* b = ui::RecordOfRow(ascending ? rowB : rowA, doc_.Collaboration().WorkbookSets());
  if (a == nullptr || b == nullptr) return 0;
  switch (state.logicalAt[static_cast<size_t>(position)]) {
    case kColName:
      return CompareNoCase(FileNameOf(a->path), FileNameOf(b->path));
    case kColLastAction:
      return CompareNoCase(a->GetLastActionText(), b->GetLastActionText());
    case kColDate:
      return CompareNumbers(a->GetLastActionTime(), b->GetLastActionTime());
    case kColItems:
      // Compares the numbers, not the cell texts: as text, 10 would come before 9.
      return CompareNumbers(a->Items, b->Items);
    case kColRow:
      // Sorts by row number although the cell shows a label.
      return CompareNumbers(a->OverrideRow, b->OverrideRow);
    case kColHierarchy:
      return CompareNoCase(a->Hierarchy, b->Hierarchy);
    case kColUnits:
      return CompareNoCase(a->Units, b->Units);
    case kColTemplate:
      return CompareNoCase(FileNameOf(a->templatePath), FileNameOf(b->templatePath));
    case kColTemplateDate:
      return CompareNumbers(a->TemplTimeStamp, b->TemplTimeStamp);
    case kColSource:
      return CompareNoCase(a->GetDescription(doc_), b->GetDescription(doc_));
    // The empty end column (-1) lands here and treats all rows as equal.
    default:
      return 0;
  }
}

void CCollabSheetBase::SetHeaderText(int position, const std::string& text) {
  if (position >= 0 && position < static_cast<int>(headers_.size()))
    headers_[static_cast<size_t>(position)] = text;
}

// A const method can hand out a modifiable reference here because the flags live in the run-wide
// state, not in this object.
std::vector<bool>& CCollabSheetBase::SortFlags() const { return ExcelListLayout().sortFlags; }

// The qualification is needed: an unqualified call would find this member, which takes no
// argument, instead of the helper.
void CCollabSheetBase::ClearSortMarks() { vantrel::ClearSortMarks(headers_); }

void CCollabSheetBase::OnExploreFolder() {
  ExploreFolders(doc_, SelectedPaths(rows_, doc_.Collaboration().WorkbookSets()));
}

// --- CExcelCollabDlg -----------------------------------------------------------------------

bool CExcelCollabDlg::SortFlag(int position) { return FlagAt(ExcelListLayout().sortFlags, position); }

void CExcelCollabDlg::OnInitDialog() {
  InitColumns();
  FillList();
  initialised_ = true;
  UpdateDetails();
  UpdateButtons();
}

void CExcelCollabDlg::OnActivate(bool active) {
  if (active) RefreshRows();
  UpdateDetails();
}

bool CExcelCollabDlg::IsEnabled(int control) const {
  switch (control) {
    case IDC_COLLAB_UPDATE:
      return buttons_[0];
    case IDC_COLLAB_IMPORT:
      return buttons_[1];
    case IDC_COLLAB_SELECT_ALL:
      return buttons_[2];
    default:
      return true; // create new, import other, OK, Cancel
  }
}

void CExcelCollabDlg::UpdateButtons() {
  buttons_[0] = !GetSelectedDefinitionIndexes().empty();
  // One importable row among the selected is enough. ImportDefinitions tests each definition again
  // and reports those that do not qualify.
  buttons_[1] = !GetSelectedImportable().empty();
  buttons_[2] = !rows_.empty();
}

std::vector<CollabMenuEntry> CExcelCollabDlg::ContextMenu(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  const CollabSet* definition =
      ui::RecordOfRow(rows_[static_cast<size_t>(row)], doc_.Collaboration().WorkbookSets());
  // Only opening and exploring need the file on disk; update stays available because it writes the
  // workbook again.
  const bool exists = definition != nullptr && IsExistingFilePath(definition->path);
  return {{ID_COLLAB_MENU_UPDATE, true},
          {ID_COLLAB_MENU_IMPORT, true},
          {0, true},
          {ID_COLLAB_MENU_REMOVE, true},
          {0, true},
          {ID_COLLAB_MENU_OPEN, exists},
          {ID_COLLAB_MENU_EXPLORE, exists}};
}

void CExcelCollabDlg::OnRemove() {
  ui::RemoveSelectedRecords(rows_, doc_.Collaboration().WorkbookSets());
  // Removal shifts later indexes (without record 1, old record 2 becomes 1), so the indexes held
  // by the rows are stale and the rows must be rebuilt.
  FillList();
  UpdateButtons();
}

void CExcelCollabDlg::OnOpenInExcel() {
  for (const CollabSet* definition : ui::SelectedRecords(rows_, doc_.Collaboration().WorkbookSets())) {
    if (!OpenWithDesktop(doc_, definition->path))
      doc_.Prompt().Ask({platform::FormatStringText(platform::kIdsNoProgramOpens, {definition->path}),
                         platform::PromptButtons::Ok, platform::PromptIcon::Error});
  }
}

void CExcelCollabDlg::OnUpdateWorkbooks() {
  for (const int index : GetSelectedDefinitionIndexes()) {
    if (index < 0 || index >= static_cast<int>(doc_.Collaboration().WorkbookSets().size())) continue;
    CollabSet& definition = doc_.Collaboration().WorkbookSets()[static_cast<size_t>(index)];
    if (ExportCollaborationWorkbook(doc_, definition, false) != CollabExportResult::Written) {
      Ask(FormattedString(platform::kIdsFileCannotBeCreated, definition.path) + "\r\n\r\n" +
              GetResourceString(platform::kIdsFileInUse),
          false);
      // Workbooks written before the failure stay written, and the refresh below still runs to
      // show them.
      break;
    }
  }
  RefreshRows();
}

void CExcelCollabDlg::OnImport() {
  const std::vector<int> selected = GetSelectedDefinitionIndexes();
  // Passes the whole selection, not just the importable rows, so that the planner is told about
  // each one that cannot be applied.
  if (!selected.empty()) ImportDefinitions(selected);
  doc_.ShowMessages();
}

// A definition that fails or is declined is skipped and the loop goes on. A switch of units or
// level order stays in force for the following definitions, so the differences are worked out anew
// each turn: if two workbooks share units the project lacks, only the first one's units cause a
// question.
void CExcelCollabDlg::ImportDefinitions(const std::vector<int>& indexes) {
  for (const int index : indexes) {
    if (index < 0 || index >= static_cast<int>(doc_.Collaboration().WorkbookSets().size())) continue;
    const std::string fileName =
        FileNameOf(doc_.Collaboration().WorkbookSets()[static_cast<size_t>(index)].path);
    if (!CanApplyUnitsAndHierarchy(doc_.Collaboration().WorkbookSets()[static_cast<size_t>(index)])) {
      Ask(FormattedString(platform::kIdsChildStateDiffers, fileName), false);
      continue;
    }
    // A copy: changing the hierarchy or the units may rebuild the project around the list.
    CollabSet definition = doc_.Collaboration().WorkbookSets()[static_cast<size_t>(index)];
    const bool unitsDiffer = definition.Units != doc_.ProjectSettings().GetUnitsName();
    const bool hierarchyDiffers = definition.Hierarchy != GetHierarchyOrderText(doc_, true);
    // One question covers both switches, and it is asked before either is made, so declining
    // leaves the project as it was for this workbook.
    if ((unitsDiffer || hierarchyDiffers) &&
        !Ask(GetResourceString(platform::kIdsChildHierarchyChanges), true))
      continue;
    if (hierarchyDiffers) {
      if (!SetHierarchyOrder(doc_, definition.Hierarchy)) {
        Ask(FormattedString(platform::kIdsCannotCreateHierarchy, definition.Hierarchy), false);
        continue;
      }
      UpdateDetails();
    }
    if (unitsDiffer) {
      // Looked up and tested again because the level order may just have changed, which can
      // rebuild the project since the check at the top.
      const int units = doc_.ProjectSettings().FindUnits(definition.Units);
      if (units < 0 || !WhyUnitsUnavailable(doc_, units).empty() ||
          ChangeUnits(doc_, units) != StructureChange::Changed) {
        Ask(GetResourceString(platform::kIdsSetUnitsUnusable), false);
        continue;
      }
      UpdateDetails();
    }
    // The existence test comes first, so no import is tried for a missing file.
    if (IsExistingFilePath(definition.path) &&
        ImportCollaborationWorkbook(doc_, definition, true, shell_.ConflictChooser())) {
      // The index is checked again because the list may have changed during the switches or the
      // import. The time goes into the stored record, since the local copy is discarded at the end
      // of the turn.
      if (index < static_cast<int>(doc_.Collaboration().WorkbookSets().size())) {
        CollabSet& stored = doc_.Collaboration().WorkbookSets()[static_cast<size_t>(index)];
        stored.ApplTimeStamp = app::GetCurrentUtcTime();
      }
      doc_.SetStatusText(FormattedString(platform::kIdsChildImported, fileName));
      doc_.SetModified(true);
    }
  }
  // Played once for the whole run, also when every definition was skipped.
  shell_.PlayExclamation();
  RefreshRows();
  UpdateButtons();
}

void CExcelCollabDlg::OnImportOther() {
  CollabSet definition;
  // Nothing is remembered or listed unless the import succeeds.
  if (ImportCollaborationWorkbook(doc_, definition, false, shell_.ConflictChooser())) {
    doc_.Collaboration().LastWorkbookSet() = definition;
    // Kept as written: no check for a path already listed.
    doc_.Collaboration().WorkbookSets().push_back(definition);
    // The added record needs a row of its own, so the list is rebuilt, in list order whatever the
    // sorting was.
    FillList();
    UpdateButtons();
  }
  doc_.ShowMessages();
}

void CExcelCollabDlg::OnCreateNew() {
  // The dialog lives on this stack frame and refers to this window as its manager, so the shell
  // must be done with it when RunCreateDialog returns. It is initialised first so that its lists
  // and texts are ready to show.
  CExcelCollabCreateNewDlg dialog(doc_, *this, shell_);
  dialog.OnInitDialog();
  shell_.RunCreateDialog(dialog);
  RefreshRows();
  UpdateButtons();
}

} // namespace vantrel
