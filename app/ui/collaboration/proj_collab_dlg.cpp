/*
 * Keeps the list of a project's child files and runs the commands on the selected ones. One static
 * layout maps column ids to list positions and holds the sort directions, and InitListColumns must
 * set it before rows are filled. Rows refer to the document's child sets, so a command goes from
 * the selected rows back to those sets. Import and update may first move the whole project to
 * other units or another hierarchy, so both note the units before the first change, and update
 * notes the hierarchy too. A child that fails a check is skipped without stopping the others.
 */
#include "app/ui/collaboration/proj_collab_dlg.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/proj_collab_set_ops.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/hierarchy_change.h"
#include "app/document/editing/units_change.h"
#include "app/document/exports/child_projects/child_project_update.h"
#include "app/document/imports/child_projects/child_project_import.h"
#include "app/ui/collaboration/collab_list_helpers.h"
#include "app/ui/collaboration/proj_collab_create_dlg.h"
#include "app/ui/collaboration/proj_collab_shell.h"
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/collab_string_ids.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/proj_collab_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using platform::GetResourceString;

// The window's own texts.
std::string ChangingStates() { return GetResourceString(platform::kIdsChangingStates); }
std::string UnableToReturnToBaseState() { return GetResourceString(platform::kIdsUnableToReturnToBaseState); }

// The column layout and the sort directions last the whole run.
struct ProjListState {
  // The inverse of idAt: idAt[positionOf[id]] == id for a shown column, and -1 marks a hidden one.
  std::array<int, kProjCollabColumnCount> positionOf{};
  std::vector<int> idAt;
  // Indexed by list position, not by column id, like idAt.
  std::vector<bool> sortFlags;
};
// Built on first use. The fill with -1 matters because zeroed entries would place every column at
// position 0 until InitListColumns has run.
ProjListState& ProjListLayout() {
  static ProjListState state = [] {
    ProjListState s;
    s.positionOf.fill(-1);
    return s;
  }();
  return state;
}

// The path as the file system names it, so that two spellings of one file are one child.
std::string CanonicalPath(const std::string& path) {
  // The error_code overloads keep a bad path from throwing. If the file system cannot resolve it,
  // the path is only tidied as text, so "dir/../b" still becomes "b", but links are not followed.
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? fs::path(path).lexically_normal().string() : canonical.string();
}

// "1-2-...-n": the input's own level order of the project's levels.
std::string IdentityOrderText(const CScriptDoc& doc) {
  // Three attribute maps give "1-2-3"; a project without any gives an empty string.
  std::string text;
  const size_t levels = doc.ProjectSettings().AttributeMaps.size();
  for (size_t level = 1; level <= levels; ++level) text += (text.empty() ? "" : "-") + std::to_string(level);
  return text;
}

} // namespace

// --- CProjCollabSheetBase ------------------------------------------------------------------

int CProjCollabSheetBase::PositionOf(int columnId) {
  // The range check also covers the -1 that idAt holds for the untitled column, so any entry of
  // idAt can be passed in.
  return columnId >= 0 && columnId < kProjCollabColumnCount
             ? ProjListLayout().positionOf[static_cast<size_t>(columnId)]
             : -1;
}

// Rebuilds both directions of the layout together. Without the debug keys the shown ids are 0, 1,
// 2 and 5, so forecasting lands at position 3 and the untitled column at 4; with them forecasting
// is at 5 and the untitled column at 6.
void CProjCollabSheetBase::InitListColumns() {
  ProjListState& state = ProjListLayout();
  state.positionOf.fill(-1);
  state.idAt.clear();
  const bool debug = doc_.RunSession().DebugKeys();
  for (int id = 0; id < kProjCollabColumnCount; ++id) {
    if (!debug && (id == kProjColItems || id == kProjColMethod)) continue;
    state.positionOf[static_cast<size_t>(id)] = static_cast<int>(state.idAt.size());
    state.idAt.push_back(id);
  }
  state.idAt.push_back(-1); // the untitled column at the end
  // The flags only grow here. Directions already chosen keep their values when the window is
  // opened again, and new positions start clear.
  if (state.sortFlags.size() < state.idAt.size()) state.sortFlags.resize(state.idAt.size(), false);
  // Indexed by column id, so the order must follow ProjCollabColumn. The 0 holds the method
  // column's place and is not looked up, because the loop below fetches that title separately.
  static constexpr std::array<int, kProjCollabColumnCount> kTitles{platform::kIdsItemLevelName,
                                                                   platform::kIdsHeadingLastAction,
                                                                   platform::kIdsWordDate,
                                                                   platform::kIdsHeadingItems,
                                                                   0,
                                                                   platform::kIdsForecastingItems};
  headers_.clear();
  for (const int id : state.idAt)
    headers_.push_back(id < 0                 ? std::string()
                       : id == kProjColMethod ? GetResourceString(platform::kIdsMethodColumn)
                                              : GetResourceString(kTitles[static_cast<size_t>(id)]));
}

std::string CProjCollabSheetBase::EmptyListText() { return GetResourceString(platform::kIdsCollabListEmpty); }

void CProjCollabSheetBase::FillList() {
  ui::FillListRows(rows_, doc_.Collaboration().ChildSets(),
                   [this](ui::ListRow& row, const ProjCollabSet& set) { FillRow(row, set); });
}

void CProjCollabSheetBase::RefreshRows() {
  ClearSortMarks(headers_);
  ui::RefreshListRows(rows_, doc_.Collaboration().ChildSets(),
                      [this](ui::ListRow& row, const ProjCollabSet& set) { FillRow(row, set); });
}

// The row gets one cell for each position in the layout, and put drops a value whose column is
// hidden. Callers can therefore offer every column without knowing whether the debug keys are on.
void CProjCollabSheetBase::FillRow(ui::ListRow& row, const ProjCollabSet& set) const {
  row.cells.assign(ProjListLayout().idAt.size(), {});
  const auto put = [&row](int id, ui::ListCell cell) {
    const int position = PositionOf(id);
    if (position >= 0) row.cells[static_cast<size_t>(position)] = std::move(cell);
  };
  put(kProjColName, {FileNameOf(set.path), EllipsizeText(set.path), std::nullopt});
  // A missing file replaces only the last action, with a coloured "not found" text; the other
  // cells are still filled.
  if (IsExistingFilePath(set.path))
    put(kProjColLastAction, {GetLastActionText(set, &doc_), {}, std::uint32_t{0}});
  else
    put(kProjColLastAction, {GetResourceString(platform::kIdsNotFound), {}, kCollabNotFoundColour});
  const std::int64_t last = GetLastActionTime(set, &doc_);
  put(kProjColDate, {FormatCollabTime(last, "%x"), FormatCollabTime(last, "%c"), std::nullopt});
  // put would discard the value of a hidden column, but its argument would already have been
  // worked out. The test here avoids counting the items for nothing.
  if (PositionOf(kProjColItems) >= 0)
    put(kProjColItems, {std::to_string(CountItems(set, doc_)), {}, std::nullopt});
  const auto name = CollabScopeNames().find(set.SetID);
  put(kProjColMethod, {name == CollabScopeNames().end() ? std::string() : name->second, {}, std::nullopt});
  put(kProjColForecasting, {GetResourceString(set.UseCase == 2 ? platform::kIdsChildForecastingEnabled
                                                               : platform::kIdsChildForecastingDisabled),
                            {},
                            std::nullopt});
}

// The pointer leads into the document's own collection, so it must not be kept across a command
// that adds or removes sets.
ProjCollabSet* CProjCollabSheetBase::GetRowSet(int row) {
  return ui::RecordOfRow(rows_, row, doc_.Collaboration().ChildSets());
}

bool CProjCollabSheetBase::IsSetCompatible(const ProjCollabSet& set) const {
  // With UseCase 1 the stored texts are not looked at. Otherwise both must match exactly: a set
  // made in "2-1-3" does not fit a project now in "1-2-3", even when the units agree.
  if (set.UseCase == 1) return true;
  return set.Units == doc_.ProjectSettings().GetUnitsName() &&
         set.Hierarchy == doc_.ProjectSettings().GetAttributeMapText();
}

std::vector<ProjCollabSet*> CProjCollabSheetBase::GetSelectedCompatibleSets() {
  return ui::SelectedRecords(rows_, doc_.Collaboration().ChildSets(),
                             [this](const ProjCollabSet& set) { return IsSetCompatible(set); });
}

int CProjCollabSheetBase::CompareRows(const ui::ListRow& rowA, const ui::ListRow& rowB, int position) const {
  const ProjListState& state = ProjListLayout();
  // A position outside the layout makes the rows equal, as does the untitled column, whose id -1
  // falls through to the default case below.
  if (position < 0 || position >= static_cast<int>(state.idAt.size())) return 0;
  const int id = state.idAt[static_cast<size_t>(position)];
  // The date runs ascending while the flag is clear, every other column descending.
  const bool flag = state.sortFlags[static_cast<size_t>(position)];
  const bool ascending = id == kProjColDate ? !flag : flag;
  // Descending order comes from swapping the two records, not from negating the result. With the
  // name column's flag clear, rows "Alpha" and "Beta" are compared as "Beta" against "Alpha".
  const ProjCollabSet* a = ui::RecordOfRow(ascending ? rowA : rowB, doc_.Collaboration().ChildSets());
  const ProjCollabSet* b = ui::RecordOfRow(ascending ? rowB : rowA, doc_.Collaboration().ChildSets());
  if (a == nullptr || b == nullptr) return 0;
  switch (id) {
    case kProjColName:
      return CompareNoCase(FileNameOf(a->path), FileNameOf(b->path));
    case kProjColLastAction:
      return CompareNoCase(GetLastActionText(*a, &doc_), GetLastActionText(*b, &doc_));
    case kProjColDate:
      return CompareNumbers(GetLastActionTime(*a, &doc_), GetLastActionTime(*b, &doc_));
    case kProjColItems:
    case kProjColMethod:
      return CompareNumbers(a->Items, b->Items);
    case kProjColForecasting:
      return CompareNumbers(a->UseCase, b->UseCase);
    default:
      return 0;
  }
}

// The reference is to the static layout, so a direction written through it outlasts this dialog.
std::vector<bool>& CProjCollabSheetBase::SortFlags() const { return ProjListLayout().sortFlags; }

void CProjCollabSheetBase::OnExploreFolder() {
  ExploreFolders(doc_, SelectedPaths(rows_, doc_.Collaboration().ChildSets()));
}

// --- CProjCollabDlg ------------------------------------------------------------------------

bool CProjCollabDlg::SortFlag(int position) { return FlagAt(ProjListLayout().sortFlags, position); }

// The columns must come first: FillRow sizes each row by the layout and drops values without a
// position. The buttons come last because they depend on the rows.
void CProjCollabDlg::OnInitDialog() {
  InitListColumns();
  FillList();
  initialised_ = true;
  UpdateButtons();
}

void CProjCollabDlg::OnActivate(bool active) {
  if (active) RefreshRows();
}

bool CProjCollabDlg::IsEnabled(int control) const {
  switch (control) {
    case IDC_COLLAB_IMPORT:
    case IDC_COLLAB_UPDATE:
      return buttons_[0];
    case IDC_COLLAB_SELECT_ALL:
      return buttons_[1];
    default:
      return true; // create, add, OK, Cancel
  }
}

// Import and update need at least one selected child they can use and none in use, locked or
// read-only.
void CProjCollabDlg::UpdateButtons() {
  // Incompatible sets are in neither count. Two usable children and a locked one give 2 and 1, so
  // the button is off; one usable and one incompatible child give 1 and 0, so it is on.
  int available = 0;
  int unavailable = 0;
  for (const ProjCollabSet* set : GetSelectedCompatibleSets())
    ++(IsAvailable(*set, doc_) ? available : unavailable);
  buttons_[0] = available > 0 && unavailable == 0;
  buttons_[1] = !rows_.empty();
}

std::vector<CollabMenuEntry> CProjCollabDlg::ContextMenu(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
  return {{ID_COLLAB_MENU_UPDATE, true},
          {ID_COLLAB_MENU_IMPORT, true},
          {0, true},
          {ID_COLLAB_MENU_REMOVE, true},
          {0, true},
          {ID_PROJ_COLLAB_MENU_OPEN, true},
          {ID_COLLAB_MENU_EXPLORE, true}};
}

// The checks only queue their messages; they are shown together here, after the whole pass.
void CProjCollabDlg::OnImport() {
  const std::vector<int> selected = ui::GetSelectedListItemData(rows_);
  if (!selected.empty()) ImportFromSelectedSets(selected);
  doc_.ShowMessages();
}

// Works in two passes: the first checks each set and brings the project into a state that fits it,
// the second hands all accepted sets to one import call. A refused or failed set is left out and
// the loop goes on.
void CProjCollabDlg::ImportFromSelectedSets(const std::vector<int>& indexes) {
  const int units = doc_.ProjectSettings().UnitsIndex;
  std::vector<int> chosen;
  for (const int index : indexes) {
    if (index < 0 || index >= doc_.Collaboration().ChildSetCount()) continue;
    const ProjCollabSet& set = doc_.Collaboration().ChildSets()[static_cast<size_t>(index)];
    if (!IsExistingFilePath(set.path)) {
      doc_.AddMessage(FormattedString(platform::kIdsChildNotFound, set.path), -1);
      continue;
    }
    if (!IsAvailable(set, doc_)) continue; // in use, locked or read-only: the buttons said so
    if (!IsSetCompatible(set)) {
      doc_.AddMessage(FormattedString(platform::kIdsChildStateDiffers, FileNameOf(set.path)), -1);
      continue;
    }
    // Read again for each set, because an earlier one may have switched the hierarchy. Only sets
    // with UseCase 1 can still differ here, since the others have just matched both texts. An
    // empty stored text asks for no change, and a refusal skips this child alone.
    const std::string order = doc_.ProjectSettings().GetAttributeMapText();
    const bool hierarchyDiffers = !set.Hierarchy.empty() && set.Hierarchy != order;
    const bool unitsDiffer = !set.Units.empty() && set.Units != doc_.ProjectSettings().GetUnitsName();
    if ((hierarchyDiffers || unitsDiffer) &&
        !Ask(GetResourceString(platform::kIdsChildHierarchyChanges), true))
      continue;
    if (hierarchyDiffers && !SetHierarchyOrder(doc_, set.Hierarchy)) {
      doc_.AddMessage(FormattedString(platform::kIdsCannotCreateHierarchy, set.Hierarchy), -1);
      continue;
    }
    // The import is meant to run with units index 0. The index in force before the loop is kept in
    // `units`, so that it can be put back at the end.
    if (doc_.ProjectSettings().UnitsIndex != 0) ChangeUnits(doc_, 0);
    if (IsExistingFilePath(set.path)) chosen.push_back(index);
  }
  if (!chosen.empty()) {
    std::vector<ProjCollabSet*> sets;
    for (const int index : chosen)
      sets.push_back(&doc_.Collaboration().ChildSets()[static_cast<size_t>(index)]);
    ImportFromChildProjects(doc_, sets);
  }
  // The hierarchy taken for a set stays; override records in place take the units back.
  if (doc_.Options().OverrideMode83 != 0 && units != 0) ChangeUnits(doc_, units);
  RefreshRows();
  UpdateButtons();
}

// The project is taken to its base state, the children are written, and the earlier state is put
// back. With units 2 and order "2-1-3", it goes to units 0 and "1-2-3", updates, then returns to
// units 2 and "2-1-3". A project already in the base state is updated without a question.
void CProjCollabDlg::OnUpdateChildProjects() {
  // These must be read before the first change, as they are what the project is later returned to.
  const std::string order = doc_.ProjectSettings().GetAttributeMapText();
  const int units = doc_.ProjectSettings().UnitsIndex;
  const bool identity = doc_.ProjectSettings().IsIdentityAttributeMap();
  bool unitsChanged = false;
  bool hierarchyChanged = false;
  if (!identity || units != 0) {
    if (!Ask(ChangingStates(), true)) return;
    if (units != 0) {
      // Any result but Changed ends the command here, before the hierarchy has been touched, so
      // there is nothing to undo.
      if (ChangeUnits(doc_, 0) != StructureChange::Changed) {
        Ask(UnableToReturnToBaseState(), false);
        return;
      }
      unitsChanged = true;
    }
    if (!identity) {
      // A hierarchy that cannot be left would write the children from the wrong groups: the
      // update stops and the project keeps its state.
      if (!SetHierarchyOrder(doc_, IdentityOrderText(doc_))) {
        // Only the units need undoing, because the hierarchy change is the step that failed.
        if (unitsChanged) ChangeUnits(doc_, units);
        Ask(UnableToReturnToBaseState(), false);
        doc_.ShowMessages();
        return;
      }
      hierarchyChanged = true;
    }
  }
  // A missing file is reported, while a child that is not available is passed over without a
  // message.
  std::vector<ProjCollabSet*> sets;
  for (const int index : ui::GetSelectedListItemData(rows_)) {
    if (index < 0 || index >= doc_.Collaboration().ChildSetCount()) continue;
    ProjCollabSet& set = doc_.Collaboration().ChildSets()[static_cast<size_t>(index)];
    if (!IsExistingFilePath(set.path))
      doc_.AddMessage(FormattedString(platform::kIdsChildNotFound, set.path), -1);
    else if (IsAvailable(set, doc_))
      sets.push_back(&set);
  }
  if (!sets.empty()) UpdateChildProjects(doc_, sets);
  // This runs even when no child qualified, since the project was switched before the sets were
  // looked at. The flags limit it to what was really changed.
  if (unitsChanged) ChangeUnits(doc_, units);
  if (hierarchyChanged) SetHierarchyOrder(doc_, order);
  RefreshRows();
  doc_.ShowMessages();
}

void CProjCollabDlg::OnAddChildProjects() {
  const std::vector<std::string> paths = shell_.ChooseChildProjectFiles(
      doc_.Options().ProjCollabDirectory, GetResourceString(platform::kIdsProjectFilesFilter));
  // Without a path name `own` stays empty and so rules out none of the chosen files.
  const std::string own =
      doc_.Location().PathName().empty() ? std::string() : CanonicalPath(doc_.Location().PathName());
  for (const std::string& path : paths) {
    const std::string canonical = CanonicalPath(path);
    if (canonical == own) continue; // the project is no child of itself
    ProjCollabSet set;
    set.path = path;
    if (!LinkChildProject(doc_, set)) continue;
    // Copied here because both ways of storing the set below move from it.
    doc_.Collaboration().LastChildSet() = set;
    // The same file under another spelling of its path is the same child.
    const auto same =
        std::find_if(doc_.Collaboration().ChildSets().begin(), doc_.Collaboration().ChildSets().end(),
                     [&canonical](const ProjCollabSet& s) { return CanonicalPath(s.path) == canonical; });
    // Appending may invalidate `same`, so this branch leaves the turn without using it again.
    if (same == doc_.Collaboration().ChildSets().end()) {
      doc_.Collaboration().ChildSets().push_back(std::move(set));
      doc_.SetModified(true);
      continue;
    }
    // Yes overwrites the old set in place, so the child keeps its position in the collection. The
    // preset answer is No, which leaves the old set as it was.
    const std::string question =
        FormatTextArguments(GetResourceString(platform::kIdsReplaceExistingTable), {FileNameOf(path)});
    if (doc_.Prompt().Ask({question, platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                           platform::PromptAnswer::No}) != platform::PromptAnswer::Yes)
      continue;
    *same = std::move(set);
    doc_.SetModified(true);
  }
  // Filled anew instead of refreshed, because an added set has no row yet.
  FillList();
  UpdateButtons();
  doc_.ShowMessages();
}

// Rows find their sets by index, so removing set 1 of 0, 1 and 2 turns the former 2 into 1. The
// list is therefore filled again before the buttons read the selection.
void CProjCollabDlg::OnRemove() {
  ui::RemoveSelectedRecords(rows_, doc_.Collaboration().ChildSets());
  FillList();
  UpdateButtons();
  doc_.SetModified(true);
}

void CProjCollabDlg::OnCreateChild() {
  // The dialog holds references to this manager and the shell. It can live on the stack because
  // RunCreateDialog is modal, and the list is refreshed only after it returns.
  CProjCollabCreateNewDlg dialog(doc_, *this, shell_);
  dialog.OnInitDialog();
  shell_.RunCreateDialog(dialog);
  RefreshRows();
  UpdateButtons();
}

// Each selected child is tried by itself: one that cannot be opened is named to the user and the
// loop goes on.
void CProjCollabDlg::OnOpenChildProject() {
  for (const ProjCollabSet* set : ui::SelectedRecords(rows_, doc_.Collaboration().ChildSets())) {
    if (!shell_.OpenChildProject(set->path))
      Ask(FormattedString(platform::kIdsChildNotFound, set->path), false);
  }
}

} // namespace vantrel
