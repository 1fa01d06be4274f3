// An update of external data against the real project database on a SQLite file: the types
// and the items' baseline sources are written, read back by the next update and restored
// on the rows of the same name, and the document's connection stays open throughout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/project_database/zelt_project_database.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

class ExternalRowsZeltTest : public ReadDataTest {
 protected:
  void SetUp() override {
    connect_ = data::BuildSqliteConnectString((projects_ / "Plan.db").string(), "", 2);
    if (connect_.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
  }

  // Two end items North > P1 and North > P2 read from a csv file, their database connected.
  std::unique_ptr<CScriptDoc> ReadProject() {
    DocumentServices services;
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>();
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    services.dispatcher = dispatcher_;
    services.prompt = prompt_;
    services.shell = std::make_shared<HotListShell>();
    services.makeDatabase = MakeZeltProjectDatabase;
    auto doc = std::make_unique<CScriptDoc>(std::move(services));
    doc->projectName = "Plan";
    doc->projectFolder = projects_.string() + "/";
    doc->projectSettings.ZELTODBCConnect = connect_;
    std::string text = std::string(kTwoLevelHeader) + ",M1,M2,M3\n";
    text += "North,P1,flat,2021,10,12,12,10,10,10\nNorth,P2,flat,2021,10,12,12,5,5,5\n";
    doc->projectSettings.dataSources.sources = HistorySources({WriteCsv("sales.csv", text)}).sources;
    doc->SetProjectState(kStateScriptDefined);
    doc->OnDataRead();
    return doc;
  }

  static CScriptDoc::SideDataSourceReader Reader(std::vector<std::string> names) {
    return [names](int, const DataSourceDef&, app::InputRecordMap& records, std::string&) {
      for (const std::string& name : names) records[{"North", "P1", name}].values = {{24262, 1.0}};
      return true;
    };
  }
  static std::vector<DataSourceDef> OneSource() {
    DataSourceDef source;
    source.Path = "/data/ext.xlsx";
    return {source};
  }
  static double Number(CScriptDoc& doc, const std::string& sql) {
    data::DbValue value;
    platform::OdbcConnection& connection =
        static_cast<ZeltProjectDatabase&>(doc.Database()).Db().Connection();
    return data::QueryScalar(connection, sql, value) ? data::DBVariantToDouble(value) : -1.0;
  }

  std::string connect_;
};

TEST_F(ExternalRowsZeltTest, BaselineSourcesSurviveAnUpdateThroughTheDatabase) {
  auto doc = ReadProject();
  ASSERT_TRUE(doc->Database().IsConnected()) << ::testing::PrintToString(MessageTexts(*doc));
  CItemHierarchy& hierarchy = doc->MainHierarchy();
  CItem& p1 = *hierarchy.GetItem(hierarchy.FindItemByPath({"North", "P1"}));
  p1.nBaselineRowKind = 3; // PRICE, the one external row after the first update
  p1.nBaselineRowIndex = 0;
  ASSERT_TRUE(doc->UpdateExternalDataFromSources(CScriptDoc::kDataKindExternal, OneSource(), false,
                                                 Reader({"PRICE"})))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_ExtDataTypes WHERE Description = 'PRICE'"), 1);
  EXPECT_EQ(Number(*doc,
                   "SELECT COUNT(*) FROM ZELT_Items i, ZELT_ExtDataTypes t WHERE i.ItemId1 = 'P1' AND "
                   "i.ExtType = 3 AND i.ExtTypeId = t.ExtDataId AND t.Description = 'PRICE'"),
            1);

  // COST comes first by name: PRICE moves to index 1, and P1 follows it from the database.
  p1.nBaselineRowKind = 0;
  ASSERT_TRUE(doc->UpdateExternalDataFromSources(CScriptDoc::kDataKindExternal, OneSource(), false,
                                                 Reader({"PRICE", "COST"})));
  EXPECT_EQ(std::pair(p1.nBaselineRowKind, p1.nBaselineRowIndex), std::pair(3, 1));
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_ExtDataTypes"), 2);
  EXPECT_TRUE(doc->Database().IsConnected());
}

} // namespace
} // namespace vantrel::testing
