// Data-source type codes: the small numbers that name the kind of an input source, output
// file or data mode in the options, data-source definitions, project files and batch
// command lines, with their keywords (also the file extensions of the file-based types),
// and the file-dialog filters built from them ("description (*.ext)|*.ext|" entries, the
// whole filter closed by one more "|").
#pragma once

#include <string>
#include <string_view>

namespace vantrel {

inline constexpr int kDataSourceUnknown = 999;

inline constexpr int kDataSourceRuz = 2;
inline constexpr int kDataSourceWk1 = 3;
inline constexpr int kDataSourceXls = 4;
inline constexpr int kDataSourceOdbcV5 = 5; // an ODBC database in the older layout
inline constexpr int kDataSourceWk3 = 7;
inline constexpr int kDataSourceWk4 = 8;
inline constexpr int kDataSourceXml = 10;
inline constexpr int kDataSourceTxt = 11;
inline constexpr int kDataSourceXlsx = 12;
inline constexpr int kDataSourceOdbc = 13; // an ODBC database table
inline constexpr int kDataSourceXlsm = 15;
inline constexpr int kDataSourceVTProj = 16;
inline constexpr int kDataSourceCsv = 17;
inline constexpr int kDataSourceSQLite = 18;
inline constexpr int kDataSourceVTZip = 21;
inline constexpr int kDataSourceSql = 23;
inline constexpr int kDataSourceJson = 26;

// The keyword of the code; empty for a code without one.
std::string DataSourceTypeToString(int code);
// The code whose keyword equals the text without regard to case; 999 when none does.
int DataSourceTypeFromString(std::string_view keyword);
// The code of the path's extension (without its dot); 999 when there is none or it is
// unknown.
int DataSourceTypeFromPath(std::string_view path);

// One filter entry: the description string, then the code's keyword as the extension. The
// Lotus codes (3, 7, 8) use the pattern "Wk*" unless `exactExtension` is set.
std::string AppendFileDialogFilter(int code, int descriptionStringId, bool exactExtension);
// The open filter for a source of the given type: its own entry first, then the others.
std::string BuildInputFileFilter(int code, bool withXml);
// Excel and CSV entries with the keyword's type first.
std::string BuildFileFilterForKeyword(std::string_view keyword);
// The xlsx and xlsm entries with the keyword's type first.
std::string BuildExcelMacroFileFilter(std::string_view keyword);
// "xls" then "xlsx" for code 4, else "xlsx" then "xls".
std::string BuildExcelFileFilter(int code);

} // namespace vantrel
