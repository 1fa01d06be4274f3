#include "app/core/settings/data_source_types.h"

#include <array>
#include <utility>

#include "app/core/utilities/path_helpers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

struct DataSourceKeyword {
  int code;
  const char* keyword;
};

constexpr std::array<DataSourceKeyword, 23> kKeywords = {{
    {1, "Unv"},     {2, "Ruz"},     {3, "Wk1"},    {4, "xls"},     {5, "ODBC VTV5"}, {6, "OLE"},
    {7, "Wk3"},     {8, "Wk4"},     {9, "MDB"},    {10, "xml"},    {11, "txt"},      {12, "xlsx"},
    {13, "ODBC"},   {14, "Google"}, {15, "xlsm"},  {16, "VTProj"}, {17, "csv"},      {18, "db"},
    {19, "teamdb"}, {20, "ACCDB"},  {21, "VTZip"}, {23, "sql"},    {26, "json"},
}};

bool IsLotus(int code) { return code == kDataSourceWk1 || code == kDataSourceWk3 || code == kDataSourceWk4; }

// The entry of the type itself at the head of an input filter; id 0 when it has none.
std::pair<int, bool> OwnEntry(int code, bool withXml) {
  switch (code) {
    case kDataSourceXls:
      return {platform::kIdsFilterExcel, false};
    case kDataSourceXlsx:
      return {platform::kIdsFilterExcel2007, true};
    case kDataSourceWk1:
    case kDataSourceWk3:
    case kDataSourceWk4:
      return {platform::kIdsFilterLotus, withXml};
    case kDataSourceCsv:
      return {platform::kIdsFilterCsv, withXml};
    case kDataSourceTxt:
      return {platform::kIdsFilterText, withXml};
    case kDataSourceRuz:
      return {platform::kIdsFilterRuz, withXml};
    case kDataSourceXml:
      return {platform::kIdsFilterXml, withXml};
    case kDataSourceSQLite:
      return {platform::kIdsFilterSQLite, withXml};
    case kDataSourceSql:
      return {platform::kIdsFilterSql, withXml};
    case kDataSourceJson:
      return {platform::kIdsFilterJson, withXml};
    default:
      return {0, false};
  }
}

constexpr int kUnassignedTxtAndRuz = 22; // a code whose filter leaves out the text types

} // namespace

std::string DataSourceTypeToString(int code) {
  for (const DataSourceKeyword& entry : kKeywords) {
    if (entry.code == code) {
      return entry.keyword;
    }
  }
  return {};
}

int DataSourceTypeFromString(std::string_view keyword) {
  for (const DataSourceKeyword& entry : kKeywords) {
    if (platform::EqualsNoCase(entry.keyword, keyword)) {
      return entry.code;
    }
  }
  return kDataSourceUnknown;
}

int DataSourceTypeFromPath(std::string_view path) {
  std::string extension = app::GetPathExtension(path);
  return extension.empty() ? kDataSourceUnknown : DataSourceTypeFromString(extension);
}

std::string AppendFileDialogFilter(int code, int descriptionStringId, bool exactExtension) {
  std::string extension = (IsLotus(code) && !exactExtension) ? "Wk*" : DataSourceTypeToString(code);
  return platform::GetResourceString(descriptionStringId) + " (*." + extension + ")|*." + extension + "|";
}

std::string BuildInputFileFilter(int code, bool withXml) {
  if (code == kDataSourceVTProj || code == kDataSourceVTZip) {
    return platform::GetResourceString(platform::kIdsFilterProjects);
  }
  std::string filter;
  if (auto [stringId, exact] = OwnEntry(code, withXml); stringId != 0) {
    filter += AppendFileDialogFilter(code, stringId, exact);
  }
  if (code != kDataSourceXls) {
    filter += AppendFileDialogFilter(kDataSourceXls, platform::kIdsFilterExcel, false);
  }
  if (code != kDataSourceXlsx) {
    filter += AppendFileDialogFilter(kDataSourceXlsx, platform::kIdsFilterExcel2007, true);
  }
  if (code != kDataSourceCsv) {
    filter += AppendFileDialogFilter(kDataSourceCsv, platform::kIdsFilterCsv, withXml);
  }
  if (code != kDataSourceTxt && code != kUnassignedTxtAndRuz) {
    filter += AppendFileDialogFilter(kDataSourceTxt, platform::kIdsFilterText, withXml);
  }
  if (code != kDataSourceRuz && code != kUnassignedTxtAndRuz) {
    filter += AppendFileDialogFilter(kDataSourceRuz, platform::kIdsFilterRuz, withXml);
  }
  if (withXml && code != kDataSourceXml) {
    filter += AppendFileDialogFilter(kDataSourceXml, platform::kIdsFilterXml, withXml);
  }
  return filter + "|";
}

std::string BuildFileFilterForKeyword(std::string_view keyword) {
  const std::string xls = AppendFileDialogFilter(kDataSourceXls, platform::kIdsFilterExcel, true);
  const std::string xlsx = AppendFileDialogFilter(kDataSourceXlsx, platform::kIdsFilterExcel2007, true);
  const std::string csv = AppendFileDialogFilter(kDataSourceCsv, platform::kIdsFilterCsv, true);
  switch (DataSourceTypeFromString(keyword)) {
    case kDataSourceXls:
      return xls + xlsx + csv + "|";
    case kDataSourceCsv:
      return csv + xlsx + xls + "|";
    default:
      return xlsx + xls + csv + "|";
  }
}

std::string BuildExcelMacroFileFilter(std::string_view keyword) {
  const std::string xlsx = AppendFileDialogFilter(kDataSourceXlsx, platform::kIdsFilterExcel2007, true);
  const std::string xlsm = AppendFileDialogFilter(kDataSourceXlsm, platform::kIdsFilterExcelMacro, true);
  return (DataSourceTypeFromString(keyword) == kDataSourceXlsx ? xlsx + xlsm : xlsm + xlsx) + "|";
}

std::string BuildExcelFileFilter(int code) {
  const std::string xls = AppendFileDialogFilter(kDataSourceXls, platform::kIdsFilterExcel, false);
  const std::string xlsx = AppendFileDialogFilter(kDataSourceXlsx, platform::kIdsFilterExcel2007, true);
  return (code == kDataSourceXls ? xls + xlsx : xlsx + xls) + "|";
}

} // namespace vantrel
