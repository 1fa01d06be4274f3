// Item keys from outside on SQLite (foreign keys enforced) and PostgreSQL: keys that look
// like SQL, quotes, and keys in every script are stored as given, one row per item, found
// again by their keys, and change nothing else in the database.
#include <gtest/gtest.h>

#include <set>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

struct KeyCase {
  const char* name;
  std::vector<std::string> keys;
};

// Two-level keys; "q" and "東" (U+6771) share their low byte, so a driver fed UTF-16 units cut
// to one byte would store both as "q", and "ħ" (U+0127) would become a quote.
const std::vector<KeyCase>& HostileKeys() {
  static const std::vector<KeyCase> cases = {
      {"quote lookalikes around a subquery", {"North", "ħ+(SELECT count(*) FROM sqlite_master)+ħ"}},
      {"a statement after a quote lookalike", {"North", "Xħ; DROP TABLE ZELT_Hotlist; --"}},
      {"quotes", {"O'Neil", "it''s \"x\""}},
      {"backslashes", {"a\\b", "c\\'d"}},
      {"q", {"East", "q"}},
      {"CJK with q's low byte", {"East", "東"}},
      {"Latin", {"Café München", "Ærø"}},
      {"Cyrillic", {"Жёлтый", "ёж"}},
      {"astral plane", {"𝄞", "🎵 x"}},
  };
  return cases;
}

struct KeysDocument : FakeZeltDbDocument {
  std::vector<int> endItems;
  std::vector<int> EndItems() const override { return endItems; }
  int DocumentState() const override { return 2; }
};

class ZeltItemKeysTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.maxDepth = 1;
    doc_.maxAttrLen = 60;
    for (const KeyCase& c : HostileKeys()) {
      ZeltItemRecord item;
      item.kind = 1;
      item.levelKeys = c.keys;
      item.description = c.name;
      doc_.endItems.push_back(static_cast<int>(doc_.items.size()));
      doc_.items.push_back(item);
    }
    doc_.itemCount = static_cast<int>(doc_.items.size());
  }

  // The keys the item row stores, as read back.
  std::vector<std::string> StoredKeys(int itemId) {
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute("SELECT ItemId0, ItemId1 FROM " + Name(zelt::kItems) + " WHERE ItemId = ?",
                              false, {std::int64_t{itemId}}));
    if (query.RowCount() != 1) return {};
    return {CZeltDb::GetCharText(query, 0, 0), CZeltDb::GetCharText(query, 0, 1)};
  }

  KeysDocument doc_;
};

TEST_P(ZeltItemKeysTest, HostileKeysAreStoredAsGivenOneRowPerItem) {
  const int seeded = Count(zelt::kItems);
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting items", true));
  ASSERT_TRUE(ZeltDb().Exports().ExportItems()) << ::testing::PrintToString(Messages());
  std::set<int> ids;
  for (std::size_t n = 0; n < HostileKeys().size(); ++n) {
    const KeyCase& c = HostileKeys()[n];
    SCOPED_TRACE(c.name);
    const int id = doc_.items[n].archiveItemId;
    ASSERT_GT(id, 0);
    ids.insert(id);
    EXPECT_EQ(StoredKeys(id), c.keys);
    EXPECT_EQ(ZeltDb().ItemRows().FindItemIdByKeys(c.keys, ZeltDb().ProjectRows().GetProjectId()), id);
  }
  EXPECT_EQ(ids.size(), HostileKeys().size()) << "every item has a row of its own";
  EXPECT_EQ(Count(zelt::kItems), seeded + static_cast<int>(HostileKeys().size()));
  EXPECT_TRUE(ZeltDb().Schema().TableExists(zelt::kHotlist));
  // "q" and "東" stay apart in the database too.
  EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(zelt::kItems) + " WHERE ItemId1 = ?",
                          {std::string("q")}),
            1);

  // A second export finds every row again by its keys and adds none.
  for (ZeltItemRecord& item : doc_.items) item.archiveItemId = 0;
  ASSERT_TRUE(ZeltDb().Exports().ExportItems());
  std::set<int> again;
  for (const ZeltItemRecord& item : doc_.items) again.insert(item.archiveItemId);
  EXPECT_EQ(again, ids);
  EXPECT_EQ(Count(zelt::kItems), seeded + static_cast<int>(HostileKeys().size()));
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltItemKeysTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
