// The column list of the exception reports' settings: the view's optional columns and the
// project's attributes, each an entry with its check, in the order both settings dialogs
// show them, and read back into the view's column flags and the type's attribute set.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/commands/reports/report_settings_shell.h"

namespace vantrel::ui {

struct ColumnListEntry {
  std::string text;
  std::string key; // a fixed entry's text, or the bare attribute name
  bool checked = false;
};

// The date-range and N-and-count entries, which only some reports list.
struct RangeColumns {
  bool dateRange = false;
  bool nandCount = false;
};

// Status, the four status columns, one "Filters - <name>" entry per attribute (checked when
// the name is in `shown`), description, Pareto, the two comment columns and, with `range`,
// the date range and the N and count.
std::vector<ColumnListEntry> BuildColumnList(const ExceptionColumnFlags& flags,
                                             const std::vector<std::string>& attributes,
                                             const std::set<std::string>& shown,
                                             const std::optional<RangeColumns>& range);

// The checks back: an entry whose key equals a fixed entry's text (whatever its case) sets
// that flag; any other checked entry names a shown attribute (the set is filled anew).
void ReadColumnList(const std::vector<ColumnListEntry>& entries, ExceptionColumnFlags& flags,
                    std::set<std::string>& shown, RangeColumns* range);

} // namespace vantrel::ui
