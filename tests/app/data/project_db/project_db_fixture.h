// The project-database fixture: a fresh database per test on SQLite (foreign keys enforced)
// and on the private PostgreSQL server, a stand-in document, a recording prompt on the connection, and
// two projects that share item keys, so every test can prove that an operation on one
// project leaves the other's rows alone.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/utilities/date_helpers.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/schema/zelt_table_columns.h"
#include "app/data/project_db/zelt_db.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/data/odbc/odbc_test_database.h"

namespace vantrel::data {

// A document whose answers the test sets.
struct FakeZeltDbDocument : ZeltDbDocument,
                            public ZeltProjectDocument,
                            public ZeltItemsDocument,
                            public ZeltRunDocument,
                            public ZeltSchemaDocument,
                            public ZeltExportDocument,
                            public ZeltStructureDocument,
                            public ZeltModifierDocument,
                            public ZeltOverrideDocument,
                            public ZeltCommitDocument,
                            public ZeltArchiveDocument,
                            public ZeltInputDocument,
                            public ZeltNumericOutputDocument {
  // Every part of the document is this object.
  const ZeltProjectDocument& Project() const override { return *this; }
  const ZeltItemsDocument& Items() const override { return *this; }
  const ZeltRunDocument& Run() const override { return *this; }
  const ZeltSchemaDocument& Schema() const override { return *this; }
  const ZeltExportDocument& Exports() const override { return *this; }
  const ZeltStructureDocument& Structure() const override { return *this; }
  const ZeltModifierDocument& Modifiers() const override { return *this; }
  const ZeltOverrideDocument& Overrides() const override { return *this; }
  const ZeltCommitDocument& Commits() const override { return *this; }
  const ZeltArchiveDocument& Archive() const override { return *this; }
  const ZeltInputDocument& Inputs() const override { return *this; }
  const ZeltNumericOutputDocument& NumericOutput() const override { return *this; }
  // The system clock, as the document's; tests that pin the time answer themselves.
  platform::OleDate CurrentUtcTime() const override { return app::GetCurrentUtcOleDateTime(); }
  platform::OleDate CurrentLocalTime() const override {
    return app::OleDateUtcToLocal(app::GetCurrentUtcOleDateTime());
  }

  int maxAttrLen = 40;
  int itemCount = 0;
  int maxDepth = -1;
  bool ownDatabaseOpen = false;
  int ownDatabaseLevels = 0;
  NumericOutputDesign design;
  std::vector<std::string> levelLabels;
  std::vector<std::string> attributes;
  std::set<std::string> chosenAttributes;
  std::set<std::string> chosenRowTypes;
  std::vector<std::string> rowTypes;
  mutable std::vector<std::string> statusTexts;
  int projectDocId = 0;
  std::string title;
  std::vector<std::string> scriptLines;
  std::vector<int> definition;
  std::vector<std::string> units;
  std::string defaultUnits;
  int unitsIndex = -1;
  mutable std::vector<ZeltItemRecord> items;
  mutable std::vector<std::pair<int, std::string>> itemMessages;
  // The trained machine-learning models by item index.
  std::map<int, MLModelDescription> mlModels;
  std::map<int, ItemStatusRecord> statuses;
  std::vector<ZeltStatusDefinition> statusDefinitions;
  std::map<int, ZeltItemEvents> events;
  // The sigma records by item index; items without one answer none.
  std::map<int, SigmaRecord> sigmaRecords;

  int MaxAttrLen() const override { return maxAttrLen; }
  int ItemCount() const override { return itemCount; }
  int MaxDepth() const override { return maxDepth; }
  bool IsOwnDatabaseOpen() const override { return ownDatabaseOpen; }
  int OwnDatabaseLevelCount() const override { return ownDatabaseLevels; }
  NumericOutputDesign GetNumericOutputDesign() const override { return design; }
  std::vector<std::string> LevelLabels() const override { return levelLabels; }
  std::vector<std::string> AttributeNames() const override { return attributes; }
  std::set<std::string> ChosenOutputAttributes() const override { return chosenAttributes; }
  std::set<std::string> ChosenOutputRowTypes() const override { return chosenRowTypes; }
  std::vector<std::string> RowTypeNamesOfCategory(int reportKind, int categoryId) const override {
    return reportKind == 8 && categoryId == 33326 ? rowTypes : std::vector<std::string>{};
  }
  int ProjectDocId() const override { return projectDocId; }
  std::string ProjectTitle() const override { return title; }
  std::vector<std::string> ScriptLines() const override { return scriptLines; }
  std::vector<int> HierarchyDefinition() const override { return definition; }
  std::vector<std::string> UnitsNames() const override { return units; }
  std::string DefaultUnitsName() const override { return defaultUnits; }
  int CurrentUnitsIndex() const override { return unitsIndex; }
  ZeltItemRecord ItemRecord(int index) const override { return items.at(static_cast<std::size_t>(index)); }
  void SetArchiveItemId(int index, int itemId) const override {
    items.at(static_cast<std::size_t>(index)).archiveItemId = itemId;
  }
  void AddMessage(int itemIndex, std::string_view text) const override {
    itemMessages.emplace_back(itemIndex, std::string(text));
  }
  void ShowStatusText(std::string_view text) const override { statusTexts.emplace_back(text); }
  void RestoreStatusText() const override { statusTexts.emplace_back("<restored>"); }

  // Answers of a document without these data; a test that needs one derives and answers.
  int ForecastOrigin() const override { return 0; }
  int FirstHistoricYear() const override { return 0; }
  int FirstHistoricPeriod() const override { return 0; }
  int PeriodsPerYear() const override { return 0; }
  int FindItemByPath(const std::vector<std::string>&) const override { return -1; }
  std::vector<int> EndItems() const override { return {}; }
  ZeltItemValues ItemValues(int) const override { return {}; }
  double UnitFactor(int, int) const override { return 1.0; }
  int LastHistoricPeriod() const override { return 0; }
  int ForecastHorizon() const override { return 0; }
  int MaxBatchTransItems() const override { return 4000; }
  std::string PeriodLabel(int absPeriod) const override { return std::to_string(absPeriod); }
  ZeltArchiveSettings ArchiveSettings() const override { return {}; }
  std::vector<ZeltRowLabel> OverrideRowLabels() const override { return {}; }
  std::string ModifierText(int) const override { return {}; }
  bool ReportWarnings() const override { return false; }
  ZeltItemAttributes ItemAttributes(int) const override { return {}; }
  std::vector<std::string> ConversionUnitsNames() const override { return {}; }
  std::vector<std::string> FilterDescriptions() const override { return {}; }
  std::vector<ZeltKeyedFilterValues> KeyedFilterValues() const override { return {}; }
  double HelperUnitFactor(int, int) const override { return 1.0; }
  int HelperCount() const override { return 0; }
  ZeltHelperRecord HelperRecord(int) const override { return {}; }
  void SetHelperArchiveId(int, int) const override {}
  void ClearForecastChangedFlags() const override {}
  platform::ProgressSink* Progress() const override { return nullptr; }
  int DocumentState() const override { return 2; }
  int FindExternalRowIndex(std::string_view) const override { return -1; }
  int FindCalcRowIndex(std::string_view) const override { return -1; }
  int ApplyModifiers(int, std::string_view) const override { return 0; }
  bool OverrideMode83() const override { return false; }
  int ItemTimeFence(int) const override { return 0; }
  void RecordEditedOverrideCell(int, int) const override {}
  void ClearItemOverrides(int) const override {}
  int ClearAllItemOverrides() const override { return 0; }
  void ClearSingleRowOverrideMaps() const override {}
  void SetArchivedForecast(int, bool, int, int, int, double) const override {}
  int LastSavedExportId() const override { return 0; }
  bool QueryItemOverrides(int, std::vector<OverrideEntry>&, int, int) const override { return false; }
  bool ItemHasOverrides(int) const override { return false; }
  bool ItemOverridesChanged(int) const override { return false; }
  void SetItemOverrideComment(int) const override {}
  void SetItemOverridesChanged(int) const override {}
  bool EvaluateOverrideFormulas(int, int, const std::map<int, std::string>&, double&, double&,
                                std::string&) const override {
    return false;
  }
  void AddFormulaErrorMessage(int, int, std::string_view, std::string_view) const override {}
  bool EditedOverrideCellsEmpty() const override { return true; }
  std::vector<std::string> OverrideRowNames(int) const override { return {}; }
  std::string OverrideRowLabel(int row) const override { return std::to_string(row); }
  void WriteLogLine(std::string_view) const override {}
  bool DiagnosticMode() const override { return false; }
  bool IsQuiet() const override { return true; }
  std::string NullOutputToken() const override { return {}; }
  std::string ProjectConnectString() const override { return {}; }
  int LastWriterProductCode() const override { return 0; }
  std::string LastWriterVersion() const override { return {}; }
  void SetTimeFenceValue(int, int, double) const override {}
  bool IsDeadItem(int) const override { return false; }
  void ReportMissingHelperSeries(int) const override {}
  int CollaborationType() const override { return 0; }
  std::vector<int> InactiveItems() const override { return {}; }
  std::map<double, std::string> EventCodes() const override { return {}; }
  std::optional<MLModelDescription> ItemMLModelDescription(int index) const override {
    const auto found = mlModels.find(index);
    if (found == mlModels.end()) return std::nullopt;
    return found->second;
  }
  ItemStatusRecord ItemStatus(int index) const override {
    const auto found = statuses.find(index);
    return found != statuses.end() ? found->second : ItemStatusRecord{};
  }
  std::vector<ZeltStatusDefinition> StatusDefinitions() const override { return statusDefinitions; }
  std::optional<SigmaRecord> ItemSigmaRecord(int index) const override {
    const auto found = sigmaRecords.find(index);
    if (found == sigmaRecords.end()) return std::nullopt;
    return found->second;
  }
  std::optional<ZeltItemEvents> ItemEvents(int index) const override {
    const auto found = events.find(index);
    if (found == events.end()) return std::nullopt;
    return found->second;
  }
  int DefaultTimeFence() const override { return 0; }
  ZeltInputSettings InputSettings() const override {
    return {ItemCount() > 0 ? MaxDepth() + 1 : 0, false, false, -1, PeriodsPerYear()};
  }
  void SetDateDescriptions(const std::map<int, std::string>&) const override {}
  std::string FormatDateText(double oleDate, int) const override { return std::to_string(oleDate); }
  ZeltNumericOutputSettings NumericOutputSettings() const override { return {}; }
  ZeltOutputRowType OutputRowType(std::string_view name) const override {
    return {std::string(name), 0, false, 0};
  }
  int FindUnits(std::string_view) const override { return -1; }
  bool NumericOutputItem(int, bool, bool, const std::vector<ZeltOutputRowType>&,
                         ZeltOutputItem&) const override {
    return false;
  }
  void MapOutputRow(int, int) const override {}
  void FinishReportSheet(int, app::CSheetTable&) const override {}
};

// Finds the document's items by their keys as the database gives them (a blank level
// "NULL", trailing blank levels left out of the items' keys).
struct KeyedItemsDocument : FakeZeltDbDocument {
  int FindItemByPath(const std::vector<std::string>& keys) const override {
    std::vector<std::string> trimmed = keys;
    while (!trimmed.empty() && (trimmed.back() == "NULL" || trimmed.back().empty())) trimmed.pop_back();
    for (std::size_t index = 0; index < items.size(); ++index)
      if (items[index].levelKeys == trimmed) return static_cast<int>(index);
    return -1;
  }
};

class ProjectDbTest : public OdbcDatabaseTest {
 protected:
  static constexpr int kLevels = 2;
  static constexpr int kProjectA = 1;
  static constexpr int kProjectB = 2;

  void SetUp() override {
    OdbcDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    db_ = std::make_unique<CZeltDb>(&document_, &Db());
    db_->ReadDbmsInfo();
  }

  std::string SqliteOptions() const override { return "FKSupport=yes;"; }

  CZeltDb& ZeltDb() { return *db_; }
  std::string Name(int tableId) const { return zelt::ZeltSqlName(zelt::GetZeltTableName(tableId), kind_); }

  // The texts of the messages shown so far, in order, and the text of a string-table
  // message with its arguments, to compare them with.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& message : prompt_->Messages()) texts.push_back(message.text);
    return texts;
  }
  static std::string Message(int stringId, const std::vector<std::string>& arguments = {}) {
    return FormatResourceMessage(stringId, arguments);
  }

  // How many write transactions the SQLite file has committed: the file change counter, the
  // four big-endian bytes at offset 24 of its header, which every commit increments.
  std::uint32_t SqliteCommitCount() const {
    std::ifstream file(databaseFile_, std::ios::binary);
    unsigned char bytes[28] = {};
    file.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    if (file.gcount() != sizeof bytes) return 0;
    return static_cast<std::uint32_t>(bytes[24]) << 24 | static_cast<std::uint32_t>(bytes[25]) << 16 |
           static_cast<std::uint32_t>(bytes[26]) << 8 | static_cast<std::uint32_t>(bytes[27]);
  }

  // Binds the database to a test's own document and seeds the two projects, at kLevels
  // levels.
  void SeedTwoProjectsFor(FakeZeltDbDocument& document) {
    db_ = std::make_unique<CZeltDb>(&document, &Db());
    db_->ReadDbmsInfo();
    SeedTwoProjects();
    ZeltDb().SetLevelCount(kLevels);
  }
  // The same, with the document project 1 (document id 7) and its two seeded items: the
  // group North (archive id 10) and North > Widget (11).
  void SeedAsProjectOne(FakeZeltDbDocument& document) {
    SeedTwoProjectsFor(document);
    document.projectDocId = 7;
    document.maxDepth = 1;
    for (const auto& [keys, kind, id] : std::vector<std::tuple<std::vector<std::string>, int, int>>{
             {{"North"}, 3, 10}, {{"North", "Widget"}, 1, 11}}) {
      ZeltItemRecord item;
      item.kind = kind;
      item.levelKeys = keys;
      item.archiveItemId = id;
      document.items.push_back(item);
    }
    document.itemCount = 2;
  }
  // The rows of the table that meet the condition.
  int Count(int tableId, const std::string& where = "1 = 1") {
    return QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(tableId) + " WHERE " + where);
  }
  // The same, with the document a third project (id 9) beside them.
  void SeedBesideTwoProjects(FakeZeltDbDocument& document) {
    SeedTwoProjectsFor(document);
    document.projectDocId = 9;
  }

  // Creates every table with two levels and two projects whose items share their keys:
  // each project has its export, two items (an end item and its group), history, modifiers,
  // settings and script lines.
  void SeedTwoProjects() {
    ASSERT_TRUE(ZeltDb().Schema().CreateAllTables(kLevels));
    Run("INSERT INTO " + Name(zelt::kHierarchy) + " (HierarchyId, BaseColId0, BaseColId1) VALUES (1, 0, 1)");
    Run("INSERT INTO " + Name(zelt::kUnits) + " (UnitsId, Description) VALUES (1, 'Base')");
    for (const int project : {kProjectA, kProjectB}) {
      const std::vector<platform::OdbcParam> p = {std::int64_t{project}};
      Run("INSERT INTO " + Name(zelt::kProjects) +
              " (ProjectId, ProjectDocId, Consolidated, Project_Title) "
              "VALUES (?, 7, 0, 'Shared keys')",
          p);
      Run("INSERT INTO " + Name(zelt::kExport) +
              " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, "
              "Abs_Period_Orig, Last_User) VALUES (?, 'Init', 1, 1, ?, 24120, 'planner')",
          {std::int64_t{project}, std::int64_t{project}});
      const std::int64_t group = project * 10;
      const std::int64_t item = group + 1;
      Run("INSERT INTO " + Name(zelt::kItems) +
              " (ItemId, ExportId, ItemId0, Description, ItemType, Active) "
              "VALUES (?, ?, 'North', 'Region', 3, 'Y')",
          {group, std::int64_t{project}});
      Run("INSERT INTO " + Name(zelt::kItems) +
              " (ItemId, ExportId, ItemId0, ItemId1, Description, ItemType, "
              "Active) VALUES (?, ?, 'North', 'Widget', 'Blue widget', 1, 'Y')",
          {item, std::int64_t{project}});
      for (const std::int64_t id : {group, item}) {
        Run("INSERT INTO " + Name(zelt::kHistory) +
                " (ItemId, ExportId, Abs_Period, Hist_Value) VALUES (?, ?, "
                "24119, 5.5)",
            {id, std::int64_t{project}});
        Run("INSERT INTO " + Name(zelt::kModifiers) + " (ItemId, Modifier) VALUES (?, 'EXPERT')", {id});
      }
      Run("INSERT INTO " + Name(zelt::kSettings) + " (ExportId, ForecastHorizon) VALUES (?, 12)", p);
      Run("INSERT INTO " + Name(zelt::kProjScript) +
              " (ProjectId, LineNum, ScriptLine) VALUES (?, 0, "
              "'North\\Widget')",
          p);
    }
  }

  // The rows of a seeded table that belong to the project: by ProjectId, by ExportId
  // through the export records, or by ItemId through the items and their export records.
  int RowsOfProject(int tableId, int project) {
    std::vector<SqlColumnDef> columns;
    GetZeltTableColumns(nullptr, kind_, tableId, kLevels, columns);
    const auto has = [&](const char* name) {
      for (const auto& column : columns) {
        if (column.name == name) return true;
      }
      return false;
    };
    const std::string exports = "SELECT ExportId FROM " + Name(zelt::kExport) + " WHERE ProjectId = ?";
    std::string where;
    if (has("ProjectId")) {
      where = "ProjectId = ?";
    } else if (has("ExportId")) {
      where = "ExportId IN (" + exports + ")";
    } else {
      where = "ItemId IN (SELECT ItemId FROM " + Name(zelt::kItems) + " WHERE ExportId IN (" + exports + "))";
    }
    return QueryIntValue(Db(), "SELECT COUNT(*) FROM " + Name(tableId) + " WHERE " + where,
                         {std::int64_t{project}});
  }

  // Row counts of both projects over the seeded tables.
  std::map<int, std::pair<int, int>> ProjectRows() {
    std::map<int, std::pair<int, int>> rows;
    for (const int table : {zelt::kProjects, zelt::kExport, zelt::kItems, zelt::kHistory, zelt::kModifiers,
                            zelt::kSettings, zelt::kProjScript}) {
      rows[table] = {RowsOfProject(table, kProjectA), RowsOfProject(table, kProjectB)};
    }
    return rows;
  }

  FakeZeltDbDocument document_;
  std::unique_ptr<CZeltDb> db_;
};

} // namespace vantrel::data
