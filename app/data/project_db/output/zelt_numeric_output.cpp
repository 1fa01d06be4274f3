// CZeltDb: numeric output rows into a table of the numeric-output layout (committed in
// batches of whole items) or into a sheet for the report engine, and the guarded drop of
// such a table.
#include <optional>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/create_table.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/inputs/zelt_input_common.h"
#include "app/data/project_db/output/zelt_numeric_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_table_columns.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_row_writer.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/data/sheet/sheet_table.h"
#include "platform/strings/string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

using namespace numeric_output;

namespace {

constexpr int kNumericOutputReport = 8;

// The name of an output table as statements write it: a plain identifier (or
// schema.table), folded as the project's own tables are; nullopt for any other name.
std::optional<std::string> OutputTableSql(std::string_view table, DbmsKind kind) {
  const auto checked = CheckedTableName(table);
  if (!checked) return std::nullopt;
  return zelt::ZeltSqlName(*checked, kind);
}

std::string UnitsText(const ZeltDbDocument& document, bool defaultUnits) {
  const std::vector<std::string> units = document.Project().UnitsNames();
  const int index = defaultUnits ? 0 : document.Project().CurrentUnitsIndex();
  if (index >= 0 && static_cast<std::size_t>(index) < units.size())
    return units[static_cast<std::size_t>(index)];
  return document.Project().DefaultUnitsName();
}

// The chosen row types in catalogue order, each with the index its kind is known by.
std::vector<ZeltOutputRowType> ChosenRowTypes(const ZeltDbDocument& document) {
  std::vector<ZeltOutputRowType> types;
  const std::set<std::string> chosen = document.Schema().ChosenOutputRowTypes();
  for (const std::string& name :
       document.Schema().RowTypeNamesOfCategory(kNumericOutputReport, platform::kIdsRowCategoryAllRows)) {
    if (chosen.count(name) == 0) continue;
    ZeltOutputRowType type = document.NumericOutput().OutputRowType(name);
    type.name = name;
    if (type.kind == 4) {
      type.index = document.Exports().FindCalcRowIndex(name);
    } else if (type.kind == 3) {
      type.index = document.Exports().FindExternalRowIndex(name);
    } else if (type.kind == 2) {
      type.index = document.NumericOutput().FindUnits(name);
    } else {
      type.index = 0;
    }
    types.push_back(std::move(type));
  }
  return types;
}

std::vector<std::size_t> ChosenAttributeIndexes(const ZeltDbDocument& document) {
  std::vector<std::size_t> indexes;
  const std::set<std::string> chosen = document.Schema().ChosenOutputAttributes();
  const std::vector<std::string> names = document.Project().AttributeNames();
  for (std::size_t n = 0; n < names.size(); ++n) {
    if (chosen.count(names[n]) > 0) indexes.push_back(n);
  }
  return indexes;
}

} // namespace

bool CZeltDb::DropOutputTable(std::string_view table) {
  // The project's own tables are never output tables, whatever their columns.
  if (platform::StartsWithNoCase(table, "ZELT_")) return false;
  const auto tableSql = OutputTableSql(table, dbmsKind_);
  if (!tableSql) return false;
  if (!data::TableExists(*connection_, *tableSql)) return true;
  // Only a table that has the numeric-output columns is one this program wrote.
  if (!data::VerifyTableColumns(*connection_, false, *tableSql, LayoutColumns(zelt::kNumericOutput))) {
    ReportDatabaseMessage(*connection_, platform::kIdsOutputTableMismatch, {std::string(table)});
    return false;
  }
  return ExecuteSql("DROP TABLE " + *tableSql + " ", true);
}

bool CZeltDb::WriteNumericOutput(std::string_view table, const std::vector<int>& items, int skipFinish,
                                 app::CSheetTable* sheet, const std::set<int>* skip) {
  if (document_ == nullptr) return false;
  const ZeltDbDocument& document = *document_;
  if (levelCount_ == 0) levelCount_ = document.Inputs().InputSettings().documentLevelCount;
  const ZeltNumericOutputSettings settings = document.NumericOutput().NumericOutputSettings();
  const NumericOutputDesign design = document.Schema().GetNumericOutputDesign();
  const bool toDatabase = sheet == nullptr;

  std::string tableSql;
  if (toDatabase) {
    const auto name = OutputTableSql(table, dbmsKind_);
    if (!name || platform::StartsWithNoCase(table, "ZELT_")) {
      document.Run().AddMessage(-1,
                                zelt_input::Text(platform::kIdsOverrideTableLayout, {std::string(table)}));
      return false;
    }
    tableSql = *name;
    if (!BeginTransaction("Begin numeric output ODBC")) return false;
    const bool prepared = (!settings.dropOutputTable || !data::TableExists(*connection_, tableSql) ||
                           DropOutputTable(tableSql)) &&
                          (data::TableExists(*connection_, tableSql)
                               ? Schema().VerifyTable(zelt::kNumericOutput, true, tableSql)
                               : Schema().CreateTable(zelt::kNumericOutput, tableSql, true));
    if (!prepared) {
      // A failed drop or a table of another layout: nothing is written to it.
      document.Run().AddMessage(-1,
                                zelt_input::Text(platform::kIdsOverrideTableLayout, {std::string(table)}));
      RollbackTable(zelt::kNumericOutput);
      return false;
    }
  }
  const std::vector<SqlColumnDef> columns = LayoutColumns(zelt::kNumericOutput);

  RowContext context{&columns,
                     ChosenAttributeIndexes(document),
                     ChosenRowTypes(document),
                     &settings,
                     &design,
                     PresentColumns(design),
                     levelCount_,
                     document.Project().NullOutputToken(),
                     {},
                     false};
  context.defaultUnits = settings.outputDefaultUnits && document.Project().CurrentUnitsIndex() != 0;
  context.unitsText = UnitsText(document, context.defaultUnits);
  const bool rawKeys = settings.outputDefaultHier && !settings.identityAttributeMap;

  int rowCounter = 0;
  if (!toDatabase && settings.headings) {
    for (std::size_t n = 0; n < columns.size(); ++n)
      sheet->SetText(0, static_cast<int>(n), GetColumnCaption(columns[n]));
    rowCounter = 1;
  }
  std::optional<ZeltRowWriter> writer;
  if (toDatabase) {
    const bool multiRow = UsesMultiRowInserts(dbmsKind_, GetDbmsVersion(*connection_));
    writer.emplace(*this, "INSERT INTO " + tableSql + " (" + FormatColumnList(columns, {}) + ") VALUES ",
                   columns.size(), multiRow);
  }
  zelt_input::ProgressScope progress(document.Run().IsQuiet() ? nullptr : document.Run().Progress(),
                                     static_cast<std::int64_t>(items.size()));
  const ProjectCalendar calendar{
      document.Project().LastHistoricPeriod(),
      document.Project().LastHistoricPeriod() + document.Project().ForecastHorizon()};
  const int batchSize = document.Project().MaxBatchTransItems();
  bool result = true;
  int statementCount = 0;
  bool stopped = false;
  for (std::size_t n = 0; n < items.size() && !stopped; ++n) {
    progress.Row(n);
    ZeltOutputItem item;
    if (!document.NumericOutput().NumericOutputItem(items[n], context.defaultUnits, rawKeys, context.rowTypes,
                                                    item))
      continue;
    const ItemRange range = ComputeItemRange(item, context.present, context.rowTypes, settings, calendar);
    for (int period = range.start; period <= range.rowEnd && period <= range.valueEnd; ++period) {
      const std::vector<OutputCell> cells =
          BuildRowCells(context, item, range, period,
                        design.dateLabel ? document.Project().PeriodLabel(period) : std::string());
      const int rowNumber = rowCounter + 1;
      if (toDatabase) {
        if (skip == nullptr || skip->count(rowNumber) == 0) {
          result = writer->Add(ToParams(cells, columns));
          ++statementCount;
        }
      } else {
        PutSheetRow(*sheet, rowCounter, cells);
        document.NumericOutput().MapOutputRow(rowNumber, items[n]);
      }
      rowCounter = rowNumber;
      if (!result) break;
    }
    if (!result) break;
    // Commits come between items only, so one item's rows never span two batches.
    if (toDatabase && statementCount > batchSize) {
      result = writer->Flush() && CommitTransaction(false) && BeginTransaction("Intermediate COMMIT");
      statementCount = 0;
      stopped = !result;
    }
    if (!toDatabase && settings.maxViewRows > 0 && settings.maxViewRows < rowCounter) stopped = true;
  }
  if (toDatabase) {
    if (result) result = writer->Flush();
    writer.reset();
    if (!result) {
      if (TransactionDepth() > 0) RollbackTable(zelt::kNumericOutput);
    } else {
      result = CommitTransaction(false);
    }
  } else {
    if (sheet->IsEmpty() || sheet->GetFirstColumn() == 0) sheet->InsertColumns(0, 1);
    if (sheet->IsEmpty() || sheet->GetFirstRow() == 0) sheet->InsertRows(0, 1);
    if (skipFinish == 0 || settings.exportItems == 10)
      document.NumericOutput().FinishReportSheet(kNumericOutputReport, *sheet);
  }
  return result;
}

} // namespace vantrel::data
