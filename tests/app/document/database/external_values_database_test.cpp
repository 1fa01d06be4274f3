// External data and explanatory variables archived by the document's export over the real
// project database, on SQLite and on the private PostgreSQL server, and applied again by the
// next Read Data as the source "Archive" when no source of their slot is enabled.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/core/items/item.h"
#include "app/document/database/archive_export.h"
#include "app/document/imports/external_data/update_external_data.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

// Adds row types straight to the project settings and finds them again by name, so that the tests
// can follow a row through an export and a read.
class ZeltExternalValuesArchiveTest : public BothEnginesProjectTest {
 protected:
  // The index is the row's position in the list of its kind and is taken before the row is
  // appended. The items' values are keyed by the same number, so the order of the AddRow calls
  // decides which key belongs to which row.
  static void AddRow(CScriptDoc& doc, int kind, const std::string& name, bool perOrigin) {
    ExtType row;
    row.kind = kind;
    row.name = name;
    row.Display = 1;
    row.Export = perOrigin ? 1 : 0;
    RowList& rows = doc.ProjectSettings().Rows(kind);
    row.index = static_cast<int>(rows.rows.size());
    rows.rows.push_back(row);
  }
  // Gives the first row of that name, or -1 if there is none. Callers must check for -1 before
  // they use the result as a key.
  static int RowIndex(CScriptDoc& doc, int kind, const std::string& name) {
    const std::vector<ExtType>& rows = doc.ProjectSettings().Rows(kind).rows;
    for (std::size_t n = 0; n < rows.size(); ++n) {
      if (rows[n].name == name) return static_cast<int>(n);
    }
    return -1;
  }
};

TEST_P(ZeltExternalValuesArchiveTest, ArchivedValuesComeBackAsTheArchiveSource) {
  auto doc = ReadForecastAndExport();
  ProjectDatabase& database = doc->Database();
  ASSERT_TRUE(database.Connection().IsConnected());
  AddRow(*doc, kRowExternal, "Promotion", true);
  AddRow(*doc, kRowExternal, "Price", false);
  AddRow(*doc, kRowExplanatory, "Temperature", true);
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  ASSERT_GE(p1, 0);
  ASSERT_GE(p2, 0);
  // Key 0 is Promotion and key 1 is Price, in the order they were added. Temperature is key 0 as
  // well, because the explanatory rows have a list of their own.
  doc->GetItem(p1)->externalRows.Set(
      {{0, {{kJanuary2022, 5.0}, {kJanuary2022 + 1, 6.0}}}, {1, {{kJanuary2022, 2.5}}}});
  doc->GetItem(p2)->explanatoryRows.Set({{0, {{kJanuary2022, 20.0}}}});
  // The types are flagged along with the values because a stored value refers to its type by id
  // and needs the type's row to exist.
  for (const PendingExport kind :
       {PendingExport::ExternalTypes, PendingExport::ExternalData, PendingExport::ExplanatoryVariables})
    database.Exports().SetPending(kind);
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_FALSE(database.Exports().IsPending(PendingExport::ExternalData));
  EXPECT_FALSE(database.Exports().IsPending(PendingExport::ExplanatoryVariables));
  // One stored row per item, type and period: two periods of Promotion and one of Price make 3,
  // and Temperature adds 1 in its own table.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Ext_Data_Val"), 3);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Expl_Vars_Val"), 1);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Export WHERE ExportComment = 'Exporting external data'"),
            1);

  // The next read has no external-data source: the archived values are the rows' values.
  OnDataRead(*doc);
  ASSERT_GE(doc->GetProjectState(), kStateDataRead) << ::testing::PrintToString(MessageTexts(*doc));
  // Looked up by name again, as the read may have put the rows in another order than AddRow did.
  const int promotion = RowIndex(*doc, kRowExternal, "Promotion");
  const int price = RowIndex(*doc, kRowExternal, "Price");
  const int temperature = RowIndex(*doc, kRowExplanatory, "Temperature");
  ASSERT_GE(promotion, 0);
  ASSERT_GE(price, 0);
  ASSERT_GE(temperature, 0);
  // The items are fetched anew as well: indexes and pointers taken before the read are not relied
  // on after it.
  const CItem* read1 = doc->GetItem(FindByName(*doc, "P1"));
  const CItem* read2 = doc->GetItem(FindByName(*doc, "P2"));
  ASSERT_NE(read1, nullptr);
  ASSERT_NE(read2, nullptr);
  EXPECT_EQ(read1->externalRows.Read().at(promotion),
            (PeriodMap{{kJanuary2022, 5.0}, {kJanuary2022 + 1, 6.0}}));
  EXPECT_EQ(read1->externalRows.Read().at(price), (PeriodMap{{kJanuary2022, 2.5}}));
  EXPECT_EQ(read2->explanatoryRows.Read().at(temperature), (PeriodMap{{kJanuary2022, 20.0}}));

  // The external-data file has moved: the read keeps the archived rows and says why.
  doc->ProjectSettings().dataSources.Add(true, SlotCode(DataSourceSlot::ExternalData), false,
                                         (projects_ / "moved" / "external.csv").string(),
                                         platform::OleDate::Null());
  OnDataRead(*doc);
  const CItem* again = doc->GetItem(FindByName(*doc, "P1"));
  ASSERT_NE(again, nullptr);
  ASSERT_GE(RowIndex(*doc, kRowExternal, "Promotion"), 0);
  EXPECT_EQ(again->externalRows.Read().at(RowIndex(*doc, kRowExternal, "Promotion")),
            (PeriodMap{{kJanuary2022, 5.0}, {kJanuary2022 + 1, 6.0}}));
  // Still the 3 rows of the first export: a source that cannot be read must not count as one
  // without values, which would empty the archive.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Ext_Data_Val"), 3) << "no archived value was lost";
  bool warned = false;
  // Only a text that begins with the warning counts, since find must return position 0.
  for (const std::string& text : MessageTexts(*doc))
    warned |= text.find("Warning - no source of the external data") == 0;
  EXPECT_TRUE(warned) << ::testing::PrintToString(MessageTexts(*doc));
}

// An update from the sources with one type dropped and one added: the stored types follow
// the rows (the dropped one goes with its values), the archive flags are set, and the next
// save archives the new type's values.
using ExternalDataUpdateDatabaseTest = ZeltExternalValuesArchiveTest;

TEST_P(ExternalDataUpdateDatabaseTest, AnUpdateFromTheSourcesLeavesConsistentRowsAndArchivesTheValues) {
  auto doc = ReadForecastAndExport();
  ProjectDatabase& database = doc->Database();
  ASSERT_TRUE(database.Connection().IsConnected());
  AddRow(*doc, kRowExternal, "Old", true);
  AddRow(*doc, kRowExternal, "Keep", true);
  const int p1 = FindByName(*doc, "P1");
  ASSERT_GE(p1, 0);
  // Old is key 0 with the value 1 and Keep is key 1 with the value 2, one period each, hence the 2
  // stored values below.
  doc->GetItem(p1)->externalRows.Set({{0, {{kJanuary2022, 1.0}}}, {1, {{kJanuary2022, 2.0}}}});
  database.Exports().SetPending(PendingExport::ExternalTypes);
  database.Exports().SetPending(PendingExport::ExternalData);
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
  ASSERT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Ext_Data_Val"), 2);

  // The path is never opened, because the reader passed to the update supplies the records itself.
  DataSourceDef source;
  source.Active = true;
  source.Path = "/data/external.csv";
  // The source's rows are keyed by P1's path and the row's name.
  const KeyPath path = doc->GetItem(p1)->levelKeys;
  // Appends the row name to the item's level keys, so one item has a separate record for each of
  // its rows.
  const auto keyOf = [&](const std::string& row) {
    KeyPath key = path;
    key.push_back(row);
    return key;
  };
  // Old is absent from the records and is therefore dropped, Keep changes from 2 to 3, and New
  // arrives with two periods. The reader ignores the source it is given and always reports
  // success.
  const CScriptDoc::SideDataSourceReader reader = [&](int, const DataSourceDef&, app::InputRecordMap& records,
                                                      std::string&) {
    records[keyOf("Keep")].values = {{kJanuary2022, 3.0}};
    records[keyOf("New")].values = {{kJanuary2022, 4.0}, {kJanuary2022 + 1, 5.0}};
    return true;
  };
  ASSERT_TRUE(UpdateExternalDataFromSources(*doc, CScriptDoc::kDataKindExternal, {source}, false, reader))
      << ::testing::PrintToString(MessageTexts(*doc));
  // The update itself stores the types: Old is gone and New is there before any further export.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Ext_Data_Types WHERE Description = 'Old'"), 0);
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Ext_Data_Types WHERE Description IN ('Keep', 'New')"), 2)
      << ::testing::PrintToString(MessageTexts(*doc));
  // Of the two stored values Old's was deleted with its type and Keep's remains. New's two values
  // are not stored yet; so far they are only pending.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Ext_Data_Val"), 1) << "the dropped type's value went";
  // Nothing in the test sets this flag again after the first export, so the update must have done
  // it. Without it the next export would have no reason to write the new values.
  EXPECT_TRUE(database.Exports().IsPending(PendingExport::ExternalData));
  EXPECT_TRUE(database.Exports().IsPending(PendingExport::CalculatedGlobalFormulae));

  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
  // The value rows carry only the type's id, so the name is reached through the types table. The 2
  // are New's values for January 2022 and the month after.
  EXPECT_EQ(
      Number(
          *doc,
          "SELECT COUNT(*) FROM ZELT_Ext_Data_Val v, ZELT_Ext_Data_Types t WHERE v.ExtDataId = t.ExtDataId "
          "AND t.Description = 'New'"),
      2);
  // The table held 2 for this period after the first export, so 3 shows that an existing value is
  // replaced and not skipped.
  EXPECT_EQ(Number(*doc,
                   "SELECT ExtDataValue FROM ZELT_Ext_Data_Val v, ZELT_Ext_Data_Types t WHERE v.ExtDataId = "
                   "t.ExtDataId AND t.Description = 'Keep' AND v.Abs_Period = " +
                       std::to_string(kJanuary2022)),
            3.0);
}

// The alias shares the fixture class, but GoogleTest registers a suite under the name written in
// TEST_P. Each of the two names therefore needs its own instantiation, or its tests would not run
// on any engine.
INSTANTIATE_TEST_SUITE_P(Engines, ExternalDataUpdateDatabaseTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

// Covers the test written under the fixture's own name, with the same two engines and the same
// naming.
INSTANTIATE_TEST_SUITE_P(Engines, ZeltExternalValuesArchiveTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
