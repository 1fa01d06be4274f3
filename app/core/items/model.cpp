/*
 * Creates the model objects of all families and implements their shared behaviour: identifiers,
 * sub-types, definition names read from script tokens, and copies to and from the engine records.
 * CreateModel picks the class by type code and then lets that class filter the sub-type. Display
 * names come from the string table on each call and are not stored. The identifier counter is the
 * only state the models share; everything else belongs to one object.
 */
#include "app/core/items/model.h"

#include <atomic>
#include <cmath>
#include <cstdio>

#include "app/core/items/model_exsm.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

using platform::GetResourceString;

// Models are created on forecast worker threads as well as on the main thread; the atomic
// increment keeps two threads from ever taking the same identifier.
std::atomic<int> g_nextModelId{0};

// The text after the first occurrence of "<keyword>=" (any case) when the token begins with
// it; empty otherwise.
std::string DefinitionAfter(std::string_view token, std::string_view keywordWithEquals) {
  if (platform::FindNoCase(token, keywordWithEquals) == std::string_view::npos) return {};
  // A bare keyword such as "DR=" yields an empty name, which the callers treat as a failed parse.
  // "DR=Sales" yields "Sales" with its letter case kept.
  if (token.size() <= keywordWithEquals.size()) return {};
  return std::string(token.substr(keywordWithEquals.size()));
}

} // namespace

// The first model gets 0. Relaxed order is enough because only uniqueness matters and no other
// data is published through the counter. Display copies such as CModelStdStat use up a number too.
CModel::CModel() : nId(g_nextModelId.fetch_add(1, std::memory_order_relaxed)) {}

// Only a snapshot: another thread may create a model and take this number before the caller uses
// it.
int PeekNextModelId() { return g_nextModelId.load(std::memory_order_relaxed); }

void CModel::SetSubType(int subType) {
  // Family-specific codes do not survive here: 2 becomes 0, while 5 stays 5. A family with more
  // sub-types has to override this method.
  nSubType = (subType == kSubTypeAutomatic || subType == kSubTypeCustom) ? subType : kSubTypeAutomatic;
}

// Accepts any token, so a family without settings of its own needs no override.
bool CModel::ParseModifier(std::string_view, bool) { return true; }

// The full form counts as automatic here, although the base IsAutomatic accepts only sub-type 0.
bool CModel::IsAutoExSm() const {
  return GetType() == kModelExSm && (nSubType == kSubTypeAutomatic || nSubType == kExSmFullForm);
}

std::unique_ptr<CModel> CreateModel(int type, int subType) {
  std::unique_ptr<CModel> model;
  switch (type) {
    case kModelBase:
      model = std::make_unique<CModel>();
      break;
    case kModelExSm:
      model = std::make_unique<CModelExSm>();
      break;
    case kModelBoxJ:
      model = std::make_unique<CModelBoxJ>();
      break;
    case kModelDynRegr:
      model = std::make_unique<CModelDynRegr>();
      break;
    case kModelSimple:
      model = std::make_unique<CModelSimple>();
      break;
    case kModelDiscrete:
      model = std::make_unique<CModelDiscrete>();
      break;
    case kModelCroston:
      model = std::make_unique<CModelCroston>();
      break;
    case kModelCurveFit:
      model = std::make_unique<CModelCurveFit>();
      break;
    case kModelVerySimple:
      model = std::make_unique<CModelVerySimple>();
      break;
    case kModelByAnalogy:
      model = std::make_unique<CModelByAnalogy>();
      break;
    case kModelBass:
      model = std::make_unique<CModelBassDiffusion>();
      break;
    case kModelComponent:
      model = std::make_unique<CModelComponent>();
      break;
    case kModelMachLearn:
      model = std::make_unique<CModelMachLearn>();
      break;
    default:
      // An unknown code gives null before SetSubType is reached, so callers must test the result.
      return nullptr;
  }
  // Called on the finished object so that the virtual call reaches the family's own filter; from
  // the CModel constructor it would reach only the base version.
  model->SetSubType(subType);
  return model;
}

// --- Dynamic regression -----------------------------------------------------------------------

std::string CModelDynRegr::GetFamilyName() const {
  // A named definition is shown in place of the family; the generic text appears only while no
  // name is set.
  return szDefinition.empty() ? GetDescription() : szDefinition;
}

std::string CModelDynRegr::GetDescription() const { return GetResourceString(platform::kIdsFamilyDynRegr); }

bool CModelDynRegr::ParseModifier(std::string_view token, bool) {
  std::string name = DefinitionAfter(token, "DR=");
  // On failure the earlier definition name is left untouched.
  if (name.empty()) return false;
  szDefinition = std::move(name);
  return true;
}

// --- Moving average, discrete, Croston, curve fit ---------------------------------------------

std::string CModelSimple::GetFamilyName() const {
  return GetResourceString(platform::kIdsFamilyMovingAverage);
}

std::string CModelDiscrete::GetFamilyName() const { return GetResourceString(platform::kIdsFamilyDiscrete); }

std::string CModelDiscrete::GetDescription() const {
  return GetResourceString(dist == 1 ? platform::kIdsPoisson : platform::kIdsNegativeBinomial);
}

// Takes over the fitted fields only. dLastValue and dNegBinSize keep their old values until
// SetLastValue is called again.
void CModelDiscrete::LoadFromRecord(const _dscr& record) {
  dVarToMean = record.dVarToMean;
  exsmModel = record.exsmModel;
  dist = record.dist;
}

// Call after LoadFromRecord, as the result rests on dist and dVarToMean.
double CModelDiscrete::SetLastValue(double x) {
  dLastValue = x;
  if (dist != 0) {
    dNegBinSize = 0.0;
  } else {
    // A ratio of 3 gives 1/(3-1) = 0.5. A ratio of exactly 1 would divide by zero, so -1 is stored
    // instead.
    dNegBinSize = dVarToMean == 1.0 ? -1.0 : 1.0 / (dVarToMean - 1.0);
  }
  return dNegBinSize;
}

std::string CModelCroston::GetFamilyName() const {
  return GetResourceString(platform::kIdsFamilyIntermittent);
}

std::string CModelCroston::GetDescription() const {
  return GetResourceString(bNormal ? platform::kIdsCrostonNormal : platform::kIdsCrostonLognormal);
}

// Copies field by field, so the model's identifier, sub-type and power stay its own. bNormal also
// decides which description is shown.
void CModelCroston::LoadFromRecord(const crostonstats& record) {
  dAlphaSize = record.dAlphaSize;
  dAlphaInterval = record.dAlphaInterval;
  dMeanX = record.dMeanX;
  dMeanT = record.dMeanT;
  dSigmaLogX = record.dSigmaLogX;
  dSigmaX = record.dSigmaX;
  tLast = record.tLast;
  bNormal = record.bNormal;
  bWithinHitThresh = record.bWithinHitThresh;
  bWithinNegThresh = record.bWithinNegThresh;
}

std::string CModelCurveFit::GetFamilyName() const { return GetResourceString(platform::kIdsFamilyCurveFit); }

// Which parameter carries the trend depends on the curve. Curve 2 has two candidates, so
// parameters 5, 0 and 0.3 still count as a trend, while on curve 1 the same values do not.
bool CModelCurveFit::HasTrend() const {
  // "!= 0" is true for NaN, so a parameter that did not fit counts as a trend.
  switch (iCurve) {
    case 1:
    case 3:
      return dTheta[1] != 0.0;
    case 2:
      return dTheta[1] != 0.0 || dTheta[2] != 0.0;
    case 4:
      return dTheta[0] != 0.0;
    default:
      return false;
  }
}

void CModelCurveFit::LoadFromRecord(const curvefitting& record) {
  iCurve = record.iCurve;
  nParms = record.nParms;
  // At most three parameters are copied, whatever the count says. With a count of 2 the third
  // entry keeps its earlier value.
  for (int i = 0; i < nParms && i < 3; ++i) {
    dTheta[i] = record.dTheta[i];
    dSigma[i] = record.dSigma[i];
  }
}

// The mirror of LoadFromRecord with the same limit of three; entries of the record beyond the
// count are not cleared.
void CModelCurveFit::StoreToRecord(curvefitting& record) const {
  record.iCurve = iCurve;
  record.nParms = nParms;
  for (int i = 0; i < nParms && i < 3; ++i) {
    record.dTheta[i] = dTheta[i];
    record.dSigma[i] = dSigma[i];
  }
}

// --- Simple methods, analogy, Bass ---------------------------------------------------------------

CModelVerySimple::CModelVerySimple() { bUnset = 0; }

std::string CModelVerySimple::GetFamilyName() const {
  return GetResourceString(platform::kIdsFamilyLastYear);
}

// All four fields are written each time, so no flag from a previously stored method remains.
// bFixed itself is not passed on.
void CModelVerySimple::StoreToSettings(settingsex& settings) const {
  settings.bVSPercent = bPercent;
  settings.bVSIncrement = bIncrement;
  settings.bVSDelta = bDelta;
  settings.dVSValue = dValue;
}

// The total starts as the missing mark because 0 would look like a given total. It is set in the
// body since it is a member of the engine record, which the initialiser list cannot name.
CModelByAnalogy::CModelByAnalogy() { dTotal = -9999.0; }

std::string CModelByAnalogy::GetFamilyName() const {
  return GetResourceString(platform::kIdsFamilyByAnalogy);
}

int CModelByAnalogy::GetStartPeriodIndex() const {
  if (nStartYear <= 0 || nStartPeriod <= 0 || nPpy <= 0) return -1;
  // Year 2024, period 2 at 4 per year gives 8098. The product is formed in 64 bits so that a
  // result too large for int is detected and returned as -1 instead of overflowing.
  const long long index = static_cast<long long>(nStartYear) * nPpy + nStartPeriod;
  return index > 2147483647LL ? -1 : static_cast<int>(index);
}

// A new model estimates its parameters and has none given, which already counts as defined.
CModelBassDiffusion::CModelBassDiffusion() {
  bEstimate = 1;
  dPInput = dQInput = dMInput = -9999.0;
}

std::string CModelBassDiffusion::GetFamilyName() const { return GetResourceString(platform::kIdsFamilyBass); }

// --- Component, machine learning, statistics --------------------------------------------------

std::string CModelComponent::GetFamilyName() const {
  return GetResourceString(platform::kIdsFamilyComponent);
}

bool CModelComponent::ParseModifier(std::string_view token, bool) {
  std::string name = DefinitionAfter(token, "COMP=");
  if (name.empty()) return false;
  szDefinition = std::move(name);
  return true;
}

// Written from whatever szDefinition holds, without looking at bUnset; the line writer refreshes
// the name from the options just before this call.
std::string CModelComponent::GetModifierText() const { return "\\COMP=" + szDefinition; }

std::string CModelMachLearn::GetFamilyName() const {
  return GetResourceString(platform::kIdsFamilyMachLearn);
}

bool CModelMachLearn::ParseModifier(std::string_view token, bool) {
  // The form with "=" must be tested first, because a search for "ML" alone would match it too and
  // lose the name.
  const size_t at = platform::FindNoCase(token, "ML=");
  if (at != std::string_view::npos) {
    bUnset = 0;
    szDefinition = std::string(token.substr(at + 3));
    // "ML=" without a name returns false, but by then the model is marked as set and its old
    // definition is cleared.
    return !szDefinition.empty();
  }
  if (platform::FindNoCase(token, "ML") == std::string_view::npos) return false;
  // Plain "ML" counts as a modifier of its own and leaves the definition name as it was.
  bUnset = 0;
  return true;
}

CModelStdStat::CModelStdStat(const stdstat& statistics) {
  // Assigning through the record's type replaces only the statistics; the identifier and the other
  // model fields stay those of this object.
  static_cast<stdstat&>(*this) = statistics;
  FreeOutliers(); // display copies never carry the outlier list
}

std::string CModelStdStat::GetFamilyName() const { return GetResourceString(platform::kIdsFamilyStatistics); }

// With 18 degrees of freedom the label ends in "(18)"; the text before it comes from the string
// table.
std::string CModelStdStat::GetLjungBoxLabel() const {
  return GetResourceString(platform::kIdsLjungBox) + "(" + std::to_string(lbdf) + ")";
}

} // namespace vantrel
