// The sheet names of a report workbook, one per item: a workbook refuses the characters
// * / : [ ] \ ? and a leading or trailing apostrophe, allows 31 characters (UTF-16 units) and
// never two names equal without regard to case. Each item name is made such a name; a
// repeated name gets "(1)", "(2)", ... with the base cut so that the name still fits.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr int kMaxSheetNameUnits = 31;

struct SheetName {
  std::string text;
  int replaced = 0; // characters changed to "_"
  bool cut = false; // the name was longer than the limit
};

class ReportSheetNames {
 public:
  // The sheet name of the next item, different (any case) from every name given before.
  SheetName Next(std::string_view itemName);

 private:
  std::set<std::string> used_;         // names given, upper-cased
  std::map<std::string, int> repeats_; // upper-cased base name -> repeats so far
};

// The text cut to at most `units` UTF-16 units, never inside a character.
std::string CutToUtf16Units(std::string_view text, int units);

} // namespace vantrel
