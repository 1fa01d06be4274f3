// The table ids and names, the column lists and the statements built from them, checked
// without a database.
#include "app/data/project_db/schema/zelt_schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/create_table.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/schema/zelt_table_columns.h"
#include "app/data/project_db/zelt_db.h"
#include "platform/text/text_case.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Checks the schema as pure data: ids map to names, ids and level counts map to column lists, and
// column lists map to CREATE TABLE and CREATE INDEX text. The tests compare exact names and
// statements, and also walk the whole creation order for rules that must hold across tables, such
// as references pointing backwards and constraint names not colliding. The numeric-output layout
// is the exception that needs a document, because its columns follow the design stored there; its
// tests change the fake document first and then ask for the layout.
std::vector<std::string> Names(const std::vector<SqlColumnDef>& columns) {
  std::vector<std::string> names;
  for (const auto& column : columns) names.push_back(column.name);
  return names;
}

// The number of levels decides how many ItemIdN columns a table gets. Without a document the
// numeric output comes back empty, while fixed tables still get their columns.
std::vector<SqlColumnDef> Columns(int tableId, int levels, DbmsKind kind = DbmsKind::SQLite,
                                  const ZeltDbDocument* document = nullptr) {
  std::vector<SqlColumnDef> columns;
  GetZeltTableColumns(document, kind, tableId, levels, columns);
  return columns;
}

TEST(ZeltTableNames, FixedTemplatedAndUnnamedIds) {
  const struct {
    int id;
    int dimension;
    const char* name;
  } cases[] = {
      {36, 0, "ZELT_View_Rollup_To_ItemId0"},
      {93, 3, "ZELT_View_Override_Hist_ItemId3"},
      {77, 1, "ZELT_View_FC_ItemId1"},
      {7, 0, "ZELT_Items"},
      {7, 5, "ZELT_Items"},
      {130, 0, "ZELT_ML_ModelSpecification"},
      {132, 0, "ZELT_View_Overrides_Std"},
      {31, 0, ""},
      {56, 0, ""},
      {124, 0, ""},
      {0, 0, ""},
      {133, 0, ""},
      {-1, 0, ""},
  };
  // The dimension only counts for names built from a template: id 93 with 3 ends in ItemId3, while
  // id 7 is ZELT_Items for both 0 and 5. Gaps in the numbering and ids outside the range give an
  // empty name.
  for (const auto& c : cases) {
    EXPECT_EQ(CZeltDb::GetTableName(c.id, c.dimension), c.name) << c.id << "," << c.dimension;
  }
  // Counting the named ids catches a name added or lost anywhere in the range, which the chosen
  // cases above would not notice.
  int named = 0;
  for (int id = zelt::kFirstTableId; id <= zelt::kLastTableId; ++id)
    named += !zelt::GetZeltTableName(id).empty();
  EXPECT_EQ(named, 129) << "132 ids less 31, 56 and 124";
  EXPECT_EQ(zelt::ZeltSqlName("ZELT_Items", DbmsKind::PostgreSql), "zelt_items");
  EXPECT_EQ(zelt::ZeltSqlName("ZELT_Items", DbmsKind::SQLite), "ZELT_Items");
}

TEST(ZeltTableNames, CreationOrderAndNameMap) {
  const CZeltDb db(nullptr);
  const std::vector<int>& order = db.Schema().TableOrder();
  // Fatal on purpose: the check of the last four entries steps back from the end and needs a list
  // long enough for that.
  ASSERT_EQ(order.size(), 58u);
  EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 58u) << "no table twice";
  EXPECT_EQ(order.front(), zelt::kHierarchy);
  EXPECT_EQ(std::vector<int>(order.end() - 4, order.end()), (std::vector<int>{32, 33, 34, 130}));
  // Every referenced table is created before the tables that reference it.
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Three levels are used so that level columns are part of the check too.
    for (const auto& column : Columns(order[i], 3)) {
      if (column.referencedTable.empty()) continue;
      // The search stops before position i, so a table that is created later, or that refers to
      // itself, counts as not found and fails.
      const auto referenced =
          std::find_if(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(i),
                       [&](int id) { return zelt::GetZeltTableName(id) == column.referencedTable; });
      EXPECT_NE(referenced, order.begin() + static_cast<std::ptrdiff_t>(i))
          << zelt::GetZeltTableName(order[i]) << "." << column.name << " -> " << column.referencedTable;
    }
  }
  EXPECT_EQ(db.Schema().FindTableId("ZELT_Items"), 7);
  EXPECT_EQ(db.Schema().FindTableId("ZELT_Overrides83"), 128);
  // Finding an id by name does not reverse every id's name: 130 is named
  // ZELT_ML_ModelSpecification, yet looking that name up gives 0. Case counts as well, since
  // ZELT_Items is found and zelt_items is not.
  for (const char* absent : {"ZELT_Map_Weekly", "ZELT_Map_Biweekly", "ZELT_Map_Triweekly",
                             "ZELT_ML_ModelSpecification", "zelt_items", "ZELT_View_Input"}) {
    EXPECT_EQ(db.Schema().FindTableId(absent), 0) << absent;
  }
}

TEST(ZeltTableNames, LineKindOfSlot) {
  // Slots 0 and 99 show the fallback: a slot without a kind of its own gives 1 instead of an
  // error.
  const std::pair<int, int> cases[] = {{1, 1},   {2, 2},   {3, 13},  {4, 1}, {11, 12}, {12, 9},
                                       {13, 10}, {14, 11}, {15, 14}, {0, 1}, {99, 1}};
  for (const auto& [slot, kind] : cases) EXPECT_EQ(ZeltInputReads::LineKindOfSlot(slot), kind) << slot;
}

TEST(ZeltSchema, EveryTableHasColumnsWithoutRepeatedNames) {
  // Level 0 covers tables without any ItemIdN column, and 3 covers several, where a numbered name
  // could clash with a fixed one.
  for (const int levels : {0, 1, 3}) {
    for (const int id : zelt::kTableCreationOrder) {
      const auto names = Names(Columns(id, levels));
      ASSERT_FALSE(names.empty()) << id;
      std::set<std::string> upper;
      // Unquoted SQL names are compared without case, so two columns that differ only in case
      // would make CREATE TABLE fail. Folding to upper case makes such a pair collapse in the set.
      for (const auto& name : names) upper.insert(platform::ToUpperText(name));
      EXPECT_EQ(upper.size(), names.size()) << zelt::GetZeltTableName(id) << " repeats a column";
      for (const auto& name : names) EXPECT_TRUE(IsPlainSqlIdentifier(name)) << name;
    }
  }
}

TEST(ZeltSchema, LevelColumnsAndChosenTables) {
  EXPECT_EQ(Names(Columns(zelt::kHierarchy, 0)), (std::vector<std::string>{"HierarchyId"}));
  // Three levels give ItemId0 to ItemId2, placed between the fixed key columns and the
  // description.
  EXPECT_EQ(Names(Columns(zelt::kItems, 3)),
            (std::vector<std::string>{"ItemId", "ExportId", "ItemId0", "ItemId1", "ItemId2", "Description",
                                      "StartYear", "StartPeriod", "Ppy", "Ppc", "ItemType", "Active",
                                      "ExtType", "ExtTypeId"}));
  EXPECT_EQ(Names(Columns(zelt::kMLModelSpecification, 2)),
            (std::vector<std::string>{"ExportId", "ItemId", "ML_Sigma", "ML_SigmaBeta", "ML_sModelDump"}));
  EXPECT_EQ(Names(Columns(zelt::kViewInput, 2)),
            (std::vector<std::string>{"ItemId0", "ItemId1", "Description", "Hist_Year", "Hist_Period", "Ppy",
                                      "Ppc", "Hist_Value"}));
  // References name the table as the system folds it.
  EXPECT_EQ(Columns(zelt::kSigmaSeries, 0, DbmsKind::PostgreSql)[0].referencedTable, "zelt_sigma_point");
  EXPECT_EQ(Columns(zelt::kSigmaSeries, 0, DbmsKind::SQLite)[0].referencedTable, "ZELT_Sigma_Point");
  // The index type is looked up from the back of the list, so a column added after it breaks this
  // check.
  const auto eventIndices = Columns(zelt::kEventIndices, 0);
  EXPECT_EQ(eventIndices.back().name, "Index_Type");
  EXPECT_EQ(eventIndices.back().length, 1);
  EXPECT_TRUE(Columns(124, 2).empty());
  EXPECT_TRUE(Columns(zelt::kNumericOutput, 2).empty()) << "no document, no design";
}

TEST(ZeltSchema, FreeTextsAreUnboundedText) {
  const std::pair<int, const char*> texts[] = {
      {zelt::kProjScript, "ScriptLine"},
      {zelt::kModifiers, "Modifier"},
      {zelt::kOverrides, "Override_Formula"},
      {zelt::kIPOverrides, "Override_Comment"},
      {zelt::kCalcItemDef, "CISComment"},
      {zelt::kItemComments, "Item_Comment"},
      {zelt::kStats, "FC_Model"},
      {zelt::kSettings, "ProjectPassword"},
  };
  for (const auto& [id, name] : texts) {
    // No document is needed to look up a column of these tables, hence the null pointer.
    const CZeltDb db(nullptr);
    EXPECT_EQ(db.Schema().GetColumnDef(id, name).sqlType, kSqlTypeUnboundedText) << name;
  }
  const CZeltDb db(nullptr);
  EXPECT_EQ(db.Schema().GetColumnDef(zelt::kItems, "active").name, "Active") << "found without case";
  // An unknown column is reported by a definition with an empty name, so callers have to test the
  // name before using the rest.
  EXPECT_TRUE(db.Schema().GetColumnDef(zelt::kItems, "NoSuchColumn").name.empty());
}

// The project's own statements: plain names, never quoted.
std::string CreateStatement(DbmsKind kind, std::string_view table, const std::vector<SqlColumnDef>& columns) {
  // The builder gives no value when it refuses a name. The marker text makes a refusal show up in
  // a comparison instead of reading from an empty result.
  const auto statements = BuildCreateTableStatements(kind, "\"", table, columns, 40, true, kOwnTableDdl);
  return statements ? statements->createTable : "(refused)";
}
std::string IndexStatement(DbmsKind kind, std::string_view table, const std::vector<SqlColumnDef>& columns,
                           bool unique) {
  // A refusal and an empty statement are different answers: an empty string means the table has
  // nothing to index, and only a missing value turns into the marker.
  return BuildCreateIndexStatement(kind, "\"", table, columns, unique, kOwnTableDdl).value_or("(refused)");
}

// The statements: one table-level key and named constraints on every system.
TEST(ZeltSchema, CreateStatementsUseTableLevelKeysAndNamedConstraints) {
  const auto columns = Columns(zelt::kTSConversionVal, 0, DbmsKind::PostgreSql);
  // ExportId is NOT NULL and has a foreign key but stays out of the primary key, so being required
  // does not make a column part of the key. The key also spans three columns, which only a
  // table-level constraint can express.
  EXPECT_EQ(
      CreateStatement(DbmsKind::PostgreSql, "zelt_ts_conversion_val", columns),
      "CREATE TABLE zelt_ts_conversion_val (TSConvId INTEGER NOT NULL, ExportId INTEGER NOT NULL, "
      "ItemId INTEGER NOT NULL, Abs_Period INTEGER NOT NULL, TSConvValue FLOAT, "
      "CONSTRAINT PK_zelt_ts_conversion_val PRIMARY KEY (TSConvId, ItemId, Abs_Period), "
      "CONSTRAINT FK_zelt_ts_conversion_val_TSConvId FOREIGN KEY (TSConvId) REFERENCES "
      "zelt_ts_conversion_types (TSConvId), CONSTRAINT FK_zelt_ts_conversion_val_ExportId FOREIGN KEY "
      "(ExportId) REFERENCES zelt_export (ExportId), CONSTRAINT FK_zelt_ts_conversion_val_ItemId FOREIGN "
      "KEY (ItemId) REFERENCES zelt_items (ItemId))");
  EXPECT_EQ(
      CreateStatement(DbmsKind::SQLite, "ZELT_Event_Codes", Columns(zelt::kEventCodes, 0)),
      "CREATE TABLE ZELT_Event_Codes (EventCodeId INTEGER NOT NULL, ExportId INTEGER NOT NULL, Event_Code "
      "FLOAT, Description VARCHAR(240), CONSTRAINT PK_ZELT_Event_Codes PRIMARY KEY (EventCodeId), "
      "CONSTRAINT FK_ZELT_Event_Codes_ExportId FOREIGN KEY (ExportId) REFERENCES ZELT_Export (ExportId))");
  // Constraint names are unique over the whole schema.
  std::set<std::string> names;
  // Counts each constraint found, while the set keeps distinct names; the two agree only if no
  // name occurs twice.
  std::size_t count = 0;
  for (const int id : zelt::kTableCreationOrder) {
    const std::string table = zelt::GetZeltTableName(id);
    const std::string sql = CreateStatement(DbmsKind::SQLite, table, Columns(id, 3));
    for (std::size_t at = sql.find("CONSTRAINT "); at != std::string::npos;
         at = sql.find("CONSTRAINT ", at + 1)) {
      // 11 is the length of "CONSTRAINT " with its space, so the name starts there and runs to the
      // next space: "CONSTRAINT PK_ZELT_Event_Codes PRIMARY" yields PK_ZELT_EVENT_CODES after
      // folding.
      const std::size_t begin = at + 11;
      names.insert(platform::ToUpperText(sql.substr(begin, sql.find(' ', begin) - begin)));
      ++count;
    }
  }
  EXPECT_EQ(names.size(), count);
  // Guards against an empty success: if the search found nothing, both numbers above would be 0
  // and still match.
  EXPECT_GT(count, 100u);
}

TEST(ZeltSchema, IndexStatements) {
  const auto items = Columns(zelt::kItems, 2);
  EXPECT_EQ(
      IndexStatement(DbmsKind::PostgreSql, "zelt_items", items, true),
      "CREATE UNIQUE INDEX IF NOT EXISTS IDX_zelt_items ON zelt_items (ItemId, ExportId, ItemId0, ItemId1)");
  // SQL Server has no IF NOT EXISTS for CREATE INDEX, so the clause is left out there and the
  // caller cannot rely on the statement being repeatable.
  EXPECT_EQ(IndexStatement(DbmsKind::SqlServer, "ZELT_Items", items, false),
            "CREATE INDEX IDX_ZELT_Items ON ZELT_Items (ItemId, ExportId, ItemId0, ItemId1)");
  // More index columns than the system allows: the first ones, not unique.
  const std::string wide = IndexStatement(DbmsKind::SQLite, "t", Columns(zelt::kItems, 14), true);
  EXPECT_EQ(wide.rfind("CREATE INDEX IF NOT EXISTS IDX_t ON t (ItemId, ExportId, ItemId0,", 0), 0u) << wide;
  // 14 levels call for 16 index columns: ItemId, ExportId and ItemId0 to ItemId13. The list ends
  // at ItemId12, which makes 15. UNIQUE has to go along with the dropped column, because rows that
  // differ only in ItemId13 would otherwise be rejected.
  EXPECT_NE(wide.find("ItemId12)"), std::string::npos) << wide;
  // Without a document there are no columns, and so no index: the result is empty, not a refusal.
  EXPECT_TRUE(IndexStatement(DbmsKind::SQLite, "t", Columns(zelt::kNumericOutput, 2), true).empty());
}

TEST(ZeltSchema, TableNamesFromOutsideAreChecked) {
  // A name may have one plain part or several joined by single dots. Each part has to stand as an
  // identifier by itself, which is why a leading, trailing or doubled dot fails.
  EXPECT_EQ(CheckedTableName("Output_2024"), "Output_2024");
  EXPECT_EQ(CheckedTableName("sales.forecast"), "sales.forecast");
  for (const char* bad : {"", "1abc", "a b", "x;DROP TABLE y", "a.", ".a", "a..b", "\"q\"", "a-b"}) {
    EXPECT_FALSE(CheckedTableName(bad)) << bad;
  }
  // Own names are never quoted, so a name that would need quotes is refused.
  EXPECT_EQ(CreateStatement(DbmsKind::PostgreSql, "my table", Columns(zelt::kUnits, 1)), "(refused)");
  EXPECT_EQ(IndexStatement(DbmsKind::SQLite, "a;b", Columns(zelt::kItems, 1), true), "(refused)");
}

// ---- the numeric-output layout ----

class NumericOutputLayout : public ::testing::Test {
 protected:
  // Passes the document by pointer, so a test can change the design between two calls and get the
  // new layout.
  std::vector<SqlColumnDef> Layout(int levels) {
    return Columns(zelt::kNumericOutput, levels, DbmsKind::SQLite, &document_);
  }
  FakeZeltDbDocument document_;
};

// One label for two levels shows both caption cases: the first column takes the label, the second
// falls back to its own name. Year and period are present even when the design asks for nothing.
TEST_F(NumericOutputLayout, EmptyDesignGivesLevelsAndPeriod) {
  document_.levelLabels = {"Region"};
  const auto columns = Layout(2);
  EXPECT_EQ(Names(columns), (std::vector<std::string>{"ItemId0", "ItemId1", "FC_Year", "FC_Period"}));
  EXPECT_EQ(GetColumnCaption(columns[0]), "Region");
  EXPECT_EQ(GetColumnCaption(columns[1]), "ItemId1") << "no label for the second level: the name";
  EXPECT_EQ(GetColumnCaption(columns[2]), "Year");
  EXPECT_TRUE(columns[2].isKey);
}

TEST_F(NumericOutputLayout, ChosenAttributesAndRowTypesInDocumentOrder) {
  document_.design.itemWidth = 12;
  document_.attributes = {"A", "B", "C", "D"};
  // Chosen in the order D, B but laid out as B, D, because the document's own order wins. The
  // numbers in Filter0 and Filter1 count the chosen attributes, not their places in the document,
  // where B is second and D fourth.
  document_.chosenAttributes = {"D", "B"};
  document_.rowTypes = {"Promo", "Budget", "Plan"};
  // A chosen row type that the document does not have is dropped without a column, so three
  // choices give only ExtRow0 and ExtRow1.
  document_.chosenRowTypes = {"Plan", "Promo", "Unknown"};
  document_.design.rowTypeWidth = 9;
  const auto columns = Layout(1);
  EXPECT_EQ(Names(columns), (std::vector<std::string>{"ItemId0", "Filter0", "Filter1", "FC_Year", "FC_Period",
                                                      "ExtRow0", "ExtRow1"}));
  EXPECT_EQ(GetColumnCaption(columns[1]), "B");
  EXPECT_EQ(GetColumnCaption(columns[2]), "D");
  EXPECT_EQ(columns[1].length, 12);
  EXPECT_EQ(GetColumnCaption(columns[5]), "Promo");
  EXPECT_EQ(GetColumnCaption(columns[6]), "Plan");
  EXPECT_EQ(columns[6].length, 9);
  EXPECT_EQ(columns[6].sqlType, 8);
}

TEST_F(NumericOutputLayout, DateWidthsAndLabel) {
  document_.design.dateLabel = true;
  // In the negative cases the length is the magnitude less one: -5 gives 4 and -1 gives 0. Zero
  // and positive widths are taken as they are, and one width serves year, period and label alike.
  const std::pair<int, int> widths[] = {{-5, 4}, {-1, 0}, {0, 0}, {7, 7}};
  for (const auto& [dateWidth, expected] : widths) {
    document_.design.dateWidth = dateWidth;
    const auto columns = Layout(0);
    ASSERT_EQ(Names(columns), (std::vector<std::string>{"FC_Year", "FC_Period", "Date_Label"}));
    for (const auto& column : columns) EXPECT_EQ(column.length, expected) << dateWidth << " " << column.name;
    EXPECT_EQ(columns[2].sqlType, 1);
  }
}

TEST_F(NumericOutputLayout, EveryOptionalColumnInOrderWithoutRepeatedNames) {
  NumericOutputDesign& d = document_.design;
  // Pointers to members let one loop switch on all 17 optional columns. A new width in the design
  // has to be added here, or its column stays untested.
  for (int NumericOutputDesign::*width :
       {&NumericOutputDesign::descriptionWidth, &NumericOutputDesign::unitsWidth,
        &NumericOutputDesign::paretoListWidth, &NumericOutputDesign::paretoPercentageWidth,
        &NumericOutputDesign::paretoRankWidth, &NumericOutputDesign::paretoPercentileWidth,
        &NumericOutputDesign::histPlusForecastWidth, &NumericOutputDesign::historyWidth,
        &NumericOutputDesign::forecastHistoryWidth, &NumericOutputDesign::fittedWidth,
        &NumericOutputDesign::forecastWidth, &NumericOutputDesign::statForecastWidth,
        &NumericOutputDesign::baseForecastWidth, &NumericOutputDesign::lowerLimitWidth,
        &NumericOutputDesign::upperLimitWidth, &NumericOutputDesign::safetyWidth,
        &NumericOutputDesign::seasonalIndicesWidth}) {
    d.*width = 10;
  }
  // Zero is still a request for the units column, so it cannot double as "off"; the design without
  // settings, which has no such column, must therefore hold another value.
  d.unitsWidth = 0;
  const auto columns = Layout(1);
  // 20 names: one level, year and period, and the 17 switched on above. Date_Label is missing
  // because its flag was not set. The order matters, as the checks below pick columns by position.
  EXPECT_EQ(Names(columns),
            (std::vector<std::string>{
                "ItemId0",          "Description",   "UnitsDesc",        "ParetoList",
                "ParetoPercentage", "ParetoRank",    "ParetoPercentile", "FC_Year",
                "FC_Period",        "Hist_FC_Value", "Hist_Value",       "Forecast_Hist_Value",
                "Fitted_Value",     "FC_Value",      "FC_Stat",          "FC_Base",
                "FC_Lower",         "FC_Upper",      "FC_CumConfLimit",  "FC_Indices"}));
  EXPECT_EQ(GetColumnCaption(columns[9]), "History plus Point Forecast");
  EXPECT_EQ(GetColumnCaption(columns[10]), "History");
  EXPECT_EQ(columns[2].length, 0) << "a units width of 0 keeps the column";
  EXPECT_EQ(columns[5].sqlType, 4);
  // Only the item and period columns are indexed; the layout never gets an index anyway.
  for (const auto& column : columns) {
    EXPECT_EQ(column.isKey,
              column.name == "ItemId0" || column.name == "FC_Year" || column.name == "FC_Period")
        << column.name;
  }
}

} // namespace
} // namespace vantrel::data
