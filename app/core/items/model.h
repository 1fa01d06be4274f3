#pragma once

// The model objects of an item: one class per model family, each deriving from CModel and
// from the engine record of its family, so the record lives exactly as long as the model.
//
// The script-line parser creates a model from a modifier (CreateModel), the line writer
// asks it for its modifier text, the forecast driver copies its engine record into and out
// of the engine call, and grids and reports ask it for its specification, family name and
// description.
//
// Type codes: 0 base (no family), 1 exponential smoothing, 2 Box-Jenkins, 3 dynamic
// regression, 4 moving average, 5 discrete, 6 intermittent demand, 12 curve fit, 14 simple
// methods (same as last year, fixed value), 16 by analogy, 17 Bass diffusion, 18 component,
// 19 machine learning.
//
// Sub-types (nSubType): 0 automatic within the family, 5 custom (orders or parameters given
// by the user); exponential smoothing also uses 1 simple, 2 Holt, 3 Winters, 4 constant level
// and 7 a full form with fixed weights.
//
// Threads: identifiers come from one atomic process-wide counter, so models may be created
// on any thread; a model itself is used by one thread at a time.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "vantrel/model_records.h"
#include "vantrel/regression_records.h"
#include "vantrel/series_records.h"

namespace vantrel {

inline constexpr int kModelBase = 0;
inline constexpr int kModelExSm = 1;
inline constexpr int kModelBoxJ = 2;
inline constexpr int kModelDynRegr = 3;
inline constexpr int kModelSimple = 4;
inline constexpr int kModelDiscrete = 5;
inline constexpr int kModelCroston = 6;
inline constexpr int kModelCurveFit = 12;
inline constexpr int kModelVerySimple = 14;
inline constexpr int kModelByAnalogy = 16;
inline constexpr int kModelBass = 17;
inline constexpr int kModelComponent = 18;
inline constexpr int kModelMachLearn = 19;

inline constexpr int kSubTypeAutomatic = 0;
inline constexpr int kSubTypeCustom = 5;

// Seasonal-simplification codes.
inline constexpr int kSeasSimpAutomatic = 0;
inline constexpr int kSeasSimpBucket = 5;
inline constexpr int kSeasSimpNone = 9;

class CModel {
 public:
  CModel();
  virtual ~CModel() = default;
  // A model is never copied as a whole (its identifier is its own); the family classes have
  // CopyModelFrom for the fields that travel.
  CModel(const CModel&) = delete;
  CModel& operator=(const CModel&) = delete;

  // Short specification of the fitted model (orders, weights, parameters).
  virtual std::string GetSpecText() const { return {}; }
  virtual std::string GetFamilyName() const { return {}; }
  virtual std::string GetDescription() const { return {}; }
  // Periods consumed at the start of the data by the model.
  virtual int GetStartupLength() const { return 0; }
  virtual int GetType() const { return kModelBase; }
  // The base keeps 0 and 5 and turns any other value into 0.
  virtual void SetSubType(int subType);
  int GetSubType() const { return nSubType; }
  // Reads the model's settings from the modifier token that chose it.
  virtual bool ParseModifier(std::string_view token, bool useSeasSimp);
  virtual bool IsAutoExSm() const;
  // The modifier text including its leading backslash (empty for the base).
  virtual std::string GetModifierText() const { return {}; }
  virtual bool IsAutomatic() const { return nSubType == kSubTypeAutomatic; }
  virtual bool HasTrend() const { return false; }
  virtual bool HasSeasonality() const { return false; }
  virtual bool IsMultiplicative() const { return false; }
  virtual bool IsCustom() const { return nSubType == kSubTypeCustom; }
  virtual bool IsDefined() const { return true; }
  void SetPower(double power) { dPow = power; }

  int nId;                             // from the process-wide counter; never reused in a run
  double dPow = 1.0;                   // power-transform exponent of the fit (1 = none)
  int nSubType = kSubTypeAutomatic;    //
  unsigned char bPowGiven = 0;         // "POW" was given while this model existed
  unsigned char bUnset = 1;            // no modifier of its own: writes no modifier text
  unsigned char bImpliedByIndexes = 0; // the multiplicative smoothing a group's INDEXES implies
  int eSeasSimp = kSeasSimpNone;       // 9 none, 0 automatic, 5 with a bucket size
  int nSeasSimpBucketSize = 1;         // bucket size given with "SS"
};

// Creates the model of the type code with its sub-type filtered by the class (SetSubType);
// null for a code that names no family. The caller owns the object.
std::unique_ptr<CModel> CreateModel(int type, int subType);

// The identifier the next model will take (for tests and diagnostics).
int PeekNextModelId();

class CModelDynRegr : public CModel, public dreg {
 public:
  // "DR(<definition>)".
  std::string GetSpecText() const override;
  std::string GetFamilyName() const override;
  std::string GetDescription() const override;
  int GetStartupLength() const override { return nStartupLength; }
  int GetType() const override { return kModelDynRegr; }
  // "DR=" name: the definition name.
  bool ParseModifier(std::string_view token, bool useSeasSimp) override;
  // "\DR=<definition>"; empty without a definition name.
  std::string GetModifierText() const override;

  std::string szDefinition;
  // The start-up count of the last fit, stored by the forecast driver (the engine record
  // has no field for it).
  int nStartupLength = 0;
  // The 1-based position in the definition's terms of each regressor (0: not one of them),
  // filled by each fit and by FillRegressionSpec (item_regression.h) with the regressor
  // tables; the terms left out; whether there are regressors.
  std::array<int, kMaxRegressors> termPositions{};
  int nLeftOut = 0;
  bool bHasRegressors = false;
};

class CModelSimple : public CModel, public _sma {
 public:
  // "SMA(<fitted terms>)".
  std::string GetSpecText() const override;
  std::string GetFamilyName() const override;
  std::string GetDescription() const override { return GetFamilyName(); }
  int GetType() const override { return kModelSimple; }
  // "RW" (random walk, one term), "SMA" (terms chosen) or "SMA=<n>" (n terms; 0 chosen).
  bool ParseModifier(std::string_view token, bool useSeasSimp) override;
  std::string GetModifierText() const override;
  void LoadFromRecord(const _sma& record) { nTerms = record.nTerms; }
  void StoreToRecord(_sma& record) const { record.nTerms = nTerms; }

  int nRequestedTerms = 0; // the number given with "SMA"; 1 for a random walk
  unsigned char bRandomWalk = 0;
};

class CModelDiscrete : public CModel, public _dscr {
 public:
  // "Poisson " or "NegBin " and the smoothing specification of the embedded record.
  std::string GetSpecText() const override;
  std::string GetModifierText() const override;
  std::string GetFamilyName() const override;
  std::string GetDescription() const override;
  int GetType() const override { return kModelDiscrete; }
  void LoadFromRecord(const _dscr& record);
  // Stores the last data value and returns the negative-binomial size parameter.
  double SetLastValue(double x);

  double dLastValue = 0.0;
  double dNegBinSize = 0.0; // 1/(dVarToMean-1) negative binomial, -1 when dVarToMean is 1, 0 Poisson
};

class CModelCroston : public CModel, public crostonstats {
 public:
  // "INTER(<mean interval>,<mean size>)".
  std::string GetSpecText() const override;
  std::string GetModifierText() const override;
  std::string GetFamilyName() const override;
  std::string GetDescription() const override;
  int GetType() const override { return kModelCroston; }
  void LoadFromRecord(const crostonstats& record);
};

class CModelCurveFit : public CModel, public curvefitting {
 public:
  // The curve name and the fitted parameters: "QUAD(1.00,2.00,3.00)".
  std::string GetSpecText() const override;
  // "\CFIT" or "\CFIT=<curve name>". SCURVE and NEWPROD cannot be chosen by a modifier, so
  // a custom model of those kinds reads back as automatic.
  std::string GetModifierText() const override;
  // "CFIT" with an optional "=" kind (L, Q, E, G).
  bool ParseModifier(std::string_view token, bool useSeasSimp) override;
  std::string GetFamilyName() const override;
  std::string GetDescription() const override;
  int GetType() const override { return kModelCurveFit; }
  bool HasTrend() const override;
  void LoadFromRecord(const curvefitting& record);
  void StoreToRecord(curvefitting& record) const;

  int nDataLength = 0;
};

class CModelVerySimple : public CModel {
 public:
  CModelVerySimple();
  // SALY, SALYDP, SALYDI, SALYP, SALYI or FIXED for the flags.
  std::string GetKeyword() const;
  std::string GetSpecText() const override;
  std::string GetModifierText() const override;
  bool ParseModifier(std::string_view token, bool useSeasSimp) override;
  std::string GetFamilyName() const override;
  std::string GetDescription() const override;
  int GetType() const override { return kModelVerySimple; }
  // The method into the run settings; a fixed value reaches the engine as all three flags
  // clear.
  void StoreToSettings(settingsex& settings) const;

  unsigned char bPercent = 0;
  unsigned char bIncrement = 0;
  unsigned char bDelta = 0;
  unsigned char bFixed = 0;
  double dValue = -999999.0;
};

// Of the engine record: dTotal is the total given with the model (-9999 when not given),
// nPeriods the horizon, bExtendAnalog the EX flag and bFitted the result flag.
class CModelByAnalogy : public CModel, public BYANLG {
 public:
  CModelByAnalogy();
  // ANALOG, ANALOGEX, ANALOGAL or ANALOGEXAL, with "D" appended for the D form.
  std::string GetKeyword() const;
  // The modifier text without backslashes.
  std::string GetSpecText() const override;
  // "\ANALOG", or "\<keyword>=<analog>" with an optional list
  // "(<total>,<horizon>[,<start year>,<start period>][,<d1>,<d2>])", "*" for values not given.
  // Written whatever bUnset says.
  std::string GetModifierText() const override;
  bool ParseModifier(std::string_view token, bool useSeasSimp) override;
  std::string GetFamilyName() const override;
  std::string GetDescription() const override { return GetFamilyName(); }
  int GetType() const override { return kModelByAnalogy; }
  bool IsDefined() const override { return !szAnalog.empty(); }
  // nStartYear x nPpy + nStartPeriod when all three are positive, else -1.
  int GetStartPeriodIndex() const;

  std::string szAnalog;
  unsigned char bValueGiven = 0;
  unsigned char bHorizonGiven = 0;
  unsigned char bStartGiven = 0;
  int nStartYear = 0;
  int nStartPeriod = 0;
  int nPpy = 0;
  unsigned char bAligned = 0;
  unsigned char bDForm = 0;
  int nDValue1 = 0;
  int nDValue2 = 0;
  // The model expires after (nExpiryYear, nExpiryPeriod): the item drops it then.
  unsigned char bExpires = 0;
  int nExpiryYear = 0;
  int nExpiryPeriod = 0;
};

// Of the engine record: bEstimate means the parameters are estimated (automatic), dPInput,
// dQInput and dMInput are the parameters the user gave (-9999 when not given) and dP, dQ
// and dM the fitted ones.
class CModelBassDiffusion : public CModel, public BASSDIFF {
 public:
  CModelBassDiffusion();
  // "BASS", with the fitted p, q and m when fitted.
  std::string GetSpecText() const override;
  // "\BASS", or "\BASS(p,q,m)" with the given parameters; written whatever bUnset says.
  std::string GetModifierText() const override;
  // "BASS" alone (parameters estimated) or with exactly three parameters.
  bool ParseModifier(std::string_view token, bool useSeasSimp) override;
  // Estimated, or all three given parameters neither 0 nor missing.
  bool IsDefined() const override;
  std::string GetFamilyName() const override;
  std::string GetDescription() const override { return GetFamilyName(); }
  int GetType() const override { return kModelBass; }
};

class CModelComponent : public CModel {
 public:
  std::string GetSpecText() const override { return szDefinition; }
  std::string GetFamilyName() const override;
  std::string GetDescription() const override { return szDefinition; }
  int GetType() const override { return kModelComponent; }
  // "COMP=" name: the definition name.
  bool ParseModifier(std::string_view token, bool useSeasSimp) override;
  std::string GetModifierText() const override;

  std::string szDefinition;
};

class CModelMachLearn : public CModel {
 public:
  // "ML(<definition>)", or "ML(<depth>,<iterations>)" without a definition name.
  std::string GetSpecText() const override;
  // Empty while unset; "\ML=<definition>" or "\ML".
  std::string GetModifierText() const override;
  std::string GetFamilyName() const override;
  int GetType() const override { return kModelMachLearn; }
  // "ML=" name, or "ML" with parameters.
  bool ParseModifier(std::string_view token, bool useSeasSimp) override;

  std::string szDefinition;
  int nSpec1 = 0; // tree depth the engine reports after training
  int nSpec2 = 0; // boosting iterations the engine reports after training
};

// A copy of an item's fit statistics for display; never made by CreateModel.
class CModelStdStat : public CModel, public stdstat {
 public:
  // Copies the statistics without the outlier array.
  explicit CModelStdStat(const stdstat& statistics);
  std::string GetFamilyName() const override;
  // "Ljung-Box(<degrees of freedom>)".
  std::string GetLjungBoxLabel() const;
};

} // namespace vantrel
