#pragma once

// The options record of one script line: what a parse of the line's modifiers sets (the
// model flags, the power transform, limits, lead time, time fence, outlier mode, events,
// weights and the dated cut-offs). `optionsex` is the record as lines and items hold it.
//
// Periods (nFixedAfter, nDiscontAfter, nStart, nLaunch) are absolute: year x periods per
// year + period. kNoPeriod (-1) is the one value that means "none" for every one of them.

#include <string>

#include "app/core/settings/option_blocks.h"
#include "app/core/utilities/seldom_text.h"

namespace vantrel {

inline constexpr int kNoPeriod = -1;

class options {
 public:
  options() = default;
  options(const options&) = default;
  options& operator=(const options&) = default;
  options(options&&) = default;
  options& operator=(options&&) = default;
  virtual ~options() = default;

  // Field by field.
  bool operator==(const options&) const = default;

  // Clears the model choice: every family flag and name, curve kind -1, form code "**",
  // no seasonal simplification. Leaves CONST, events and the dated and limit options.
  void ResetModelOptions();
  // The model part plus every other option the language sets.
  void Reset();
  // The model type code the flags imply (19 ML, 1 smoothing, 2 Box-Jenkins or CONST, 5
  // discrete, 6 intermittent, 4 moving average, 12 curve fit, 14 same as last year, 16
  // analogy, 17 Bass, 18 component, 3 dynamic regression, else 0 expert).
  int GetModelType() const;

  int bBoxJ = 0;
  int bNegative = 0;
  int bExSm = 0;
  int bDiscrete = 0;
  int bSma = 0;
  int nSma = 0;
  int bWeights = 0;
  int bEvents = 0;
  int bConst = 0;
  int nTimeFence = 0;
  double dPow = 1.0;
  int bCroston = 0;
  int nCurveFit = -1;
  int nExSmType = 0; // 0 auto, 1 simple, 2 Holt, 3 Winters, 4 NA-CL, 5 custom, 7 full form
  int eSeasSimp = 9;
  int nSeasSimpBucketSize = 1;
  int nFixedAfter = kNoPeriod;
  double dFixedValue = 0.0;
  double dLower = 0.0;
  double dUpper = 0.0;
  double dLeadTime = 0.0;
  // The project's outlier block, copied in by the item before a parse; its Logic is the
  // outlier mode ("OUTLIER=": 0 OFF, 1 DETECT, 2 CORRECT), the only value a line sets.
  OutlierOptions Outliers;
  // The names a modifier gives (helper series, definitions, the map); almost every line has
  // none, so each costs one pointer until set.
  SeldomText szWeights;
  SeldomText szEvents;
  SeldomText szAnalog;
  SeldomText szMap;
  SeldomText szComponent;
  SeldomText szDynRegr;
  SeldomText szMachLearn;
  int nDiscontAfter = kNoPeriod;
  int nStart = kNoPeriod;
  int nLaunch = kNoPeriod;
  // The one-byte members together, so that no padding lies between them and the wider ones.
  char szExsm[3] = {'*', '*', '\0'}; // form code; "**" = chosen automatically
  unsigned char bManualTransform = 0;
  unsigned char bSeasSimpGiven = 0;
  unsigned char bSaly = 0;
  unsigned char bLower = 0;
  unsigned char bUpper = 0;
  unsigned char bLeadTime = 0;
  unsigned char bTimeFence = 0;
  unsigned char bOutlier = 0;
  unsigned char bAnalog = 0;
  unsigned char bBass = 0;
  unsigned char bMap = 0;
  unsigned char bComponent = 0;
  unsigned char bDynRegr = 0;
  unsigned char bMachLearn = 0;
  unsigned char bMachLearnExpert = 0;
  unsigned char bSetFhToZero = 0;
  unsigned char bDiscont = 0;
};

class optionsex : public options {
 public:
  // A zero record with empty names and the full reset applied.
  optionsex() { Reset(); }

  // No model family chosen and a form code whose second letter is "M" or "*": the model
  // a group carrying INDEXES may have.
  bool IsDefaultModel() const;
};

} // namespace vantrel
