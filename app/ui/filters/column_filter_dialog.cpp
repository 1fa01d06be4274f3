/*
 * Edits the filter, sort and colour scheme of one column in one view kind. The constructor copies
 * the stored filter into working_, and OnInitDialog fills the public control values from it.
 * Handlers expect the view to have stored the user's change in those values; Collect reads them
 * back into working_, and RefreshButtons compares the result with applied_ to enable Apply. Apply
 * writes working_ to the document's slot and refreshes the views. The column profile decides
 * between date tree and value list; without a profile neither is filled.
 */
#include "app/ui/filters/column_filter_dialog.h"

#include <algorithm>
#include <ctime>
#include <numeric>
#include <set>
#include <utility>

#include "app/core/settings/app_settings.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/keyword_constants.h"
#include "app/document/document/document_services.h"
#include "app/document/document/reports/report_finishing.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_state/view_slot_state.h"
#include "app/document/document/window_document.h"
#include "app/ui/grid/grid_view_commands.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsSortSmallestFirst = 33221;
constexpr int kIdsSortLargestFirst = 33222;
constexpr int kIdsAboveAverage = 33306;
constexpr int kIdsBelowAverage = 33354;
constexpr int kIdsSelectAll = 36692;
constexpr int kIdsCustomFilter = 33409;
constexpr int kIdsCustomNumberFilter = 33654;
constexpr int kIdsTopBottomFilter = 33796;
constexpr int kIdsBlanks = 33470;
constexpr int kIdsSchemeGreenYellowRed = 34489;
constexpr int kIdsSchemeGreenWhiteRed = 34490;
constexpr int kIdsSchemeRedWhite = 34491;
constexpr int kIdsSchemeBlueWhiteRed = 34492;
constexpr int kIdsSchemeRedWhiteBlue = 37409;
constexpr int kIdsSchemeCustom = 33406;
constexpr int kIdsConditionalFormat = 34493;
constexpr int kSchemeCustom = 1;
// The upper bound for heatMapType in Collect; the debug-only scheme added in FillNumericLists
// carries this number.
constexpr int kLastScheme = 6;
constexpr int kHintAllGeneral = 0;
constexpr int kAllViews = -1;

std::string Text(int id) { return platform::GetResourceString(id); }

// The keys of the date tree's expanded nodes at the last collection, for the next filling.
std::set<std::string>& RememberedDateKeys() {
  // One set shared by all instances of the dialog, whatever their view kind or column.
  // Collect(true) replaces it for a date column and FillDateTree empties it after use.
  static std::set<std::string> keys;
  return keys;
}

std::string InParentheses(const std::string& text) { return "(" + text + ")"; }

} // namespace

CFilterDlg::CFilterDlg(WindowDocument& doc, int viewKind, int column,
                       std::optional<app::ColumnProfile> columnValues)
    : doc_(doc), kind_(viewKind), column_(column), profile_(std::move(columnValues)) {
  // Slot() uses doc_ and kind_, which the initialiser list has set by now. working_ is a copy, so
  // edits stay out of the document until it is written back.
  working_ = GetColumnFilter(Slot(), column_);
  applied_ = working_;
}

CViewSlot& CFilterDlg::Slot() {
  // A view kind without a slot gets one here, so callers can rely on the reference; an existing
  // slot keeps its contents.
  auto [it, added] = doc_.ProjectSettings().views.try_emplace(kind_);
  if (added) it->second.kind = kind_;
  return it->second;
}

bool CFilterDlg::IsDateColumn() const { return profile_ && profile_->dates; }

bool CFilterDlg::IsNumericColumn() const {
  if (!profile_ || profile_->dates) return false;
  // A coded column counts as numeric although it has texts. Otherwise a single text is enough to
  // make the column non-numeric: integers 1 and 2 together with the text "x" give false.
  return profile_->coded ||
         (profile_->distinctTexts.empty() && (!profile_->integers.empty() || !profile_->numbers.empty()));
}

// Needs a profile, which is not checked here. The result doubles as the key in selectedValues, so
// list entries and filter values must both be formatted by this function or they will not match.
std::string CFilterDlg::NumberText(double value) const {
  return profile_->FormatNumber(value, doc_.Options().ShowThousands != 0);
}

void CFilterDlg::OnInitDialog() {
  // An unsorted column leaves both boxes clear, whatever its ascending flag says.
  sortAscending = working_.sorted && working_.ascending;
  sortDescending = working_.sorted && !working_.ascending;
  absoluteValue = working_.absValue;
  hide = false;
  rememberedSelectAll_ = working_.showAll                   ? kSelectAllTicked
                         : !working_.selectedValues.empty() ? kSelectAllPartly
                                                            : kSelectAllClear;
  if (profile_) {
    title = profile_->name;
    if (IsDateColumn()) sortEnabled = false;
    if (IsNumericColumn()) {
      sortAscendingLabel = kIdsSortSmallestFirst;
      sortDescendingLabel = kIdsSortLargestFirst;
    }
    // A coded column passes IsNumericColumn but is not offered the absolute value, since its list
    // is made of texts.
    absoluteShown = profile_->distinctTexts.empty() &&
                    !(profile_->integers.empty() && profile_->numbers.empty()) && !profile_->coded;
    if (IsDateColumn()) {
      FillDateTree();
    } else {
      FillValueList();
    }
  } else {
    absoluteShown = false;
  }
  FillNumericLists();
  applied_ = working_;
  initialised_ = true;
  RefreshButtons();
}

void CFilterDlg::FillNumericLists() {
  colourShown = IsNumericColumn();
  numericFilters = {};
  colours = {};
  // The colour list stays empty for a non-numeric column. Collect skips heatMapType while
  // colourShown is false, so a stored scheme is kept.
  if (!colourShown) {
    AddComboResourceString(numericFilters.entries, platform::kIdsFilterChooseText, kNumericFilterPrompt);
    AddComboItem(numericFilters.entries, Text(kIdsCustomFilter) + "...", kNumericFilterCustomText);
    numericFilters.selection = 0;
    return;
  }
  AddComboItem(colours.entries, Text(platform::kIdsFilterSchemeNone), 0);
  const std::pair<int, int> schemes[] = {{kIdsSchemeGreenYellowRed, 2},
                                         {kIdsSchemeGreenWhiteRed, 3},
                                         {kIdsSchemeRedWhite, 4},
                                         {kIdsSchemeBlueWhiteRed, 5}};
  // The second number is the entry's data and what heatMapType stores, not its position: the
  // red-white scheme is at index 3 but has the value 4.
  for (const auto& [id, data] : schemes) AddComboResourceString(colours.entries, id, data);
  // A column that already uses custom colours must find its entry here. Without it the selection
  // would fall back to the first entry, and the next Collect would store 0.
  if (working_.heatMapType == kSchemeCustom || SessionOf(doc_).DebugKeys())
    AddComboResourceString(colours.entries, kIdsSchemeCustom, kSchemeCustom);
  if (SessionOf(doc_).DebugKeys()) AddComboResourceString(colours.entries, kIdsSchemeRedWhiteBlue, 6);
  if (!SelectComboItemData(colours, working_.heatMapType)) colours.selection = 0;
  colourTip =
      working_.heatMapType == kSchemeCustom
          ? HeatMapSchemeTip({kSchemeCustom, static_cast<Colour>(working_.coldest),
                              static_cast<Colour>(working_.fulcrum), static_cast<Colour>(working_.hottest)})
          : Text(kIdsConditionalFormat);
  AddComboResourceString(numericFilters.entries, platform::kIdsFilterChooseNumeric, kNumericFilterPrompt);
  AddComboItem(numericFilters.entries, Text(kIdsCustomNumberFilter) + "...", kNumericFilterCustomNumber);
  AddComboItem(numericFilters.entries, Text(kIdsTopBottomFilter) + "...", kNumericFilterTopBottom);
  AddComboResourceString(numericFilters.entries, kIdsAboveAverage, kNumericFilterAboveAverage);
  AddComboResourceString(numericFilters.entries, kIdsBelowAverage, kNumericFilterBelowAverage);
  numericFilters.selection = 0;
  // An active top/bottom filter is shown by selecting its entry in place of the prompt.
  if (working_.paretoFilter) SelectComboItemData(numericFilters, kNumericFilterTopBottom);
}

void CFilterDlg::FillDateTree() {
  dateTree.Fill(profile_->numbers, Text(kIdsSelectAll));
  dateTree.ClearAll();
  // Every date shown: the whole tree ticked (the root stands for every value).
  if (working_.showAll) {
    // Node 0 is the root, so this ticks the tree from the top down.
    dateTree.SetSubtreeCheck(0, true);
  } else {
    dateTree.CheckLeavesIn(working_.selectedValues);
  }
  if (!RememberedDateKeys().empty()) dateTree.RestoreExpanded(RememberedDateKeys());
  // The keys are used for one filling; a later opening restores nothing unless Collect(true) has
  // stored keys again.
  RememberedDateKeys().clear();
}

void CFilterDlg::OnDateNodeClicked(int node) {
  dateTree.Click(node);
  RefreshButtons();
}

int CFilterDlg::SelectAllOfFilter() const {
  // Showing all values is not enough for a full tick: with showAll set but nulls off, the box is
  // partly ticked.
  if (working_.showAll) return working_.notAvailable && working_.nulls ? kSelectAllTicked : kSelectAllPartly;
  return !working_.selectedValues.empty() || working_.blanks ? kSelectAllPartly : kSelectAllClear;
}

void CFilterDlg::FillValueList() {
  values.clear();
  // Entry 0 is the select-all row. Its state lives in selectAll and not in its own checked flag,
  // which is why the loops over the entries start at 1.
  values.push_back({InParentheses(Text(kIdsSelectAll)), false, 0});
  selectAll = SelectAllOfFilter();
  const app::ColumnProfile& p = *profile_;
  std::vector<std::string> texts;
  if (p.coded) {
    texts.assign(p.distinctTexts.begin(), p.distinctTexts.end());
  } else if (!p.distinctTexts.empty()) {
    for (const double value : p.numbers) texts.push_back(NumberText(value));
    for (const int value : p.integers) texts.push_back(std::to_string(value));
    // Empty texts get no row in this branch; the blanks row comes from AddSpecialEntries.
    for (const std::string& text : p.distinctTexts)
      if (!text.empty()) texts.push_back(text);
  } else if (p.doubleCount > p.textCount && p.doubleCount > p.integerCount) {
    for (const double value : p.numbers) {
      std::string text = NumberText(value);
      // Different values can read alike once formatted, such as 1.001 and 1.002 with two decimals,
      // and then share a row. Just the previous text is compared, so equal texts must be
      // neighbours.
      if (texts.empty() || texts.back() != text) texts.push_back(std::move(text));
    }
  } else if (p.integerCount > p.doubleCount && p.integerCount > p.textCount) {
    for (const int value : p.integers) texts.push_back(std::to_string(value));
  }
  for (std::string& text : texts) {
    const bool checked = working_.showAll || working_.selectedValues.contains(text);
    values.push_back({std::move(text), checked, 1});
  }
  // Has to follow the values, because it records positions at the end of the list.
  AddSpecialEntries();
}

void CFilterDlg::AddSpecialEntries() {
  const app::ColumnProfile& p = *profile_;
  // Stores where the row went, or -1 if the column has no such value; -1 matches no index in the
  // later loops. With three values after the select-all row and just not-available and error cells
  // seen, naEntry_ is 4, nullEntry_ is -1 and errEntry_ is 5.
  const auto add = [this](bool present, const std::string& text, bool checked, int& position) {
    position = -1;
    if (!present) return;
    position = static_cast<int>(values.size());
    values.push_back({InParentheses(text), checked, 0});
  };
  add(p.naSeen, Text(platform::kIdsFilterNotAvailable), working_.notAvailable, naEntry_);
  add(p.placeholderSeen, std::string(app::kNULL), working_.nulls, nullEntry_);
  add(p.errorSeen, std::string(app::kERR), working_.errors, errEntry_);
  add(p.blanks, Text(kIdsBlanks), working_.blanks, blanksEntry_);
}

// Moves the control values into working_ and touches neither the document nor applied_. Remember
// is passed as true by Apply and OnOK, so that the expanded date nodes outlive the dialog.
void CFilterDlg::Collect(bool remember) {
  if (sortAscending || sortDescending) {
    working_.sorted = true;
    working_.ascending = sortAscending;
    working_.sortTime = static_cast<std::int64_t>(std::time(nullptr));
  } else {
    working_.sorted = false;
    working_.ascending = false;
  }
  working_.absValue = absoluteValue;
  working_.hidden = hide;
  if (IsDateColumn()) {
    // The root's check says whether every value is shown.
    working_.selectedValues = dateTree.TickedLeaves();
    working_.showAll = dateTree.AllTicked();
    // When everything is shown the flag alone carries the choice, and the set of values stays
    // empty.
    if (working_.showAll) working_.selectedValues.clear();
    if (remember) RememberedDateKeys() = dateTree.ExpandedKeys();
  } else if (profile_ && values.size() > 1) {
    working_.selectedValues.clear();
    bool all = true;
    for (int i = 1; i < static_cast<int>(values.size()); ++i) {
      const CheckListEntry& entry = values[static_cast<std::size_t>(i)];
      // Special rows count too: with both values ticked but blanks clear, showAll becomes false,
      // selectedValues holds the two texts and blanks is false.
      all = all && entry.checked;
      if (i == blanksEntry_) {
        working_.blanks = entry.checked;
      } else if (i == naEntry_) {
        working_.notAvailable = entry.checked;
      } else if (i == nullEntry_) {
        working_.nulls = entry.checked;
      } else if (i == errEntry_) {
        working_.errors = entry.checked;
      } else if (entry.checked) {
        working_.selectedValues.insert(entry.text);
      }
    }
    working_.showAll = all;
    if (all) working_.selectedValues.clear();
  }
  if (colourShown) working_.heatMapType = std::clamp(GetComboSelectedData(colours), 0, kLastScheme);
}

void CFilterDlg::RefreshButtons() {
  Collect();
  // The absolute value is offered when there is a sort or a colour scheme for it to act on.
  absoluteEnabled = working_.sorted || working_.heatMapType != 0;
  applyEnabled = !SameColumnFilter(working_, applied_);
}

// The new tick must already be in values, or in selectAll for entry 0, because nothing is toggled
// here. Clicks that arrive before OnInitDialog has finished are ignored.
void CFilterDlg::OnValueChecked(int entry) {
  if (!initialised_ || entry < 0 || entry >= static_cast<int>(values.size())) return;
  Collect();
  // A change by hand drops the custom conditions.
  working_.customTarget1.clear();
  working_.customTarget2.clear();
  working_.customComparison1 = 0;
  // Select-all passes its state down to the rows, while a partly ticked box leaves them alone. A
  // click on another row works upwards instead: three of four ticked gives partly, four give
  // ticked.
  if (entry == 0 && selectAll != kSelectAllPartly) {
    for (std::size_t i = 1; i < values.size(); ++i) values[i].checked = selectAll == kSelectAllTicked;
  } else if (entry != 0) {
    const bool anyChecked = std::any_of(values.begin() + 1, values.end(),
                                        [](const CheckListEntry& value) { return value.checked; });
    const bool allChecked = std::all_of(values.begin() + 1, values.end(),
                                        [](const CheckListEntry& value) { return value.checked; });
    selectAll = allChecked ? kSelectAllTicked : anyChecked ? kSelectAllPartly : kSelectAllClear;
  }
  rememberedSelectAll_ = selectAll;
  RefreshButtons();
}

void CFilterDlg::OnSortBox(int id) {
  // Both boxes are set just after a click on the second one; id tells which one that was.
  if (sortAscending && sortDescending) {
    // The box clicked last stays.
    if (id == kIdFilterSortAscending) {
      sortDescending = false;
    } else {
      sortAscending = false;
    }
  }
  RefreshButtons();
}

void CFilterDlg::OnHide() { RefreshButtons(); }

// The result tells the caller which further window to open. For Custom nothing is changed yet, and
// OnCustomFilterDone has to be called when that window closes.
NumericFilterAction CFilterDlg::OnNumericFilter() {
  const int chosen = GetComboSelectedData(numericFilters);
  if (chosen == kNumericFilterPrompt) return NumericFilterAction::None;
  if (chosen == kNumericFilterCustomText || chosen == kNumericFilterCustomNumber)
    return NumericFilterAction::Custom;
  if (chosen == kNumericFilterTopBottom) {
    topRequested_ = true;
    Collect();
    // The filter goes into the document's slot right away, without the view refresh that Apply
    // makes. applied_ keeps its old value, so the difference still counts as unapplied.
    GetColumnFilter(Slot(), column_) = working_;
    return NumericFilterAction::TopBottom;
  }
  if ((chosen == kNumericFilterAboveAverage || chosen == kNumericFilterBelowAverage) && profile_) {
    const std::vector<double>& all = profile_->allNumbers;
    // The mean is taken over allNumbers, not over the listed values being filtered. For 2, 2 and 8
    // it is 4, so above keeps 8 and below keeps 2; a value equal to the mean is in neither. No
    // numbers give 0 and avoid a division by zero.
    const double mean =
        all.empty() ? 0.0 : std::accumulate(all.begin(), all.end(), 0.0) / static_cast<double>(all.size());
    const auto keep = [&](double value) {
      return chosen == kNumericFilterAboveAverage ? value > mean : value < mean;
    };
    working_.selectedValues.clear();
    for (const double value : profile_->numbers)
      if (keep(value)) working_.selectedValues.insert(NumberText(value));
    for (const int value : profile_->integers)
      if (keep(value)) working_.selectedValues.insert(std::to_string(value));
    // The rows must be ticked before EndNumericFilter, whose Collect rebuilds selectedValues from
    // the ticks and would otherwise discard the new choice.
    SetValuesFromFilter();
  }
  EndNumericFilter();
  return NumericFilterAction::None;
}

void CFilterDlg::OnCustomFilterDone(bool ok) {
  if (ok) SetValuesFromFilter();
  EndNumericFilter();
}

void CFilterDlg::EndNumericFilter() {
  working_.paretoFilter = false;
  // The list works like a menu: after a command it returns to the prompt, so the same entry can be
  // chosen again.
  numericFilters.selection = numericFilters.entries.empty() ? -1 : 0;
  RefreshButtons();
}

// The reverse of Collect: ticks the rows from working_. It goes by selectedValues and the special
// flags and does not look at showAll.
void CFilterDlg::SetValuesFromFilter() {
  if (values.size() < 2) {
    selectAll = rememberedSelectAll_ = kSelectAllClear;
    return;
  }
  int valueEntries = 0;
  int ticked = 0;
  for (int i = 1; i < static_cast<int>(values.size()); ++i) {
    CheckListEntry& entry = values[static_cast<std::size_t>(i)];
    if (i == blanksEntry_) {
      entry.checked = working_.blanks;
    } else if (i == naEntry_) {
      entry.checked = working_.notAvailable;
    } else if (i == errEntry_) {
      entry.checked = working_.errors;
    } else if (i == nullEntry_) {
      // A not-null condition together with selected values unticks the null row even if nulls is
      // set. With no values selected, the row follows nulls alone.
      const bool notNullCondition =
          working_.customComparison1 == app::kOpNotNull || working_.customComparison2 == app::kOpNotNull;
      entry.checked = working_.nulls && !(notNullCondition && !working_.selectedValues.empty());
    } else {
      entry.checked = working_.selectedValues.contains(entry.text);
      ++valueEntries;
      if (entry.checked) ++ticked;
    }
  }
  // Unlike in OnValueChecked, special rows do not count: two of three values ticked gives partly,
  // and three give ticked even if blanks is clear. A list without value rows gives clear.
  selectAll = ticked == 0 ? kSelectAllClear : ticked < valueEntries ? kSelectAllPartly : kSelectAllTicked;
  rememberedSelectAll_ = selectAll;
}

bool CFilterDlg::OnColourScheme() {
  // Brings the newly chosen scheme into heatMapType, which is tested next.
  Collect();
  const bool custom = working_.heatMapType == kSchemeCustom;
  if (!custom) {
    colourTip = Text(kIdsConditionalFormat);
    RefreshButtons();
  }
  // True asks the caller for the custom colours; tip and buttons are then left to OnHeatMapChosen.
  return custom;
}

HeatMapColours CFilterDlg::OptionsHeatMap() const {
  return {kSchemeCustom, doc_.Options().Coldest, doc_.Options().Fulcrum, doc_.Options().Hottest};
}

void CFilterDlg::OnHeatMapChosen(const HeatMapColours& chosen) {
  // The custom colours are the user's: the project's options, the program's current options
  // and the column take them.
  for (_inivalex* options :
       {&doc_.Options(), doc_.Settings() != nullptr ? &doc_.Settings()->Options : nullptr}) {
    if (options == nullptr) continue;
    options->Coldest = chosen.coldest;
    options->Fulcrum = chosen.fulcrum;
    options->Hottest = chosen.hottest;
  }
  // The column filter holds colours as int; FillNumericLists casts them back to Colour for the
  // tip.
  working_.coldest = static_cast<int>(chosen.coldest);
  working_.fulcrum = static_cast<int>(chosen.fulcrum);
  working_.hottest = static_cast<int>(chosen.hottest);
  colourTip = HeatMapSchemeTip(chosen);
  RefreshButtons();
}

void CFilterDlg::Apply() {
  Collect(true);
  // Number texts in selectedValues depend on this option, so it is stored beside them.
  working_.thousandsSeparator = doc_.Options().ShowThousands != 0;
  if (profile_) working_.precision = profile_->decimals;
  // Becomes the new base for comparison, so the RefreshButtons at the end finds no difference and
  // disables Apply.
  applied_ = working_;
  // The slot must be written before UpdateView, so that the views refresh from the new filter.
  GetColumnFilter(Slot(), column_) = working_;
  doc_.Services().views->UpdateView(kAllViews, RefreshHintOfKind(kind_, false));
  doc_.Services().frame->RefreshLayoutSelector();
  doc_.SetModified(true);
  RefreshButtons();
}

void CFilterDlg::OnOK() {
  // Runs even if nothing is applied afterwards, so the expanded date nodes are remembered after a
  // plain OK as well.
  Collect(true);
  // Normally any difference from applied_ is due. With a not-null condition as the first
  // comparison, what counts is whether applied_ already has that condition.
  const bool due = working_.customComparison1 != app::kOpNotNull
                       ? !SameColumnFilter(working_, applied_)
                       : applied_.customComparison1 != app::kOpNotNull;
  if (due) Apply();
}

void CFilterDlg::ClearAll() {
  // Works directly on the stored slot, past working_ and applied_, and refreshes with the general
  // hint instead of the one for this view kind.
  ResetAllColumnFilters(Slot());
  doc_.Services().views->UpdateView(kAllViews, kHintAllGeneral);
  doc_.SetModified(true);
}

} // namespace vantrel::ui
