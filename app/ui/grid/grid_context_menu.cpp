#include "app/ui/grid/grid_context_menu.h"

#include "app/core/items/item.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/regression_terms.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/ui/grid/vt_grid_view.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsEdit = 33454;
constexpr int kOutlierReportKind = 5;

// The model's term of the row as the menu names it: greyed when the definition picks its
// terms itself and the term is one of the reserved ones.
GridMenuModelTerm ModelTermEntry(const CItem* active, const SheetTermSuggestion& term) {
  const DynRegrTermSpec spec = TermSpecOf(term);
  GridMenuModelTerm entry;
  entry.text = FormatRegressionTerm(spec);
  const DynRegrModelDef* definition = active != nullptr ? active->GetDynRegrModelDef() : nullptr;
  entry.greyed = definition != nullptr && definition->Optimize != 0 && spec.IsReservedTerm();
  if (spec.IsEventDummyTerm()) entry.dummyName = spec.szName;
  return entry;
}

} // namespace

DynRegrTermSpec TermSpecOf(const SheetTermSuggestion& term) {
  DynRegrTermSpec spec;
  spec.szName = term.name;
  spec.nLag = term.lag;
  spec.dPower = term.power;
  return spec;
}

bool IsStatusCell(const CVTGridView& view) {
  const GridModel& grid = view.Grid();
  const auto current = grid.CurrentCell();
  if (!current || current->first <= 1) return false;
  const CellStyle& style = grid.OwnStyle(current->first, current->second);
  return style.choices.has_value() && !style.choices->empty();
}

GridCellClick CellClickOf(CVTGridView& view) {
  CScriptDoc& doc = view.Document();
  const int row = view.ClickRow();
  GridCellClick click;
  click.statusCell = IsStatusCell(view);
  const auto suggested = view.RowTerms().find(row);
  const auto modelTerm = view.RowModelTerms().find(row);
  // The term entries act on the active item: reached once per menu, so with the debug keys a
  // missing active item gives one warning, and the entries' rules say why they are off.
  const bool termRow = suggested != view.RowTerms().end() || modelTerm != view.RowModelTerms().end();
  const CItem* active = termRow ? view.ActiveItem() : nullptr;
  if (suggested != view.RowTerms().end()) click.addTerm = FormatRegressionTerm(TermSpecOf(suggested->second));
  if (modelTerm != view.RowModelTerms().end()) click.modelTerm = ModelTermEntry(active, modelTerm->second);
  click.mayModifyProject = CanModifyProject(doc);
  const CViewSlot& slot = view.SlotRecord();
  click.hasRowPeriods = !slot.rowPeriods.empty();
  const auto item = slot.rowItems.find(row);
  const auto period = slot.rowPeriods.find(row);
  // Only the outlier report's rows offer their period's event codes.
  if (view.ViewKind() == kOutlierReportKind && click.mayModifyProject && item != slot.rowItems.end() &&
      period != slot.rowPeriods.end())
    click.eventCodes = BuildEventCodeMenu(doc, item->second, period->second);
  click.editText = platform::LoadResourceString(kIdsEdit);
  return click;
}

MenuModel BuildReportCellMenu(CVTGridView& view, bool debugKeys, const FrameMenuText& texts) {
  return BuildGridCellMenu(view.ViewKind(),
                           GridMenuStateOf(view.ProjectOptions(), view.ProjectSettings(), debugKeys),
                           CellClickOf(view), texts);
}

} // namespace vantrel::ui
