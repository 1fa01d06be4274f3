// The built-in English texts by string id. Keep the rows in ascending id order.
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::platform {

const StringTable& EnglishStringTable() {
  static const StringTable table = {
      {kIdsProjectFolderInvalid, "The projects folder %s does not exist or cannot be written to."},
      {kIdsPasswordIncorrect, "The password is incorrect."},
      {kIdsFilterCsv, "CSV files"},
      {kIdsFilterLotus, "Lotus files"},
      {kIdsFilterRuz, "RUZ files"},
      {kIdsFilterSQLite, "SQLite files"},
      {kIdsFilterText, "Text files"},
      {kIdsFilterExcel, "Excel files"},
      {kIdsFilterExcel2007, "Excel 2007 files"},
      {kIdsFilterXml, "XML files"},
      {kIdsFilterJson, "JSON files"},
      {kIdsFilterProjects,
       "All project files (*.VTProj;*.VTZip)|*.VTProj;*.VTZip|Project definition files (*.VTProj)|*.VTProj|"
       "Zipped project files (*.VTZip)|*.VTZip||"},
      {kIdsYearMonth, "%d-%s"},
      {kIdsYearJanuary + 0, "%d-Jan"},
      {kIdsYearJanuary + 1, "%d-Feb"},
      {kIdsYearJanuary + 2, "%d-Mar"},
      {kIdsYearJanuary + 3, "%d-Apr"},
      {kIdsYearJanuary + 4, "%d-May"},
      {kIdsYearJanuary + 5, "%d-Jun"},
      {kIdsYearJanuary + 6, "%d-Jul"},
      {kIdsYearJanuary + 7, "%d-Aug"},
      {kIdsYearJanuary + 8, "%d-Sep"},
      {kIdsYearJanuary + 9, "%d-Oct"},
      {kIdsYearJanuary + 10, "%d-Nov"},
      {kIdsYearJanuary + 11, "%d-Dec"},
      {kIdsEnterProjectPassword, "Enter the password of this project:"},
      {kIdsMonthJanuary + 0, "Jan"},
      {kIdsMonthJanuary + 1, "Feb"},
      {kIdsMonthJanuary + 2, "Mar"},
      {kIdsMonthJanuary + 3, "Apr"},
      {kIdsMonthJanuary + 4, "May"},
      {kIdsMonthJanuary + 5, "Jun"},
      {kIdsMonthJanuary + 6, "Jul"},
      {kIdsMonthJanuary + 7, "Aug"},
      {kIdsMonthJanuary + 8, "Sep"},
      {kIdsMonthJanuary + 9, "Oct"},
      {kIdsMonthJanuary + 10, "Nov"},
      {kIdsMonthJanuary + 11, "Dec"},
      {kIdsItemLevelName, "Name"},
      {kIdsPeriodWord, "Period"},
      {kIdsRecordTypeHeading, "Record type"},
      {kIdsFilterSql, "SQL files"},
      {kIdsFilterExcelMacro, "Excel 2007 macro-enabled files"},
      {kIdsPathTooLong,
       "The file path you entered is too long. Enter a shorter file name or select a shorter file path, "
       "and then try saving the file again."},
  };
  return table;
}

} // namespace vantrel::platform
