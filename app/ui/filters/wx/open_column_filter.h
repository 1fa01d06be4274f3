// Opens the column filter dialog of a report window's column under the column's caption.
#pragma once

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

class CVTGridWindow;

// The dialog of the grid column (from 1; the report's column of the same number), run
// modally under the column's caption cell over the column's values.
void OpenColumnFilterDialog(CScriptDoc& doc, CVTGridWindow& window, int column);

} // namespace vantrel::ui
