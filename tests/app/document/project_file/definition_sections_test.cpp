// The sections travel through a whole definition file: written by the document's writer and
// read back by its Project element reader.
#include <gtest/gtest.h>

#include <fstream>

#include "app/core/utilities/date_helpers.h"
#include "app/document/project_file/project_definition_writer.h"
#include "app/document/project_file/project_element_reader.h"
#include "tests/app/document/project_file/project_file_fixture.h"

namespace vantrel::testing {
namespace {

using DefinitionSectionsTest = ProjectFileTest;

// One document is filled, written to definition_ and read into a second, fresh document. The
// values checked at the end can therefore have come from the file alone. A section that is written
// but not read, or the reverse, fails here even if its own tests pass.
TEST_F(DefinitionSectionsTest, SectionsRoundTripThroughTheDocument) {
  auto doc = MakeDocument();
  const std::string data = (projects_ / "sales.csv").string();
  // The data file really exists beside the definition, so the relative path stored for it leads
  // back to the same full path.
  std::ofstream(data) << "x";
  DataSourceDef source;
  source.Slot = 1;
  source.Path = data;
  source.LastUpdated = app::TimeToOleDate(1700000000);
  doc->ProjectSettings().dataSources.sources.push_back(source);
  CompModelDef component;
  component.name = "Comp";
  component.TrendValue = 3.5;
  // The model maps are keyed by the model's name. Keep key and name equal here, since the maps are
  // compared whole after reading.
  doc->ProjectSettings().compModels[component.name] = component;
  DynRegrModelDef regression;
  regression.name = "Regr";
  regression.terms.push_back(ParseRegressionTerm("PRICE[-1]", true));
  doc->ProjectSettings().dynRegrModels[regression.name] = regression;
  MLModelDef learning;
  learning.name = "ML";
  learning.eventNames = {"Promo"};
  doc->ProjectSettings().machLearnModels[learning.name] = learning;
  doc->ProjectSettings().EpicorSettings = {1, {{"Part", "SKU"}}, "/srv/erp"};
  doc->ProjectSettings().ItemCommentsSettings.InclOrigin = 1;
  doc->ProjectSettings().ProductMappingSettings.InclVol = 1;
  doc->ProjectSettings().FVASettings.FVAShowVal = 1;
  // Different from the 1 in FVAShowVal, so that mixed-up attributes are noticed.
  doc->ProjectSettings().FVASettings.FVALeadTime = 2;
  doc->Options().TrackingLeadTimes = {1, 4};
  doc->Options().OutputTableName = "Out";
  doc->Options().ReportSettings.ColsForecast = 14;
  doc->Options().Exceptions.WaterfallLeadTime = 5;

  // With true as the last argument the write doesn't compact the database, as the periodic
  // compaction test shows.
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition_, true));
  auto read = MakeDocument();
  int depth = 0;
  // The reader fills the options and settings passed to it. Here they are the second document's
  // own, which is why the checks below go through read.
  ASSERT_TRUE(ReadProjectElement(*read, definition_, {}, read->Options(), read->ProjectSettings(), depth));
  const ProjectSettingsRecord& settings = read->ProjectSettings();
  // Stops the test on a wrong count, before the first entry is accessed.
  ASSERT_EQ(settings.dataSources.sources.size(), 1u);
  EXPECT_EQ(settings.dataSources.sources[0].Path, data);
  EXPECT_EQ(settings.dataSources.sources[0].LastUpdated, source.LastUpdated);
  EXPECT_EQ(settings.compModels, doc->ProjectSettings().compModels);
  EXPECT_EQ(settings.dynRegrModels, doc->ProjectSettings().dynRegrModels);
  EXPECT_EQ(settings.machLearnModels, doc->ProjectSettings().machLearnModels);
  EXPECT_EQ(settings.EpicorSettings, doc->ProjectSettings().EpicorSettings);
  EXPECT_EQ(settings.ItemCommentsSettings, doc->ProjectSettings().ItemCommentsSettings);
  EXPECT_EQ(settings.ProductMappingSettings, doc->ProjectSettings().ProductMappingSettings);
  EXPECT_EQ(settings.FVASettings.FVAShowVal, 1);
  EXPECT_EQ(settings.FVASettings.FVALeadTime, 2);
  EXPECT_EQ(read->Options().TrackingLeadTimes, doc->Options().TrackingLeadTimes);
  EXPECT_EQ(read->Options().OutputTableName, "Out");
  EXPECT_EQ(read->Options().ReportSettings.ColsForecast, 14);
  EXPECT_EQ(read->Options().Exceptions.WaterfallLeadTime, 5);
}

} // namespace
} // namespace vantrel::testing
