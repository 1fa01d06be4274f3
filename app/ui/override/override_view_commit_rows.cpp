// The commit of the calculated catalogue rows' cells: what the planner typed into a
// calculated row of the item's level (or of every level) goes into the item's own entries
// of a per-item row, or into the row type's global entries, and the row types are written
// to the project database.
//
// It runs once the override rows are written, so a commit the database refuses leaves
// these cells pending as well.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_helpers.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/project_settings_record.h"
#include "app/document/document/script_doc.h"
#include "app/ui/override/override_view.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {

namespace {

constexpr const char* kExternalTypesStep = "Exporting external types";

// Who changed an entry last and when. An entry the commit changes takes the committing
// user and the time; an unchanged one keeps its author, or takes the user when it has none.
template <typename Entry>
void StampEntry(Entry& entry, bool changed, const platform::OleDate& now) {
  if (changed || entry.lastUser.empty()) entry.lastUser = app::GetCurrentUserName();
  if (changed || !entry.lastUpdated.IsValid()) entry.lastUpdated = now;
}

} // namespace

void COverrideView::CommitCatalogueRows(CItem& item) {
  OverrideEditStore& store = m_pDoc->GetOverrideEdits();
  ProjectDatabase& database = m_pDoc->Database();
  const CItemHierarchy* tree = m_pDoc->MainItems().GetHierarchy();
  const int level = tree != nullptr ? tree->GetPathLevel(m_pDoc->ActiveItem) : 0;
  RowList& calculated = m_pDoc->projectSettings.Rows(kRowCalculated);
  const platform::OleDate now = app::OleDateUtcToLocal(app::GetCurrentUtcOleDateTime());
  const auto flagForExport = [&database] {
    database.SetPending(PendingExport::ExternalTypes);
    database.SetPending(PendingExport::CalculatedGlobalFormulae);
  };

  for (const auto& [column, period] : m_columns.columnPeriods) {
    if (period <= 0) continue;
    const auto c = static_cast<std::uint32_t>(column);
    for (const auto& [key, type] : m_pDoc->overrideRowMap.rows) {
      if (key.first != kGridRows || !type.IsCalculated() || !type.IsAtLevel(level)) continue;
      const auto r = static_cast<std::uint32_t>(key.second);
      const OverrideEditStore::OverrideCell* cell = store.FindCell(kGridRows, r, c);
      if (cell == nullptr) continue;
      // The project's own row: the map holds a copy, renewed from it after the commit.
      ExtType* stored = m_pDoc->projectSettings.GetRowSettings(type);
      // Per-item entries are kept by the row's place in the project's calculated rows.
      const auto at = std::find_if(calculated.rows.begin(), calculated.rows.end(),
                                   [stored](const ExtType& row) { return &row == stored; });
      if (at == calculated.rows.end()) continue;
      const auto index = static_cast<int>(at - calculated.rows.begin());
      flagForExport();
      if (cell->deletePending) {
        store.ClearCellFormula(kGridRows, r, c);
        if (type.CalcRowScope) {
          const auto cells = item.calcRowCells.find(index);
          if (cells != item.calcRowCells.end()) {
            cells->second.erase(period);
            if (cells->second.empty()) item.calcRowCells.erase(cells);
          }
        } else {
          stored->formulas.erase(period);
        }
        continue;
      }
      const std::string formula = store.GetCellFormula(kGridRows, r, c);
      const std::string comment = store.GetComment(kGridRows, r, c);
      if (type.CalcRowScope) {
        ItemRowCell& entry = item.calcRowCells[index][period];
        const bool changed = !platform::EqualsNoCase(entry.strFormula, formula) || entry.comment != comment;
        entry.strFormula = formula;
        if (!formula.empty()) entry.cell.value = store.GetCellValue(kGridRows, r, c);
        entry.comment = comment;
        StampEntry(entry, changed, now);
      } else {
        // The global entry takes the text; its value is the one the rows computed.
        ExtTypeCell& entry = stored->Entry(period);
        const bool changed = !platform::EqualsNoCase(entry.text, formula) || entry.comment != comment;
        entry.text = formula;
        entry.comment = comment;
        StampEntry(entry, changed, now);
      }
      store.MarkCatalogueCellSaved(r, c);
      store.MarkCommentSaved(kGridRows, r, c);
    }
  }

  if (database.IsPending(PendingExport::ExternalTypes)) {
    // A failed export is listed with the commit's messages and stays pending for the save.
    project_file::RunExportStep(*m_pDoc, database, kExternalTypesStep, [&] {
      return database.AddExport(GetForecastOriginPeriod(*m_pDoc), kExternalTypesStep) &&
             database.Export(PendingExport::ExternalTypes, {});
    });
    database.SetPending(PendingExport::CalculatedGlobalFormulae);
  }
  RefreshRowTypes(*m_pDoc);
}

} // namespace vantrel::ui
