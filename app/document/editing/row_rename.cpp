// Renaming a row type: the project database's copy of the name first, then the document's
// row and the formula references to it.
#include "app/document/editing/row_rename.h"

#include <string>
#include <vector>

#include "app/core/formulas/formula_text.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// The calculated rows' own formulae and the items' entries name rows by their braced,
// upper-cased name; quoted text in them is left as written.
void RenameCalculatedReferences(CScriptDoc& doc, const std::string& from, const std::string& to) {
  for (ExtType& row : doc.ProjectSettings().Rows(kRowCalculated).rows) {
    for (auto& [period, cell] : row.formulas) ReplaceFormulaReference(cell.text, from, to);
  }
  CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy();
  if (hierarchy == nullptr) return; // no items read yet
  for (int i = 0; i < hierarchy->Count(); ++i) {
    CItem* item = hierarchy->GetItem(i);
    auto* byRow = item != nullptr ? item->calcRowCells.WriteIfSet() : nullptr;
    if (byRow == nullptr) continue;
    for (auto& [row, cells] : *byRow) {
      for (auto& [period, cell] : cells) ReplaceFormulaReference(cell.strFormula, from, to);
    }
  }
}

} // namespace

bool RenameRowType(CScriptDoc& doc, int kind, int index, const std::string& newName) {
  std::vector<ExtType>& rows = doc.ProjectSettings().Rows(kind).rows;
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size() || newName.empty()) return false;
  for (const ExtType& row : rows) {
    if (platform::EqualsNoCase(row.name, newName)) return false;
  }
  const std::string oldName = rows[static_cast<std::size_t>(index)].name;
  const std::string from = MakeFormulaReference(oldName, true);
  const std::string to = MakeFormulaReference(newName, true);
  ProjectDatabase& database = doc.Database();
  if (kind == kRowCalculated) {
    if (database.Connection().IsConnected() && !database.Items().RenameCalcGlobType(oldName, newName)) {
      doc.AddMessage("The calculated row " + oldName +
                     " keeps its name: the project database could not rename it.");
      doc.ShowMessages();
      return false;
    }
    rows[static_cast<std::size_t>(index)].SetName(newName);
    RenameCalculatedReferences(doc, from, to);
    database.Exports().SetPending(PendingExport::CalculatedGlobalFormulae);
  } else {
    rows[static_cast<std::size_t>(index)].SetName(newName);
    if (database.Connection().IsConnected() && !database.Overrides().ReplaceOverrideFormulaToken(from, to))
      doc.AddMessage("The pending override formulae that name " + from + " could not be rewritten.");
  }
  database.Exports().SetPending(PendingExport::ExternalTypes);
  doc.RefreshRowTokens();
  doc.SetModified(true);
  return true;
}

} // namespace vantrel
