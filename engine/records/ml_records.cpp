#include "vantrel/ml_records.h"

#include <langinfo.h>
#include <xgboost/c_api.h>

#include <utility>

OwnedBooster& OwnedBooster::operator=(const OwnedBooster& other) {
  // A booster has one owner: assigning from another record leaves this one empty.
  if (this != &other) reset();
  return *this;
}

OwnedBooster& OwnedBooster::operator=(OwnedBooster&& other) noexcept {
  if (this != &other) reset(other.release());
  return *this;
}

void OwnedBooster::reset(void* handle) noexcept {
  if (handle_ != nullptr && handle_ != handle) XGBoosterFree(handle_);
  handle_ = handle;
}

namespace {
// Sets are made on the forecast run's worker threads: nl_langinfo reads the locale without
// the shared result buffer that localeconv writes on every call.
char LocaleDecimalPoint() {
  const char* point = nl_langinfo(RADIXCHAR);
  return point != nullptr && point[0] != '\0' ? point[0] : '.';
}
} // namespace

MACHLEARNSET::MACHLEARNSET() : cDecimal(LocaleDecimalPoint()) {}

void MACHLEARNSET::Reset() {
  MACHLEARNSET fresh;
  fresh.cDecimal = cDecimal;
  fresh.bSquaredError = bSquaredError;
  fresh.sModelItem = std::move(sModelItem);
  *this = std::move(fresh); // releases this record's boosters
}

void MACHLEARNSPACE::Reset() {
  mapFeatures.clear();
  vecTrees.clear();
}
