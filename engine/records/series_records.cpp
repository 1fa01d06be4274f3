/*
 * Manages the memory of the records that own C arrays. Constructors zero the record so that its
 * pointers start out null, and copy constructors build such an empty record and then assign to it.
 * The counts kept beside the arrays size later copies, so they must change together with the
 * allocation. For tseries the release is an explicit FreeArrays call, made by an owner such as
 * CRegrModel.
 */
#include "vantrel/series_records.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "engine/records/array_copy.h"

using vantrel::AllocZeroed;
using vantrel::CopyArray;
using vantrel::FreeArray;
using vantrel::ZeroFill;

tseries::tseries() { ZeroFill(*this); }

void tseries::FreeArrays() {
  for (double** array : {&pfY, &pfPoint, &pfLower, &pfUpper, &pfStock, &pfEvents, &pfWeight, &pfYCorrected,
                         &pfAnalog, &pfIndex, &pfLevel, &pfTrend, &pfSeasonal, &pfXIndex}) {
    FreeArray(*array);
  }
}

sigmavalues::sigmavalues() {
  ZeroFill(*this);
  dPow = 1.0;
}

sigmavalues::sigmavalues(const sigmavalues& other) : sigmavalues() { *this = other; }

sigmavalues& sigmavalues::operator=(const sigmavalues& other) {
  // Without this test Free would release the very arrays that are about to be copied.
  if (this == &other) return *this;
  Free();
  const auto count = static_cast<std::size_t>(std::max(other.nHorizon, 0));
  double* value = CopyArray(other.pfValue, count, count);
  double* cumulative = CopyArray(other.pfCum, count, count);
  double* original = CopyArray(other.pfOriginal, count, count);
  // Free has reset nHorizon and bDeclined, so both are taken from the source after it.
  nHorizon = other.nHorizon;
  bDeclined = other.bDeclined;
  eModelType = other.eModelType;
  dPow = other.dPow;
  dParam1 = other.dParam1;
  dParam2 = other.dParam2;
  dParam3 = other.dParam3;
  pfValue = value;
  pfCum = cumulative;
  pfOriginal = original;
  return *this;
}

sigmavalues::~sigmavalues() { Free(); }

void sigmavalues::Alloc(int horizon) {
  Free();
  const auto count = static_cast<std::size_t>(std::max(horizon, 0));
  pfValue = AllocZeroed<double>(count);
  pfCum = AllocZeroed<double>(count);
  pfOriginal = AllocZeroed<double>(count);
  nHorizon = horizon;
  bDeclined = 0;
  eModelType = 0;
  dPow = 1.0;
  dParam1 = dParam2 = dParam3 = 0.0;
}

void sigmavalues::Free() {
  FreeArray(pfValue);
  FreeArray(pfCum);
  FreeArray(pfOriginal);
  nHorizon = 0;
  bDeclined = 0;
}

settingsex::settingsex() {
  ZeroFill(*this);
  dPow = 1.0;
  eDefaultXSeas = 3;
  nFixedAfter = -1;
  bExSmUseDoubleIndex = 1;
  bExSmNormalizeComps = 1;
  bEnhancedExpertHoldout = 1;
  bExpTryMachLearn = 1;
}

stdstat::stdstat() { ZeroFill(*this); }

stdstat::stdstat(const stdstat& other) : stdstat() { *this = other; }

// The members before nIterations are copied as bytes: that needs a plain record layout.
static_assert(std::is_standard_layout_v<stdstat> && !std::is_polymorphic_v<stdstat>);

stdstat& stdstat::operator=(const stdstat& other) {
  if (this == &other) return *this;
  const auto count = static_cast<std::size_t>(std::max(other.nIterations, 0));
  // The new list is built first; FreeOutliers then drops the old one before the byte copy.
  outlierentry* outliers = CopyArray(other.pOutliers, count, count);
  FreeOutliers();
  // Takes the members declared before nIterations. A new plain member belongs ahead of it, while
  // an owning pointer must come after it and be copied by hand, or two records would free the same
  // memory.
  std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), offsetof(stdstat, nIterations));
  // The count follows the array: without a copied list it is 0, whatever the source holds.
  nIterations = outliers != nullptr ? other.nIterations : 0;
  pOutliers = outliers;
  return *this;
}

stdstat::~stdstat() { FreeOutliers(); }

// Leaves nIterations at 0, and until that count is raised a copy of the record takes no entries
// along.
void stdstat::AllocOutliers(int count) {
  FreeOutliers();
  if (count > 0) pOutliers = AllocZeroed<outlierentry>(static_cast<std::size_t>(count));
}

void stdstat::FreeOutliers() {
  FreeArray(pOutliers);
  nIterations = 0;
}

smstate::smstate() { ZeroFill(*this); }

smstate::smstate(const smstate& other) : smstate() { *this = other; }

smstate& smstate::operator=(const smstate& other) {
  if (this == &other) return *this;
  const auto periods = static_cast<std::size_t>(std::max(other.ppc, 0));
  const auto codes = static_cast<std::size_t>(std::max(other.nXsi, 0));
  const auto capacity = static_cast<std::size_t>(std::max(other.nEvents, 0));
  // The copy keeps the source's capacity, so a later fit may use every slot it could.
  double* seasonal = CopyArray(other.seas, periods, periods);
  // With nXsi 3 and nEvents 10, 3 values are copied into room for 11.
  double* extended = CopyArray(other.xseas, codes, std::max(codes, capacity + 1));
  double* eventCodes = CopyArray(other.pfEventCodes, capacity + 1, capacity + 1);
  double* buckets = CopyArray(other.fEvents, capacity + 1, capacity + 1);
  // Free zeroes nXsi, nEvents and bSSEvents, so it has to run before the members are assigned.
  Free();
  level = other.level;
  trend = other.trend;
  ppc = other.ppc;
  nXsi = other.nXsi;
  nEvents = other.nEvents;
  bSSEvents = other.bSSEvents;
  seas = seasonal;
  xseas = extended;
  pfEventCodes = eventCodes;
  fEvents = buckets;
  return *this;
}

smstate::~smstate() { Free(); }

void smstate::Alloc(int periodsPerCycle, int capacity) {
  Free();
  const auto periods = static_cast<std::size_t>(std::max(periodsPerCycle, 0));
  const auto slots = static_cast<std::size_t>(std::max(capacity, 0));
  nEvents = capacity;
  ppc = periodsPerCycle;
  seas = AllocZeroed<double>(periods);
  // Distinct event codes of C periods plus code 0 need C + 1 extended indices.
  xseas = AllocZeroed<double>(slots + 1);
  pfEventCodes = AllocZeroed<double>(slots + 1);
  fEvents = AllocZeroed<double>(slots + 1);
}

void smstate::ReleaseUnusedEventSlots() {
  // Keeps nEvents + 1 slots, or nXsi if that is larger: nEvents 2 with nXsi 5 keeps 5. Straight
  // after Alloc nothing shrinks, because nEvents still holds the full capacity.
  const auto held = static_cast<std::size_t>(std::max(std::max(nXsi, 0), std::max(nEvents, 0) + 1));
  for (double** array : {&xseas, &pfEventCodes, &fEvents}) {
    if (*array == nullptr) continue;
    // Shrinking keeps the leading values; should the allocator refuse, the array stays whole.
    if (void* kept = std::realloc(*array, held * sizeof(double))) *array = static_cast<double*>(kept);
  }
}

// Leaves level, trend and ppc as they are, and Alloc replaces only ppc of these.
void smstate::Free() {
  FreeArray(seas);
  FreeArray(xseas);
  FreeArray(pfEventCodes);
  FreeArray(fEvents);
  nXsi = 0;
  nEvents = 0;
  bSSEvents = 0;
}

rollstat::rollstat() { ZeroFill(*this); }
