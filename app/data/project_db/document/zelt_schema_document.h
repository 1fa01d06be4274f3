// What the schema of a project database reads of its document: the width of text columns,
// the database the project names, the last program that wrote the project (for the
// upgrades), the default time fence of the reporting views, and the design the
// numeric-output layout follows.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace vantrel::data {

// The numeric-output design: one width per optional output column (negative: the column is
// not part of the output), the width of the item and row-type columns, and the date width
// (the period columns take it when it is 0 or more, and minus it minus one when negative).
struct NumericOutputDesign {
  int itemWidth = 0;
  int descriptionWidth = -1;
  int unitsWidth = -1;
  int paretoListWidth = -1;
  int paretoPercentageWidth = -1;
  int paretoRankWidth = -1;
  int paretoPercentileWidth = -1;
  int histPlusForecastWidth = -1;
  int historyWidth = -1;
  int forecastHistoryWidth = -1;
  int fittedWidth = -1;
  int forecastWidth = -1;
  int statForecastWidth = -1;
  int baseForecastWidth = -1;
  int lowerLimitWidth = -1;
  int upperLimitWidth = -1;
  int safetyWidth = -1;
  int seasonalIndicesWidth = -1;
  int rowTypeWidth = 0;
  int dateWidth = 0;
  bool dateLabel = false; // add the date label column
};

class ZeltSchemaDocument {
 public:
  virtual ~ZeltSchemaDocument() = default;

  // The project's maximum attribute length: the width of CHAR columns.
  virtual int MaxAttrLen() const = 0;
  // Whether the document's own project database connection is open, and the level count
  // that database stores.
  virtual bool IsOwnDatabaseOpen() const = 0;
  virtual int OwnDatabaseLevelCount() const = 0;
  // The connect string of the project database (empty: the connection's own).
  virtual std::string ProjectConnectString() const = 0;
  // The product code and version text ("14.3.5.31") of the program that last wrote the
  // project file; an empty version when the file records none.
  virtual int LastWriterProductCode() const = 0;
  virtual std::string LastWriterVersion() const = 0;
  // The program's default time fence in periods (0: none); the time-fence view exists only
  // when it is above 0.
  virtual int DefaultTimeFence() const = 0;

  // The numeric output (report kind 8).
  virtual NumericOutputDesign GetNumericOutputDesign() const = 0;
  // The level labels the project option chooses (one per level, top level first).
  virtual std::vector<std::string> LevelLabels() const = 0;
  // The attributes chosen for the numeric output.
  virtual std::set<std::string> ChosenOutputAttributes() const = 0;
  // The names of the row types chosen for the numeric output.
  virtual std::set<std::string> ChosenOutputRowTypes() const = 0;
  // The names of the row types of a row-tree category, in catalogue order.
  virtual std::vector<std::string> RowTypeNamesOfCategory(int reportKind, int categoryId) const = 0;
};

} // namespace vantrel::data
