#include "app/core/settings/graph_options.h"

namespace vantrel {

namespace {

GraphOptionsFields ComparedFields(const GraphOptionsFields& fields) {
  GraphOptionsFields compared = fields;
  compared.GraphReserved4 = compared.GraphReserved5 = compared.GraphReserved6 = 0;
  compared.GraphReserved7 = 0;
  return compared;
}

} // namespace

bool GraphOptions::operator==(const GraphOptions& other) const {
  return ComparedFields(*this) == ComparedFields(other);
}

GraphOptions GraphOptionsDefaults() {
  GraphOptions defaults;
  defaults.ShowCorrectedHistory = 1;
  defaults.YearsToDisplay = 3;
  return defaults;
}

} // namespace vantrel
