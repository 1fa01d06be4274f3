// What a dynamic-regression fit tells about a definition's terms: the number of coefficients
// it estimates, and the terms the fit used once the automatic search chose the constant and
// the lags of the dependent series and of the error.
#pragma once

#include <vector>

#include "app/core/items/model_definitions.h"
#include "vantrel/regression_records.h"

namespace vantrel {

// 1 for a constant (an active "_CONST" term, or without one the record's estimated
// constant), plus the record's error terms, plus its regressors that are lags of the
// dependent series, plus the definition's terms.
int CountCoefficients(const DynRegrModelDef& definition, const dreg& record);

// The terms of a fit of `searched` (a definition without reserved terms, searched): its terms
// in order, then "_CONST" when the fit estimated a constant, "_DEPENDENT" at each lag of the
// dependent series among the regressors and "_AUTO" at each error lag.
std::vector<DynRegrTermSpec> FittedRegressionTerms(const DynRegrModelDef& searched, const dreg& record);

} // namespace vantrel
