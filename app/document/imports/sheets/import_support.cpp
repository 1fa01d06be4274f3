/*
 * Turns sheet cells into key paths and numbers, and supplies the message texts and the two-way
 * question that imports put to the user. Key paths are built cell by cell from display text,
 * trimmed and normalised. Checking the names is a separate step: reading a path does not run
 * KeyPathValidator, so a caller that needs checked keys must pass the path through it.
 */
#include "app/document/imports/sheets/import_support.h"

#include <algorithm>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/data/sheet/cell_value.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// The settings key's own default, for an options record that was never loaded.
constexpr int kDefaultMaxNameLength = 150;

} // namespace

std::string ImportText(int id, const std::vector<std::string>& arguments) {
  return FormatTextArguments(platform::GetResourceString(id), arguments);
}

ImportChoice AskImportChoice(platform::UserPrompt& prompt, int questionId, int firstChoiceId,
                             int secondChoiceId, bool closable) {
  platform::PromptMessage::NamedChoices choices{platform::GetResourceString(questionId),
                                                platform::GetResourceString(firstChoiceId),
                                                platform::GetResourceString(secondChoiceId)};
  // Must be built before the call below, which moves choices away.
  const std::string text = choices.question + "\n" + choices.first + " / " + choices.second;
  const platform::PromptAnswer answer =
      prompt.Ask({text, closable ? platform::PromptButtons::YesNoCancel : platform::PromptButtons::YesNo,
                  platform::PromptIcon::Question, platform::PromptAnswer::Yes, std::move(choices)});
  if (answer == platform::PromptAnswer::Yes) return ImportChoice::First;
  if (answer == platform::PromptAnswer::No) return ImportChoice::Second;
  return closable ? ImportChoice::Closed : ImportChoice::First;
}

// renamer_ is given host_, so host_ has to stay declared first in the class. A length limit of 0
// or less falls back to 150.
KeyPathValidator::KeyPathValidator(CScriptDoc& document)
    : host_(document, DocumentDataHost::Use::kImport),
      renamer_(host_,
               document.Options().MaxAttrLen > 0 ? document.Options().MaxAttrLen : kDefaultMaxNameLength) {}

void KeyPathValidator::Validate(KeyPath& path) {
  for (std::string& key : path) {
    // The comparison is case-sensitive: "NULL" is left alone, but "null" goes through the name
    // check.
    if (key != "NULL") key = renamer_.Apply(key, false);
  }
}

std::string CellDisplayText(const app::CSheetTable& table, int row, int column) {
  const app::SheetCell* cell = table.FindCell(row, column);
  return cell != nullptr ? cell->FormatValue(false, table.GetNumberCharacters()) : std::string();
}

KeyPath ReadRowKeyPath(const CScriptDoc& document, const app::CSheetTable& table, int row, int firstColumn,
                       int count) {
  KeyPath path;
  // A negative count is raised to 0, since cast to size_t it would ask for an enormous
  // reservation; the result is then an empty path.
  path.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int k = 0; k < count; ++k) {
    std::string key(app::TrimWhiteSpace(CellDisplayText(table, row, firstColumn + k)));
    path.push_back(std::move(NormaliseNullKey(document, key)));
  }
  return path;
}

double CellValueOrMissing(const app::CSheetTable& table, int row, int column) {
  // Taken from the locale once, at the first call, and kept for the rest of the run, unlike
  // CellDisplayText, which uses the table's own number characters.
  static const app::ProgramNumberCharacters characters = app::ProgramNumberCharacters::FromLocale();
  const std::optional<double> value = app::CellNumber(table.FindCell(row, column), characters);
  return value.value_or(kMissingValue);
}

} // namespace vantrel
