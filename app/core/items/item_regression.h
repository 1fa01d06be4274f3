#pragma once

// The dynamic-regression data and diagnostics of an item (item_regression_data.cpp,
// item_regression_diagnostics.cpp): the model's terms from its definition, the regression
// window and the columns of the dependent series and the regressors, and the tests of
// candidate regressors, dynamics and common factors. They work on the item's public state;
// the records are in item_analysis.h.

#include <string>
#include <vector>

#include "app/core/items/item_analysis.h"

namespace vantrel {

class CItem;
class CModelDynRegr;
struct DynRegrModelDef;

// The engine's regressor tables of the model from the definition's terms (needs no item).
void FillRegressionSpec(CModelDynRegr& model, const DynRegrModelDef& def);
RegressionWindow GetRegressionWindow(const CItem& item, int itemIndex, const DynRegrModelDef& def,
                                     CModelDynRegr& model);
bool BuildRegressionColumns(CItem& item, int itemIndex, const CModelDynRegr& model, DynRegrModelDef& def,
                            RegressionMatrix& columns, int dependentRows, int termRows);
void GetRegressorColumn(const CItem& item, int itemIndex, int maxDependentLag, std::vector<double>& column,
                        const CItem& source, int lag, int firstRow, int endRow, double power);
// The cached working item of a variable held only in the definition (built, and extended by
// forecasting when it ends early, on first use, and kept in the item's work items); null
// without data.
const CItem* GetRegressorItem(CItem& item, DynRegrModelDef& def, const std::string& name);

// The diagnostics append their rows to the caller's list (the report grid's).
const CModelDynRegr* TestCandidateRegressors(CItem& item, int itemIndex, std::vector<CDynRegrTerm>& results);
void TestRegressionDynamics(CItem& item, int itemIndex, std::vector<CDynRegrTerm>& results);
void ComputeRegressionResiduals(CItem& item, int itemIndex, RegressionDiagnosticsWork& work,
                                const CModelDynRegr& model, double& rss);
void BuildAuxiliaryRegression(CItem& item, int itemIndex, RegressionDiagnosticsWork& work,
                              const CModelDynRegr& model);
int AddCandidateColumn(CItem& item, int itemIndex, const CModelDynRegr& model,
                       RegressionDiagnosticsWork& work, int first, int& newFirst, int position, int extraLag);
int BuildCommonFactorColumns(CItem& item, int itemIndex, RegressionDiagnosticsWork& work,
                             const CModelDynRegr& model, int first);

} // namespace vantrel
