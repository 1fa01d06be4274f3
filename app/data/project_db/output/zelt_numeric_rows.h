// The rows of the numeric output, apart from where they go: which periods an item gets, the
// values of one period, and the cells of one row as both a database row (bound values) and
// a sheet row. ZeltNumericOutput::WriteNumericOutput drives them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "app/data/project_db/zelt_db_document.h"
#include "platform/odbc/odbc_types.h"

namespace vantrel::app {
class CSheetTable;
}

namespace vantrel::data::numeric_output {

inline constexpr double kMissing = -9999.0;

// The calendar of the project: h the last historic period, e the last forecast period.
struct ProjectCalendar {
  int lastHistoric = 0;
  int lastForecast = 0;
};

// Which optional columns the design has (a width of 0 or more).
struct PresentColumns {
  bool description = false, units = false, paretoList = false, paretoPercentage = false, paretoRank = false,
       paretoPercentile = false;
  bool histPlusForecast = false, history = false, forecastHistory = false, fitted = false, forecast = false,
       statForecast = false, baseline = false, lowerLimit = false, upperLimit = false, safety = false,
       seasonalIndex = false;
  explicit PresentColumns(const NumericOutputDesign& design);
};

// The periods of one item's rows: rows from `start` to `rowEnd` not after `valueEnd`;
// forecasts from `firstForecast` on; seasonal indices inside [indexFrom, indexTo].
struct ItemRange {
  int start = 0;
  int rowEnd = 0;
  int valueEnd = 0;
  int firstForecast = 0;
  int indexFrom = 0;
  int indexTo = 0;
};

ItemRange ComputeItemRange(const ZeltOutputItem& item, const PresentColumns& present,
                           const std::vector<ZeltOutputRowType>& rowTypes,
                           const ZeltNumericOutputSettings& settings, const ProjectCalendar& calendar);

// The value columns of one period, in output order (-9999: none).
struct PeriodValues {
  double histPlusForecast = kMissing, history = kMissing, forecastHistory = kMissing, fitted = kMissing,
         forecast = kMissing, statForecast = kMissing, baseline = kMissing, lowerLimit = kMissing,
         upperLimit = kMissing, safety = kMissing, seasonalIndex = kMissing;
};

PeriodValues ComputePeriodValues(const ZeltOutputItem& item, const PresentColumns& present,
                                 const ItemRange& range, int period, bool defaultUnits);

// A period of the output's date window: the forecast origin moved by the offset, where a
// negative offset counts one more, so 0 and -1 both name the origin and 1 the first forecast
// period.
constexpr int WindowPeriod(int origin, int offset) { return origin + offset + (offset < 0 ? 1 : 0); }

// One output cell, as both forms need it.
struct OutputCell {
  enum class Kind {
    Text,     // a text (database: the text)
    Integer,  // a whole number
    Double,   // a number with decimals
    NullText, // database NULL; sheet: a text cell (the null token or "NULL")
    Na,       // database NULL; sheet: "NA"
    Err,      // database NULL; sheet: "ERR" marked as an error
    Blank,    // database NULL; sheet: an empty text cell
    Absent,   // database NULL; no sheet cell
  };
  Kind kind = Kind::Absent;
  std::string text;
  double number = 0.0;
  int decimals = 0;
  bool nullMark = false;       // the sheet cell is marked as standing for a missing value
  bool naMark = false;         // the sheet's "NA" cell is marked
  bool textInDatabase = false; // a number written into a text column
};

// Everything one row needs beside the item and the period.
struct RowContext {
  const std::vector<SqlColumnDef>* columns = nullptr;
  std::vector<std::size_t> chosenAttributes; // indexes into the item's attributes
  std::vector<ZeltOutputRowType> rowTypes;
  const ZeltNumericOutputSettings* settings = nullptr;
  const NumericOutputDesign* design = nullptr;
  PresentColumns present;
  int levelCount = 0;
  std::string nullToken;
  std::string unitsText;
  bool defaultUnits = false;
};

// The row's cells in the column order of the numeric-output layout.
std::vector<OutputCell> BuildRowCells(const RowContext& context, const ZeltOutputItem& item,
                                      const ItemRange& range, int period, const std::string& label);

// The cells as bound values of an INSERT; a NULL takes the type of its column, which strict
// drivers need.
std::vector<platform::OdbcParam> ToParams(const std::vector<OutputCell>& cells,
                                          const std::vector<SqlColumnDef>& columns);
// The cells into one sheet row.
void PutSheetRow(app::CSheetTable& sheet, int row, const std::vector<OutputCell>& cells);

} // namespace vantrel::data::numeric_output
