// The ERP forecast output (report kind 27): the adjusted forecasts of the project's end items
// summed per combination of the hierarchy keys that play the output's roles (site, customer,
// part), one row per combination in key order, over the periods of the horizon, in the
// layout the ERP system imports.
#pragma once

#include <string>

#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;
struct EpicorOutputSettings;

// Fills the table from row 1, column 1 (headings) and returns an empty text. When a role is
// mapped to a name that is no hierarchy level of the project nothing is written, the table
// keeps what it held, and the text says which role and name.
std::string WriteEpicorOutput(CScriptDoc& doc, app::CSheetTable& table);

// The settings window's Apply: the document takes the settings and is modified, the ERP
// output's window is shown (made when missing), the windows are arranged again and the
// output's view is brought up to date.
void ApplyEpicorOutputSettings(CScriptDoc& doc, const EpicorOutputSettings& settings);

} // namespace vantrel
