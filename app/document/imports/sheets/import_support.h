// What the document's side-data imports share: the number of key levels, the read path's
// view of the document (for the text readers), message texts by string id, and key paths
// taken from sheet rows.
//
// Key texts come from files the user hands the program. Before a key reaches an item lookup
// or a script line it goes through the same name check as the input readers' item names:
// a text that is no valid line name (control characters, a backslash or "|", which the
// script-line language would read as modifiers; or longer than the project's limit) is
// replaced by a "Var%04d" name, with one message per distinct text. Such a key can then
// name no existing item, and a new series made from it carries a harmless name.
#pragma once

#include <string>
#include <vector>

#include "app/data/data_manager/sheet_values.h"
#include "app/document/document/adapters/document_data_host.h"
#include "app/document/document/database_session/key_path.h"

namespace vantrel {

class CScriptDoc;

// The resource text of the id with %s / %d / %1.. replaced by the arguments in order.
std::string ImportText(int id, const std::vector<std::string>& arguments = {});

enum class ImportChoice { First, Second, Closed };
// The question (a string id) with two named choices, as the program's custom prompt offers
// them: Yes takes the first, No the second, and Cancel, offered when `closable`, closes the
// prompt without either. A sink without a user takes the first.
ImportChoice AskImportChoice(platform::UserPrompt& prompt, int questionId, int firstChoiceId,
                             int secondChoiceId, bool closable);

// Checks incoming key texts the way the input readers check item names (see the header).
class KeyPathValidator {
 public:
  explicit KeyPathValidator(CScriptDoc& document);
  // Every element that is not "NULL" is checked; invalid ones are replaced.
  void Validate(KeyPath& path);

 private:
  DocumentDataHost host_;
  app::KeyRenamer renamer_;
};

// The key path of a row: `count` cells from the column on, each the cell's display text
// trimmed (a missing or empty cell "NULL"), normalised by NormaliseNullKey.
KeyPath ReadRowKeyPath(const CScriptDoc& document, const app::CSheetTable& table, int row, int firstColumn,
                       int count);

// The text of a cell (display text, no decimals); empty for a missing cell.
std::string CellDisplayText(const app::CSheetTable& table, int row, int column);

// The cell as a number: integer and double cells as they are, a non-empty text read as a
// number, anything else missing (-9999).
double CellValueOrMissing(const app::CSheetTable& table, int row, int column);

} // namespace vantrel
