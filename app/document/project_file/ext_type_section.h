// One row type (ExtType element) of the project definition file: written as a child of an
// ExtTypes element (the project's Ancillary section, a saved layout's override-view rows)
// and read back, calculated rows with one Formula child per period.
//
// Two forms: the full form carries every definition field and the formulas; the display-
// only form (saved layouts) carries only what the row looks like.
#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "app/document/document/definitions/row_type.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::project_file {

enum class ExtTypeForm { Full, DisplayOnly };

// The separators a file's formulas were written with.
struct FileSeparators {
  char16_t decimal = u'.';
  char16_t list = u',';
};

// The first and last absolute period whose formulas a project keeps: from the first
// override-history period to two years past the end of the horizon. Unbounded (the whole
// int range) while the project has no data or no items.
struct PeriodWindow {
  int first = 0;
  int last = 0;
  bool Contains(int period) const { return period >= first && period <= last; }
};

// Adds one ExtType child to `extTypes`; Index is its 1-based position among them.
void WriteExtType(const CScriptDoc& document, pugi::xml_node extTypes, const ExtType& row, ExtTypeForm form);

// Reads the element into `row` (made by the caller as a new kind-0 row type). Missing
// attributes take their defaults; levels missing from the file take `defaultLevel`.
// Formulas written under other separators are converted; those of periods outside the
// project's window (or the window given) are dropped. False when the element is missing.
bool ReadExtType(const CScriptDoc& document, pugi::xml_node element, ExtType& row, int defaultLevel,
                 FileSeparators separators, std::optional<PeriodWindow> window = std::nullopt);

// The rows of the Project element's Ancillary/ExtTypes list, in file order (the list is
// emptied first; it stays empty without that element).
void ReadAncillaryExtTypes(const CScriptDoc& document, pugi::xml_node project, std::vector<ExtType>& rows,
                           int defaultLevel, FileSeparators separators,
                           std::optional<PeriodWindow> window = std::nullopt);

// The row types of another project's definition file, in file order. False (and an empty
// list) when the file is missing or has no Project element. The formulas are kept in the
// window given (for an import that moves them first), else in this project's.
bool LoadExtTypesFromProjectFile(const CScriptDoc& document, const std::string& path,
                                 std::vector<ExtType>& rows, int defaultLevel, FileSeparators separators,
                                 std::optional<PeriodWindow> window = std::nullopt);

PeriodWindow GetFormulaWindow(const CScriptDoc& document);

// The label written beside a formula's period ("year-period" of the project calendar).
std::string FormatRowPeriodLabel(const CScriptDoc& document, int period);

} // namespace vantrel::project_file
