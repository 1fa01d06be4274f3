// The frame the exception writers share: the heading row, the row prefix of an item, the
// row maps, the period windows and the cells every exception row writes alike (values,
// percents, counts and the "NA" cells that keep each column under its heading).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/core/settings/exceptions_report_options.h"
#include "app/data/sheet/sheet_table.h"
#include "app/document/document/reports/report_row_cells.h"
#include "app/document/reports/exception_report.h"

namespace vantrel {

class _inivalex;
class CItem;
class CItemHierarchy;
struct CViewSlot;

namespace exceptions {

inline constexpr char kMissingText[] = "NA";
inline constexpr int kNoWidth = 0;

// An inclusive window of absolute periods; empty when last < first.
struct PeriodWindow {
  int first = 0;
  int last = -1;
  bool Contains(int period) const { return period >= first && period <= last; }
};

// The item's value of the series at the period in the units in force; false where the
// series has no slot there or holds the missing marker.
bool SeriesValue(const CItem& item, int series, int period, double& value);

// The cells every exception row writes alike, with the slot's decimals. Values whose
// magnitude is below 1e-8 are written as 0.
class ExceptionCells {
 public:
  ExceptionCells(const CViewSlot& slot, ReportRowTarget& target) : slot_(slot), target_(target) {}

  app::SheetCell& Value(double value);
  app::SheetCell& Percent(double fraction);
  // "NA": width 100 where it stands for a value, 0 for a missing reference or divisor.
  app::SheetCell& Missing(int width);
  app::SheetCell& Missing();
  void Count(int count);      // an integer cell
  void CountValue(int count); // a count written as a value cell
  // The deviation and percent cells the switches ask for; the percent is missing (with the
  // width given) when its divisor is 0.
  void Deviations(bool deviation, bool percent, double difference, double divisor, int missingDivisorWidth);
  void MissingDeviations(bool deviation, bool percent);
  void MissingSeries(bool deviation, bool percent);
  void Closest(const ClosestSeriesScores& scores);
  void Skip() { ++target_.column; }
  ReportRowTarget& Target() { return target_; }

 private:
  const CViewSlot& slot_;
  ReportRowTarget& target_;
};

// Headings, row prefix and row maps of one exception report kind.
class ExceptionWriter {
 public:
  ExceptionWriter(CScriptDoc& doc, int kind, app::CSheetTable& table, std::map<int, int>& rowItems,
                  std::map<int, int>& rowPeriods);

 protected:
  // Starts a row: the item's name, status, attribute, description, Pareto and comment cells.
  ReportRowTarget BeginRow(int index, const CItem& item);
  void EndRow(int index, const int* period);
  const CItem* ItemOf(int index);
  // Origin + 1 to origin + horizon.
  PeriodWindow AllForecastPeriods() const;
  // Origin + begin to origin + end.
  PeriodWindow FromOrigin(int begin, int end) const;
  // The text of the heading in row 1 at the column; empty when there is none.
  std::string HeadingAt(int column) const;
  // The project's options, its main items' hierarchy and whether its database is connected.
  const _inivalex& ProjectOptions() const;
  const CItemHierarchy& MainHierarchy() const;
  bool DatabaseConnected() const;

  CScriptDoc& doc_;
  int kind_;
  app::CSheetTable& table_;
  std::map<int, int>& rowItems_;
  std::map<int, int>& rowPeriods_;
  CViewSlot& slot_;
  int levels_;
  ExceptionsReportOptions options_;
  std::vector<int> attributes_;
  int row_ = 2;
  int column_ = 1;
};

} // namespace exceptions
} // namespace vantrel
