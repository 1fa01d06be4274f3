/*
 * Runs the window that creates collaboration workbooks, either one for the chosen scope or one for
 * each checked attribute value. The choices live in set_, while the combo, check list and tooltip
 * maps hold what the window shows, filled by OnInitDialog before use. A change of scope, level or
 * filter is written to set_ first, then the counts, the total and last the Create button are
 * brought up to date, each step reading the one before. CreateWorkbooks hands every file to
 * CreateWorkbook, which registers the definition with the manager once the file exists.
 */
#include "app/ui/collaboration/excel_collab_create_dlg.h"

#include <algorithm>
#include <system_error>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/settings/app_settings.h"
#include "app/document/collaboration/collab_workbook_files.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"
#include "app/document/navigation/level_tree.h"
#include "app/ui/collaboration/collab_list_helpers.h"
#include "app/ui/collaboration/excel_collab_dlg.h"
#include "app/ui/collaboration/excel_collab_shell.h"
#include "platform/language/language_texts.h"
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/collab_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using platform::GetResourceString;

// Radio button <-> scope code, in the order the buttons are read.
constexpr std::pair<int, int> kRadioScopes[] = {{IDC_CREATE_ALL_ITEMS, kItemsLevel},
                                                {IDC_CREATE_FILTERED, kItemsFiltered},
                                                {IDC_CREATE_PER_VALUE, kItemsFilteredPerValue},
                                                {IDC_CREATE_HOT_LIST, kItemsHotList},
                                                {IDC_CREATE_HOT_LIST_FILE, kItemsHotListFile}};

// A button outside the table counts as the whole level, the same fallback RadioOfScope uses for an
// unknown scope.
int ScopeOfRadio(int radio) {
  for (const auto& [button, scope] : kRadioScopes)
    if (button == radio) return scope;
  return kItemsLevel;
}

// The hot list scope is kept only while the hot list has items; otherwise the window would start
// on a disabled button, so it falls back to all items.
int RadioOfScope(int scope, bool hotListHasItems) {
  if (scope == kItemsHotList) return hotListHasItems ? IDC_CREATE_HOT_LIST : IDC_CREATE_ALL_ITEMS;
  for (const auto& [button, code] : kRadioScopes)
    if (code == scope && scope != kItemsLevel) return button;
  return IDC_CREATE_ALL_ITEMS;
}

int HierarchyLevelCount(CScriptDoc& doc) {
  if (doc.GetMainItemCount() > 0) return doc.MainHierarchy().GetMaxDepth() + 1;
  return static_cast<int>(doc.ReadState().LevelNames().size());
}

// The absolute period of a relative one: 1 the first after the origin, -1 the origin.
int PeriodOfOffset(const CScriptDoc& doc, int offset) {
  // With the last historic period 40 and a holdout of 4 the origin is 36: offset 1 gives 37, -1
  // gives 36 and -3 gives 34. Offset 0 would give 37 as well, which is why the offsets leave 0
  // out.
  const int origin = doc.Calendar().LastHistoricPeriod() - doc.Calendar().Holdout;
  return offset > 0 ? origin + offset : origin + offset + 1;
}

// Compares the spelling only, without looking at the disk: "/data/Plans/" and "/data/x/../plans"
// are the same folder, but a link and its target are not. A lone "/" keeps its slash.
bool SameFolder(const std::string& a, const std::string& b) {
  const auto normal = [](const std::string& folder) {
    std::string text = fs::path(folder).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return platform::ToLowerText(text);
  };
  return normal(a) == normal(b);
}

// ComboEntries and CheckEntries return references, so the empty answer for an unknown control must
// outlive the call.
const std::vector<ui::ListEntry> kNoExcelEntries;
const std::vector<ui::CheckListEntry> kNoExcelChecks;

} // namespace

CExcelCollabCreateNewDlg::CExcelCollabCreateNewDlg(CScriptDoc& doc, CCollabSheetBase& manager,
                                                   ExcelCollabShell& shell)
    : doc_(doc), manager_(manager), shell_(shell), set_(doc.Collaboration().WorkbookChoices()) {
  // Taken once here: the hot list button stays enabled or disabled by this value for as long as
  // the window lives.
  hotListHasItems_ = !doc.HotList().empty();
  radio_ = RadioOfScope(set_.ItemsType, hotListHasItems_);
  // Mapping the radio back brings the scope in line with a fallback: a hot list scope without
  // items becomes kItemsLevel here as well, so the button and the scope agree.
  set_.ItemsType = ScopeOfRadio(radio_);
  // A negative level means none is chosen yet. The count equals the data of the last level entry,
  // as the entries carry level + 1: with 4 levels they run 1 to 4, and 4 is chosen.
  if (set_.HierLevel < 0) set_.HierLevel = HierarchyLevelCount(doc);
  // 0 is no valid offset and stands for unset; the range then runs from the first period after the
  // origin to the horizon.
  if (set_.OffsetBegin == 0) set_.OffsetBegin = 1;
  if (set_.OffsetEnd == 0) set_.OffsetEnd = doc.Options().Horizon;
  set_.Hierarchy = GetHierarchyOrderText(doc, true);
  set_.Units = doc.ProjectSettings().GetUnitsName();
  set_.IsInDefaultUnits = doc.ProjectSettings().UnitsIndex == 0;
}

void CExcelCollabCreateNewDlg::OnInitDialog() {
  set_.templatePath = CollabTemplatePath(doc_);
  // Clearing a path that does not exist keeps Create disabled, since UpdateControls asks for an
  // existing template.
  if (!IsExistingPath(set_.templatePath)) {
    doc_.Prompt().Ask({FormattedString(platform::kIdsChildNotFound, set_.templatePath),
                       platform::PromptButtons::Ok, platform::PromptIcon::Error});
    set_.templatePath.clear();
  }
  // Both ends count, so periods 5 to 40 give 36. SpinRange builds its limits from this number.
  historyPeriods_ = doc_.Calendar().LastHistoricPeriod() - doc_.Calendar().FirstHistoricPeriod() + 1;

  std::vector<ui::ListEntry>& levels = combos_[IDC_CREATE_LEVEL];
  for (int level = 0; level < HierarchyLevelCount(doc_); ++level)
    levels.push_back({GetLevelColumnName(doc_, level), level + 1});

  std::vector<ui::ListEntry>& rows = combos_[IDC_CREATE_OVERRIDE_ROW];
  // Each listed row overwrites the choice, so the last one listed ends up selected; rows without a
  // number and reserved rows are not offered.
  for (const ExtType& row : doc_.ProjectSettings().Rows(kRowOverride).rows) {
    if (row.OverrideRow == 0 || row.Reserved) continue;
    rows.push_back({row.name, row.OverrideRow});
    set_.OverrideRow = row.OverrideRow;
  }
  // The extra entry takes the number just past the project's override rows, so with 3 rows it is
  // 4, and being added last it becomes the choice in place of any row found above.
  if (doc_.Options().OverrideMode83 == 0 && doc_.Options().InclOverrideCollabRow == 0) {
    const std::string label = GetResourceString(platform::kIdsExcelCollaboration);
    rows.push_back({label, doc_.Options().OverrideRows + 1});
    set_.OverrideRow = doc_.Options().OverrideRows + 1;
    set_.RowLabel = label;
  }

  // The set sorts the names and merges a name that occurs under more than one kind, so the check
  // list shows it once. All of them start unchecked.
  std::set<std::string> extraNames;
  const ExtTypeTable all = GetRowTypesByCategory(doc_, 0, kRowTreeAll);
  for (const int kind : {kRowForecastHistory, kRowExternal, kRowCalculated})
    for (const ExtType& row : all.rows)
      if (row.kind == kind && !row.name.empty()) extraNames.insert(row.name);
  for (const std::string& name : extraNames) checks_[IDC_CREATE_EXTRA_ROWS].push_back({name, false});

  FillAttributeFilterLists(doc_, set_, combos_, checks_, attributeValues_);

  // From here on OnScopeChange acts; before this it returns at once. The total must be counted
  // before UpdateControls, which reads it to decide on the Create button.
  initialised_ = true;
  UpdateItemCount(-1);
  UpdateTotalItems();
  UpdateControls();
}

void CExcelCollabCreateNewDlg::FillValues(int checkCombo, const std::string& attribute,
                                          const std::set<std::string>& checked) {
  checks_[checkCombo] = AttributeValueChecks(attributeValues_, attribute, checked);
}

// --- What the window shows ---------------------------------------------------------------------

bool CExcelCollabCreateNewDlg::IsEnabled(int control) const {
  const int scope = set_.ItemsType;
  switch (control) {
    case IDC_CREATE_CREATE:
      return createEnabled_;
    case IDC_CREATE_FIRST_LABEL:
    case IDC_CREATE_LAST_LABEL:
      return false; // display only
    case IDC_CREATE_FILTER_ATTRIBUTE:
      return scope == kItemsFiltered;
    case IDC_CREATE_MULT_ATTRIBUTE:
      return scope == kItemsFilteredPerValue;
    case IDC_CREATE_FILTER_VALUES_LABEL:
    case IDC_CREATE_FILTER_VALUES:
      // The value list needs an attribute that is really in the combo. Its data is an index from
      // 0, so 0 is a valid choice and only -1 means none.
      return scope == kItemsFiltered && ComboSelection(IDC_CREATE_FILTER_ATTRIBUTE) >= 0;
    case IDC_CREATE_MULT_VALUES_LABEL:
    case IDC_CREATE_MULT_VALUES:
    case IDC_CREATE_SELECT_ALL_VALUES:
      return scope == kItemsFilteredPerValue && ComboSelection(IDC_CREATE_MULT_ATTRIBUTE) >= 0;
    case IDC_CREATE_HOT_LIST:
      return hotListHasItems_;
    case IDC_CREATE_HOT_LIST_PATH:
    case IDC_CREATE_BROWSE_HOT_LIST:
      return scope == kItemsHotListFile;
    case IDC_CREATE_OVERRIDE_ROW:
    case IDC_CREATE_OVERRIDE_ROW_LABEL:
      return doc_.Options().OverrideMode83 == 0;
    case IDC_CREATE_EXTRA_ROWS:
      return !CheckEntries(IDC_CREATE_EXTRA_ROWS).empty();
    default:
      return true;
  }
}

std::string CExcelCollabCreateNewDlg::Tooltip(int control) const {
  const auto found = tooltips_.find(control);
  return found == tooltips_.end() ? std::string() : found->second;
}

std::string CExcelCollabCreateNewDlg::Text(int control) const {
  switch (control) {
    case IDC_CREATE_FOLDER:
      return doc_.Options().ExcelCollabDirectory;
    case IDC_CREATE_FIRST_LABEL:
      return GetPeriodLabel(doc_, PeriodOfOffset(doc_, set_.OffsetBegin));
    case IDC_CREATE_LAST_LABEL:
      return GetPeriodLabel(doc_, PeriodOfOffset(doc_, set_.OffsetEnd));
    case IDC_CREATE_FIRST:
      return std::to_string(set_.OffsetBegin);
    case IDC_CREATE_LAST:
      return std::to_string(set_.OffsetEnd);
    case IDC_CREATE_TOTAL:
      return std::to_string(set_.Items);
    case IDC_CREATE_UNITS:
      return set_.Units;
    case IDC_CREATE_HIERARCHY:
      return set_.Hierarchy;
    case IDC_CREATE_HOT_LIST_PATH:
      // The window shows only the file's name; the full path is in the tooltip set by
      // UpdateItemCount.
      return fs::path(set_.HotList).filename().string();
    default:
      return {};
  }
}

// The two ranges are one step apart, so the last period can lie after the first at either limit.
// With 36 historic periods and a horizon of 12 the first runs from -36 to 11 and the last from -35
// to 12. Both ranges contain 0, which OnOffsetChange turns into a real offset.
std::pair<int, int> CExcelCollabCreateNewDlg::SpinRange(int spin) const {
  const int horizon = doc_.Options().Horizon;
  if (spin == IDC_CREATE_FIRST_SPIN) return {-historyPeriods_, horizon - 1};
  return {-(historyPeriods_ - 1), horizon};
}

const std::vector<ui::ListEntry>& CExcelCollabCreateNewDlg::ComboEntries(int combo) const {
  const auto found = combos_.find(combo);
  return found == combos_.end() ? kNoExcelEntries : found->second;
}

// Returns the data of the chosen entry, not its place in the list, or -1. The level and the row
// are stored as numbers and only checked for presence; the attributes are stored by name and
// looked up ignoring case, an empty name counting as no choice.
int CExcelCollabCreateNewDlg::ComboSelection(int combo) const {
  const std::vector<ui::ListEntry>& entries = ComboEntries(combo);
  const auto byData = [&entries](int data) { return ui::FindComboItemData(entries, data) >= 0 ? data : -1; };
  const auto byText = [&entries](const std::string& text) {
    const int found = ui::FindComboStringNoCase(entries, text);
    return text.empty() || found < 0 ? -1 : entries[static_cast<std::size_t>(found)].data;
  };
  switch (combo) {
    case IDC_CREATE_LEVEL:
      return byData(set_.HierLevel);
    case IDC_CREATE_OVERRIDE_ROW:
      return byData(set_.OverrideRow);
    case IDC_CREATE_FILTER_ATTRIBUTE:
      return byText(set_.FilterName);
    case IDC_CREATE_MULT_ATTRIBUTE:
      return byText(set_.FilterNameMult);
    default:
      return -1;
  }
}

const std::vector<ui::CheckListEntry>& CExcelCollabCreateNewDlg::CheckEntries(int checkCombo) const {
  const auto found = checks_.find(checkCombo);
  return found == checks_.end() ? kNoExcelChecks : found->second;
}

int CExcelCollabCreateNewDlg::CountScopeItems(int itemsType) const {
  // The qualifier is needed: without it the name would find this method instead of the free
  // function that does the counting.
  return vantrel::CountScopeItems(doc_, set_, itemsType);
}

// --- Keeping the window's state ------------------------------------------------------------------

void CExcelCollabCreateNewDlg::UpdateItemCount(int itemsType) {
  // -1 recounts every scope, another code only its own. The unit, hierarchy and attribute tooltips
  // at the end are refreshed on each call, whatever the code.
  const auto wanted = [itemsType](int code) { return itemsType == -1 || itemsType == code; };
  if (wanted(kItemsLevel)) tooltips_[IDC_CREATE_ALL_ITEMS] = ItemsCountText(CountScopeItems(kItemsLevel));
  if (wanted(kItemsFiltered))
    tooltips_[IDC_CREATE_FILTERED] = ItemsCountText(CountScopeItems(kItemsFiltered));
  if (wanted(kItemsFilteredPerValue))
    tooltips_[IDC_CREATE_PER_VALUE] = ItemsCountText(CountScopeItems(kItemsFilteredPerValue));
  if (wanted(kItemsHotList)) tooltips_[IDC_CREATE_HOT_LIST] = ItemsCountText(CountScopeItems(kItemsHotList));
  // A hot list file is shown by its path rather than a count, in the tooltip of the path field and
  // not of the radio button.
  if (wanted(kItemsHotListFile)) tooltips_[IDC_CREATE_HOT_LIST_PATH] = set_.HotList;
  tooltips_[IDC_CREATE_UNITS] = doc_.ProjectSettings().GetUnitsName();
  tooltips_[IDC_CREATE_HIERARCHY] = GetHierarchyOrderText(doc_, false);
  tooltips_[IDC_CREATE_FILTER_ATTRIBUTE] = set_.FilterName;
  tooltips_[IDC_CREATE_MULT_ATTRIBUTE] = set_.FilterNameMult;
}

void CExcelCollabCreateNewDlg::UpdateTotalItems() { set_.Items = CountScopeItems(set_.ItemsType); }

void CExcelCollabCreateNewDlg::UpdateControls() {
  // A hot list file only has to exist; its item count does not hold Create back. The other scopes
  // need at least one item.
  const bool itemsReady = set_.ItemsType == kItemsHotListFile ? IsExistingPath(set_.HotList) : set_.Items > 0;
  createEnabled_ = itemsReady && IsExistingPath(set_.templatePath);
}

// Called after set_ and radio_ have taken the new values, with the old ones as arguments. A
// changed level recounts every scope; a changed button only the scope left and the one entered.
// When neither differs, just the total and the Create button are refreshed.
void CExcelCollabCreateNewDlg::OnScopeChange(int previousLevel, int previousRadio) {
  if (!initialised_) return;
  if (set_.HierLevel != previousLevel) {
    UpdateItemCount(-1);
  } else if (radio_ != previousRadio) {
    UpdateItemCount(ScopeOfRadio(previousRadio));
    UpdateItemCount(ScopeOfRadio(radio_));
  }
  UpdateTotalItems();
  UpdateControls();
}

// --- What the user does ----------------------------------------------------------------------------

void CExcelCollabCreateNewDlg::OnScopeClicked(int radio) {
  if (radio == IDC_CREATE_HOT_LIST && !hotListHasItems_) return; // the button is disabled
  // The old values must be kept before they are overwritten, as OnScopeChange finds out what
  // changed by comparing.
  const int previousLevel = set_.HierLevel;
  const int previousRadio = radio_;
  radio_ = radio;
  set_.ItemsType = ScopeOfRadio(radio);
  OnScopeChange(previousLevel, previousRadio);
}

void CExcelCollabCreateNewDlg::OnComboChosen(int combo, int data) {
  const std::vector<ui::ListEntry>& entries = ComboEntries(combo);
  const int found = ui::FindComboItemData(entries, data);
  // Data that is not in the combo leaves the choices untouched.
  if (found < 0) return;
  const ui::ListEntry* entry = &entries[static_cast<std::size_t>(found)];
  const int previousLevel = set_.HierLevel;
  switch (combo) {
    case IDC_CREATE_LEVEL:
      set_.HierLevel = data;
      OnScopeChange(previousLevel, radio_);
      return;
    case IDC_CREATE_OVERRIDE_ROW:
      set_.OverrideRow = data;
      set_.RowLabel = entry->text;
      // The level and the button are unchanged here, so no scope is recounted.
      OnScopeChange(previousLevel, radio_);
      return;
    case IDC_CREATE_FILTER_ATTRIBUTE:
      set_.FilterName = entry->text;
      OnFilterAttributeChange();
      return;
    case IDC_CREATE_MULT_ATTRIBUTE:
      set_.FilterNameMult = entry->text;
      OnFilterMultAttributeChange();
      return;
    default:
      return;
  }
}

void CExcelCollabCreateNewDlg::OnFilterAttributeChange() {
  // The checked values belonged to the previous attribute. They are dropped before the list is
  // refilled with nothing checked, so the count that follows does not use them.
  set_.FilterValues.clear();
  FillValues(IDC_CREATE_FILTER_VALUES, set_.FilterName, {});
  OnFilterValuesChange();
}

void CExcelCollabCreateNewDlg::OnFilterMultAttributeChange() {
  set_.FilterValuesMult.clear();
  FillValues(IDC_CREATE_MULT_VALUES, set_.FilterNameMult, {});
  OnFilterMultValuesChange();
}

void CExcelCollabCreateNewDlg::OnFilterValuesChange() {
  UpdateItemCount(kItemsFiltered);
  UpdateTotalItems();
  UpdateControls();
}

void CExcelCollabCreateNewDlg::OnFilterMultValuesChange() {
  UpdateItemCount(kItemsFilteredPerValue);
  UpdateTotalItems();
  UpdateControls();
}

void CExcelCollabCreateNewDlg::OnCheckChanged(int checkCombo, const std::string& text, bool checked) {
  auto found = checks_.find(checkCombo);
  if (found == checks_.end()) return;
  ui::CheckListBoxText(found->second, text, checked);
  // The whole set is read back from the list after the change, which keeps set_ equal to what is
  // shown.
  std::set<std::string> values = ui::GetCheckedListBoxTextSet(found->second);
  if (checkCombo == IDC_CREATE_FILTER_VALUES) {
    set_.FilterValues = std::move(values);
    OnFilterValuesChange();
  } else if (checkCombo == IDC_CREATE_MULT_VALUES) {
    set_.FilterValuesMult = std::move(values);
    OnFilterMultValuesChange();
  } else {
    // Checked extra rows are not stored yet; CreateWorkbooks reads them from the list when the
    // files are made.
    OnScopeChange(set_.HierLevel, radio_);
  }
}

void CExcelCollabCreateNewDlg::OnOffsetEdited(int edit, int value) {
  const std::pair<int, int> range =
      SpinRange(edit == IDC_CREATE_FIRST ? IDC_CREATE_FIRST_SPIN : IDC_CREATE_LAST_SPIN);
  // std::clamp needs ordered bounds, so an upper limit below the lower one is raised to it; this
  // can happen when the horizon is 0 and there is no history.
  OnOffsetChange(edit, std::clamp(value, range.first, std::max(range.first, range.second)));
}

// Takes the new offset, then undoes it if the range would end before it begins. A step from 1 down
// to 0 becomes -1, and one from -1 up to 0 becomes 1.
void CExcelCollabCreateNewDlg::OnOffsetChange(int edit, int value) {
  const int oldBegin = set_.OffsetBegin;
  const int oldEnd = set_.OffsetEnd;
  int& changed = edit == IDC_CREATE_FIRST ? set_.OffsetBegin : set_.OffsetEnd;
  const int remembered = changed;
  // Stepping across 0 skips it: relative periods run -1 (the origin), 1 (the next).
  changed = value == 0 ? -remembered : value;
  // Only the offset that caused the crossing goes back. With 3 to 5, a first of 6 returns to 3 and
  // a last of 2 returns to 5. Equal offsets are allowed and give a single period.
  if (set_.OffsetEnd < set_.OffsetBegin) {
    shell_.PlayAsterisk();
    if (set_.OffsetBegin > oldBegin)
      set_.OffsetBegin = oldBegin;
    else if (set_.OffsetEnd < oldEnd)
      set_.OffsetEnd = oldEnd;
  }
  OnScopeChange(set_.HierLevel, radio_);
}

void CExcelCollabCreateNewDlg::OnFolderEdited(const std::string& folder) {
  // The typed folder is stored in the document's options as it is; the trailing slash is added
  // only when a folder is chosen by browsing.
  doc_.Options().ExcelCollabDirectory = folder;
}

void CExcelCollabCreateNewDlg::OnSelectAllValues() {
  ui::CheckAllListBoxItems(checks_[IDC_CREATE_MULT_VALUES], true);
  set_.FilterValuesMult = ui::GetCheckedListBoxTextSet(checks_[IDC_CREATE_MULT_VALUES]);
  OnFilterMultValuesChange();
}

void CExcelCollabCreateNewDlg::OnBrowseFolder() {
  std::optional<std::string> folder = shell_.ChooseFolder(GetResourceString(platform::kIdsChooseCollabFolder),
                                                          doc_.Options().ExcelCollabDirectory);
  // A cancelled choice leaves the folder as it was.
  if (!folder) return;
  if (folder->empty() || folder->back() != '/') *folder += '/';
  doc_.Options().ExcelCollabDirectory = *folder;
}

void CExcelCollabCreateNewDlg::OnBrowseHotListFile() {
  if (!doc_.Services().dialogs) return;
  const std::string path =
      doc_.Services().dialogs->ChooseFileToOpen(platform::GetResourceString(platform::kIdsWorkbooksFilter),
                                                "xlsx", doc_.Settings()->Options.DataDirectory);
  // An empty path means no file was chosen, and the earlier hot list file stays.
  if (path.empty()) return;
  set_.HotList = path;
  UpdateItemCount(kItemsHotListFile);
  UpdateTotalItems();
  UpdateControls();
}

void CExcelCollabCreateNewDlg::Box(const std::string& text) const {
  doc_.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
}

void CExcelCollabCreateNewDlg::CreateWorkbooks() {
  // The checked extra rows enter the set here, before either branch uses it, so that the single
  // workbook and the planned ones both carry them.
  set_.ExtTypes = ui::GetCheckedListBoxTextSet(CheckEntries(IDC_CREATE_EXTRA_ROWS));
  if (radio_ != IDC_CREATE_PER_VALUE) {
    std::string name = set_.GetDescription(doc_);
    // The name loses everything from its last dot, so "north.q1.xlsx" becomes "north.q1";
    // CollabWorkbookFileName is given the template's extension separately.
    if (set_.ItemsType == kItemsHotListFile && name.find('.') != std::string::npos)
      name.erase(name.rfind('.'));
    CreateWorkbook(true, set_, name, std::nullopt);
    return;
  }

  const std::string extension = CollabWorkbookExtension(set_.templatePath);
  if (extension.empty()) {
    Box(GetResourceString(platform::kIdsCollabTemplateNotWorkbook));
    return;
  }
  std::string error;
  const std::vector<CollabValueWorkbook> planned =
      PlanValueWorkbooks(doc_, set_, doc_.Options().ExcelCollabDirectory, extension, error);
  // A planning error ends the run before any workbook is written.
  if (!error.empty()) {
    Box(error);
    return;
  }
  // Existing workbooks are replaced only once their new files are complete; the planner is
  // asked once for all of them.
  const bool someExist = std::any_of(planned.begin(), planned.end(), [](const CollabValueWorkbook& workbook) {
    return IsExistingPath(workbook.target);
  });
  // Any answer but Yes leaves before the first file is written, so refusing does not leave part of
  // the workbooks replaced.
  if (someExist && doc_.Prompt().Ask({GetResourceString(platform::kIdsReplaceCollabWorkbooks),
                                      platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                                      platform::PromptAnswer::No}) != platform::PromptAnswer::Yes)
    return;
  // Read once, so that beginning, stepping and ending the progress all follow the same value and
  // stay paired.
  const bool quiet = doc_.IsQuiet();
  if (!quiet) {
    const std::string exporting = GetResourceString(platform::kIdsExporting);
    doc_.BeginProgress(static_cast<int>(planned.size()),
                       exporting.empty() ? GetResourceString(platform::kIdsProcessing) : exporting);
  }
  // One value does not stop the others: a value without items leaves a message and no file, and a
  // workbook that fails shows its own box before the loop goes on. The messages are shown together
  // after the progress has ended.
  for (const CollabValueWorkbook& workbook : planned) {
    if (vantrel::CountScopeItems(doc_, workbook.definition, kItemsFiltered) == 0)
      doc_.AddMessage(FormattedString(platform::kIdsCollabValueWithoutItems, workbook.value), -1);
    else
      CreateWorkbook(false, workbook.definition, workbook.definition.GetDescription(doc_), workbook.target);
    if (!quiet) doc_.StepProgress(1);
  }
  if (!quiet) doc_.EndProgress();
  doc_.ShowMessages();
}

// Gets its target in one of three ways: from the save dialog when `prompt` is set, from the
// caller, or from the collaboration folder and the name. True means the file was written and the
// manager's list shows the definition.
bool CExcelCollabCreateNewDlg::CreateWorkbook(bool prompt, CollabSet definition, const std::string& name,
                                              std::optional<fs::path> target) {
  const std::string templatePath = set_.templatePath;
  const std::string extension = CollabWorkbookExtension(templatePath);
  if (extension.empty()) {
    Box(GetResourceString(platform::kIdsCollabTemplateNotWorkbook));
    return false;
  }
  const std::string fileName = CollabWorkbookFileName(doc_, name, extension);
  if (prompt) {
    if (!doc_.Services().dialogs) return false;
    const std::optional<std::string> chosen = doc_.Services().dialogs->AskSaveFileName(
        {platform::FormatStringText(platform::kIdsWorkbookFilter, {extension}), extension, fileName,
         doc_.Options().ExcelCollabDirectory});
    if (!chosen) return false;
    // The user can type another extension in the save dialog, so the chosen name is checked again
    // and not only the template's.
    if (CollabWorkbookExtension(*chosen).empty()) {
      Box(GetResourceString(platform::kIdsCollabTemplateNotWorkbook));
      return false;
    }
    target = fs::path(*chosen);
    const std::string folder = target->parent_path().string() + "/";
    // The folder of the chosen file becomes the collaboration folder. One that differs only in
    // case or a trailing slash keeps the spelling already stored.
    if (!SameFolder(folder, doc_.Options().ExcelCollabDirectory))
      doc_.Options().ExcelCollabDirectory = folder;
  } else if (!target) {
    target = CollabPathInFolder(doc_.Options().ExcelCollabDirectory, fileName);
    // Without a usable path in the folder it ends here, with no box shown.
    if (!target) return false;
  }
  std::string why;
  if (!CreateCollabWorkbook(doc_, definition, templatePath, *target, why)) {
    Box(FormattedString(platform::kIdsFileCannotBeCreated, target->string()) + "\r\n\r\n" +
        GetResourceString(platform::kIdsFileInUse) + "\r\n\r\n(" + why + ")");
    return false;
  }
  // Registered only after the file was created, so a failed creation adds no definition. The list
  // is filled afterwards because it has to show the new entry.
  manager_.AddOrReplaceDefinition(definition);
  manager_.FillList();
  return true;
}

} // namespace vantrel
