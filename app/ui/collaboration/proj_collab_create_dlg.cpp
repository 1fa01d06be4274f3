/*
 * Runs the window that splits a project's items into child projects. Each user action changes the
 * remembered choices in set_, which belong to the document, or the check lists kept here; it then
 * refreshes the tooltips, the item count and whether Create is allowed. Counts, file names and the
 * children themselves all come from the same selection helpers, so what the window announces
 * matches what Create writes. Create checks the folder and names first, asks about existing files,
 * then writes child by child with the old file set aside. OnInitDialog must run before the
 * actions, because it fills the lists they work on.
 */
#include "app/ui/collaboration/proj_collab_create_dlg.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/file_format_texts.h"
#include "app/document/document/items/attribute_selection.h"
#include "app/document/document/proj_collab_set_ops.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/exports/child_projects/child_project_save.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "app/document/navigation/level_tree.h"
#include "app/ui/collaboration/collab_list_helpers.h"
#include "app/ui/collaboration/proj_collab_dlg.h"
#include "app/ui/collaboration/proj_collab_shell.h"
#include "platform/language/language_texts.h"
#include "platform/strings/child_project_string_ids.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/proj_collab_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using platform::GetResourceString;

// The scope radio buttons in the order the window reads them.
constexpr int kScopeRadios[] = {kCollabScopeLevelSingle,   kCollabScopeLevelMulti, kCollabScopeFiltered,
                                kCollabScopeFilteredMulti, kCollabScopeHotList,    kCollabScopeHotListFile};

// Tells the scope radio buttons from the window's other controls, so that neither a remembered nor
// a clicked control id that is no scope ends up in SetID.
bool IsScope(int control) {
  return std::find(std::begin(kScopeRadios), std::end(kScopeRadios), control) != std::end(kScopeRadios);
}

// A file name may hold no control character and none of < > : " / \ | ? *.
std::string MakeValidFileName(std::string name) {
  // Each bad character becomes one underscore: "A/B: x?" gives "A_B_ x_". The cast to unsigned
  // matters where char is signed, since the bytes of non-ASCII letters would otherwise be
  // negative, count as below 32 and be replaced. Different names can become equal here, for
  // example "A/B" and "A:B"; CreateChildProjects looks for such clashes.
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 32 ||
        std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
      c = '_';
  return name;
}

// Lets callers append a file name directly. An empty folder stays empty: a slash would turn it
// into the root directory, and WhyFolderUnusable could no longer report that no folder was given.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

// ComboEntries and CheckEntries return references, so a control without a list needs an empty one
// that outlives the call.
const std::vector<ui::ListEntry> kNoProjectEntries;
const std::vector<ui::CheckListEntry> kNoProjectChecks;

} // namespace

// set_ refers to the document's own remembered choices, so the corrections below and every later
// edit stay in the document even when the window is left without Create.
CProjCollabCreateNewDlg::CProjCollabCreateNewDlg(CScriptDoc& doc, CProjCollabSheetBase& manager,
                                                 ProjCollabShell& shell)
    : doc_(doc), manager_(manager), shell_(shell), set_(doc.Collaboration().ChildChoices()) {
  // Taken once when the window is built. IsEnabled uses it to lock the hot-list radio button for
  // as long as the window lives.
  hotListEmpty_ = doc.HotList().empty();
  // A negative level means none was chosen yet; the deepest level is taken. HierLevel counts from
  // 1, so with three levels this gives 3.
  if (set_.HierLevel < 0) set_.HierLevel = LevelCount();
  // Hierarchy and units are read again for each window, because the remembered set may still hold
  // those of an earlier state of the project.
  set_.Hierarchy = doc.ProjectSettings().GetAttributeMapText();
  set_.Units = doc.ProjectSettings().GetUnitsName();
  set_.IsInDefaultUnits = doc.ProjectSettings().UnitsIndex == 0;
  // A remembered hot-list scope with an empty hot list, or no scope, checks the first radio.
  if (!IsScope(set_.SetID) || (set_.SetID == kCollabScopeHotList && hotListEmpty_))
    set_.SetID = kCollabScopeLevelSingle;
}

// The hierarchy's depths count from 0, so a greatest depth of 2 means 3 levels. Without items the
// count comes from the database when it is connected, and is 0 otherwise.
int CProjCollabCreateNewDlg::LevelCount() const {
  if (doc_.GetMainItemCount() > 0) return doc_.MainHierarchy().GetMaxDepth() + 1;
  return doc_.Database().Connection().IsConnected() ? doc_.Database().Connection().GetLevelCount() : 0;
}

bool CProjCollabCreateNewDlg::InDefaultState() const {
  return doc_.ProjectSettings().IsDefaultHierarchyAndUnits();
}

// The order matters: the level must be settled before the value lists are filled for it, and the
// lists must exist before anything is counted. The level entries are appended, so a second call
// would list them twice.
void CProjCollabCreateNewDlg::OnInitDialog() {
  std::vector<ui::ListEntry>& levels = combos_[IDC_CREATE_LEVEL];
  // The item data is the level counted from 1, the same number HierLevel holds, so OnComboChosen
  // can store it unchanged.
  for (int level = 0; level < LevelCount(); ++level)
    levels.push_back({GetLevelColumnName(doc_, level), level + 1});
  if (set_.HierLevel == 0) set_.HierLevel = LevelCount();
  FillLevelValueCombo(IDC_CHILD_LEVEL_VALUES);
  FillLevelValueCombo(IDC_CHILD_LEVEL_VALUES_MULTI);
  // attributeValues_ goes along with the lists because FillValues looks up an attribute's values
  // there whenever another attribute is chosen.
  FillAttributeFilterLists(doc_, set_, combos_, checks_, attributeValues_);
  tooltips_[IDC_CHILD_AUTO_NAME] = GetResourceString(platform::kIdsAutoNameChildrenTip);
  // Until this is set OnScopeChanged does nothing, so no scope change is worked out on lists that
  // are only partly filled.
  initialised_ = true;
  UpdateScopeTips(0);
  set_.Items = CountScopeItems(set_.SetID);
  UpdateControls();
}

// --- The lists -----------------------------------------------------------------------------------

std::string CProjCollabCreateNewDlg::PathText(const std::vector<std::string>& keys, const char* separator) {
  // An empty key is written as NULL so that its level stays visible: the keys "EU", "" and "Shoes"
  // give "EU > NULL > Shoes". Only a path without keys gives an empty text.
  std::string text;
  for (const std::string& key : keys) text += (text.empty() ? "" : separator) + (key.empty() ? "NULL" : key);
  return text;
}

// Rebuilds one level list with every box unchecked. Both level lists share levelItemByText_, which
// each call clears and fills again; they must therefore be filled for the same level, one right
// after the other, or the texts of one list would no longer lead to its items.
void CProjCollabCreateNewDlg::FillLevelValueCombo(int checkCombo) {
  std::vector<ui::CheckListEntry>& entries = checks_[checkCombo];
  entries.clear();
  levelItemByText_.clear();
  if (doc_.GetMainItemCount() == 0) return;
  std::vector<int> items;
  // HierLevel counts from 1 and the hierarchy's depth from 0: level 3 asks for the items at depth
  // 2.
  doc_.MainHierarchy().CollectItemsInScope(items, kScopeAll, true, set_.HierLevel - 1);
  // The set sorts the texts and merges equal ones, so the list shows each path once.
  std::set<std::string> texts;
  for (const int index : items) {
    const std::string text = PathText(doc_.GetItem(index)->levelKeys, " > ");
    texts.insert(text);
    levelItemByText_[text] = index; // a later item of the same text wins
  }
  for (const std::string& text : texts)
    if (!text.empty()) entries.push_back({text, false});
}

void CProjCollabCreateNewDlg::FillValues(int checkCombo, const std::string& attribute,
                                         const std::set<std::string>& checked) {
  checks_[checkCombo] = AttributeValueChecks(attributeValues_, attribute, checked);
}

std::set<std::string> CProjCollabCreateNewDlg::Checked(int checkCombo) const {
  return ui::GetCheckedListBoxTextSet(CheckEntries(checkCombo));
}

// Leads from the checked texts back to the items' real keys, which the text alone can't give, as
// NULL may stand for an empty key. The result is ordered by keys; BuildChildProjectName and
// CreateChildProjects both walk it in that order, which pairs the first name with the first child.
std::set<std::vector<std::string>> CProjCollabCreateNewDlg::CollectCheckedLevelKeys(int checkCombo) const {
  std::set<std::vector<std::string>> keys;
  for (const std::string& text : Checked(checkCombo)) {
    const auto item = levelItemByText_.find(text);
    if (item != levelItemByText_.end()) keys.insert(doc_.GetItem(item->second)->levelKeys);
  }
  return keys;
}

// Items with equal key paths merge into one entry, so the result may be smaller than the list of
// items.
std::set<std::vector<std::string>> CProjCollabCreateNewDlg::KeysOf(const std::vector<int>& items) const {
  std::set<std::vector<std::string>> keys;
  for (const int index : items) keys.insert(doc_.GetItem(index)->levelKeys);
  return keys;
}

// The items of a scope as its children are made of them. A filter per value counts with the
// items discontinued at the forecast origin left out, as its children are made.
std::vector<int> CProjCollabCreateNewDlg::ScopeItems(int scope,
                                                     const std::set<std::string>& multValues) const {
  std::vector<int> items;
  if (doc_.GetMainItemCount() == 0) return items;
  const CItemHierarchy& hierarchy = doc_.MainHierarchy();
  switch (scope) {
    // Without a checked value the filter scopes yield no items, and the collecting function isn't
    // called.
    case kCollabScopeFiltered:
      if (!set_.FilterValues.empty())
        CollectFilteredItems(doc_, set_.HierLevel, set_.FilterName, set_.FilterValues, items, true);
      break;
    case kCollabScopeFilteredMulti:
      if (!multValues.empty())
        CollectFilteredItems(doc_, set_.HierLevel, set_.FilterNameMult, multValues, items, false);
      break;
    case kCollabScopeHotList:
      items = doc_.HotList();
      break;
    case kCollabScopeHotListFile: {
      // A path that no longer exists yields no items, just like an empty list.
      if (!IsExistingPath(set_.HotList)) break;
      // The import gets a copy of the path, so the remembered one stays as it is whatever the call
      // does with its argument.
      std::string path = set_.HotList;
      ImportItemListFile(doc_, path, items);
      break;
    }
    default:
      break;
  }
  // A child holds items of the chosen level only, while a hot list may mix levels. With HierLevel
  // 3, items at depth 2 stay and those at depth 0 or 1 are dropped.
  std::erase_if(items, [&](int index) { return hierarchy.GetDepth(index) + 1 != set_.HierLevel; });
  return items;
}

// The level scopes count checked key paths, the others count items. A hot-list file counts as 0,
// because it is read only when the child is made; UpdateControls therefore tests whether the file
// exists instead of using this count.
int CProjCollabCreateNewDlg::CountScopeItems(int scope) const {
  switch (scope) {
    case kCollabScopeLevelSingle:
      return static_cast<int>(CollectCheckedLevelKeys(IDC_CHILD_LEVEL_VALUES).size());
    case kCollabScopeLevelMulti:
      return static_cast<int>(CollectCheckedLevelKeys(IDC_CHILD_LEVEL_VALUES_MULTI).size());
    case kCollabScopeFiltered:
    case kCollabScopeHotList:
      return static_cast<int>(ScopeItems(scope, {}).size());
    case kCollabScopeFilteredMulti:
      return static_cast<int>(ScopeItems(scope, set_.FilterValuesMult).size());
    default:
      return 0;
  }
}

// --- Names ---------------------------------------------------------------------------------------

std::vector<std::string> CProjCollabCreateNewDlg::BuildChildProjectName() const {
  // In a project named Plan, one checked path of "EU" and "Shoes" gives "Plan - EU - Shoes". Where
  // one child takes several paths or values, the word for various replaces them.
  const std::string base = doc_.Location().ProjectName() + " - ";
  const std::string various = GetResourceString(platform::kIdsWordVarious);
  const std::string hotList = GetResourceString(platform::kIdsWordHotList);
  std::vector<std::string> names;
  switch (set_.SetID) {
    case kCollabScopeLevelSingle: {
      const auto keys = CollectCheckedLevelKeys(IDC_CHILD_LEVEL_VALUES);
      if (!keys.empty())
        names.push_back(base + (keys.size() == 1 ? PathText(*keys.begin(), " - ") : various));
      break;
    }
    case kCollabScopeLevelMulti:
      for (const auto& keys : CollectCheckedLevelKeys(IDC_CHILD_LEVEL_VALUES_MULTI))
        names.push_back(base + PathText(keys, " - "));
      break;
    case kCollabScopeFiltered:
      if (!set_.FilterValues.empty())
        names.push_back(base + set_.FilterName + " - " +
                        (set_.FilterValues.size() == 1 ? *set_.FilterValues.begin() : various));
      break;
    case kCollabScopeFilteredMulti:
      // One name per checked value in the set's order, the order in which CreateChildProjects
      // makes these children. A value without matching items gets its name too, which keeps names
      // and children in step.
      for (const std::string& value : set_.FilterValuesMult)
        names.push_back(base + set_.FilterNameMult + " - " + value);
      break;
    case kCollabScopeHotList:
      names.push_back(base + hotList);
      break;
    case kCollabScopeHotListFile:
      names.push_back(base + hotList + " - " + fs::path(set_.HotList).stem().string());
      break;
    default:
      break;
  }
  for (std::string& name : names) name = MakeValidFileName(std::move(name));
  return names;
}

// --- What the window shows -----------------------------------------------------------------------

bool CProjCollabCreateNewDlg::IsEnabled(int control) const {
  // Besides greying controls, this guards OnScopeClicked, which ignores clicks on a disabled
  // control. Value lists need both their scope and a chosen attribute.
  const int scope = set_.SetID;
  switch (control) {
    case IDC_CHILD_CREATE:
      return createEnabled_;
    case IDC_CHILD_FORECASTING:
      return InDefaultState();
    case IDC_CHILD_LEVEL_VALUES:
      return scope == kCollabScopeLevelSingle;
    case IDC_CHILD_LEVEL_VALUES_MULTI:
      return scope == kCollabScopeLevelMulti;
    case IDC_CREATE_FILTER_ATTRIBUTE:
      return scope == kCollabScopeFiltered;
    case IDC_CREATE_MULT_ATTRIBUTE:
      return scope == kCollabScopeFilteredMulti;
    case IDC_CREATE_FILTER_VALUES_LABEL:
    case IDC_CREATE_FILTER_VALUES:
      return scope == kCollabScopeFiltered && !set_.FilterName.empty();
    case IDC_CREATE_MULT_VALUES_LABEL:
    case IDC_CREATE_MULT_VALUES:
    case IDC_CREATE_SELECT_ALL_VALUES:
      return scope == kCollabScopeFilteredMulti && !set_.FilterNameMult.empty();
    case IDC_CREATE_HOT_LIST:
      return !hotListEmpty_;
    case IDC_CREATE_HOT_LIST_PATH:
    case IDC_CREATE_BROWSE_HOT_LIST:
      return scope == kCollabScopeHotListFile;
    default:
      return true;
  }
}

// UseCase 2 stands for a child with forecasting. Automatic naming is kept in the run session
// rather than in the set. Any other control counts as a radio button and is checked when it is the
// current scope.
bool CProjCollabCreateNewDlg::IsChecked(int control) const {
  if (control == IDC_CHILD_FORECASTING) return set_.UseCase == 2;
  if (control == IDC_CHILD_AUTO_NAME) return doc_.RunSession().AutoNamesChildProjects();
  return control == set_.SetID;
}

std::string CProjCollabCreateNewDlg::Tooltip(int control) const {
  const auto found = tooltips_.find(control);
  return found == tooltips_.end() ? std::string() : found->second;
}

std::string CProjCollabCreateNewDlg::Text(int control) const {
  if (control == IDC_CHILD_FOLDER) return doc_.Options().ProjCollabDirectory;
  // Only the file name is shown; the full path is in the hot-list file button's tooltip.
  if (control == IDC_CREATE_HOT_LIST_PATH) return fs::path(set_.HotList).filename().string();
  return {};
}

const std::vector<ui::ListEntry>& CProjCollabCreateNewDlg::ComboEntries(int combo) const {
  const auto found = combos_.find(combo);
  return found == combos_.end() ? kNoProjectEntries : found->second;
}

// An attribute remembered from before that is no longer in the list gives -1, the same as no
// attribute.
int CProjCollabCreateNewDlg::ComboSelection(int combo) const {
  const std::vector<ui::ListEntry>& entries = ComboEntries(combo);
  const auto byText = [&entries](const std::string& text) {
    const int found = ui::FindComboStringNoCase(entries, text);
    return text.empty() || found < 0 ? -1 : entries[static_cast<std::size_t>(found)].data;
  };
  if (combo == IDC_CREATE_LEVEL)
    return ui::FindComboItemData(entries, set_.HierLevel) >= 0 ? set_.HierLevel : -1;
  if (combo == IDC_CREATE_FILTER_ATTRIBUTE) return byText(set_.FilterName);
  if (combo == IDC_CREATE_MULT_ATTRIBUTE) return byText(set_.FilterNameMult);
  return -1;
}

const std::vector<ui::CheckListEntry>& CProjCollabCreateNewDlg::CheckEntries(int checkCombo) const {
  const auto found = checks_.find(checkCombo);
  return found == checks_.end() ? kNoProjectChecks : found->second;
}

// --- Keeping the window's state ------------------------------------------------------------------

void CProjCollabCreateNewDlg::UpdateScopeTips(int scope) {
  for (const int radio :
       {kCollabScopeLevelSingle, kCollabScopeLevelMulti, kCollabScopeFiltered, kCollabScopeFilteredMulti})
    if (scope == 0 || scope == radio) tooltips_[radio] = ItemsCountText(CountScopeItems(radio));
  if (scope == 0) tooltips_[kCollabScopeHotList] = ItemsCountText(CountScopeItems(kCollabScopeHotList));
  if (scope == 0 || scope == kCollabScopeHotListFile) tooltips_[kCollabScopeHotListFile] = set_.HotList;
  tooltips_[IDC_CREATE_FILTER_ATTRIBUTE] = set_.FilterName;
  tooltips_[IDC_CREATE_MULT_ATTRIBUTE] = set_.FilterNameMult;
}

// Create needs at least one item, or an existing file in the hot-list file scope. This must run
// after each change to the scope, the level, the checked values or the file, since IsEnabled only
// returns the stored result.
void CProjCollabCreateNewDlg::UpdateControls() {
  bool ready =
      set_.SetID == kCollabScopeHotListFile ? IsExistingPath(set_.HotList) : CountScopeItems(set_.SetID) > 0;
  // A child with forecasting takes the project's hierarchy and units: only the base state.
  if (!InDefaultState()) {
    set_.UseCase = 1;
    ready = ready && set_.UseCase != 2;
  }
  createEnabled_ = ready;
}

void CProjCollabCreateNewDlg::OnScopeChanged(int previousLevel) {
  if (!initialised_) return;
  // The value lists belong to a level, so they are rebuilt only when it changed. A click on a
  // radio button passes the current level and so keeps the user's checks.
  if (set_.HierLevel != previousLevel) {
    for (const int combo : {IDC_CREATE_FILTER_VALUES, IDC_CREATE_MULT_VALUES})
      ui::CheckAllListBoxItems(checks_[combo], false);
    // The boxes and these sets describe the same choice and must be cleared together. The chosen
    // attributes stay, so their values can be checked again for the new level.
    set_.FilterValues.clear();
    set_.FilterValuesMult.clear();
    FillLevelValueCombo(IDC_CHILD_LEVEL_VALUES);
    FillLevelValueCombo(IDC_CHILD_LEVEL_VALUES_MULTI);
  }
  UpdateScopeTips(0);
  set_.Items = CountScopeItems(set_.SetID);
  UpdateControls();
}

// --- What the user does --------------------------------------------------------------------------

void CProjCollabCreateNewDlg::OnScopeClicked(int control, bool checked) {
  // For a radio button the checked argument has no effect: a click always selects it, and the
  // others turn off because SetID holds one scope.
  if (!IsEnabled(control)) return;
  if (control == IDC_CHILD_FORECASTING) {
    set_.UseCase = checked ? 2 : 1;
  } else if (control == IDC_CHILD_AUTO_NAME) {
    doc_.RunSession().SetAutoNameChildProjects(checked);
  } else if (IsScope(control)) {
    set_.SetID = control;
  } else {
    return;
  }
  OnScopeChanged(set_.HierLevel);
}

void CProjCollabCreateNewDlg::OnComboChosen(int combo, int data) {
  const std::vector<ui::ListEntry>& entries = ComboEntries(combo);
  const int found = ui::FindComboItemData(entries, data);
  // Data that isn't in the combo's list is ignored, so HierLevel can't be set to a level that
  // isn't offered.
  if (found < 0) return;
  const ui::ListEntry* entry = &entries[static_cast<std::size_t>(found)];
  // Must be kept before HierLevel is overwritten, because OnScopeChanged compares the two to
  // decide whether to rebuild the lists.
  const int previousLevel = set_.HierLevel;
  if (combo == IDC_CREATE_LEVEL) {
    set_.HierLevel = data;
    OnScopeChanged(previousLevel);
    return;
  }
  if (combo == IDC_CREATE_FILTER_ATTRIBUTE) {
    set_.FilterName = entry->text;
    // The checked values belonged to the previous attribute and would match nothing sensible under
    // the new one.
    set_.FilterValues.clear();
    FillValues(IDC_CREATE_FILTER_VALUES, set_.FilterName, {});
    UpdateScopeTips(kCollabScopeFiltered);
  } else if (combo == IDC_CREATE_MULT_ATTRIBUTE) {
    set_.FilterNameMult = entry->text;
    set_.FilterValuesMult.clear();
    FillValues(IDC_CREATE_MULT_VALUES, set_.FilterNameMult, {});
    UpdateScopeTips(kCollabScopeFilteredMulti);
  } else {
    return;
  }
  set_.Items = CountScopeItems(set_.SetID);
  UpdateControls();
}

void CProjCollabCreateNewDlg::OnCheckChanged(int checkCombo, const std::string& text, bool checked) {
  auto found = checks_.find(checkCombo);
  if (found == checks_.end()) return;
  ui::CheckListBoxText(found->second, text, checked);
  // The sets are rebuilt from the boxes before the tips and counts below, since the filter scopes
  // are counted from these sets and not from the list. The level lists have no such set; their
  // boxes are read directly.
  if (checkCombo == IDC_CREATE_FILTER_VALUES) set_.FilterValues = Checked(checkCombo);
  if (checkCombo == IDC_CREATE_MULT_VALUES) set_.FilterValuesMult = Checked(checkCombo);
  const int scope = checkCombo == IDC_CHILD_LEVEL_VALUES         ? kCollabScopeLevelSingle
                    : checkCombo == IDC_CHILD_LEVEL_VALUES_MULTI ? kCollabScopeLevelMulti
                    : checkCombo == IDC_CREATE_FILTER_VALUES     ? kCollabScopeFiltered
                                                                 : kCollabScopeFilteredMulti;
  UpdateScopeTips(scope);
  set_.Items = CountScopeItems(set_.SetID);
  UpdateControls();
}

// Kept as typed. The closing slash is added and the folder checked only in CreateChildProjects, so
// a half-typed path raises no message.
void CProjCollabCreateNewDlg::OnFolderEdited(const std::string& folder) {
  doc_.Options().ProjCollabDirectory = folder;
}

void CProjCollabCreateNewDlg::OnSelectAllFilterValues() {
  ui::CheckAllListBoxItems(checks_[IDC_CREATE_MULT_VALUES], true);
  set_.FilterValuesMult = Checked(IDC_CREATE_MULT_VALUES);
  UpdateScopeTips(kCollabScopeFilteredMulti);
  set_.Items = CountScopeItems(set_.SetID);
  UpdateControls();
}

void CProjCollabCreateNewDlg::OnBrowseExportFolder() {
  const std::optional<std::string> folder = shell_.ChooseFolder(
      GetResourceString(platform::kIdsChildFolderTitle), doc_.Options().ProjCollabDirectory);
  // Cancel gives no folder and leaves the current one in place.
  if (folder) doc_.Options().ProjCollabDirectory = WithSlash(*folder);
}

void CProjCollabCreateNewDlg::OnBrowseHotListFile() {
  // Without application settings the file dialog is given an empty start folder.
  const std::string start = doc_.Settings() ? doc_.Settings()->Paths.DataDirectory : std::string();
  const std::optional<std::string> path = shell_.ChooseHotListFile(start);
  if (!path) return;
  set_.HotList = *path;
  UpdateScopeTips(kCollabScopeHotListFile);
  set_.Items = CountScopeItems(set_.SetID);
  UpdateControls();
}

// --- Create --------------------------------------------------------------------------------------

namespace {

// A child file moved aside while its successor is written: put back when the successor could
// not be made, removed once it exists. The planner's work in the file is never lost to a
// failed write.
class ReplacedChildFile {
 public:
  // Renaming onto an existing file replaces it on POSIX systems, so a free name is sought first:
  // ".replaced", then ".replaced1", ".replaced2" and so on. If the rename fails, Moved is false,
  // Finish does nothing and the old file is still under its own name.
  explicit ReplacedChildFile(std::string path) : path_(std::move(path)), aside_(path_ + ".replaced") {
    std::error_code error;
    for (int n = 1; fs::exists(aside_, error); ++n) aside_ = path_ + ".replaced" + std::to_string(n);
    fs::rename(path_, aside_, error);
    moved_ = !error;
  }
  bool Moved() const { return moved_; }
  void Finish(bool successorWritten) {
    if (!moved_) return;
    std::error_code error;
    // Success alone isn't enough: the old file is deleted only when a new one really stands at the
    // path. Otherwise it is renamed back, which also replaces a partly written successor.
    if (successorWritten && fs::exists(path_, error))
      fs::remove(aside_, error);
    else
      fs::rename(aside_, path_, error);
    // Makes a second call harmless, so the destructor has nothing left to do after an explicit
    // Finish.
    moved_ = false;
  }
  // Covers every exit without Finish, such as an exception during the save: the old file goes back
  // to its place.
  ~ReplacedChildFile() { Finish(false); }

 private:
  std::string path_, aside_;
  bool moved_ = false;
};

// The folder must exist as a folder the program may write into.
std::string WhyFolderUnusable(const std::string& folder) {
  std::error_code error;
  if (folder.empty()) return platform::GetResourceString(platform::kIdsNoChildFolder);
  if (!fs::is_directory(folder, error))
    return platform::FormatStringText(platform::kIdsChildFolderMissing, {folder});
  // Creating a file in a directory takes write permission and also search permission, hence both
  // flags.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return platform::FormatStringText(platform::kIdsChildFolderReadOnly, {folder});
  return {};
}

} // namespace

// Everything that can refuse the whole job comes before the first write and returns -1, leaving
// the window open and all files untouched. After that, children are saved in the order of their
// names up to the first failure; those already written stay.
int CProjCollabCreateNewDlg::CreateChildProjects() {
  const std::vector<std::string> names = BuildChildProjectName();
  const std::string folder = WithSlash(doc_.Options().ProjCollabDirectory);
  const auto box = [this](const std::string& text) {
    doc_.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
  };
  if (const std::string why = WhyFolderUnusable(folder); !why.empty()) {
    box(why);
    return -1;
  }
  // Two children of one name would write one file: refused before anything is written, also
  // for names that differ in case only (a folder shared with other systems keeps one file).
  std::map<std::string, std::string> byFolded;
  for (const std::string& name : names) {
    // emplace keeps the first entry, so on a clash other holds the earlier name and the message
    // can show both: "Plan - Red" and "Plan - RED" fold to the same key.
    const auto [other, added] = byFolded.emplace(platform::ToLowerText(name), name);
    if (!added) {
      box(platform::FormatStringText(platform::kIdsChildNamesClash, {other->second, name}));
      return -1;
    }
  }
  std::set<std::string> existing;
  for (const std::string& name : names)
    if (IsExistingPath(folder + name + app::kProjectArchiveExtension))
      existing.insert(folder + name + app::kProjectArchiveExtension);
  bool replace = true;
  // One question covers all existing files, and its answer applies to each of them. It is asked
  // only with automatic naming.
  if (doc_.RunSession().AutoNamesChildProjects() && !existing.empty()) {
    std::string question = GetResourceString(existing.size() == 1 ? platform::kIdsChildFileExists
                                                                  : platform::kIdsChildFilesExist);
    // A child changed outside the project may hold its planner's work not imported yet.
    for (const ProjCollabSet& set : doc_.Collaboration().ChildSets()) {
      ProjCollabHistory history;
      GetHistory(set, history, &doc_);
      // Only a child that is about to be replaced and whose last history entry is a change from
      // outside adds a warning line to the question.
      if (existing.contains(set.path) && !history.empty() &&
          history.rbegin()->second == platform::kIdsCollabChangedOutside)
        question +=
            "\n" + platform::FormatStringText(platform::kIdsChildChangedOutside, {FileNameOf(set.path)});
    }
    replace = doc_.Prompt().Ask({question, platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                                 platform::PromptAnswer::No}) == platform::PromptAnswer::Yes;
  }

  // Saves one child and returns 0 to go on or another value to stop. A file the user chose to keep
  // also returns 0, so the remaining children are still made.
  const auto save = [&](ProjCollabSet& set, const std::string& name) {
    const std::string path = folder + name + app::kProjectArchiveExtension;
    std::optional<ReplacedChildFile> replaced;
    if (existing.contains(path) && doc_.RunSession().AutoNamesChildProjects()) {
      if (!replace) {
        doc_.AddMessage(platform::FormatStringText(platform::kIdsChildLeftAsItIs, {path}), -1);
        return 0;
      }
      // Moved aside before the save so that the path is free for the new file and the old one can
      // come back if the save fails.
      replaced.emplace(path);
      if (!replaced->Moved()) {
        doc_.AddMessage(platform::FormatStringText(platform::kIdsChildNotReplaced, {path}), -1);
        return static_cast<int>(ChildSaveResult::NotSaved);
      }
    }
    set.path = path;
    const int result = static_cast<int>(SaveChildProjects(doc_, set, true));
    // Settled before any message is added: the old file is removed after a good save, or put back.
    if (replaced) replaced->Finish(result == 0);
    if (result != 0)
      doc_.AddMessage(platform::FormatStringText(platform::kIdsChildNotMade, {name, std::to_string(result)}),
                      -1);
    return result;
  };

  int result = 0;
  size_t named = 0;
  // Hands out the names in order. The name is taken even when save leaves an existing file as it
  // is, so the following children keep their own names.
  const auto nextName = [&names, &named]() { return named < names.size() ? names[named++] : std::string(); };
  switch (set_.SetID) {
    case kCollabScopeLevelSingle:
      set_.items = CollectCheckedLevelKeys(IDC_CHILD_LEVEL_VALUES);
      result = save(set_, nextName());
      break;
    case kCollabScopeLevelMulti:
      for (const auto& keys : CollectCheckedLevelKeys(IDC_CHILD_LEVEL_VALUES_MULTI)) {
        // Each child gets a single key path, so three checked items make three files.
        set_.items = {keys};
        if ((result = save(set_, nextName())) != 0) break;
      }
      break;
    case kCollabScopeFiltered:
      set_.items = KeysOf(ScopeItems(kCollabScopeFiltered, {}));
      result = save(set_, nextName());
      break;
    case kCollabScopeFilteredMulti:
      for (const std::string& value : std::set<std::string>(set_.FilterValuesMult)) {
        // A copy per value keeps the document's remembered choice whole. With "Blue" and "Red"
        // checked, the first child's set holds only "Blue" and the second's only "Red", while set_
        // still holds both.
        ProjCollabSet copy = set_;
        copy.FilterValuesMult = {value};
        copy.items = KeysOf(ScopeItems(kCollabScopeFilteredMulti, {value}));
        if ((result = save(copy, nextName())) != 0) break;
      }
      break;
    case kCollabScopeHotList:
    case kCollabScopeHotListFile:
      set_.items = KeysOf(ScopeItems(set_.SetID, {}));
      result = save(set_, nextName());
      break;
    default:
      break;
  }
  // Refilled after a failure as well, since earlier children of the same run may already have been
  // made.
  manager_.FillList();
  // The window closes only when the last result is 0; after a failure it stays open with the
  // choices in place.
  closed_ = result == 0;
  doc_.ShowMessages();
  return result;
}

} // namespace vantrel
