// The data-source manager over a real document (its own hierarchies and the document's
// imports) fed sources a planner's machine may hold: a CSV with a byte-order mark and CRLF
// line ends, a text file named as a workbook (alone and before a good source), a table whose
// server refuses the connection (with and without automatic connection), and a file that
// vanished after the manager listed it. What cannot be read is reported with message 2502
// and the source's name; the source list stays as it was, and so does a project read before
// when the source cannot be reached. A read the good sources complete names the source it
// went on without.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/script_doc.h"
#include "app/ui/data_sources/data_source_dlg.h"
#include "tests/app/document/read_data_fixture.h"
#include "tests/app/ui/data_sources/scripted_data_source_windows.h"

namespace vantrel::testing {
namespace {

constexpr int kLastHistory = 2021 * 12 + 12;
constexpr const char* kMissing = "a data source of the project is missing";
// Nothing listens on port 1: the server side refuses at once.
constexpr const char* kRefusingServer =
    "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=1;DATABASE=sales;UID=planner;PWD=s3cret";

class DataSourceHostileTest : public ReadDataTest {
 protected:
  DataSourceHostileTest() {
    doc_ = MakeRealDocument();
    doc_->Location().SetTitle("Demand");
    doc_->Options().Horizon = 6;
    doc_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc_->MainHierarchy(), ItemForecaster{}));
    doc_->SetProjectState(kStateScriptDefined);
  }
  ~DataSourceHostileTest() override { ResetSourceAvailabilityCache(false); }

  // Two products of one region, 10 (P1) and 30 (P2) every month of 2020 and 2021, with the
  // line end given.
  static std::string Demand(const std::string& lineEnd, const std::string& region = "North") {
    std::string text = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
    text += lineEnd;
    for (const auto& [product, value] : {std::pair{"P1", ",10"}, std::pair{"P2", ",30"}}) {
      text += region + "," + product + ",flat,2020,1,12,12";
      for (int m = 1; m <= 24; ++m) text += value;
      text += lineEnd;
    }
    return text;
  }
  // The table "weekly_sales" as a history source read through the connection given.
  void AddTable(const std::string& connect) {
    DataSourceDef table;
    table.Slot = SlotCode(DataSourceSlot::History);
    table.IsODBC = true;
    table.Active = true;
    table.Path = "weekly_sales";
    table.ODBCConnect = connect;
    doc_->ProjectSettings().dataSources.sources.push_back(table);
  }
  void AddHistory(const std::string& path) {
    doc_->ProjectSettings().dataSources.AddFile(SlotCode(DataSourceSlot::History), false, path);
  }
  // Read & Forecast pressed in a manager opened now.
  void ReadAndForecast() {
    ui::CDataSourceDlg dialog(*doc_, awaiting_, windows_);
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.OnReadAndForecast();
  }
  double ForecastOf(const std::string& name) {
    const int item = FindByName(*doc_, name);
    return item < 0 ? -1.0 : doc_->GetItem(item)->GetSeriesValue(kSeriesStatistical, kLastHistory + 1, false);
  }
  std::string LastBox() const { return prompt_->Messages().empty() ? "" : prompt_->Messages().back().text; }
  // The project read from a good CSV; what a failed read must keep.
  void ReadGoodProject() {
    AddHistory(WriteCsv("good.csv", Demand("\n")));
    ReadAndForecast();
    ASSERT_EQ(doc_->GetProjectState(), kStateForecastMade) << LastBox();
    items_ = doc_->GetMainItemCount();
    ASSERT_GT(items_, 2);
  }
  void ExpectProjectKept(std::size_t sources) {
    EXPECT_EQ(doc_->GetMainItemCount(), items_);
    EXPECT_EQ(doc_->GetProjectState(), kStateForecastMade);
    EXPECT_NEAR(ForecastOf("P2"), 30.0, 1e-9);
    EXPECT_EQ(doc_->ProjectSettings().dataSources.size(), sources);
  }

  std::unique_ptr<CScriptDoc> doc_;
  ui::SlotAwaitingUpdate awaiting_;
  ScriptedWindows windows_; // no file chosen, no table
  int items_ = 0;
};

TEST_F(DataSourceHostileTest, ACsvWithAByteOrderMarkAndCrlfLineEndsIsReadAsAnyOther) {
  AddHistory(WriteCsv("excel.csv", "\xEF\xBB\xBF" + Demand("\r\n")));
  ReadAndForecast();
  EXPECT_EQ(doc_->GetProjectState(), kStateForecastMade) << LastBox();
  EXPECT_GE(FindByName(*doc_, "NORTH"), 0) << "the mark is no part of the first field";
  // A flat history is forecast flat: the last field of each line has no carriage return.
  EXPECT_NEAR(ForecastOf("P1"), 10.0, 1e-9);
  EXPECT_NEAR(ForecastOf("P2"), 30.0, 1e-9);
  EXPECT_EQ(LastBox().find(kMissing), std::string::npos) << LastBox();
}

// The read's own message list names the file and why; the box after it names the file too.
TEST_F(DataSourceHostileTest, ATextFileNamedAsAWorkbookIsReportedByNameAndTheListKept) {
  const std::string fake = WriteCsv("demand.xlsx", Demand("\n"));
  AddHistory(fake);
  ReadAndForecast();
  EXPECT_TRUE(HasMessage(*doc_, "it is not a workbook of the xlsx format"));
  EXPECT_TRUE(HasMessage(*doc_, fake));
  EXPECT_NE(LastBox().find(kMissing), std::string::npos) << LastBox();
  EXPECT_NE(LastBox().find(fake), std::string::npos) << LastBox();
  EXPECT_LT(doc_->GetProjectState(), kStateDataRead);
  ASSERT_EQ(doc_->ProjectSettings().dataSources.size(), 1U);
  EXPECT_EQ(doc_->ProjectSettings().dataSources.sources[0].Path, fake);
}

// The read goes on with the good file and its result is the last source's, so it succeeds:
// the fake is named all the same, in the read's messages and in a box, and stays listed.
TEST_F(DataSourceHostileTest, AFakeWorkbookBeforeAGoodSourceIsNamedThoughTheReadSucceeds) {
  const std::string fake = WriteCsv("demand.xlsx", Demand("\n"));
  AddHistory(fake);
  AddHistory(WriteCsv("good.csv", Demand("\n")));
  ReadAndForecast();
  EXPECT_EQ(doc_->GetProjectState(), kStateForecastMade) << LastBox();
  EXPECT_NEAR(ForecastOf("P2"), 30.0, 1e-9);
  EXPECT_TRUE(HasMessage(*doc_, "Warning - the data source " + fake + " could not be read"));
  const std::string box = LastBox();
  EXPECT_EQ(box.rfind("Demand: the project was read without a data source that could not be read:", 0), 0u)
      << box;
  EXPECT_NE(box.find("\n\n" + fake + "\n"), std::string::npos) << box;
  EXPECT_NE(box.find("it is not a workbook of the xlsx format"), std::string::npos) << box;
  EXPECT_EQ(box.find("good.csv"), std::string::npos) << "only the source it went without: " << box;
  ASSERT_EQ(doc_->ProjectSettings().dataSources.size(), 2U);
  EXPECT_EQ(doc_->ProjectSettings().dataSources.sources[0].Path, fake);
}

// Two good sources give no such box.
TEST_F(DataSourceHostileTest, TwoGoodSourcesAreReadWithoutABox) {
  AddHistory(WriteCsv("north.csv", Demand("\n")));
  AddHistory(WriteCsv("south.csv", Demand("\n", "South")));
  ReadAndForecast();
  EXPECT_EQ(doc_->GetProjectState(), kStateForecastMade) << LastBox();
  EXPECT_TRUE(prompt_->Messages().empty()) << LastBox();
}

TEST_F(DataSourceHostileTest, ATableWhoseServerRefusesTheConnectionIsNamedWithoutItsPassword) {
  ReadGoodProject();
  AddTable("ODBC;" + std::string(kRefusingServer));
  doc_->Options().AutoConnectODBC = 1; // the manager connects with the sources' own strings
  ReadAndForecast();
  EXPECT_NE(LastBox().find(kMissing), std::string::npos) << LastBox();
  EXPECT_NE(LastBox().find("weekly_sales"), std::string::npos) << LastBox();
  EXPECT_EQ(LastBox().find("s3cret"), std::string::npos) << LastBox();
  ExpectProjectKept(2);
}

// Without automatic connection the manager asks for the data source of its tables as it
// opens; the server refuses it, and the manager closes saying so (the connection tried,
// without its password, and the table), the list and the project as they were.
TEST_F(DataSourceHostileTest, ARefusedLoginWithoutAutomaticConnectionClosesTheManagerWithAMessage) {
  ReadGoodProject();
  const std::size_t boxes = prompt_->Messages().size();
  AddTable({});
  doc_->Options().AutoConnectODBC = 0;
  dialogs_->selectedDataSource = kRefusingServer;
  ui::CDataSourceDlg dialog(*doc_, awaiting_, windows_);
  EXPECT_FALSE(dialog.OnInitDialog());
  ASSERT_EQ(prompt_->Messages().size(), boxes + 1);
  const std::string box = LastBox();
  EXPECT_EQ(box.rfind("The database of the data tables refused the connection", 0), 0u) << box;
  EXPECT_NE(box.find("PORT=1"), std::string::npos) << box;
  EXPECT_NE(box.find("\nweekly_sales"), std::string::npos) << box;
  EXPECT_EQ(box.find("s3cret"), std::string::npos) << box;
  ExpectProjectKept(2);
}

// Cancel at the choice of a data source closes the manager without a box: the planner chose it.
TEST_F(DataSourceHostileTest, ACancelledChoiceOfTheTablesDataSourceClosesTheManagerQuietly) {
  AddTable({});
  doc_->Options().AutoConnectODBC = 0;
  dialogs_->selectedDataSource.reset();
  ui::CDataSourceDlg dialog(*doc_, awaiting_, windows_);
  EXPECT_FALSE(dialog.OnInitDialog());
  EXPECT_TRUE(prompt_->Messages().empty()) << LastBox();
  EXPECT_EQ(doc_->ProjectSettings().dataSources.size(), 1U);
}

// Adding a table: the database chosen for it refuses the login; the box says no table was
// added and the list is as it was.
TEST_F(DataSourceHostileTest, ARefusedLoginWhenATableIsAddedSaysNoTableWasAdded) {
  doc_->Options().AutoConnectODBC = 0;
  dialogs_->selectedDataSource = kRefusingServer;
  ui::CDataSourceDlg dialog(*doc_, awaiting_, windows_);
  ASSERT_TRUE(dialog.OnInitDialog());
  dialog.OnSourceTypeChange(SlotCode(DataSourceSlot::History), ui::kKindOdbc);
  const std::string box = LastBox();
  EXPECT_EQ(box.rfind("The database refused the connection, so no table was added:\n\n", 0), 0u) << box;
  EXPECT_NE(box.find("PORT=1"), std::string::npos) << box;
  EXPECT_EQ(box.find("s3cret"), std::string::npos) << box;
  EXPECT_EQ(doc_->ProjectSettings().dataSources.size(), 0U);
}

TEST_F(DataSourceHostileTest, AFileThatVanishedAfterTheListingIsNamedAndNothingIsLost) {
  ReadGoodProject();
  const std::string path = doc_->ProjectSettings().dataSources.sources[0].Path;
  ui::CDataSourceDlg dialog(*doc_, awaiting_, windows_);
  ASSERT_TRUE(dialog.OnInitDialog()); // the listing found it (and remembers so while open)
  std::filesystem::remove(path);
  dialog.OnReadAndForecast();
  EXPECT_NE(LastBox().find(kMissing), std::string::npos) << LastBox();
  EXPECT_NE(LastBox().find(path), std::string::npos) << LastBox();
  ExpectProjectKept(1);
  EXPECT_EQ(doc_->ProjectSettings().dataSources.sources[0].Path, path);
}

} // namespace
} // namespace vantrel::testing
