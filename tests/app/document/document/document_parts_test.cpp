// The document's pipeline, outputs and window seams: installed forecast steps serve until they
// are taken away, then the document makes its own once; an archived row joins the rows shown
// once; the waterfall cache is emptied where a report holds it; a window seam left out is
// refused by its name.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/document/document/document_outputs.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/waterfall_cache.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

using DocumentPartsTest = DocumentTest;

TEST_F(DocumentPartsTest, InstalledForecastStepsServeUntilTakenAwayThenTheDocumentMakesItsOwnOnce) {
  const auto doc = MakeDocumentWithOwnItems();
  const auto installed = std::make_shared<HierarchyForecastSteps>(doc->MainHierarchy(), ItemForecaster{});
  doc->Pipeline().UseForecastSteps(installed);
  EXPECT_EQ(&doc->Forecasting(), installed.get());

  doc->Pipeline().UseForecastSteps(nullptr);
  ForecastSteps& own = doc->Forecasting();
  EXPECT_NE(&own, installed.get());
  EXPECT_NE(dynamic_cast<HierarchyForecastSteps*>(&own), nullptr)
      << "the steps over the document's hierarchy";
  EXPECT_EQ(&doc->Forecasting(), &own) << "made once, then kept";
}

TEST(DocumentOutputsTest, AnArchivedRowJoinsOnceAndTheWaterfallCacheIsEmptiedWhereItIs) {
  DocumentOutputs outputs;
  EXPECT_FALSE(outputs.ShowsArchivedForecasts());
  EXPECT_TRUE(outputs.ShowArchiveRow("Lag 1"));
  EXPECT_FALSE(outputs.ShowArchiveRow("Lag 1")) << "the items load the row's archived forecasts once";
  EXPECT_TRUE(outputs.ShowArchiveRow("Lag 2"));
  EXPECT_TRUE(outputs.ShowsArchivedForecasts());

  outputs.EmptyWaterfall(); // nothing made yet: nothing to empty
  WaterfallCache& held = outputs.Waterfall();
  held.leads[1];
  held.unitsStamp = 2;
  held.leadReads = 1;
  outputs.EmptyWaterfall();
  EXPECT_EQ(&outputs.Waterfall(), &held) << "a report holding the cache sees it emptied";
  EXPECT_TRUE(held.Empty());
  EXPECT_EQ(held.unitsStamp, kUnitsStampNone);
  EXPECT_EQ(held.leadReads, 0);
}

TEST_F(DocumentPartsTest, AWindowSeamLeftOutIsRefusedByItsName) {
  for (const std::string seam : {"dataSourcesUi", "itemEditingUi"}) {
    DocumentServices services = OwnRunServices();
    if (seam == "dataSourcesUi") services.dataSourcesUi.reset();
    if (seam == "itemEditingUi") services.itemEditingUi.reset();
    try {
      CScriptDoc doc(std::move(services));
      ADD_FAILURE() << seam << ": the document was made without it";
    } catch (const std::invalid_argument& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(seam), std::string::npos) << refusal.what();
    }
  }
}

} // namespace
} // namespace vantrel::testing
