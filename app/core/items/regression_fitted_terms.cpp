#include "app/core/items/regression_fitted_terms.h"

#include <algorithm>
#include <string>

namespace vantrel {
namespace {

DynRegrTermSpec Reserved(const char* name, int lag) {
  DynRegrTermSpec term;
  term.szName = name;
  term.nLag = lag;
  return term;
}

int Bounded(int count, int most) { return std::clamp(count, 0, most); }

} // namespace

int CountCoefficients(const DynRegrModelDef& definition, const dreg& record) {
  const bool constTerm =
      std::any_of(definition.terms.begin(), definition.terms.end(),
                  [](const DynRegrTermSpec& term) { return term.bActive && term.IsConstTerm(); });
  int count = (constTerm || record.bHasConst != 0) ? 1 : 0;
  count += Bounded(record.nRho, kMaxRhoTerms);
  const int betas = Bounded(record.nBeta, kMaxRegressors);
  for (int j = 0; j < betas; ++j)
    if (record.bEndo[j] != 0) ++count;
  return count + static_cast<int>(definition.terms.size());
}

std::vector<DynRegrTermSpec> FittedRegressionTerms(const DynRegrModelDef& searched, const dreg& record) {
  std::vector<DynRegrTermSpec> terms = searched.terms;
  if (record.bHasConst != 0) terms.push_back(Reserved("_CONST", 0));
  const int betas = Bounded(record.nBeta, kMaxRegressors);
  for (int j = 0; j < betas; ++j)
    if (record.bEndo[j] != 0) terms.push_back(Reserved("_DEPENDENT", record.iEndoLag[j]));
  const int rhos = Bounded(record.nRho, kMaxRhoTerms);
  for (int i = 0; i < rhos; ++i) terms.push_back(Reserved("_AUTO", record.iLagRho[i]));
  return terms;
}

} // namespace vantrel
