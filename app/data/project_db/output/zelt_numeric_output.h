// ZeltNumericOutput: numeric output rows into a table of the numeric-output layout
// (committed in batches of whole items) or into a sheet for the report engine, and the
// guarded drop of such a table.
#pragma once

#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace vantrel::app {
class CSheetTable;
}

namespace vantrel::data {

class CZeltDb;
class ZeltExportDocument;
class ZeltInputDocument;
class ZeltNumericOutputDocument;
class ZeltProjectDocument;
class ZeltRunDocument;
class ZeltSchemaDocument;

class ZeltNumericOutput {
 public:
  explicit ZeltNumericOutput(CZeltDb& db);
  ZeltNumericOutput(const ZeltNumericOutput&) = delete;
  ZeltNumericOutput& operator=(const ZeltNumericOutput&) = delete;

  // Numeric output rows of the items into the table (sheet null) or the sheet; `skip` holds
  // row numbers not written (the table's data rows from 1; in a sheet the heading row, when
  // headings are on, is row 1 and the data rows follow). A table name must be a plain
  // identifier that is no SQL keyword (IsValidNewTableName) and not start with "ZELT_". Sheet output:
  // `widths`, when given, gets each final sheet column's width (that of its layout column).
  [[nodiscard]] bool WriteNumericOutput(std::string_view table, const std::vector<int>& items, int skipFinish,
                                        app::CSheetTable* sheet, const std::set<int>* skip = nullptr,
                                        std::map<int, int>* widths = nullptr);
  // Drops a numeric-output table: only one with the output layout and never a ZELT_ table.
  [[nodiscard]] bool DropOutputTable(std::string_view table);

 private:
  CZeltDb& db_;
  const ZeltProjectDocument* projectDoc_;
  const ZeltRunDocument* runDoc_;
  const ZeltSchemaDocument* schemaDoc_;
  const ZeltExportDocument* exportDoc_;
  const ZeltInputDocument* inputDoc_;
  const ZeltNumericOutputDocument* outputDoc_;
};

} // namespace vantrel::data
