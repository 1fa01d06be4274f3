// What the dialogs of named model definitions share: the drop-down list of the names with its
// action entries (New, Save As, Delete), the name a new definition gets and the rule for a
// name the planner types.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/dialogs/list_fill.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

// The item data of the list's action entries; a definition's entry carries 0.
inline constexpr int kDefinitionNewEntry = -10001;
inline constexpr int kDefinitionSaveAsEntry = -10004;
inline constexpr int kDefinitionDeleteEntry = -10005;

// The prefix followed by two digits at least ("%s%.2d"): one above the largest number made of
// all the digits of a name that begins with the prefix (case ignored), so the first is 01.
std::string MakeNewDefinitionName(const std::string& prefix, const std::vector<std::string>& names);

// The names with item data 0, then "<New...>", "<Save As...>" and "<Delete...>". The entry
// equal to `current` (case ignored) is selected; without one the entry carrying `fallback`.
ComboList DefinitionCombo(const std::vector<std::string>& names, const std::string& current, int fallback);

// Why the text cannot name a definition (empty, longer than 64 characters, or holding a
// blank, "=" or "\", which would end the model modifier that names it); nullopt when it can.
std::optional<std::string> WhyNotDefinitionName(const std::string& name);

// Save As: asks for the name with the proposal as its text. A name that cannot name a
// definition, or that `taken` says is in use, is refused with its message (a warning with OK)
// and nullopt is returned, as for Cancel; otherwise the name typed.
std::optional<std::string> AskNewDefinitionName(CScriptDoc& doc, const std::string& proposal,
                                                const std::function<bool(const std::string&)>& taken);
// Delete: asks whether to delete the definition of the name (Yes/No, No the default); true
// for Yes.
bool ConfirmDefinitionDelete(CScriptDoc& doc, const std::string& name);

} // namespace vantrel::ui
