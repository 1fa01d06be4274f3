// Numeric ids of the program's texts (the same ids in every language module).
#pragma once

namespace vantrel::platform {

inline constexpr int kIdsProjectFolderInvalid = 2503;
inline constexpr int kIdsPasswordIncorrect = 32817;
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

// Model families, forms and statistics labels.
inline constexpr int kIdsDescDampedAdditive = 32813;
inline constexpr int kIdsFamilyLastYear = 32831;
inline constexpr int kIdsDescDampedMultiplicative = 32833;
inline constexpr int kIdsDescDampedNone = 32834;
inline constexpr int kIdsDescExpAdditive = 32836;
inline constexpr int kIdsDescExpMultiplicative = 32837;
inline constexpr int kIdsDescExpNone = 32838;
inline constexpr int kIdsCrostonNormal = 32995;
inline constexpr int kIdsCrostonLognormal = 32996;
inline constexpr int kIdsFamilyDiscrete = 33018;
inline constexpr int kIdsFamilyCurveFit = 33019;
inline constexpr int kIdsDescWintersAdditive = 33104;
inline constexpr int kIdsDescWintersMultiplicative = 33110;
inline constexpr int kIdsDescHolt = 33111;
inline constexpr int kIdsDescNoTrendAdditive = 33146;
inline constexpr int kIdsDescNoTrendMultiplicative = 33147;
inline constexpr int kIdsDescSimple = 33148;
inline constexpr int kIdsSimplifiedAdditive = 33223;
inline constexpr int kIdsSimplifiedMultiplicative = 33224;
inline constexpr int kIdsFamilyBass = 33351;
inline constexpr int kIdsFamilyBoxJenkins = 33360;
inline constexpr int kIdsFamilyByAnalogy = 33365;
inline constexpr int kIdsFamilyComponent = 33383;
inline constexpr int kIdsDescConstantLevel = 33387;
inline constexpr int kIdsFamilyExSm = 33478;
inline constexpr int kIdsLjungBox = 33585;
inline constexpr int kIdsFamilyIntermittent = 33611;
inline constexpr int kIdsNegativeBinomial = 33636;
inline constexpr int kIdsPoisson = 33699;
inline constexpr int kIdsFamilyMovingAverage = 33761;
inline constexpr int kIdsFamilyStatistics = 33834;
inline constexpr int kIdsTrendDamped = 33859;
inline constexpr int kIdsTrendExponential = 33860;
inline constexpr int kIdsTrendLinear = 33861;
inline constexpr int kIdsTrendNone = 33862;
inline constexpr int kIdsFamilyDynRegr = 34290;
inline constexpr int kIdsFamilyMachLearn = 34594;

} // namespace vantrel::platform
