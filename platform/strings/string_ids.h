// Numeric ids of the program's texts (the same ids in every language module).
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsProjectFolderInvalid = 2503;
inline constexpr int kIdsOutOfMemory = 2504;
inline constexpr int kIdsPasswordIncorrect = 32817;
inline constexpr int kIdsTableCannotBeVerified = 32846;
inline constexpr int kIdsTableColumnMissing = 32914;
inline constexpr int kIdsFilterCsv = 32953;
inline constexpr int kIdsFilterLotus = 32954;
inline constexpr int kIdsFilterRuz = 32956;
inline constexpr int kIdsFilterSQLite = 32957;
inline constexpr int kIdsFilterText = 32958;
inline constexpr int kIdsFilterExcel = 32959;
inline constexpr int kIdsFilterExcel2007 = 32960;
inline constexpr int kIdsFilterXml = 32961;
inline constexpr int kIdsFilterJson = 32962;
inline constexpr int kIdsFilterProjects = 32974;
inline constexpr int kIdsEnterProjectPassword = 33177;
inline constexpr int kIdsFilterSql = 34220;
inline constexpr int kIdsFilterExcelMacro = 34453;
inline constexpr int kIdsPathTooLong = 36788;

} // namespace vantrel::platform
