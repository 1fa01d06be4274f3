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
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/imports/overrides/override_commit.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

constexpr const char* kExternalTypesStep = "Exporting external types";
constexpr auto kGrid = static_cast<std::uint32_t>(kCatalogueRowGrid);

// Who changed an entry last and when. An entry the commit changes takes the committing
// user and the time; an unchanged one keeps its author, or takes the user when it has none.
template <typename Entry>
void StampEntry(Entry& entry, bool changed, const platform::OleDate& now) {
  if (changed || entry.lastUser.empty()) entry.lastUser = app::GetCurrentUserName();
  if (changed || !entry.lastUpdated.IsValid()) entry.lastUpdated = now;
}

} // namespace

void CommitCalculatedRowEdits(CScriptDoc& doc, CItem& item) {
  OverrideEditStore& store = doc.OverrideEditing().Edits();
  ProjectDatabase& database = doc.Database();
  const CItemHierarchy* tree = doc.MainItems().GetHierarchy();
  const int level = tree != nullptr ? tree->GetPathLevel(doc.GetActiveIndex()) : 0;
  RowList& calculated = doc.ProjectSettings().Rows(kRowCalculated);
  const platform::OleDate now = app::OleDateUtcToLocal(app::GetCurrentUtcOleDateTime());
  const auto flagForExport = [&database] {
    database.Exports().SetPending(PendingExport::ExternalTypes);
    database.Exports().SetPending(PendingExport::CalculatedGlobalFormulae);
  };

  for (const auto& [c, period] : store.GetPeriodColumns()) {
    for (const auto& [key, type] : doc.OverrideEditing().RowMap().rows) {
      if (key.first != kCatalogueRowGrid || !type.IsCalculated() || !type.IsAtLevel(level)) continue;
      const auto r = static_cast<std::uint32_t>(key.second);
      const OverrideEditStore::OverrideCell* cell = store.FindCell(kGrid, r, c);
      if (cell == nullptr) continue;
      // The project's own row: the map holds a copy, renewed from it after the commit.
      ExtType* stored = doc.ProjectSettings().GetRowSettings(type);
      // Per-item entries are kept by the row's place in the project's calculated rows.
      const auto at = std::find_if(calculated.rows.begin(), calculated.rows.end(),
                                   [stored](const ExtType& row) { return &row == stored; });
      if (at == calculated.rows.end()) continue;
      const auto index = static_cast<int>(at - calculated.rows.begin());
      flagForExport();
      if (cell->deletePending) {
        store.ClearCellFormula(kGrid, r, c);
        if (type.CalcRowScope) {
          if (auto* byRow = item.calcRowCells.WriteIfSet()) {
            if (const auto cells = byRow->find(index); cells != byRow->end()) {
              cells->second.erase(period);
              if (cells->second.empty()) byRow->erase(cells);
            }
          }
        } else {
          stored->formulas.erase(period);
        }
        continue;
      }
      const std::string formula = store.GetCellFormula(kGrid, r, c);
      const std::string comment = store.GetComment(kGrid, r, c);
      if (type.CalcRowScope) {
        ItemRowCell& entry = item.calcRowCells.Write()[index][period];
        const bool changed = !platform::EqualsNoCase(entry.strFormula, formula) || entry.comment != comment;
        entry.strFormula = formula;
        if (!formula.empty()) entry.cell.value = store.GetCellValue(kGrid, r, c);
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
      store.MarkCommentSaved(kGrid, r, c);
    }
  }

  if (database.Exports().IsPending(PendingExport::ExternalTypes)) {
    // A failed export is listed with the commit's messages and stays pending for the save.
    (void)project_file::RunExportStep(doc, database, kExternalTypesStep, [&] {
      return database.Exports().AddExport(GetForecastOriginPeriod(doc), kExternalTypesStep) &&
             database.Exports().Export(PendingExport::ExternalTypes, {});
    });
    database.Exports().SetPending(PendingExport::CalculatedGlobalFormulae);
  }
  RefreshRowTypes(doc);
}

} // namespace vantrel
