// Shared helpers of the line-writing tests: the evaluator's characters set for one test and
// lines parsed as an item parses them.
#pragma once

#include <string>

#include "app/core/formulas/formula_tables.h"
#include "app/core/items/parsed_line.h"
#include "app/core/settings/inival.h"

namespace vantrel::testing_support {

// Sets the decimal and list characters for one test and restores them.
class ScopedLineCharacters {
 public:
  ScopedLineCharacters(char decimal, char list) : saved_(CurrentFormulaTables()->characters) {
    UpdateFormulaTables([&](FormulaTables& t) {
      t.characters.decimal = decimal;
      t.characters.listSeparator = list;
      t.characters.thousands = decimal == ',' ? '.' : ',';
    });
  }
  ~ScopedLineCharacters() {
    UpdateFormulaTables([this](FormulaTables& t) { t.characters = saved_; });
  }
  ScopedLineCharacters(const ScopedLineCharacters&) = delete;
  ScopedLineCharacters& operator=(const ScopedLineCharacters&) = delete;

 private:
  FormulaCharacters saved_;
};

inline _inivalex DefaultProjectSettings() {
  _inivalex settings;
  settings.Horizon = 12;
  settings.Lower = 2.5;
  settings.Upper = 97.5;
  settings.UseSeasSimp = 1;
  settings.NegativeForecasts = 0;
  return settings;
}

// Constructed, calendar set, parsed again (what an item does).
inline CParsedLine ParseItemLine(const _inivalex& settings, const std::string& text, int ppy = 12) {
  CParsedLine line(&settings, text);
  line.nPpy = ppy;
  line.nPpc = ppy;
  line.Parse();
  return line;
}

} // namespace vantrel::testing_support
