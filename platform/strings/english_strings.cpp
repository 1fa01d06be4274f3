// The built-in English texts by string id. Keep the rows in ascending id order.
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::platform {

const StringTable& EnglishStringTable() {
  static const StringTable table = {
      {kIdsProjectFolderInvalid, "The projects folder %s does not exist or cannot be written to."},
      {kIdsOutOfMemory, "There is not enough memory to complete the requested action."},
      {kIdsPasswordIncorrect, "The password is incorrect."},
      {kIdsTableCannotBeVerified, "Error - table %s cannot be verified."},
      {kIdsTableColumnMissing, "Error - the check of table %s failed because column %s is missing."},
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
      {kIdsEnterProjectPassword, "Enter the password of this project:"},
      {kIdsFilterSql, "SQL files"},
      {kIdsFilterExcelMacro, "Excel 2007 macro-enabled files"},
      {kIdsPathTooLong,
       "The file path you entered is too long. Enter a shorter file name or select a shorter file path, "
       "and then try saving the file again."},
  };
  return table;
}

} // namespace vantrel::platform
