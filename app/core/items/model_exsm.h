#pragma once

// The exponential-smoothing and Box-Jenkins model classes and their modifier texts.
//
// Exponential-smoothing form letters and the codes of the exsm record:
//   trend       cTrend          N 0 none, L 1 linear, D 2 damped, E 3 exponential, * 4 automatic
//   seasonality cSeasonal       N 0 none, A 1 additive, M 2 multiplicative, * 3 automatic
//   extended    cExtraSeasonal  N 0, A 1, M 2 (present when bExtraSeasonal); "*" resolves to
//                               1 with additive seasonality, else 2
// Modifier forms: "\EXSM" (automatic), "\SIMPLE", "\HOLT", "\WINTERS", "\NA-CL", "\EXSM=LA"
// (letters only), and the full form "\LA(a,b,d,c)" with fixed weights in the order level,
// trend, damping, seasonal ("NA" where the form has no such weight), five values with a
// third letter. Box-Jenkins: "\BJ" (automatic) or "\ARIMA(p,d,q)" with an optional
// "*(P,D,Q)"; a constant term adds " \CONST".
//
// Numbers between the parentheses are separated by the user's list separator and always
// written with "." as decimal point.

#include <string>
#include <string_view>

#include "app/core/items/model.h"
#include "app/core/items/script_characters.h"

namespace vantrel {

inline constexpr int kExSmSimple = 1;
inline constexpr int kExSmHolt = 2;
inline constexpr int kExSmWinters = 3;
inline constexpr int kExSmConstLevel = 4;
inline constexpr int kExSmFullForm = 7;

class CModelExSm : public CModel, public exsm {
 public:
  CModelExSm();

  std::string GetSpecText() const override;
  std::string GetFamilyName() const override;
  std::string GetDescription() const override;
  int GetType() const override { return kModelExSm; }
  void SetSubType(int subType) override;
  bool ParseModifier(std::string_view token, bool useSeasSimp) override;
  bool IsAutoExSm() const override;
  bool IsAutomatic() const override { return nSubType == kSubTypeAutomatic && bCustomForm == 0; }
  bool HasTrend() const override { return trend >= 1 && trend <= 3; }
  bool HasSeasonality() const override { return seasonal == 1 || seasonal == 2 || bExtraSeasonalMain != 0; }
  bool IsMultiplicative() const override { return seasonal == 2; }
  bool IsCustom() const override { return bCustomForm != 0; }

  // The modifier text every line writer uses for this class (GetModifierText stays empty).
  std::string FormatModifier(bool useSeasSimp) const;
  // cTrend, cSeasonal, the third letter when bExtraSeasonal, "-CL" for sub-type 4.
  std::string GetFormLetters() const;
  // Trend and seasonal letters of the record's codes ("*" for any other code).
  std::string GetLettersFromCodes() const;
  void SetTrendLetter(int code);
  void SetSeasonalLetter(int code);
  int GetTrendCode() const;
  int GetSeasonalCode() const;
  // N 0, A 1, M 2, anything else 3; when resolving, 3 becomes 1 with additive seasonality,
  // else 2.
  int GetExtraSeasonalCode(bool resolve) const;

  // Record copies around an engine call.
  void LoadFromRecord(const exsm& record);
  void StoreToRecord(exsm& record) const;
  void CopyModelFrom(const CModelExSm& other);

  char cTrend = '*';
  char cSeasonal = '*';
  char cExtraSeasonal = 0;
  char cSpare = 0;
  unsigned char bCustomForm = 0;        // form or seasonal simplification given by the user
  unsigned char bFreeWeights = 1;       // weights estimated, not fixed by the modifier
  unsigned char bExtraSeasonal = 0;     // the form has a third (extended-seasonality) letter
  unsigned char bExtraSeasonalMain = 0; // the extended seasonality stands for the seasonal part
  unsigned char bExtendedIndexes = 0;   // seasonal indexes come from xseas by season distance
  int nIndexPeriodLength = 1;           // seasons per extended index

 private:
  bool ParseWeights(std::string_view list);
  void SetCodesFromLetters();
};

class CModelBoxJ : public CModel, public boxj {
 public:
  CModelBoxJ();

  std::string GetSpecText() const override;
  std::string GetFamilyName() const override;
  std::string GetDescription() const override { return GetFamilyName(); }
  int GetStartupLength() const override { return sd * nSeasonLength + d; }
  int GetType() const override { return kModelBoxJ; }
  bool ParseModifier(std::string_view token, bool useSeasSimp) override;
  std::string GetModifierText() const override;
  bool HasTrend() const override { return d + sd > 1; }
  bool HasSeasonality() const override { return sp != 0 || sd != 0 || sq != 0; }

  void LoadFromRecord(const boxj& record) { static_cast<boxj&>(*this) = record; }
  void StoreToRecord(boxj& record) const { record = static_cast<const boxj&>(*this); }
  void CopyModelFrom(const CModelBoxJ& other);

  int nDataLength = 0;   // data points of the last fit
  int nSeasonLength = 0; // periods per cycle of the item
};

} // namespace vantrel
