// The document's pipeline, outputs and window seams: installed forecast steps serve until they
// are taken away, then the document makes its own once; an archived row joins the rows shown
// once; the waterfall cache is emptied where a report holds it; a window seam left out is
// refused by its name.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/document/document/database_forecast_steps.h"
#include "app/document/document/document_outputs.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/waterfall_cache.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

using DocumentPartsTest = DocumentTest;

TEST_F(DocumentPartsTest, InstalledForecastStepsServeUntilTakenAwayThenTheDocumentMakesItsOwnOnce) {
  const auto doc = MakeDocumentWithOwnItems();
  const ForecastSteps installed = MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{});
  doc->Pipeline().UseForecastSteps(installed);
  EXPECT_EQ(&doc->Forecasting().Items(), &installed.Items());
  EXPECT_EQ(&doc->Forecasting().ExportRecord(), &installed.ExportRecord());

  doc->Pipeline().UseForecastSteps(std::nullopt);
  const ForecastSteps& own = doc->Forecasting();
  EXPECT_NE(&own.Items(), &installed.Items());
  EXPECT_NE(dynamic_cast<HierarchyForecastSteps*>(&own.Items()), nullptr)
      << "the steps over the document's hierarchy";
  EXPECT_NE(dynamic_cast<DatabaseForecastSteps*>(&own.OverrideRows()), nullptr) << "and over its database";
  EXPECT_EQ(&doc->Forecasting().Reconciliation(), &own.Reconciliation()) << "made once, then kept";
}

// A seam left out is refused by its name; a document of stand-in items has no hierarchy to
// make its own steps over, and says so instead of forecasting nothing.
TEST_F(DocumentPartsTest, ForecastStepsLackingASeamOrAHierarchyAreRefused) {
  const auto doc = MakeDocumentWithOwnItems();
  const auto items = std::make_shared<HierarchyForecastSteps>(doc->MainHierarchy());
  const auto database = std::make_shared<DatabaseForecastSteps>(doc->MainHierarchy(), nullptr);
  try {
    (void)ForecastSteps(items, items, nullptr, database);
    ADD_FAILURE() << "a missing seam was taken";
  } catch (const std::invalid_argument& refused) {
    EXPECT_NE(std::string(refused.what()).find("override rows"), std::string::npos) << refused.what();
  }

  const auto standIn = MakeDocument();
  standIn->Pipeline().UseForecastSteps(std::nullopt); // the fixture's recorder taken away
  EXPECT_THROW((void)standIn->Forecasting(), std::logic_error);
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
