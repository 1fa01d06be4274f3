// ZeltNumericOutput: numeric output rows into a table of the numeric-output layout (committed in
// batches of whole items) or into a sheet for the report engine, and the guarded drop of
// such a table.
#include "app/data/project_db/output/zelt_numeric_output.h"

#include <algorithm>
#include <optional>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/create_table.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/odbc/table_names.h"
#include "app/data/project_db/inputs/zelt_input_common.h"
#include "app/data/project_db/output/zelt_numeric_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_table_columns.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_gateway_calls.h"
#include "app/data/project_db/zelt_row_writer.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/data/sheet/sheet_table.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

using namespace numeric_output;

namespace {

constexpr int kNumericOutputReport = 8;

// The name of an output table as statements write it: a plain identifier that is no SQL
// keyword, folded as the project's own tables are; nullopt for any other name.
std::optional<std::string> OutputTableSql(std::string_view table, DbmsKind kind) {
  if (!IsValidNewTableName(table)) return std::nullopt;
  return zelt::ZeltSqlName(table, kind);
}

// The name of the output's units; units without a name are the project's default term, and
// without one the word for the default units, as every other output names them.
std::string UnitsText(const ZeltProjectDocument& project, bool defaultUnits) {
  const std::vector<std::string> units = project.UnitsNames();
  const int index = defaultUnits ? 0 : project.CurrentUnitsIndex();
  if (index >= 0 && static_cast<std::size_t>(index) < units.size() &&
      !units[static_cast<std::size_t>(index)].empty())
    return units[static_cast<std::size_t>(index)];
  const std::string term = project.DefaultUnitsName();
  return term.empty() ? platform::GetResourceString(platform::kIdsWordDefault) : term;
}

// The chosen row types in catalogue order, each with the index its kind is known by.
std::vector<ZeltOutputRowType> ChosenRowTypes(const ZeltSchemaDocument& schema,
                                              const ZeltExportDocument& exports,
                                              const ZeltNumericOutputDocument& output) {
  std::vector<ZeltOutputRowType> types;
  const std::set<std::string> chosen = schema.ChosenOutputRowTypes();
  for (const std::string& name :
       schema.RowTypeNamesOfCategory(kNumericOutputReport, platform::kIdsRowCategoryAllRows)) {
    if (!chosen.contains(name)) continue;
    ZeltOutputRowType type = output.OutputRowType(name);
    type.name = name;
    if (type.kind == 4) {
      type.index = exports.FindCalcRowIndex(name);
    } else if (type.kind == 3) {
      type.index = exports.FindExternalRowIndex(name);
    } else if (type.kind == 2) {
      type.index = output.FindUnits(name);
    } else {
      type.index = 0;
    }
    types.push_back(std::move(type));
  }
  return types;
}

std::vector<std::size_t> ChosenAttributeIndexes(const ZeltSchemaDocument& schema,
                                                const ZeltProjectDocument& project) {
  std::vector<std::size_t> indexes;
  const std::set<std::string> chosen = schema.ChosenOutputAttributes();
  const std::vector<std::string> names = project.AttributeNames();
  for (std::size_t n = 0; n < names.size(); ++n) {
    if (chosen.contains(names[n])) indexes.push_back(n);
  }
  return indexes;
}

} // namespace

ZeltNumericOutput::ZeltNumericOutput(CZeltDb& db)
    : db_(db),
      projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)),
      runDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Run)),
      schemaDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Schema)),
      exportDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Exports)),
      inputDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Inputs)),
      outputDoc_(DocumentPart(db.Document(), &ZeltDbDocument::NumericOutput)) {}

bool ZeltNumericOutput::DropOutputTable(std::string_view table) {
  // The project's own tables are never output tables, whatever their columns.
  if (platform::StartsWithNoCase(table, "ZELT_")) return false;
  const auto tableSql = OutputTableSql(table, db_.GetDbmsKind());
  if (!tableSql) return false;
  if (!data::TableExists(db_.Connection(), *tableSql)) return true;
  // Only a table that has the numeric-output columns is one this program wrote.
  if (!data::VerifyTableColumns(db_.Connection(), false, *tableSql,
                                other_gateways::LayoutColumns(db_, zelt::kNumericOutput))) {
    ReportDatabaseMessage(db_.Connection(), platform::kIdsOutputTableMismatch, {std::string(table)});
    return false;
  }
  return db_.ExecuteSql("DROP TABLE " + *tableSql + " ", true);
}

bool ZeltNumericOutput::WriteNumericOutput(std::string_view table, const std::vector<int>& items,
                                           int skipFinish, app::CSheetTable* sheet, const std::set<int>* skip,
                                           std::map<int, int>* widths) {
  if (outputDoc_ == nullptr) return false;
  if (db_.LevelCount() == 0) db_.SetLevelCount(inputDoc_->InputSettings().documentLevelCount);
  const ZeltNumericOutputSettings settings = outputDoc_->NumericOutputSettings();
  const NumericOutputDesign design = schemaDoc_->GetNumericOutputDesign();
  const bool toDatabase = sheet == nullptr;

  std::string tableSql;
  if (toDatabase) {
    const auto name = OutputTableSql(table, db_.GetDbmsKind());
    if (!name || platform::StartsWithNoCase(table, "ZELT_")) {
      runDoc_->AddMessage(-1, zelt_input::Text(platform::kIdsOverrideTableLayout, {std::string(table)}));
      return false;
    }
    tableSql = *name;
    if (!db_.BeginTransaction("Begin numeric output ODBC")) return false;
    const bool prepared = (!settings.dropOutputTable || !data::TableExists(db_.Connection(), tableSql) ||
                           DropOutputTable(tableSql)) &&
                          (data::TableExists(db_.Connection(), tableSql)
                               ? db_.Schema().VerifyTable(zelt::kNumericOutput, true, tableSql)
                               : db_.Schema().CreateTable(zelt::kNumericOutput, tableSql, true));
    if (!prepared) {
      // A failed drop or a table of another layout: nothing is written to it.
      runDoc_->AddMessage(-1, zelt_input::Text(platform::kIdsOverrideTableLayout, {std::string(table)}));
      db_.RollbackTable(zelt::kNumericOutput);
      return false;
    }
  }
  const std::vector<SqlColumnDef> columns = other_gateways::LayoutColumns(db_, zelt::kNumericOutput);

  RowContext context{&columns,
                     ChosenAttributeIndexes(*schemaDoc_, *projectDoc_),
                     ChosenRowTypes(*schemaDoc_, *exportDoc_, *outputDoc_),
                     &settings,
                     &design,
                     PresentColumns(design),
                     db_.LevelCount(),
                     projectDoc_->NullOutputToken(),
                     {},
                     false};
  context.defaultUnits = settings.outputDefaultUnits && projectDoc_->CurrentUnitsIndex() != 0;
  context.unitsText = UnitsText(*projectDoc_, context.defaultUnits);
  const bool rawKeys = settings.outputDefaultHier && !settings.identityAttributeMap;

  int rowCounter = 0;
  if (!toDatabase && settings.headings) {
    for (std::size_t n = 0; n < columns.size(); ++n)
      sheet->SetText(0, static_cast<int>(n), GetColumnCaption(columns[n]));
    rowCounter = 1;
  }
  std::optional<ZeltRowWriter> writer;
  if (toDatabase) {
    const bool multiRow = UsesMultiRowInserts(db_.GetDbmsKind(), GetDbmsVersion(db_.Connection()));
    writer.emplace(db_, "INSERT INTO " + tableSql + " (" + FormatColumnList(columns, {}) + ") VALUES ",
                   columns.size(), multiRow);
  }
  zelt_input::ProgressScope progress(runDoc_->IsQuiet() ? nullptr : runDoc_->Progress(),
                                     static_cast<std::int64_t>(items.size()));
  const ProjectCalendar calendar{projectDoc_->LastHistoricPeriod(),
                                 projectDoc_->LastHistoricPeriod() + projectDoc_->ForecastHorizon()};
  const int batchSize = projectDoc_->MaxBatchTransItems();
  bool result = true;
  int statementCount = 0;
  bool stopped = false;
  for (std::size_t n = 0; n < items.size() && !stopped; ++n) {
    progress.Row(n);
    ZeltOutputItem item;
    if (!outputDoc_->NumericOutputItem(items[n], context.defaultUnits, rawKeys, context.rowTypes, item))
      continue;
    const ItemRange range = ComputeItemRange(item, context.present, context.rowTypes, settings, calendar);
    for (int period = range.start; period <= range.rowEnd && period <= range.valueEnd; ++period) {
      const std::vector<OutputCell> cells = BuildRowCells(
          context, item, range, period, design.dateLabel ? projectDoc_->PeriodLabel(period) : std::string());
      const int rowNumber = rowCounter + 1;
      if (toDatabase) {
        if (skip == nullptr || skip->count(rowNumber) == 0) {
          result = writer->Add(ToParams(cells, columns));
          ++statementCount;
        }
      } else {
        PutSheetRow(*sheet, rowCounter, cells);
        outputDoc_->MapOutputRow(rowNumber, items[n]);
      }
      rowCounter = rowNumber;
      if (!result) break;
    }
    if (!result) break;
    // Commits come between items only, so one item's rows never span two batches.
    if (toDatabase && statementCount > batchSize) {
      result = writer->Flush() && db_.CommitTransaction(false) && db_.BeginTransaction("Intermediate COMMIT");
      statementCount = 0;
      stopped = !result;
    }
    if (!toDatabase && settings.maxViewRows > 0 && settings.maxViewRows < rowCounter) stopped = true;
  }
  if (toDatabase) {
    if (result) result = writer->Flush();
    writer.reset();
    if (!result) {
      if (db_.TransactionDepth() > 0) db_.RollbackTable(zelt::kNumericOutput);
    } else {
      result = db_.CommitTransaction(false);
    }
  } else {
    const bool shiftColumns = sheet->IsEmpty() || sheet->GetFirstColumn() == 0;
    if (shiftColumns) sheet->InsertColumns(0, 1);
    if (sheet->IsEmpty() || sheet->GetFirstRow() == 0) sheet->InsertRows(0, 1);
    if (widths != nullptr) {
      // The level and attribute columns take the item width, year and period the date
      // width, every other column its own: the lengths the layout gives its columns.
      for (std::size_t n = 0; n < columns.size(); ++n)
        (*widths)[static_cast<int>(n) + (shiftColumns ? 1 : 0)] = std::max(0, columns[n].length);
    }
    if (skipFinish == 0 || settings.exportItems == 10)
      outputDoc_->FinishReportSheet(kNumericOutputReport, *sheet);
  }
  return result;
}

} // namespace vantrel::data
