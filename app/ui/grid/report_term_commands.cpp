#include "app/ui/grid/report_term_commands.h"

#include <map>
#include <optional>
#include <string>

#include "app/core/items/item.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/document_services.h"
#include "app/document/document/state/project_calendar.h"
#include "app/document/editing/model_term_edits.h"
#include "app/ui/grid/grid_context_menu.h"
#include "app/ui/grid/report_item_commands.h"
#include "app/ui/grid/vt_grid_view.h"
#include "app/ui/modeldialogs/dyn_regr_terms.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

std::string Text(int id) { return platform::GetResourceString(id); }

int RefusalText(TermEditRefusal refusal) {
  switch (refusal) {
    case TermEditRefusal::NoActiveItem:
      return platform::kIdsGridTermNoActiveItem;
    case TermEditRefusal::NoDefinition:
      return platform::kIdsGridTermNoDefinition;
    case TermEditRefusal::NotFitted:
      return platform::kIdsGridTermNotFitted;
    case TermEditRefusal::SharedDefinition:
      return platform::kIdsGridTermSharedDefinition;
    case TermEditRefusal::ReservedTerm:
      return platform::kIdsGridTermReserved;
  }
  return platform::kIdsGridTermNotFitted;
}

// The term of the clicked row in the command's map: the suggested terms for adding, the
// model's terms for removing and editing.
std::optional<DynRegrTermSpec> ClickedTerm(const CVTGridView& view, int command) {
  const std::map<int, SheetTermSuggestion>& rows =
      command == kCmdAddModelTerm ? view.RowTerms() : view.RowModelTerms();
  const auto found = rows.find(view.ClickRow());
  if (found == rows.end()) return std::nullopt;
  return TermSpecOf(found->second);
}

// The dummy's new name as the planner picks it: the season of a "_PERIOD(n)" term within the
// year, the period of a "_SPIKE" or "_STEP" term within the history; nullopt on Cancel.
std::optional<std::string> ChooseDummyName(CVTGridView& view, const DynRegrTermSpec& term) {
  const ProjectCalendar& calendar = view.Calendar();
  const int periodsPerYear = std::max(calendar.periodsPerYear, 1);
  int season = 0;
  if (ParseKeywordNumber("_PERIOD", term.szName, season)) {
    const std::optional<int> chosen =
        view.Window().ChooseNumber(Text(platform::kIdsPeriodWord), 1, periodsPerYear, season);
    return chosen ? std::optional<std::string>(PeriodDummyName(*chosen)) : std::nullopt;
  }
  const std::string keyword = DatedDummyKeyword(term);
  const CItem* item = view.ActiveItem();
  const int itemPerYear = item != nullptr && item->nPpy > 0 ? item->nPpy : periodsPerYear;
  const int first = calendar.FirstHistoricPeriod();
  const int last = calendar.LastHistoricPeriod();
  const std::string prompt = app::ReplaceFirst(Text(platform::kIdsRegressionDatePrompt), "%s", keyword);
  const std::optional<int> chosen =
      view.Window().ChoosePeriod(prompt, first, last, DatedDummyPeriod(term, itemPerYear).value_or(last));
  return chosen ? std::optional<std::string>(DatedDummyName(keyword, *chosen, itemPerYear)) : std::nullopt;
}

bool ChangeTerm(CVTGridView& view, int command, const DynRegrTermSpec& term) {
  CScriptDoc& doc = view.Document();
  if (command == kCmdAddModelTerm) return AddModelTerm(doc, term);
  if (command == kCmdRemoveModelTerm) return RemoveModelTerm(doc, term);
  const std::optional<std::string> name = ChooseDummyName(view, term);
  return name && RenameModelTerm(doc, term, *name);
}

} // namespace

bool IsReportTermCommand(int command) {
  return command == kCmdAddModelTerm || command == kCmdRemoveModelTerm || command == kCmdEditModelTerm;
}

CommandUpdate UpdateReportTermCommand(const CVTGridView& view, int command) {
  const CScriptDoc& doc = view.Document();
  if (!CanModifyProject(doc)) return DisabledBecause(Text(platform::kIdsGridProjectLocked));
  const std::optional<DynRegrTermSpec> term = ClickedTerm(view, command);
  if (!term) return DisabledBecause(Text(platform::kIdsGridTermNoRowTerm));
  // Without an active item: off with the reason, and quietly, since the menu that shows the
  // entry has given the debug keys' warning once already.
  if (!view.HasActiveItem()) return DisabledBecause(Text(RefusalText(TermEditRefusal::NoActiveItem)));
  if (command == kCmdEditModelTerm && !term->IsEventDummyTerm())
    return DisabledBecause(Text(platform::kIdsGridTermNoDummy));
  if (const auto refusal = CheckModelTermEdit(doc, *term))
    return DisabledBecause(Text(RefusalText(*refusal)));
  return EnabledIf(true);
}

bool RunReportTermCommand(CVTGridView& view, int command) {
  if (!UpdateReportTermCommand(view, command).enabled) return false;
  const std::optional<DynRegrTermSpec> term = ClickedTerm(view, command);
  // The report refills with the new definition; then it shows the rows it showed before.
  const auto [top, left] = view.Window().ScrollPosition();
  if (!ChangeTerm(view, command, *term)) return false;
  view.Services().dispatcher->Post({kMsgRestoreScroll, top, left});
  return true;
}

} // namespace vantrel::ui
