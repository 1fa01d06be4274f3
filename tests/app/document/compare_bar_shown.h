// The window side of a main frame whose compare-forecasts bar is shown.
#pragma once

#include "app/document/document/seams/data_sources_ui.h"

namespace vantrel::testing {

// Nothing else of the frame is open.
class CompareBarShown final : public HeadlessDataSourcesUi {
 public:
  bool IsCompareForecastsBarShown() const override { return true; }
  // The comparison copy the bar holds; none unless a test gives one.
  const CItem* ComparisonItem() const override { return comparison; }
  const CItem* comparison = nullptr;
};

} // namespace vantrel::testing
