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

TEST_F(DefinitionSectionsTest, SectionsRoundTripThroughTheDocument) {
  auto doc = MakeDocument();
  const std::string data = (projects_ / "sales.csv").string();
  std::ofstream(data) << "x";
  DataSourceDef source;
  source.Slot = 1;
  source.Path = data;
  source.LastUpdated = app::TimeToOleDate(1700000000);
  doc->projectSettings.dataSources.sources.push_back(source);
  CompModelDef component;
  component.name = "Comp";
  component.TrendValue = 3.5;
  doc->projectSettings.compModels[component.name] = component;
  DynRegrModelDef regression;
  regression.name = "Regr";
  regression.terms.push_back(ParseRegressionTerm("PRICE[-1]", true));
  doc->projectSettings.dynRegrModels[regression.name] = regression;
  MLModelDef learning;
  learning.name = "ML";
  learning.eventNames = {"Promo"};
  doc->projectSettings.machLearnModels[learning.name] = learning;
  doc->projectSettings.EpicorSettings = {1, {{"Part", "SKU"}}, "/srv/erp"};
  doc->projectSettings.ItemCommentsSettings.InclOrigin = 1;
  doc->projectSettings.ProductMappingSettings.InclVol = 1;
  doc->projectSettings.FVASettings.FVAShowVal = 1;
  doc->projectSettings.FVASettings.FVALeadTime = 2;
  doc->options.TrackingLeadTimes = {1, 4};
  doc->options.OutputTableName = "Out";
  doc->options.ReportSettings.ColsForecast = 14;
  doc->options.Exceptions.WaterfallLeadTime = 5;

  ASSERT_TRUE(WriteProjectDefinition(*doc, definition_, true));
  auto read = MakeDocument();
  int depth = 0;
  ASSERT_TRUE(ReadProjectElement(*read, definition_, {}, read->options, read->projectSettings, depth));
  const ProjectSettingsRecord& settings = read->projectSettings;
  ASSERT_EQ(settings.dataSources.sources.size(), 1u);
  EXPECT_EQ(settings.dataSources.sources[0].Path, data);
  EXPECT_EQ(settings.dataSources.sources[0].LastUpdated, source.LastUpdated);
  EXPECT_EQ(settings.compModels, doc->projectSettings.compModels);
  EXPECT_EQ(settings.dynRegrModels, doc->projectSettings.dynRegrModels);
  EXPECT_EQ(settings.machLearnModels, doc->projectSettings.machLearnModels);
  EXPECT_EQ(settings.EpicorSettings, doc->projectSettings.EpicorSettings);
  EXPECT_EQ(settings.ItemCommentsSettings, doc->projectSettings.ItemCommentsSettings);
  EXPECT_EQ(settings.ProductMappingSettings, doc->projectSettings.ProductMappingSettings);
  EXPECT_EQ(settings.FVASettings.FVAShowVal, 1);
  EXPECT_EQ(settings.FVASettings.FVALeadTime, 2);
  EXPECT_EQ(read->options.TrackingLeadTimes, doc->options.TrackingLeadTimes);
  EXPECT_EQ(read->options.OutputTableName, "Out");
  EXPECT_EQ(read->options.ReportSettings.ColsForecast, 14);
  EXPECT_EQ(read->options.Exceptions.WaterfallLeadTime, 5);
}

} // namespace
} // namespace vantrel::testing
