/*
 * Turns a column's values and its stored filter into the state of a two-condition dialog and
 * writes the conditions back. OnInitDialog must run first, because the other methods read the
 * chosen operators from the lists it fills. The operator and value events then keep operands, NOT
 * IN buffers and enabled flags in step. OnOK works on a copy and assigns it to the caller's filter
 * only as its last step.
 */
#include "app/ui/filters/custom_filter_dialog.h"

#include "app/core/settings/inival.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/reports/report_finishing.h"
#include "app/document/document/window_document.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsCustomFilter = 33409;
constexpr int kIdsNotNull = 34350;

struct OperatorName {
  int code;
  int stringId;
};
constexpr OperatorName kComparisons[] = {{app::kOpEquals, 33460},  {app::kOpNotEquals, 33449},
                                         {app::kOpGreater, 33553}, {app::kOpGreaterOrEqual, 33554},
                                         {app::kOpLess, 33555},    {app::kOpLessOrEqual, 33556}};
constexpr OperatorName kTextOperators[] = {
    {app::kOpBeginsWith, 33353},    {app::kOpNotBeginsWith, 33446},
    {app::kOpEndsWith, 33457},      {app::kOpNotEndsWith, 33448},
    {app::kOpContains, 33389},      {app::kOpNotContains, 33447},
    {app::kOpNotNull, kIdsNotNull}, {app::kOpNotInList, platform::kIdsFilterNotIn}};

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

// The filter is held by reference and written in OnOK, so it must outlive the dialog; the profile
// is copied.
CFilterCustomDlg::CFilterCustomDlg(WindowDocument& doc, const app::ColumnProfile& values,
                                   ViewColumnSettings& filter)
    : doc_(doc), profile_(values), filter_(filter) {}

int CFilterCustomDlg::Operator(int condition) const {
  return GetComboSelectedData(operators[static_cast<std::size_t>(condition)]);
}

void CFilterCustomDlg::OnInitDialog() {
  // A column without any values counts as text, and so does a coded one even if it holds numbers.
  // The mode decides which operators are offered and whether OnOK insists on numbers.
  textMode = !profile_.distinctTexts.empty() || (profile_.integers.empty() && profile_.numbers.empty()) ||
             profile_.coded;
  columnTitle = textMode ? platform::GetResourceString(kIdsCustomFilter) : profile_.name;
  if (textMode && !profile_.name.empty()) columnTitle = profile_.name;
  for (ComboList& list : operators) {
    list = {};
    for (const OperatorName& entry : kComparisons)
      AddComboResourceString(list.entries, entry.stringId, entry.code);
    if (textMode)
      for (const OperatorName& entry : kTextOperators)
        AddComboResourceString(list.entries, entry.stringId, entry.code);
  }
  choices.clear();
  for (const auto& [key, entry] : app::BuildFilterValueTable(profile_, doc_.Options().ShowThousands != 0))
    choices.push_back(entry.first);
  // A stored code that the list lacks, such as a text operator in a numeric column, falls back to
  // equals.
  if (!SelectComboItemData(operators[0], filter_.customComparison1))
    SelectComboItemData(operators[0], app::kOpEquals);
  if (!SelectComboItemData(operators[1], filter_.customComparison2))
    SelectComboItemData(operators[1], app::kOpEquals);
  const std::array<std::pair<int, const std::string*>, 2> stored = {
      std::pair{filter_.customComparison1, &filter_.customTarget1},
      std::pair{filter_.customComparison2, &filter_.customTarget2}};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto [code, target] = stored[i];
    // Under code 0 a leftover target is not shown: the list then proposes equals, and its box
    // starts empty.
    operands[i] = code == app::kOpNotNull || (!target->empty() && code != 0) ? *target : std::string();
    // Seeded only under NOT IN, so that further picks extend the stored list.
    buffers_[i] = code == app::kOpNotInList ? *target : std::string();
  }
  orJoin = filter_.customOr;
  UpdateEnabling();
}

void CFilterCustomDlg::UpdateEnabling() {
  for (int i = 0; i < 2; ++i) operandEnabled[static_cast<std::size_t>(i)] = Operator(i) != app::kOpNotNull;
}

void CFilterCustomDlg::OnOperatorChanged(int condition) {
  const auto at = static_cast<std::size_t>(condition);
  // A non-empty buffer means the operand was built as a NOT IN list. The quoted list does not fit
  // another operator, so both are dropped; without a buffer the operand survives the change.
  if (!buffers_[at].empty() && Operator(condition) != app::kOpNotInList) {
    buffers_[at].clear();
    operands[at].clear();
  }
  UpdateEnabling();
}

void CFilterCustomDlg::OnValuePicked(int condition, const std::string& text) {
  const auto at = static_cast<std::size_t>(condition);
  if (Operator(condition) == app::kOpNotInList) {
    // Picking A and then B gives 'A', 'B'.
    if (!buffers_[at].empty()) buffers_[at] += ", ";
    buffers_[at] += "'" + text + "'";
    operands[at] = buffers_[at];
  } else {
    operands[at] = text;
  }
  UpdateEnabling();
}

std::optional<FilterRefusal> CFilterCustomDlg::OnOK() {
  const std::array<int, 2> operandIds = {kIdCustomValue1, kIdCustomValue2};
  std::array<std::string, 2> targets;
  // Both operands are checked before anything is written, so a refusal of the second leaves the
  // first unsaved too. An empty operand passes even in a numeric column.
  for (std::size_t i = 0; i < 2; ++i) {
    targets[i] = Trimmed(operands[i]);
    const bool active = Operator(static_cast<int>(i)) > 0 && !targets[i].empty();
    if (!textMode && active && !ReadUserNumber(targets[i]))
      return FilterRefusal{operandIds[i], platform::FormatStringText(platform::kIdsFilterOperandNoNumber,
                                                                     {std::to_string(i + 1), targets[i]})};
  }
  ViewColumnSettings edited = filter_;
  edited.customOr = orJoin;
  edited.customComparison1 = Operator(0);
  edited.customTarget1 = targets[0];
  edited.customComparison2 = Operator(1);
  edited.customTarget2 = targets[1];
  // When the evaluation returns false, both conditions go back to code 0 with empty targets, so
  // the next opening proposes equals with empty boxes. The and/or choice is still saved.
  if (!EvaluateCustomConditions(edited, profile_, doc_.Options().ShowThousands != 0)) {
    edited.customTarget1.clear();
    edited.customTarget2.clear();
    edited.customComparison1 = 0;
    edited.customComparison2 = 0;
  }
  filter_ = edited;
  return std::nullopt;
}

} // namespace vantrel::ui
