// ZeltMaintenance: the project's stored texts rewritten to the separators of another locale
// (modifiers, override formulae, item-specific formulae), and the name of the default units.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/formulas/formula_text.h"
#include "app/core/items/parsed_line.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/document/zelt_project_document.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/text/text_case.h"

namespace vantrel::data {
namespace {

// The separators the phase's texts were last converted to, as the export record of that
// conversion names them in its comment ("<step> to <decimal><list>"); none when the project's
// texts were never converted.
std::optional<std::pair<char, char>> ConvertedSeparators(CZeltDb& db, std::string_view step, int project) {
  SqlQuery query(db.Connection());
  if (!query.Execute("SELECT ExportComment FROM " + db.SqlTableName(zelt::kExport) +
                         " WHERE ProjectId = ? AND ExportComment LIKE ? ORDER BY ExportId",
                     false, {IntParam(project), std::string(step) + " to %"}) ||
      query.RowCount() == 0)
    return std::nullopt;
  const std::string comment = query.GetText(query.RowCount() - 1, 0);
  if (comment.size() != step.size() + 6) return std::nullopt;
  return std::pair{comment[comment.size() - 2], comment.back()};
}

// One kind of stored texts, in a transaction of its own: the texts are read, converted, the
// changed ones written back by their row keys, and the conversion recorded in an export
// record of its own, so that a second load finds the texts converted already. False, rolled
// back with a message naming the table, when a statement fails or the transaction cannot be
// opened.
struct LocalePhase {
  std::string step;
  int tableId;
  std::string select; // key columns, then the text
  std::size_t keyColumns;
  std::string update;     // new text, key columns, old text
  bool modifiers = false; // modifier lines rather than formulae
  std::function<bool()> before = {};
};

bool ConvertPhase(CZeltDb& db, const LocalePhase& phase, int project, std::pair<char, char> saved,
                  std::pair<char, char> current) {
  const std::pair<char, char> from = ConvertedSeparators(db, phase.step, project).value_or(saved);
  if (from == current) return true; // converted already
  if (!db.BeginTransaction(phase.step)) return false;
  const auto fail = [&] {
    db.RollbackTable(phase.tableId);
    return false;
  };
  if (phase.before && !phase.before()) return fail();
  SqlQuery query(db.Connection());
  if (!query.Execute(phase.select, true, {IntParam(project)})) return fail();
  // The bound values of each UPDATE: the new text, the row's key and its old text, as rows
  // are found by their key and the text they hold (a table without a key of its own keeps
  // each of its rows apart that way).
  std::vector<std::vector<platform::OdbcParam>> updates;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const std::string text = query.GetText(row, phase.keyColumns);
    std::string converted = text;
    const int replaced =
        converted.empty() ? 0
        : phase.modifiers
            ? ConvertModifierSeparators(from.first, from.second, current.first, current.second, converted)
            : ConvertSeparators(converted, from.first, from.second, current.first, current.second);
    if (replaced == 0) continue;
    std::vector<platform::OdbcParam> values = {converted};
    for (std::size_t column = 0; column < phase.keyColumns; ++column)
      values.push_back(IntParam(query.GetInt(row, column)));
    values.emplace_back(text);
    updates.push_back(std::move(values));
  }
  for (const std::vector<platform::OdbcParam>& values : updates) {
    if (!db.ExecuteSql(phase.update, true, values)) return fail();
  }
  // The record joins this transaction; the current export stays the one it was.
  const int exportId = db.ExportId();
  const std::string comment = db.ExportComment();
  const bool recorded =
      db.ProjectRows().AddExport(db.ProjectRows().CurrentOrigin(),
                                 phase.step + " to " + current.first + current.second, false) &&
      db.CommitTransaction(false);
  db.SetExportId(exportId);
  db.SetExportComment(comment);
  if (!recorded) return fail();
  return db.CommitTransaction(false);
}

} // namespace

bool ZeltMaintenance::HandleLocaleChanges(char savedDecimal, char savedList, char currentDecimal,
                                          char currentList) {
  for (const int table : {zelt::kModifiers, zelt::kOverrides, zelt::kCalcItemDef}) {
    if (!db_.Schema().CreateTable(table, {}, true)) return false;
  }
  const int project = db_.ProjectRows().GetProjectId();
  if (project <= 0) return false;
  const std::string exports =
      "SELECT ExportId FROM " + db_.SqlTableName(zelt::kExport) + " WHERE ProjectId = ?";
  const std::string items =
      "SELECT ItemId FROM " + db_.SqlTableName(zelt::kItems) + " WHERE ExportId IN (" + exports + ")";
  // The project's machine-learning descriptions were trained on the old texts: they go in
  // the modifiers' transaction, and come back with its rollback.
  const auto purgeModels = [&] {
    if (!db_.Schema().TableExists(zelt::kMLModelSpecification)) return true;
    const std::string condition =
        " FROM " + db_.SqlTableName(zelt::kMLModelSpecification) + " WHERE ExportId IN (" + exports + ")";
    const int count = db_.QueryInt("SELECT COUNT(*)" + condition, {IntParam(project)});
    if (count <= 0) return true;
    if (!db_.ExecuteSql("DELETE" + condition, true, {IntParam(project)})) return false;
    if (runDoc_ != nullptr && runDoc_->DiagnosticMode())
      runDoc_->AddMessage(-1, "Purged " + std::to_string(count) + " records in ML table");
    return true;
  };
  const std::string modifiers = db_.SqlTableName(zelt::kModifiers);
  const std::string overrides = db_.SqlTableName(zelt::kOverrides);
  const std::string entries = db_.SqlTableName(zelt::kCalcItemDef);
  const LocalePhase phases[] = {
      {"Handle locale changes - modifiers", zelt::kModifiers,
       "SELECT ItemId, Modifier FROM " + modifiers + " WHERE ItemId IN (" + items + ")", 1,
       "UPDATE " + modifiers + " SET Modifier = ? WHERE ItemId = ? AND Modifier = ?", true, purgeModels},
      {"Handle locale changes - overrides", zelt::kOverrides,
       "SELECT Step_Id, ItemId, Abs_Period, Override_Row, Override_Formula FROM " + overrides +
           " WHERE ItemId IN (" + items + ")",
       4,
       "UPDATE " + overrides +
           " SET Override_Formula = ? WHERE Step_Id = ? AND ItemId = ? AND Abs_Period = ? AND Override_Row = "
           "? "
           "AND Override_Formula = ?"},
      {"Handle locale changes - Item-specific calc rows", zelt::kCalcItemDef,
       "SELECT CalcGlobId, ExportId, ItemId, Abs_Period, CISFormula FROM " + entries +
           " WHERE ExportId IN (" + exports + ")",
       4,
       "UPDATE " + entries +
           " SET CISFormula = ? WHERE CalcGlobId = ? AND ExportId = ? AND ItemId = ? AND Abs_Period = ? "
           "AND CISFormula = ?"}};
  // Every kind is tried: one that fails leaves the others' work in place.
  bool converted = true;
  for (const LocalePhase& phase : phases) {
    if (!ConvertPhase(db_, phase, project, {savedDecimal, savedList}, {currentDecimal, currentList}))
      converted = false;
  }
  return converted;
}

bool ZeltMaintenance::ChangeDefaultUnits(const std::string& name) {
  const std::string table = db_.SqlTableName(zelt::kUnits);
  SqlQuery query(db_.Connection());
  const std::string stored =
      db_.Schema().TableExists(zelt::kUnits) &&
              query.Execute("SELECT Description FROM " + table + " WHERE UnitsId = 1", false) &&
              query.RowCount() > 0
          ? CZeltDb::GetCharText(query, 0, 0)
          : std::string();
  if (platform::EqualsNoCase(stored, name)) return false;
  if (!db_.BeginTransaction("Change default units")) return false;
  if (!db_.ExecuteSql("UPDATE " + table + " SET Description = ? WHERE UnitsId = 1", true, {name})) {
    db_.RollbackTable(zelt::kUnits);
    return false;
  }
  return db_.CommitTransaction(false);
}

} // namespace vantrel::data
