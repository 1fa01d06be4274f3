/*
 * Holds one table row per fit statistic and reads a row's value from an item through the member
 * pointers stored in it. Callers walk the table and hand each row to FitStatisticValue, so the
 * order of the rows is the order of the output and a new statistic needs only a new row.
 */
#include "app/document/document/items/fit_statistic_table.h"

#include "app/core/items/item.h"
#include "platform/strings/model_details_string_ids.h"
#include "platform/strings/string_ids.h"

namespace vantrel {
namespace {

namespace ids = platform;
using R = ReportOptions;
using S = stdstat;

// Rows are filled by position and must follow the field order of FitStatisticEntry. Each row sets
// exactly one of the real and whole pointers; the mean and deviation rows add an item method that
// takes precedence. The parameter count is stored as a real number but has no precision key, so it
// counts as a whole number.
const FitStatisticEntry kFitStatistics[] = {
    {ids::kIdsStatN, ids::kIdsSampleSize, &R::ColsN, nullptr, false, nullptr, &S::n, false, false, nullptr},
    {ids::kIdsNumberOfParameters, ids::kIdsParameterCount, &R::ColsNumParms, nullptr, true, &S::complexity,
     nullptr, false, true, nullptr},
    {ids::kIdsStatMean, ids::kIdsMeanWord, &R::ColsMean, &R::PrecisionMean, false, &S::ymean, nullptr, false,
     false, &CItem::GetHistoryMean},
    {ids::kIdsStatStdDev, ids::kIdsStdDevWord, &R::ColsStdDev, &R::PrecisionStdDev, false, &S::ysdev, nullptr,
     false, false, &CItem::GetHistoryStdDev},
    {ids::kIdsStatRSquared, ids::kIdsRSquare, &R::ColsRSqr, &R::PrecisionRSqr, true, &S::rsq, nullptr, false,
     false, nullptr},
    {ids::kIdsStatAdjRSquared, ids::kIdsAdjustedRSquare, &R::ColsAdjRSqr, &R::PrecisionAdjRSqr, true,
     &S::adjrsq, nullptr, false, false, nullptr},
    {ids::kIdsStatDW, ids::kIdsDurbinWatson, &R::ColsDW, &R::PrecisionDW, true, &S::dw, nullptr, false, false,
     nullptr},
    {ids::kIdsStatLB, ids::kIdsLjungBox, &R::ColsLB, &R::PrecisionLB, true, &S::lbox, nullptr, false, false,
     nullptr},
    {ids::kIdsStatLBD, 0, &R::LBDeg, nullptr, true, nullptr, &S::lbdf, false, false, nullptr},
    {ids::kIdsForecastError, ids::kIdsForecastErrorWord, &R::ColsFCError, &R::PrecisionFCError, true,
     &S::sigma, nullptr, false, false, nullptr},
    {ids::kIdsStatBIC, ids::kIdsBicWord, &R::ColsBIC, &R::PrecisionBIC, true, &S::bic, nullptr, false, false,
     nullptr},
    {ids::kIdsStatMAPE, ids::kIdsMapeWord, &R::ColsMAPE, &R::PrecisionMAPE, true, &S::mape, nullptr, true,
     false, nullptr},
    {ids::kIdsStatSMAPE, ids::kIdsSmapeWord, &R::ColsSMAPE, &R::PrecisionSMAPE, true, &S::smape, nullptr,
     true, false, nullptr},
    {ids::kIdsStatRMSE, ids::kIdsRmseWord, &R::ColsRMSE, &R::PrecisionRMSE, true, &S::rawerr, nullptr, false,
     false, nullptr},
    {ids::kIdsStatMAD, ids::kIdsMadWord, &R::ColsMAD, &R::PrecisionMAD, true, &S::mad, nullptr, false, false,
     nullptr},
    {ids::kIdsStatMADMean, ids::kIdsMadMeanWord, &R::ColsMMR, &R::PrecisionMMR, true, &S::madmeanrat, nullptr,
     false, false, nullptr},
};

} // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const FitStatisticEntry> FitStatisticTable() { return kFitStatistics; }

// The item's own method is tried first, so the mean row calls GetHistoryMean and does not read
// ymean. The last return relies on a row without a method or real pointer having a whole one, and
// widens that int to double. The index matters only to the item methods.
double FitStatisticValue(const FitStatisticEntry& entry, const CItem& item, int itemIndex) {
  if (entry.ofItem != nullptr) return (item.*entry.ofItem)(itemIndex);
  if (entry.real != nullptr) return item.stat.*entry.real;
  return item.stat.*entry.whole;
}

} // namespace vantrel
