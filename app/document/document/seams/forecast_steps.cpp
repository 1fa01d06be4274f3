/*
 * Takes shared ownership of the four seams and checks them once, at construction, so the accessors
 * can dereference their pointers without a null test.
 */
#include "app/document/document/seams/forecast_steps.h"

#include <stdexcept>
#include <utility>

namespace vantrel {

ForecastSteps::ForecastSteps(std::shared_ptr<ForecastItemSteps> items,
                             std::shared_ptr<ForecastReconciliation> reconciliation,
                             std::shared_ptr<ForecastOverrideRows> overrideRows,
                             std::shared_ptr<ForecastExportRecord> exportRecord)
    : items_(std::move(items)),
      reconciliation_(std::move(reconciliation)),
      overrideRows_(std::move(overrideRows)),
      exportRecord_(std::move(exportRecord)) {
  // Tests the members, because the parameters are already moved from and null here.
  const std::pair<bool, const char*> seams[] = {{items_ != nullptr, "items"},
                                                {reconciliation_ != nullptr, "reconciliation"},
                                                {overrideRows_ != nullptr, "override rows"},
                                                {exportRecord_ != nullptr, "export record"}};
  // Stops at the first gap in table order: with reconciliation and export record both null, the
  // message names only "reconciliation".
  for (const auto& [given, name] : seams)
    if (!given) throw std::invalid_argument(std::string("the forecast steps lack their ") + name);
}

} // namespace vantrel
