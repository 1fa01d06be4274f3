#include "app/core/settings/batch_job_options.h"

namespace vantrel {

namespace {

BatchJobChoices ComparedChoices(const BatchJobChoices& choices) {
  BatchJobChoices compared = choices;
  compared.OutputExceptions6 = 0;
  for (std::size_t i = 2; i <= 5; ++i) {
    compared.ReservedChoices[i] = 0;
  }
  return compared;
}

} // namespace

bool BatchJobOptions::operator==(const BatchJobOptions& other) const {
  return ComparedChoices(*this) == ComparedChoices(other);
}

bool BatchJobOptions::ApplyScopeSwitch(int value) {
  switch (value) {
    case 1:
      Scope = 10;
      return true;
    case 2:
      Scope = 2;
      return true;
    case 3:
      Scope = 1;
      return true;
    default:
      return false;
  }
}

} // namespace vantrel
