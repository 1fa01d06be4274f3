// Which view kinds the main window's window area has a window for, and the view commands that
// stay disabled, saying why, while the window of their kind is not built: a command is offered
// only when it shows what its label names, never an empty window.
#pragma once

#include <string>
#include <vector>

namespace vantrel {
class CommandRegistry;
}

namespace vantrel::ui {

// The forecast report, the table and accuracy reports, the graph kinds (graphs 1 to 5, the tracking and
// diagnostics graphs) and the override view have their windows; every other kind does not yet.
bool WindowAreaShowsViewKind(int kind);

// The report kinds whose window shows the writer's table in the report grid: the override
// reports (4, 31), the outlier report (5, its table or its sections), the exception views (7, 17 to 20, 22),
// the numeric output (8), the item and query reports (9, 10), product mapping, mapped history, calculated
// rows, the ERP output and item comments (23 to 28) and the override transactions (30).
bool IsTableReportWindowKind(int kind);

// The accuracy reports of the active item, sheets the document writes into the report grid:
// the tracking (waterfall) report (6) and the value-added report (21).
bool IsAccuracyReportWindowKind(int kind);

// The view kind a view or show command opens (the report, exception, output and product
// mapping commands and their show entries); -1 for every other command.
int ViewKindOpenedBy(int command);

struct WithheldViewCommand {
  int command = 0;
  int kind = 0;
  bool operator==(const WithheldViewCommand&) const = default;
};
// The view commands whose kind has no window, in ascending command order.
std::vector<WithheldViewCommand> ViewCommandsWithoutWindow();

// The reason such a command shows: "The <title> window is not built yet."
std::string ViewWindowNotBuiltReason(int kind);

// Withholds each of those commands in the registry, with its reason.
void WithholdViewCommandsWithoutWindow(CommandRegistry& registry);

} // namespace vantrel::ui
