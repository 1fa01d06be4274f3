// What the readers of input tables (ZeltInputDocument) and the numeric output
// (ZeltNumericOutputDocument) read of the document.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/project_db/document/zelt_export_document.h"

namespace vantrel::app {
class CSheetTable;
}

namespace vantrel::data {

// The project settings the readers of input tables use.
struct ZeltInputSettings {
  int documentLevelCount = 0;  // the document's level count; 0 while it has none
  bool histDupeSum = false;    // two rows for one period are summed, not refused
  bool userDateLabels = false; // a "_DATE" helper row gives the period descriptions
  int queryTimeout = -1;       // seconds; below 0: the driver's default
  int periodsPerCycle = 0;     // the project's periods per cycle
};

// The project and program settings the numeric output reads.
struct ZeltNumericOutputSettings {
  bool headings = true;
  bool outputDefaultUnits = false;
  bool outputDefaultHier = false;
  bool identityAttributeMap = true;
  int decimals = 2;    // attribute numbers
  int exportItems = 0; // 10: the sheet is always finished
  bool dropOutputTable = true;
  int maxViewRows = 0; // sheet rows at most; 0 = no limit
  int seasonalIndexMode = 0;
  bool periodWindow = false;
  int windowFrom = 0;
  int windowTo = 0;
  // Decimals per optional column by column name, and of the row-type columns.
  std::map<std::string, int, std::less<>> columnDecimals;
  int rowTypeDecimals = 2;
};

// One row type chosen for the numeric output: its kind (2 converted, 3 external, 4
// calculated, other kinds 0 or more), whether groups take its values, and the index the
// document knows it by (units index, external or calculated row index; 0 otherwise).
struct ZeltOutputRowType {
  std::string name;
  int kind = 0;
  bool groupFlag = false;
  int index = 0;
};

// What the numeric output needs of one item, the values already in the units and keys of
// the output's modes. A series holds a value at a period when its map has the period.
struct ZeltOutputItem {
  std::vector<std::string> levelKeys;
  std::vector<ZeltFilterEntry> attributes; // in the document's attribute order
  std::string description;
  int periodsPerYear = 12;
  int firstHistoryPeriod = 0; // s0
  int firstFitPeriod = 0;
  int fitLength = 0; // s1 = first fit period + fit length
  int firstFittedPeriod = 0;
  bool discontinued = false;
  int discontinuePeriod = 0;
  bool seasonalExSmModel = false;
  bool forecastFailed = false;
  bool activeGroup = false;
  int paretoClass = -1; // -1: unclassified
  std::string classLetter;
  double paretoPercentage = 0.0;
  int paretoRank = 0;
  double paretoPercentile = 0.0;
  std::map<int, double> history, forecast, statForecast, baseline, lowerLimit, upperLimit, safety,
      seasonalIndex, historyMap, mappedHistory;
  // Per chosen row type, in the order asked: the values, and for calculated rows the periods
  // that have a cell.
  std::vector<std::map<int, double>> rowValues;
  std::vector<std::set<int>> rowCells;
};

// The readers of input tables.
class ZeltInputDocument {
 public:
  virtual ~ZeltInputDocument() = default;

  virtual ZeltInputSettings InputSettings() const = 0;
  // The period descriptions read from a "_DATE" helper row replace the document's (mode-1
  // labels rebuilt, date-labels flag set); an empty map clears the flag.
  virtual void SetDateDescriptions(const std::map<int, std::string>& descriptions) const = 0;
  // A date (OLE date) as the document's date text for that many periods per year.
  virtual std::string FormatDateText(double oleDate, int periodsPerYear) const = 0;
};

// The numeric output's rows.
class ZeltNumericOutputDocument {
 public:
  virtual ~ZeltNumericOutputDocument() = default;

  virtual ZeltNumericOutputSettings NumericOutputSettings() const = 0;
  // The row type of that name as the numeric output treats it (kind, group flag); the
  // index is filled by the output.
  virtual ZeltOutputRowType OutputRowType(std::string_view name) const = 0;
  // The units index of a units name; -1 when none.
  virtual int FindUnits(std::string_view name) const = 0;
  // Fills the output record of the item (created when the index is past the collection);
  // false when there is no such item. `defaultUnits`: values in base units through the
  // hierarchy; `rawKeys`: the item's own level keys instead of its path.
  virtual bool NumericOutputItem(int index, bool defaultUnits, bool rawKeys,
                                 const std::vector<ZeltOutputRowType>& rowTypes,
                                 ZeltOutputItem& item) const = 0;
  // Sheet output: the report's row map (row number -> item index), and the report engine's
  // finishing step of the sheet.
  virtual void MapOutputRow(int rowNumber, int itemIndex) const = 0;
  virtual void FinishReportSheet(int reportKind, app::CSheetTable& sheet) const = 0;
};

} // namespace vantrel::data
