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
      {kIdsEnterProjectPassword, "Enter the password of this project:"},
      {kIdsFilterSql, "SQL files"},
      {kIdsFilterExcelMacro, "Excel 2007 macro-enabled files"},
      {kIdsPathTooLong,
       "The file path you entered is too long. Enter a shorter file name or select a shorter file path, "
       "and then try saving the file again."},
      {kIdsDescDampedAdditive, "Damped trend, additive seasonality"},
      {kIdsFamilyLastYear, "Same as last year"},
      {kIdsDescDampedMultiplicative, "Damped trend, multiplicative seasonality"},
      {kIdsDescDampedNone, "Damped trend, no seasonality"},
      {kIdsDescExpAdditive, "Exponential trend, additive seasonality"},
      {kIdsDescExpMultiplicative, "Exponential trend, multiplicative seasonality"},
      {kIdsDescExpNone, "Exponential trend, no seasonality"},
      {kIdsCrostonNormal, "Croston model, normal"},
      {kIdsCrostonLognormal, "Croston model, lognormal"},
      {kIdsFamilyDiscrete, "Discrete model"},
      {kIdsFamilyCurveFit, "Curve fitting"},
      {kIdsDescWintersAdditive, "Additive Winters exponential smoothing"},
      {kIdsDescWintersMultiplicative, "Multiplicative Winters exponential smoothing"},
      {kIdsDescHolt, "Holt exponential smoothing"},
      {kIdsDescNoTrendAdditive, "No trend, additive seasonality"},
      {kIdsDescNoTrendMultiplicative, "No trend, multiplicative seasonality"},
      {kIdsDescSimple, "Simple exponential smoothing"},
      {kIdsSimplifiedAdditive, ", simplified additive seasonality"},
      {kIdsSimplifiedMultiplicative, ", simplified multiplicative seasonality"},
      {kIdsFamilyBass, "Bass diffusion"},
      {kIdsFamilyBoxJenkins, "Box-Jenkins"},
      {kIdsFamilyByAnalogy, "Forecast by analogy"},
      {kIdsFamilyComponent, "Component model"},
      {kIdsDescConstantLevel, "No trend, additive seasonality, constant level"},
      {kIdsFamilyExSm, "Exponential smoothing"},
      {kIdsLjungBox, "Ljung-Box"},
      {kIdsFamilyIntermittent, "Intermittent data"},
      {kIdsNegativeBinomial, "Negative binomial distribution"},
      {kIdsPoisson, "Poisson distribution"},
      {kIdsFamilyMovingAverage, "Simple moving average"},
      {kIdsFamilyStatistics, "Statistical indicators"},
      {kIdsTrendDamped, "Damped trend"},
      {kIdsTrendExponential, "Exponential trend"},
      {kIdsTrendLinear, "Linear trend"},
      {kIdsTrendNone, "No trend"},
      {kIdsFamilyDynRegr, "Dynamic regression"},
      {kIdsFamilyMachLearn, "Machine learning"},
  };
  return table;
}

} // namespace vantrel::platform
