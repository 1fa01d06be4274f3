// The nightly run of a saved project with items that ask for their own model, through the
// built program: a modifier file on the command line (/MODA) gives North > P1 a dynamic
// regression and North > P2 machine learning; the regression's definition is kept in the
// project's definition file. The run forecasts each item by the model it asks for and keeps
// the trained machine-learning models in the project database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "app/core/items/model_definitions.h"
#include "app/core/items/regression_terms.h"
#include "app/core/settings/app_settings.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/project_file/definition_file.h"
#include "app/document/project_file/model_definition_sections.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/xml/xml_document.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/commands/batch_job_fixture.h"

namespace vantrel {
namespace {

class DailyCycleModelsTest : public BatchJobTest {
 protected:
  // The first night's project, saved, with the regression definition LINE (a constant and a
  // trend, no search) in its definition file.
  void MakeProject() {
    WriteExampleDemand(Input() / "demand.csv", 0, 36);
    ASSERT_EQ(RunShared("demand.csv"), 0) << Output();
    ASSERT_FALSE(SavedProject().empty());
    DynRegrModelDef line;
    line.name = "LINE";
    line.Optimize = 0;
    line.terms = {ParseRegressionTerm("_CONST", true), ParseRegressionTerm("_TREND", true)};
    ASSERT_NO_FATAL_FAILURE(AddRegressionDefinition(line));
  }

  // The nightly command with the modifier file.
  int RunNightlyWithModels(const std::string& switches = {}) {
    std::ofstream(Input() / "models.csv") << "Region,Product,MODIFIER\n"
                                             "North,P1,\\DR=LINE\n"
                                             "North,P2,\\ML\n";
    for (const char* file : {"VntU.log", "OUTPUT.RDY"}) std::filesystem::remove(Out() / file);
    return RunNightly("'/MODA=" + (Input() / "models.csv").string() + "' " + switches);
  }

  // The definition put into the saved project's definition file by the program's own
  // writer of the section; the archive is written again with its entries in their order.
  void AddRegressionDefinition(const DynRegrModelDef& definition) {
    const std::filesystem::path unpacked = dir_.path() / "unpacked";
    std::filesystem::create_directories(unpacked);
    platform::ZipReader reader(SavedProject());
    ASSERT_TRUE(reader.IsOpen());
    std::vector<platform::ZipFileSource> files;
    for (std::size_t i = 0; i < reader.EntryNames().size(); ++i) {
      const std::string& name = reader.EntryNames()[i];
      ASSERT_TRUE(platform::IsBareZipEntryName(name)) << name;
      ASSERT_TRUE(reader.ExtractEntry(i, unpacked / name)) << name;
      files.push_back({unpacked / name, name});
    }
    const std::filesystem::path definitionFile = unpacked / "Demand.VTProj";
    pugi::xml_document xml;
    ASSERT_EQ(project_file::LoadDefinitionFile(xml, definitionFile.string(), CAppSettings()),
              project_file::DefinitionRead::Loaded);
    const pugi::xml_node system =
        platform::xml::FindChild(platform::xml::FindChild(xml, "Project"), "System");
    ASSERT_TRUE(system);
    project_file::WriteDynRegrModelDefs(system, {{definition.name, definition}});
    ASSERT_TRUE(platform::xml::SaveFile(xml, definitionFile, platform::xml::FileEncoding::Utf16Le));
    ASSERT_TRUE(platform::WriteZipArchiveFromFiles(SavedProject(), files));
  }

  // The rows of a query on the saved project's database, each as texts.
  std::vector<std::vector<std::string>> Query(const std::string& sql) {
    const std::filesystem::path database = UnpackDatabase(SavedProject());
    if (database.empty()) {
      ADD_FAILURE() << "no database in " << SavedProject();
      return {};
    }
    platform::OdbcConnection connection;
    data::OpenDatabaseConnection(connection, data::BuildSqliteConnectString(database.string(), "", 2));
    data::SqlQuery query(connection);
    EXPECT_TRUE(query.Execute(sql, false)) << sql;
    std::vector<std::vector<std::string>> rows;
    for (std::size_t row = 0; row < query.RowCount(); ++row) {
      std::vector<std::string>& texts = rows.emplace_back();
      for (std::size_t column = 0; column < query.ColumnCount(); ++column)
        texts.push_back(query.GetText(row, column));
    }
    return rows;
  }

  // The stored model text of the product's latest forecast.
  std::string StoredModel(const std::string& product) {
    const auto rows = Query(
        "SELECT s.FC_Model FROM ZELT_Stats s, ZELT_Items i WHERE s.ItemId = i.ItemId AND "
        "i.ItemId1 = '" +
        product + "' ORDER BY s.ExportId DESC");
    return rows.empty() ? std::string() : rows.front().front();
  }

  // The product's latest statistical forecasts by absolute period.
  std::map<int, double> StoredForecasts(const std::string& product) {
    std::map<int, double> values;
    for (const auto& row : Query("SELECT f.Abs_Period, f.FC_Statistical FROM ZELT_Forecasts f, ZELT_Stats s, "
                                 "ZELT_Items i WHERE f.ForecastId = s.ForecastId AND s.ItemId = i.ItemId AND "
                                 "i.ItemId1 = '" +
                                 product + "' AND s.ExportId = (SELECT MAX(ExportId) FROM ZELT_Stats)"))
      values[std::atoi(row[0].c_str())] = std::strtod(row[1].c_str(), nullptr);
    return values;
  }

  // The export records of the machine-learning step, oldest first.
  std::vector<std::string> MachineLearningExports() {
    std::vector<std::string> ids;
    for (const auto& row :
         Query("SELECT ExportId FROM ZELT_Export WHERE ExportComment = 'Exporting ML Model Descriptions' "
               "ORDER BY ExportId"))
      ids.push_back(row[0]);
    return ids;
  }
};

TEST_F(DailyCycleModelsTest, AnItemThatAsksForDynamicRegressionIsForecastByIt) {
  MakeProject();
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  ASSERT_EQ(RunNightlyWithModels(), 0) << Output();
  EXPECT_EQ(Log(), "1");

  EXPECT_NE(StoredModel("P1").find("DR(LINE)"), std::string::npos) << StoredModel("P1");
  // North > P1 is 100 + 3m for m = 0 .. 36: the fitted line continues it exactly, from
  // 100 + 3 x 37 = 211 in February 2024 on.
  const std::map<int, double> forecasts = StoredForecasts("P1");
  ASSERT_FALSE(forecasts.empty());
  const int first = forecasts.begin()->first;
  for (const auto& [period, value] : forecasts)
    EXPECT_NEAR(value, 211.0 + 3.0 * (period - first), 1e-6) << period;
}

TEST_F(DailyCycleModelsTest, MachineLearningItemsHaveTheirStoredSpecification) {
  MakeProject();
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  ASSERT_EQ(RunNightlyWithModels(), 0) << Output();

  EXPECT_NE(StoredModel("P2").find("ML("), std::string::npos) << StoredModel("P2");
  const auto rows = Query(
      "SELECT m.ExportId, m.ML_Sigma, m.ML_sModelDump FROM ZELT_ML_ModelSpecification m, "
      "ZELT_Items i WHERE m.ItemId = i.ItemId AND i.ItemId1 = 'P2'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_GT(std::strtod(rows[0][1].c_str(), nullptr), 0.0) << "sigma";
  EXPECT_NE(rows[0][2].find("learner"), std::string::npos) << "the booster's model: " << rows[0][2];
  // Stored under the export record of the step that wrote it.
  const std::vector<std::string> exports = MachineLearningExports();
  ASSERT_FALSE(exports.empty());
  EXPECT_EQ(rows[0][0], exports.back());
}

TEST_F(DailyCycleModelsTest, SavesInARowAddNoEmptyExportRecord) {
  MakeProject();
  WriteExampleDemand(Input() / "demand.csv", 0, 37);
  ASSERT_EQ(RunNightlyWithModels(), 0) << Output();
  const std::vector<std::string> first = MachineLearningExports();
  // Saved again without a new forecast: no model changed, so no step is recorded.
  ASSERT_EQ(RunNightlyWithModels("/NOFORECAST"), 0) << Output();
  const std::size_t records = Query("SELECT ExportId FROM ZELT_Export").size();
  ASSERT_EQ(RunNightlyWithModels("/NOFORECAST"), 0) << Output();
  EXPECT_EQ(MachineLearningExports(), first);
  // Nor any other step: nothing changed, so the second save records nothing, and no step
  // is recorded for statuses the program has no rows of.
  EXPECT_EQ(Query("SELECT ExportId FROM ZELT_Export").size(), records);
  EXPECT_TRUE(
      Query("SELECT ExportId FROM ZELT_Export WHERE ExportComment = 'Exporting item statuses'").empty());
  // Every step recorded holds the models it wrote: the table's rows are the last step's.
  const auto rows = Query("SELECT DISTINCT ExportId FROM ZELT_ML_ModelSpecification");
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(rows[0][0], first.back());
}

// A modifier file the run cannot find fails it by name, with the project left as it was.
TEST_F(DailyCycleModelsTest, AMissingModifierFileFailsTheRun) {
  MakeProject();
  const std::string saved = ReadFile(SavedProject());
  ProgramStart start;
  const std::string missing = (Input() / "missing.csv").string();
  start.arguments = "Demand '/INPUTDIR=" + Input().string() + "' '/OUTPUTDIR=" + Out().string() +
                    "' '/MODA=" + missing + "' /B";
  EXPECT_EQ(Run(start), 1) << Output();
  EXPECT_EQ(Log(), "0");
  EXPECT_FALSE(std::filesystem::exists(Out() / "OUTPUT.RDY"));
  EXPECT_NE(Stderr().find("missing.csv"), std::string::npos) << Output();
  EXPECT_TRUE(ReadFile(SavedProject()) == saved) << "the saved project changed";
}

} // namespace
} // namespace vantrel
