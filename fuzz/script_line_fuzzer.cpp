// Feeds arbitrary bytes to the script-line parser as one line: no line may crash, overflow
// or leak. The first byte chooses the calendar (periods per year 1, 4, 12 or 52), whether
// names keep their case and whether the numbers use a "," decimal character; the rest is
// the line. Every model the parse creates also writes its modifier text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/core/formulas/formula_tables.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/parsed_line.h"
#include "app/core/settings/inival.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  if (size == 0) return 0;
  static const int kCalendars[] = {1, 4, 12, 52};
  const uint8_t choice = data[0];
  const bool comma = (choice & 8) != 0;
  static int current = -1; // the characters are published only when they change
  if (current != (comma ? 1 : 0)) {
    current = comma ? 1 : 0;
    UpdateFormulaTables([comma](FormulaTables& tables) {
      tables.characters.decimal = comma ? ',' : '.';
      tables.characters.listSeparator = comma ? ';' : ',';
      tables.characters.thousands = comma ? '.' : ',';
    });
  }
  _inivalex settings;
  settings.CaseSensitive = (choice & 4) != 0 ? 1 : 0;
  settings.Horizon = 24;
  settings.Lower = 2.5;
  settings.Upper = 97.5;
  settings.UseSeasSimp = (choice & 16) != 0 ? 1 : 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  CParsedLine line(&settings, text);
  line.nPpy = kCalendars[choice & 3];
  line.nPpc = line.nPpy;
  line.Parse();
  if (line.pModel) {
    if (auto* smoothing = dynamic_cast<CModelExSm*>(line.pModel.get())) {
      smoothing->FormatModifier(true);
      smoothing->GetSpecText();
    } else {
      line.pModel->GetModifierText();
      line.pModel->GetSpecText();
    }
  }
  if (line.nKind == kLineGroup) line.SetIndexes((choice & 32) != 0);
  return 0;
}
