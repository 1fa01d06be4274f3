/*
 * Builds the list, the names and the prompts that dialogs of named definitions have in common.
 * DefinitionCombo puts action entries behind the names, told apart by their item data.
 * MakeNewDefinitionName proposes a free number, while AskNewDefinitionName tests a typed name with
 * WhyNotDefinitionName and then with the caller's own check. No state is kept here; the caller
 * passes the names in and acts on the answers.
 */
#include "app/ui/modeldialogs/definition_names.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "app/core/formulas/formula_text.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/document_services.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {
namespace {

// The limit counts bytes of the string, and a name of exactly 64 passes.
constexpr std::size_t kLongestName = 64;

std::string ActionText(int stringId) { return "<" + platform::GetResourceString(stringId) + "...>"; }

} // namespace

// Gaps are not filled: with the prefix "Model", the names "Model01" and "Model07" give "Model08".
// Names that do not begin with the prefix are passed over.
std::string MakeNewDefinitionName(const std::string& prefix, const std::vector<std::string>& names) {
  long long largest = 0;
  for (const std::string& name : names)
    if (platform::StartsWithNoCase(name, prefix)) largest = std::max<long long>(largest, DigitsToInt(name));
  char digits[32];
  // The precision is a minimum, so 7 becomes "07" and 100 stays "100"; the buffer holds any long
  // long.
  std::snprintf(digits, sizeof digits, "%.2lld", largest + 1);
  return prefix + digits;
}

ComboList DefinitionCombo(const std::vector<std::string>& names, const std::string& current, int fallback) {
  ComboList combo;
  // The names must be added first and in order, because the selection below uses a name's position
  // in the vector as its position in the list.
  for (const std::string& name : names) AddComboItem(combo.entries, name, 0);
  AddComboItem(combo.entries, ActionText(platform::kIdsDefinitionNew), kDefinitionNewEntry);
  AddComboItem(combo.entries, ActionText(platform::kIdsDefinitionSaveAs), kDefinitionSaveAsEntry);
  AddComboItem(combo.entries, ActionText(platform::kIdsWordDelete), kDefinitionDeleteEntry);
  const auto named = std::find_if(names.begin(), names.end(), [&current](const std::string& name) {
    return platform::EqualsNoCase(name, current);
  });
  if (!current.empty() && named != names.end())
    combo.selection = static_cast<int>(named - names.begin());
  else
    SelectComboItemData(combo, fallback);
  return combo;
}

std::optional<std::string> WhyNotDefinitionName(const std::string& name) {
  const bool bad =
      name.empty() || name.size() > kLongestName || name.find_first_of(" \t\r\n=\\") != std::string::npos;
  if (!bad) return std::nullopt;
  return platform::GetResourceString(platform::kIdsDefinitionNameInvalid);
}

std::optional<std::string> AskNewDefinitionName(CScriptDoc& doc, const std::string& proposal,
                                                const std::function<bool(const std::string&)>& taken) {
  const std::optional<std::string> name = doc.Services().dialogs->EnterText(
      platform::GetResourceString(platform::kIdsDefinitionNamePrompt), proposal);
  if (!name) return std::nullopt;
  // `taken` is asked about a name that passed the rule, so one message at most is shown. The
  // planner is not asked again; the caller gets nullopt and must restore its own list.
  std::optional<std::string> why = WhyNotDefinitionName(*name);
  if (!why && taken(*name)) why = platform::GetResourceString(platform::kIdsDefinitionNameInUse);
  if (!why) return name;
  (void)doc.Prompt().Ask({*why, platform::PromptButtons::Ok, platform::PromptIcon::Warning});
  return std::nullopt;
}

bool ConfirmDefinitionDelete(CScriptDoc& doc, const std::string& name) {
  const std::string question =
      app::ReplaceFirst(platform::GetResourceString(platform::kIdsDeleteDefinitionQuestion), "%s", name);
  return doc.Prompt().Ask({question, platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                           platform::PromptAnswer::No}) == platform::PromptAnswer::Yes;
}

} // namespace vantrel::ui
