/*
 * Gives the model parameter records their starting state. Larger records are cleared through
 * ZeroFill, small ones list their members, and exsm then replaces some of its zeros with codes
 * that mean no choice has been made yet.
 */
#include "vantrel/model_records.h"

#include "engine/records/array_copy.h"

using vantrel::ZeroFill;

namespace {
// Codes outside the fitted ranges: trend and seasonality are left to the search.
constexpr int kTrendToChoose = 4;
constexpr int kSeasonalToChoose = 3;
} // namespace

exsm::exsm() {
  ZeroFill(*this);
  // These assignments must follow ZeroFill, which would otherwise wipe them.
  trend = kTrendToChoose;
  seasonal = kSeasonalToChoose;
  xseasonal = kSeasonalToChoose;
  bConstLevel = 0;
}

boxj::boxj() { ZeroFill(*this); }

_sma::_sma() : nTerms(0) {}

_dscr::_dscr() : dVarToMean(0.0), exsmModel(), dist(0) {}

croston::croston() : dAlphaSize(0.0), dAlphaInterval(0.0) {}

crostonstats::crostonstats()
    : dMeanX(0.0),
      dMeanT(0.0),
      dSigmaLogX(0.0),
      dSigmaX(0.0),
      tLast(0),
      dPHit(0.0),
      dMeanLogX(0.0),
      bNormal(0),
      bHaveEnoughPoints(0),
      bWithinHitThresh(0),
      bWithinNegThresh(0) {}

curvefitting::curvefitting() { ZeroFill(*this); }

BASSDIFF::BASSDIFF() { ZeroFill(*this); }

BYANLG::BYANLG() { ZeroFill(*this); }
