// CColumnsDlg: the table design view's logic, without any window. It lists the project
// tables of an open connection (marking the history layout " (*)" and the conversion-factor
// layout " (**)"), describes the chosen table's columns in a grid model, and on "Explore"
// reads the whole table for per-column statistics (distinct values, NULLs, widest text) with
// the distinct values as row tooltips. Its commands save the table as a workbook (through
// TableWorkbookExport) or into an SQLite file.
//
// The desktop dialog binds its list box, grid, check box, status text and context menu to
// this object and renders what it holds; every name from the catalog is quoted before it
// reaches SQL.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/odbc/table_copy.h"
#include "app/data/periods/period_label_style.h"
#include "app/data/sheet/sheet_table.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

// What a workbook export of a table is asked to do.
struct WorkbookExportRequest {
  bool showSaveDialog = true;
  std::string outputFolder;
  std::string proposedName;
  std::string extension = "xlsx";
  int codePage = 0;
  bool quoteAllText = false;
  bool quoteWhenNeeded = false;
  bool thousandsSeparators = true;
};

// Writes a sheet table as a workbook or text file; the workbook layer implements it.
class TableWorkbookExport {
 public:
  virtual ~TableWorkbookExport() = default;
  [[nodiscard]] virtual bool ExportTableToExcel(const app::CSheetTable& sheet,
                                                const WorkbookExportRequest& request) = 0;
};

// The value summary of one result column.
struct ColumnStatistics {
  enum Kind { Text = 0, Integer = 1, Real = 2, DateTime = 3 };
  std::string name;
  int kind = Text;
  std::set<std::string> texts;
  std::set<int> ints;
  std::set<double> doubles; // rounded to 2 decimals
  std::set<double> dates;   // OLE dates
  int nullCount = 0;
  int widest = INT_MIN; // longest text seen, in characters; INT_MIN until a text is seen

  std::size_t DistinctCount() const;
};

// The grid of the preview: headings, one row per column, a tooltip per row.
struct DesignGrid {
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> tooltips;
  std::vector<int> columnWidths;
};

class CColumnsDlg {
 public:
  // The style labels the periods of the history tables' tooltips.
  CColumnsDlg(platform::OdbcConnection& connection, std::string initialTable, bool useQuotesCSV,
              bool useQuotesCSVExcel, app::PeriodLabelStyle labelStyle);

  // Fills the heading, the table list (with the layout marks) and the selection, then
  // refreshes the preview.
  void OnInitDialog();
  // The list box's selection changed, or Explore was ticked or cleared.
  void SelectTable(int index);
  void SetExplore(bool explore);

  // "History" layout: ItemId0..ItemId<L-1>, Description, Hist_Year, Hist_Period, Ppy, Ppc,
  // Hist_Value; conversion-factor layout: the keys, Description, ConvFactor.
  static std::vector<std::string> FillColumnMap(int keyLevels, bool conversionFactors);
  bool HasLayout(const std::string& table, bool conversionFactors);
  void CollectColumnStatistics();
  void RefreshPreview();
  std::string GetSelectedTableName() const;

  // Context menu: Save to Excel is offered only with a table selected.
  bool CanSaveToExcel() const { return !GetSelectedTableName().empty(); }
  [[nodiscard]] bool OnSaveToExcel(TableWorkbookExport& exporter, const std::string& outputFolder,
                                   int codePage);
  [[nodiscard]] bool OnSaveToSqlite(const std::string& inputFolder, const SaveFileChooser& chooser,
                                    int useSqliteSetting);

  const std::string& Heading() const { return heading_; }
  const std::vector<std::string>& TableEntries() const { return entries_; }
  int Selection() const { return selection_; }
  bool Explore() const { return explore_; }
  const std::string& StatusText() const { return status_; }
  const DesignGrid& Grid() const { return grid_; }
  const std::map<std::int16_t, ColumnStatistics>& Statistics() const { return statistics_; }
  // The last refresh took 16 seconds or more: the view plays the asterisk sound.
  bool LongRefresh() const { return longRefresh_; }

 private:
  std::string BuildStatisticsQuery(const std::string& table, bool historyLayout);
  static void AddValue(ColumnStatistics& column, const DbValue& value);
  void FillGrid(const std::vector<CColumnInfo>& catalog, bool historyLayout);
  std::string Tooltip(std::int16_t index) const;

  platform::OdbcConnection& connection_;
  std::string initialTable_;
  bool useQuotesCSV_ = false;
  bool useQuotesCSVExcel_ = false;
  app::PeriodLabelStyle labelStyle_;
  std::vector<CTableInfo> tables_;
  std::vector<std::string> entries_;
  int selection_ = -1;
  bool explore_ = false;
  std::string heading_;
  std::string status_;
  DesignGrid grid_;
  std::map<std::int16_t, ColumnStatistics> statistics_;
  bool longRefresh_ = false;
};

} // namespace vantrel::data
