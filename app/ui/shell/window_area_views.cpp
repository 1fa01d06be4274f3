/*
 * Maps report, exception and output commands to view kinds and tells which of those kinds have a
 * window. A show entry is first turned into its view command, the view command into a kind, and
 * the kind is tested against the window predicates. Commands whose kind fails that test are
 * collected, sorted and withheld in the registry with a readable reason. Adding a window for a
 * kind means extending a predicate; the withheld list then shrinks by itself.
 */
#include "app/ui/shell/window_area_views.h"

#include <algorithm>
#include <array>
#include <optional>

#include "app/commands/registry/command_registry.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_placements.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/reports/item_comments_report.h"
#include "app/document/views/report_view_commands.h"
#include "app/document/views/view_command_ids.h"
#include "app/document/views/view_slot_rules.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// The commands that open a report, exception or output window, their show entries included.
constexpr std::array kReportWindowCommands = {
    ID_VIEW_ITEM_REPORT,
    ID_SHOW_ITEM_REPORT,
    ID_VIEW_NUMERIC_OUTPUT,
    ID_SHOW_NUMERIC_OUTPUT,
    ID_VIEW_OUTLIER_REPORT,
    ID_SHOW_OUTLIER_REPORT,
    ID_VIEW_OVERRIDE_REPORT_ZELT,
    ID_VIEW_OVERRIDE_REPORT_FIR,
    ID_SHOW_OVERRIDE_REPORT,
    ID_VIEW_OVERRIDE_TRANSACTIONS_REPORT,
    ID_VIEW_OVERRIDE_RECORD_REPORT,
    ID_VIEW_QUERY_REPORT,
    ID_SHOW_QUERY_REPORT,
    ID_VIEW_ITEM_COMMENTS_REPORT,
    ID_SHOW_ITEM_COMMENTS_REPORT,
    ID_VIEW_PROD_MAPPING_REPORT,
    ID_SHOW_PROD_MAPPING_REPORT,
    ID_VIEW_PROD_MAPPING_OUTPUT,
    ID_SHOW_PROD_MAPPING_OUTPUT,
    ID_VIEW_MAPPED_HIST_OUTPUT,
    ID_SHOW_MAPPED_HIST_OUTPUT,
    ID_VIEW_FVA_REPORT,
    ID_SHOW_FVA_REPORT,
    ID_VIEW_CALC_ROWS_REPORT,
    ID_VIEW_EPICOR_OUTPUT,
    ID_SHOW_EPICOR_OUTPUT,
    ID_VIEW_EXCEPTIONS_VS_HIST,
    ID_VIEW_EXCEPTIONS_FC_VS_ARCH,
    ID_VIEW_EXCEPTIONS_FC_ACCURACY,
    ID_VIEW_EXCEPTIONS_FVA_GLOBAL,
    ID_VIEW_EXCEPTIONS_CUSTOM,
    ID_VIEW_EXCEPTIONS_WATERFALL,
    ID_SHOW_EXCEPTIONS_VS_HIST,
    ID_SHOW_EXCEPTIONS_FC_VS_ARCH,
    ID_SHOW_EXCEPTIONS_FC_ACCURACY,
    ID_SHOW_EXCEPTIONS_FVA_GLOBAL,
    ID_SHOW_EXCEPTIONS_CUSTOM,
    ID_SHOW_EXCEPTIONS_WATERFALL,
};

// A show entry opens the kind of the view command it stands beside.
int ViewCommandOfShowEntry(int command) {
  switch (command) {
    case ID_SHOW_OUTLIER_REPORT:
      return ID_VIEW_OUTLIER_REPORT;
    case ID_SHOW_OVERRIDE_REPORT:
      return ID_VIEW_OVERRIDE_REPORT_ZELT;
    case ID_SHOW_ITEM_COMMENTS_REPORT:
      return ID_VIEW_ITEM_COMMENTS_REPORT;
    default:
      break;
  }
  // The offset from the first show id is carried over to the view ids: the show entry two ids
  // after the first gives the view id two after ID_VIEW_EXCEPTIONS_VS_HIST. This needs both runs
  // of ids to be consecutive and in the same order.
  if (command >= ID_SHOW_EXCEPTIONS_VS_HIST && command <= ID_SHOW_EXCEPTIONS_WATERFALL)
    return ID_VIEW_EXCEPTIONS_VS_HIST + (command - ID_SHOW_EXCEPTIONS_VS_HIST);
  // View commands come through unchanged, and so do show entries without a case above; those must
  // be known to the kind lookups under their own id.
  return command;
}

} // namespace

bool IsTableReportWindowKind(int kind) {
  constexpr std::array kTableKinds = {4, 5, 7, 8, 9, 10, 17, 18, 19, 20, 22, 23, 24, 25, 26, 27, 28, 30, 31};
  return std::find(kTableKinds.begin(), kTableKinds.end(), kind) != kTableKinds.end();
}

bool IsAccuracyReportWindowKind(int kind) {
  return kind == kViewKindTrackingReport || kind == ToInt(ViewKind::ForecastValueAdded);
}

// The gate for withholding commands: a kind accepted here keeps its commands enabled, so it should
// be added only once its window can really be shown.
bool WindowAreaShowsViewKind(int kind) {
  return kind == ToInt(ViewKind::ForecastReport) || kind == kViewKindOverride || IsGraphClassViewKind(kind) ||
         IsTableReportWindowKind(kind) || IsAccuracyReportWindowKind(kind);
}

int ViewKindOpenedBy(int command) {
  // Commands outside the list stop here, even if the lookups below would know a kind for them, so
  // unrelated view commands are never withheld.
  if (std::find(kReportWindowCommands.begin(), kReportWindowCommands.end(), command) ==
      kReportWindowCommands.end())
    return -1;
  const int viewCommand = ViewCommandOfShowEntry(command);
  // The report lookup goes first and a negative result means it does not know the command. The
  // general lookup's answer is returned as it is, so callers must still test for a negative kind.
  if (const int kind = ReportViewKindOfCommand(viewCommand); kind >= 0) return kind;
  return GetViewKindOfCommand(viewCommand);
}

std::vector<WithheldViewCommand> ViewCommandsWithoutWindow() {
  std::vector<WithheldViewCommand> commands;
  for (const int command : kReportWindowCommands) {
    const int kind = ViewKindOpenedBy(command);
    // A command with no known kind is left alone rather than withheld, since there would be no
    // window to name in the reason. A view command and its show entry may both be added with the
    // same kind.
    if (kind >= 0 && !WindowAreaShowsViewKind(kind)) commands.push_back({command, kind});
  }
  // The command table is grouped by subject, not by id, so the promised ascending order has to be
  // made here.
  std::sort(commands.begin(), commands.end(),
            [](const WithheldViewCommand& a, const WithheldViewCommand& b) { return a.command < b.command; });
  return commands;
}

std::string ViewWindowNotBuiltReason(int kind) {
  const std::optional<ViewKindInfo> info = GetViewKindInfo(kind);
  // A kind without registered information is named by its number, so the reason still has
  // something to show.
  std::string title = info ? platform::GetResourceString(info->titleId) : std::to_string(kind);
  // An exception title id of 0 means there is no second part; otherwise the title reads as two
  // parts joined by a dash.
  if (info && info->exceptionTitleId != 0)
    title += " - " + platform::GetResourceString(info->exceptionTitleId);
  return platform::FormatStringText(platform::kIdsViewWindowNotBuilt, {title});
}

void WithholdViewCommandsWithoutWindow(CommandRegistry& registry) {
  for (const WithheldViewCommand& entry : ViewCommandsWithoutWindow())
    registry.Withhold(entry.command, ViewWindowNotBuiltReason(entry.kind));
}

} // namespace vantrel::ui
