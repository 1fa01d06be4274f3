// Item rows rewritten and read back on SQLite (foreign keys enforced) and PostgreSQL beside
// two other projects: a renamed item's keys at each depth, found again afterwards; the
// active end items of a database read as another project's, rows with a blank key left out;
// and the stored helpers with their values.
#include <gtest/gtest.h>

#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

class ZeltItemAttributesTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.maxDepth = 1;
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting items", true));
  }
  int ItemRow(const std::string& key0, const std::optional<std::string>& key1, int itemType,
              const std::string& active = "Y") {
    const int id = QueryIntValue(Db(), "SELECT MAX(ItemId) FROM " + Name(zelt::kItems)) + 1;
    Run("INSERT INTO " + Name(zelt::kItems) +
            " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, Active) VALUES (?, ?, ?, ?, 'd', "
            "?, ?)",
        {std::int64_t{id}, std::int64_t{ZeltDb().ExportId()}, key0,
         key1 ? platform::OdbcParam{*key1} : platform::OdbcParam{platform::OdbcNull{}},
         std::int64_t{itemType}, active});
    return id;
  }
  ZeltItemRecord Item(std::vector<std::string> keys, int kind, int archiveId) {
    ZeltItemRecord item;
    item.kind = kind;
    item.levelKeys = std::move(keys);
    item.description = "renamed";
    item.archiveItemId = archiveId;
    return item;
  }
  FakeZeltDbDocument doc_;
};

TEST_P(ZeltItemAttributesTest, ARenamedItemsKeysAreWrittenAtItsDepthAndFoundAgain) {
  const int group = ItemRow("North", std::nullopt, 1);
  const int widget = ItemRow("North", "Widget", 0);
  doc_.items = {Item({"South"}, 3, group), Item({"South", "Wid'get NULL"}, 1, widget)};
  doc_.itemCount = 2;
  ASSERT_TRUE(ZeltDb().InputReads().UpdateItemAttributes({0, 1}, true));
  EXPECT_EQ(Count(zelt::kItems, "ItemId = " + std::to_string(group) +
                                    " AND ItemId0 = 'South' AND ItemId1 IS NULL AND Description = 'renamed'"),
            1);
  EXPECT_EQ(Count(zelt::kItems, "ItemId = " + std::to_string(widget) + " AND ItemId1 = 'Wid''get NULL'"), 1);
  // The rows are found by their new keys: no second row for either item.
  EXPECT_EQ(ZeltDb().ItemRows().EnsureItem(0, false, true, true), group);
  EXPECT_EQ(ZeltDb().ItemRows().EnsureItem(1, false, true, false), widget);
  EXPECT_EQ(Count(zelt::kItems, "ItemId0 = 'North' AND ExportId = 1"), 2)
      << "project A's rows keep their keys";

  // Without the keys only the description and baseline source change.
  doc_.items[1].levelKeys = {"West", "Sprocket"};
  doc_.items[1].description = "again";
  ASSERT_TRUE(ZeltDb().InputReads().UpdateItemAttributes({1}));
  EXPECT_EQ(Count(zelt::kItems,
                  "ItemId = " + std::to_string(widget) + " AND ItemId0 = 'South' AND Description = 'again'"),
            1);
}

TEST_P(ZeltItemAttributesTest, ActiveEndItemsOfAnotherDatabaseAreReadPastRowsWithABlankKey) {
  const int gear = ItemRow("South", "Gear", 0);
  const int blank = ItemRow("South", std::nullopt, 0);
  const int padded = ItemRow("  East ", "Bolt ", 0);
  ItemRow("South", "null", 0);
  ItemRow("West", "Old", 0, "N");
  static_cast<void>(blank);
  // The database read as another project's: an object of its own, with no document.
  CZeltDb other(nullptr, &Db());
  other.ReadDbmsInfo();
  std::map<std::vector<std::string>, int> ids;
  ASSERT_TRUE(other.InputReads().ReadActiveEndItemIds(ids));
  EXPECT_EQ(ids[(std::vector<std::string>{"South", "Gear"})], gear);
  EXPECT_EQ(ids[(std::vector<std::string>{"East", "Bolt"})], padded);
  EXPECT_EQ(ids.count({"West", "Old"}), 0u) << "inactive";
  EXPECT_EQ(ids.count({"South", "NULL"}), 0u) << "a blank key names no item";

  // A database of another layout (a level the table lacks) fails with the database's
  // message, and the map stays empty.
  other.SetLevelCount(3);
  EXPECT_FALSE(other.InputReads().ReadActiveEndItemIds(ids));
  EXPECT_TRUE(ids.empty());
  EXPECT_FALSE(Messages().empty());
}

TEST_P(ZeltItemAttributesTest, StoredHelpersComeWithTheirValuesAndFirstPeriod) {
  const std::string helpers = Name(zelt::kHelpers);
  const std::string values = Name(zelt::kHelperVal);
  Run("INSERT INTO " + helpers +
      " (HelperId, ExportId, HelperName, Description, Ppy, Ppc, HelperSubtype) VALUES "
      "(1, 1, 'Rain', 'first', 12, 12, 12), (2, 1, 'Rain', 'second', 4, 4, 9), (3, 1, 'Empty', 'none', 12, "
      "12, 2)");
  Run("INSERT INTO " + values +
      " (HelperId, ExportId, Abs_Period, Hist_Value) VALUES (1, 1, 24243, 1.5), (2, 1, 24242, 2.5)");
  CZeltDb other(nullptr, &Db());
  other.ReadDbmsInfo();
  ZeltInputReads::HelperSeriesMap records;
  ASSERT_TRUE(other.InputReads().ReadHelpers(records, 2));
  ASSERT_EQ(records.size(), 2u);
  const InputItemRecord& rain = records.at("Rain");
  EXPECT_EQ(rain.strDescription, "first") << "the first helper of a name keeps its fields";
  EXPECT_EQ(rain.nKind, 12);
  EXPECT_EQ(rain.values, (std::map<int, double>{{24242, 2.5}, {24243, 1.5}}));
  // 24242 - 1 = 24241: 24241 div 12 = 2020, 24241 mod 12 + 1 = 2.
  EXPECT_EQ(rain.nYear, 2020);
  EXPECT_EQ(rain.nPeriod, 2);
  EXPECT_TRUE(records.at("Empty").values.empty());
  EXPECT_EQ(records.at("Empty").nYear, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltItemAttributesTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
