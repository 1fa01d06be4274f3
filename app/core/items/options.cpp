/*
 * Puts an options record back to its starting state and derives the chosen model from its flags.
 * Reset builds on ResetModelOptions, which alone drops just the model choice.
 */
#include "app/core/items/options.h"

#include "app/core/items/model.h"

namespace vantrel {

void options::ResetModelOptions() {
  bBoxJ = bDiscrete = bCroston = bSma = bExSm = 0;
  nSma = 0;
  bSaly = bAnalog = bBass = bComponent = bDynRegr = bMachLearn = 0;
  szAnalog.clear();
  szComponent.clear();
  szDynRegr.clear();
  szMachLearn.clear();
  nCurveFit = -1;
  szExsm[0] = szExsm[1] = '*';
  szExsm[2] = '\0';
  eSeasSimp = kSeasSimpNone;
  nSeasSimpBucketSize = 1;
}

void options::Reset() {
  ResetModelOptions();
  bWeights = bEvents = bConst = 0;
  szEvents.clear();
  szWeights.clear();
  dPow = 1.0;
  nFixedAfter = kNoPeriod;
  dFixedValue = 0.0;
  // Only the flags are cleared; dLower, dUpper and Outliers keep their values.
  bLower = bUpper = bOutlier = 0;
  bLeadTime = 0;
  dLeadTime = 0.0;
  bTimeFence = 0;
  nTimeFence = 0;
  bMap = bSetFhToZero = bDiscont = bMachLearnExpert = 0;
  nDiscontAfter = nStart = nLaunch = kNoPeriod;
}

// The order of the tests is the precedence when several flags are set: smoothing together with
// CONST gives smoothing.
int options::GetModelType() const {
  if (bMachLearn) return kModelMachLearn;
  if (bExSm) return kModelExSm;
  if (bBoxJ || bConst) return kModelBoxJ;
  if (bDiscrete) return kModelDiscrete;
  if (bCroston) return kModelCroston;
  if (bSma) return kModelSimple;
  // Kind 0 is a curve fit too; only a negative value means none.
  if (nCurveFit >= 0) return kModelCurveFit;
  if (bSaly) return kModelVerySimple;
  if (bAnalog) return kModelByAnalogy;
  if (bBass) return kModelBass;
  if (bComponent) return kModelComponent;
  if (bDynRegr) return kModelDynRegr;
  return kModelBase;
}

// Smoothing and CONST flags are not tested, so smoothing passes if its form code fits: "AM" does,
// "AA" does not.
bool optionsex::IsDefaultModel() const {
  if (bBoxJ || bDiscrete || bCroston || bSma || bSaly || bAnalog || bBass || bComponent || bDynRegr ||
      bMachLearn) {
    return false;
  }
  return nCurveFit < 0 && (szExsm[1] == 'M' || szExsm[1] == '*');
}

} // namespace vantrel
