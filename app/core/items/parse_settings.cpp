/*
 * Copies the parse-related values of an options record into a plain struct, turning its switches
 * into bools.
 */
#include "app/core/items/parse_settings.h"

#include "app/core/settings/app_settings.h"
#include "app/core/settings/inival.h"

namespace vantrel {

LineParseSettings ReadLineParseSettings(const _inivalex* settings) {
  LineParseSettings values;
  // The struct's member initialisers are the program defaults, so without a record they are
  // returned untouched.
  if (settings == nullptr) return values;
  values.caseSensitive = NamesAreCaseSensitive(settings);
  values.horizon = settings->Horizon;
  values.lower = settings->Lower;
  values.upper = settings->Upper;
  values.negativeForecasts = settings->NegativeForecasts != 0;
  values.useSeasSimp = settings->UseSeasSimp != 0;
  return values;
}

bool NamesAreCaseSensitive(const _inivalex* settings) {
  return settings != nullptr && settings->CaseSensitive != 0;
}

} // namespace vantrel
