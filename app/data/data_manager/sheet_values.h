// How the read path takes numbers out of sheet cells (shared by the record collection, the
// long-table conversion and the file-order builder).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/data/data_manager/data_manager_host.h"
#include "app/data/sheet/sheet_table.h"
#include "app/data/text_readers/delimited_text_readers.h"

namespace vantrel::app {

// The cell as an integer into `field`: an integer unchanged, a number truncated, a text
// converted and truncated, another cell -9999; a missing cell leaves the field unchanged.
void ReadCellInteger(const SheetCell* cell, int& field, const ProgramNumberCharacters& characters);
// A text read as a number with the program's characters (0 when it holds none).
double TextToNumber(const std::string& text, const ProgramNumberCharacters& characters);
// The cell as a number: integers and numbers, texts converted; nullopt for a missing cell, a
// cell without value or an empty text.
std::optional<double> CellNumber(const SheetCell* cell, const ProgramNumberCharacters& characters);
// Values below 1e-8 in magnitude (not 0) are noise from a conversion: true when truncated.
bool TruncateTinyValue(double& value);

// Replacement names for key texts that are no valid line names (control characters, a
// backslash or "|" would be read as modifiers of the script line), and for "NULL" at the
// item level: "Var%04d", one per distinct text, with one message each.
class KeyRenamer {
 public:
  KeyRenamer(DataManagerHost& host, int maxLength) : host_(host), maxLength_(maxLength) {}
  std::string Apply(std::string text, bool isItemLevel);
  bool AnyReplaced() const { return !renamed_.empty(); }

 private:
  DataManagerHost& host_;
  int maxLength_;
  int counter_ = 0;
  std::map<std::string, std::string> renamed_;
};

} // namespace vantrel::app
