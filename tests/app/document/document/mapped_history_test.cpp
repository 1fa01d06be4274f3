// Product mappings applied to the fixture project (North: A, B; South: C; monthly 2020-01 to
// 2021-12, every item's history 1, 2, ..., 24) and the import of mapped history from its
// sources, over a recording project database.
#include "app/document/document/mapped_history.h"

#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/imports/product_mappings/mapped_history_import.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int P2020_01 = 2020 * 12 + 1;

class MappedHistoryTest : public InputDataTest {
 protected:
  std::unique_ptr<CScriptDoc> MakeMappedProject() {
    auto database = std::make_unique<FakeDatabase>();
    database->connected = true;
    db_ = database.get();
    ownItemsDatabase_ = std::move(database);
    auto doc = MakeProject();
    a_ = Index(*doc, {"North", "A"});
    b_ = Index(*doc, {"North", "B"});
    c_ = Index(*doc, {"South", "C"});
    south_ = Index(*doc, {"South", "NULL"});
    return doc;
  }
  static int Index(const CScriptDoc& doc, const KeyPath& path) {
    return doc.MainItems().FindItemByPath(path);
  }
  static std::string Label(int period) { return app::FormatPeriodLabel(period, 12, app::PeriodLabelStyle()); }

  static ProductMappingSource Source(int item, double share, int begin, int end) {
    ProductMappingSource source;
    source.nItem = item;
    source.dAlloc = share;
    source.nBegin = begin;
    source.nEnd = end;
    return source;
  }
  static double Mapped(const CScriptDoc& doc, int item, int period) {
    const auto& values = doc.GetItem(item)->mappedHistory.Read();
    const auto found = values.find(period);
    return found == values.end() ? kMissingValue : found->second;
  }
  // A product-mapping source: its file names the workbook.
  static DataSourceDef FileSource(const std::string& path) {
    DataSourceDef source;
    source.Slot = 15;
    source.Path = path;
    return source;
  }
  // The messages the import showed at its end.
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const MessageEntry& entry : dialogs_->shownMessages) texts.push_back(entry.text);
    return texts;
  }
  int CountCalls(const std::string& text) const {
    return static_cast<int>(std::count(db_->calls.begin(), db_->calls.end(), text));
  }

  FakeDatabase* db_ = nullptr;
  int a_ = -1, b_ = -1, c_ = -1, south_ = -1;
};

// Shares 0.6 of A over 2020-01..03 and 0.4 of B over 2020-02..04, worked by hand from the
// histories 1, 2, 3, 4: 0.6; 1.2 + 0.8 = 2; 1.8 + 1.2 = 3; 1.6. C has history of its own in
// every period, so no period is filled with zero.
TEST_F(MappedHistoryTest, SharesOfTwoSourcesAddUpPerPeriodAndReachTheGroup) {
  auto doc = MakeMappedProject();
  ProductMapping mapping(c_);
  mapping.sources.emplace(a_, Source(a_, 0.6, P2020_01, P2020_01 + 2));
  mapping.sources.emplace(b_, Source(b_, 0.4, P2020_01 + 1, P2020_01 + 3));
  EXPECT_TRUE(ApplyProductMapping(*doc, mapping, false, false));

  const std::vector<double> expected = {0.6, 2.0, 3.0, 1.6, kMissingValue};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(Mapped(*doc, c_, P2020_01 + static_cast<int>(i)), expected[i], 1e-12) << i;
  }
  // The database got the mapping in a transaction of its own, with its total of 7.2.
  ASSERT_EQ(db_->exportedMappings.size(), 1u);
  EXPECT_NEAR(db_->exportedMappings[0].dMappedTotal, 7.2, 1e-12);
  EXPECT_EQ(CountCalls("supersessions own"), 1);
  // Without group mapping the group carries its member's mapped history.
  EXPECT_NEAR(Mapped(*doc, south_, P2020_01 + 1), 2.0, 1e-12);
  EXPECT_TRUE(doc->GetItem(c_)->bForecastPending);
}

TEST_F(MappedHistoryTest, IncrementAddsToTheTargetAndReplaceStartsAgain) {
  auto doc = MakeMappedProject();
  ProductMapping first(c_);
  first.sources.emplace(a_, Source(a_, 1.0, P2020_01, P2020_01 + 1)); // 1, 2
  ApplyProductMapping(*doc, first, false, false);

  ProductMapping more(c_);
  more.sources.emplace(b_, Source(b_, 0.5, P2020_01 + 1, P2020_01 + 2)); // -, 1, 1.5
  ApplyProductMapping(*doc, more, false, false);
  EXPECT_NEAR(Mapped(*doc, c_, P2020_01), 1.0, 1e-12);
  EXPECT_NEAR(Mapped(*doc, c_, P2020_01 + 1), 3.0, 1e-12);
  EXPECT_NEAR(Mapped(*doc, c_, P2020_01 + 2), 1.5, 1e-12);

  more.bIncrement = 0;
  ApplyProductMapping(*doc, more, false, false);
  EXPECT_EQ(Mapped(*doc, c_, P2020_01), kMissingValue); // replaced: no longer mapped
  EXPECT_NEAR(Mapped(*doc, c_, P2020_01 + 1), 1.0, 1e-12);
}

TEST_F(MappedHistoryTest, ZeroHistoryOptionMapsTheSourceAwayAndARefusedWriteStillChangesTheItems) {
  auto doc = MakeMappedProject();
  db_->supersessionsSucceed = false;
  ProductMapping mapping(c_);
  mapping.bSetFhToZero = 1;
  mapping.sources.emplace(a_, Source(a_, 1.0, 0, 0));
  EXPECT_FALSE(ApplyProductMapping(*doc, mapping, false, false));
  EXPECT_TRUE(doc->GetItem(a_)->IsMappedAway());
  EXPECT_TRUE(db_->Exports().IsPending(PendingExport::Modifiers));
  // The whole history of A (open begin and end) went to C.
  EXPECT_EQ(Mapped(*doc, c_, P2020_01), 1.0);
  EXPECT_EQ(Mapped(*doc, c_, P2020_01 + 23), 24.0);
}

TEST_F(MappedHistoryTest, MarkingForecastsPendingByModeAndAutomaticRun) {
  struct Case {
    const char* name;
    int state;
    int mode;
    bool autoRecalc;
    bool noPost;
    int stateAfter;
    int forecastMode;
    bool posted;
  };
  const std::vector<Case> cases = {
      {"no forecasts: nothing", kStateDataRead, 3, true, false, kStateDataRead, 3, false},
      {"bulk drops to data read and posts", kStateForecastMade, 3, false, false, kStateDataRead, 3, true},
      {"bulk without posting", kStateForecastMade, 3, true, true, kStateDataRead, 3, false},
      {"conditional with automatic run posts", kStateForecastMade, 2, true, false, kStateForecastMade, 2,
       true},
      {"conditional without it only updates", kStateForecastMade, 2, false, false, kStateForecastMade, 2,
       false},
  };
  for (const Case& c : cases) {
    auto doc = MakeMappedProject();
    doc->SetProjectState(c.state);
    doc->Options().AutoRecalc = c.autoRecalc ? 1 : 0;
    doc->RunState().RequestBulkForecast(); // what the read left
    MarkForecastsPending(*doc, c.mode, c.noPost);
    EXPECT_EQ(doc->GetProjectState(), c.stateAfter) << c.name;
    EXPECT_EQ(doc->RunState().PendingMode(), c.forecastMode) << c.name;
    const auto posted = Posted();
    const bool forecastPosted = std::any_of(posted.begin(), posted.end(),
                                            [](const CommandMessage& m) { return m.id == ID_DATA_FORECAST; });
    EXPECT_EQ(forecastPosted, c.posted) << c.name;
  }
}

// Two workbook mappings of one target with no mapped history yet: no question, the first
// replaces and the second adds, so the target gets A (2020-01..02: 1, 2) plus half of B
// (2020-02..03: 1, 1.5).
TEST_F(MappedHistoryTest, WorkbookMappingsOfOneTargetAddUpUnderOneExportRecord) {
  auto doc = MakeMappedProject();
  doc->SetProjectState(kStateForecastMade);
  doc->Options().AutoRecalc = 1;
  const std::string path = WriteFixture(
      "mapping.xlsx",
      {{"Region", "Customer", "Region", "Customer", "BEGIN", "END", "ALLOC"},
       {"South", "C", "North", "A", "#" + std::to_string(P2020_01), "#" + std::to_string(P2020_01 + 1), "#1"},
       {"South", "C", "North", "B", "#" + std::to_string(P2020_01 + 1), "#" + std::to_string(P2020_01 + 2),
        "#0.5"}});
  EXPECT_EQ(ImportMappedHistory(*doc, {FileSource(path)}), 2);
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_NEAR(Mapped(*doc, c_, P2020_01), 1.0, 1e-12);
  EXPECT_NEAR(Mapped(*doc, c_, P2020_01 + 1), 3.0, 1e-12);
  EXPECT_NEAR(Mapped(*doc, c_, P2020_01 + 2), 1.5, 1e-12);
  ASSERT_EQ(db_->exportedMappings.size(), 2u);
  EXPECT_EQ(db_->exportedMappings[0].bIncrement, 0);
  EXPECT_EQ(db_->exportedMappings[1].bIncrement, 1);
  EXPECT_EQ(CountCalls("begin Bulk export mapping"), 1);
  EXPECT_EQ(CountCalls("supersessions in caller"), 2);
  EXPECT_EQ(CountCalls("commit"), 1);
  EXPECT_EQ(CountCalls("all modifiers"), 1);
  EXPECT_TRUE(doc->IsModified());
  // The groups carry their members' sums again after the import.
  EXPECT_NEAR(Mapped(*doc, south_, P2020_01 + 1), 3.0, 1e-12);
  const auto posted = Posted();
  EXPECT_TRUE(std::any_of(posted.begin(), posted.end(),
                          [](const CommandMessage& m) { return m.id == ID_DATA_FORECAST; }));
}

TEST_F(MappedHistoryTest, TheQuestionsDecideWhatExistingMappedHistoryBecomes) {
  struct Case {
    const char* name;
    platform::PromptAnswer keep;    // retain (Yes) or delete (No) the mapped history items have
    platform::PromptAnswer combine; // increment (Yes), replace (No) or closed (Cancel)
    double januaryAfter;            // C's mapped 2020-01 (it had 10; the workbook brings 1)
    bool reset;
  };
  const std::vector<Case> cases = {
      {"retain and increment", platform::PromptAnswer::Yes, platform::PromptAnswer::Yes, 11.0, false},
      {"retain and replace", platform::PromptAnswer::Yes, platform::PromptAnswer::No, 1.0, false},
      {"retain, question closed: nothing applied", platform::PromptAnswer::Yes,
       platform::PromptAnswer::Cancel, 10.0, false},
  };
  for (const Case& c : cases) {
    auto doc = MakeMappedProject();
    doc->GetItem(c_)->SetMappedHistory({{P2020_01, 10.0}});
    const std::string path = WriteFixture(
        "again.xlsx",
        {{"Region", "Customer", "Region", "Customer", "BEGIN", "END"},
         {"South", "C", "North", "A", "#" + std::to_string(P2020_01), "#" + std::to_string(P2020_01)}});
    prompt_->QueueAnswer(c.keep);
    prompt_->QueueAnswer(c.combine);
    ImportMappedHistory(*doc, {FileSource(path)});
    EXPECT_NEAR(Mapped(*doc, c_, P2020_01), c.januaryAfter, 1e-12) << c.name;
    EXPECT_EQ(CountCalls("reset remapped all 0"), c.reset ? 1 : 0) << c.name;
    EXPECT_EQ(prompt_->Messages().size(), 2u) << c.name;
  }

  // Deleting empties every item's mapped history and the stored one; nothing is asked after.
  auto doc = MakeMappedProject();
  doc->GetItem(c_)->SetMappedHistory({{P2020_01, 10.0}});
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  ImportMappedHistory(*doc, {});
  EXPECT_EQ(CountCalls("reset remapped all 0"), 1);
  EXPECT_TRUE(doc->GetItem(c_)->mappedHistory.Read().empty());
  EXPECT_EQ(prompt_->Messages().size(), 1u);
}

TEST_F(MappedHistoryTest, RefusedExportRecordOrWritesAreReported) {
  // No export record: nothing of the group is applied.
  auto doc = MakeMappedProject();
  db_->exportRecorded = false;
  const std::string path = WriteFixture(
      "refused.xlsx", {{"Region", "Customer", "Region", "Customer"}, {"South", "C", "North", "A"}});
  EXPECT_EQ(ImportMappedHistory(*doc, {FileSource(path)}), 1);
  EXPECT_TRUE(doc->GetItem(c_)->mappedHistory.Read().empty());
  EXPECT_TRUE(db_->exportedMappings.empty());

  // Writes refused: rolled back and said, naming the table; the items carry the mapping.
  doc = MakeMappedProject();
  db_->supersessionsSucceed = false;
  ImportMappedHistory(*doc, {FileSource(path)});
  EXPECT_EQ(CountCalls("rollback"), 1);
  EXPECT_EQ(CountCalls("commit"), 0);
  EXPECT_EQ(Mapped(*doc, c_, P2020_01 + 23), 24.0);
  const auto texts = ShownTexts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
    return text.find("ZELT_Supersession") != std::string::npos;
  }));
}

// Rows of mapped history: the group row is refused without group mapping (36636), values
// outside the project's history are cut off with a message (34610), an unknown path is only
// reported with warnings on (32895), and the rows' values become C's mapped history.
TEST_F(MappedHistoryTest, MappedHistoryRowsAreCheckedClippedAndApplied) {
  auto doc = MakeMappedProject();
  doc->Options().ReportWarnings = 1;
  const int before = P2020_01 - 1; // 2019-12, before the project's first period
  const std::string path = WriteFixture("rows.xlsx", {{"Region", "Customer", "Description", Label(before),
                                                       Label(P2020_01), Label(P2020_01 + 1)},
                                                      {"South", "C", "Mapped History", "#5", "#7", "#8"},
                                                      {"South", "", "MAPPED HISTORY", "#1", "#1", "#1"},
                                                      {"West", "Z", "MAPPED HISTORY", "#1", "#1", "#1"},
                                                      {"North", "A", "Other row", "#1", "#1", "#1"}});
  EXPECT_EQ(ImportMappedHistory(*doc, {FileSource(path)}), 0);
  EXPECT_EQ(Mapped(*doc, c_, before), kMissingValue);
  EXPECT_EQ(Mapped(*doc, c_, P2020_01), 7.0);
  EXPECT_EQ(Mapped(*doc, c_, P2020_01 + 1), 8.0);
  EXPECT_TRUE(doc->GetItem(a_)->mappedHistory.Read().empty());
  ASSERT_EQ(db_->exportedMappings.size(), 1u);
  EXPECT_EQ(db_->exportedMappings[0].name, "rows.xlsx");
  const auto texts = ShownTexts();
  const auto says = [&texts](int id, const std::string& itemPath) {
    const std::string start = platform::GetResourceString(id).substr(0, 12);
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
      return text.find(itemPath) != std::string::npos && text.find(start) != std::string::npos;
    });
  };
  EXPECT_TRUE(says(platform::kIdsGroupMappingNotAllowed, "South"));
  EXPECT_TRUE(says(platform::kIdsMappingOutsideHistory, "South > C"));
  EXPECT_TRUE(says(platform::kIdsNothingFoundForItem, "West > Z"));
}

TEST_F(MappedHistoryTest, ResettingEmptiesMappedHistoryAndTheStoredMappings) {
  auto doc = MakeMappedProject();
  doc->GetItem(c_)->SetMappedHistory({{P2020_01, 10.0}});
  doc->MainHierarchy().RollUpMappedHistory(false);
  ResetRemappedHistory(*doc, false, c_, 0);
  EXPECT_TRUE(doc->GetItem(c_)->mappedHistory.Read().empty());
  EXPECT_TRUE(doc->GetItem(south_)->mappedHistory.Read().empty()); // the group's sum goes with it
  EXPECT_EQ(CountCalls("reset supersession " + std::to_string(c_)), 1);
  EXPECT_TRUE(doc->GetItem(c_)->bForecastPending);

  // All items, dropping the zero-history modifier of a mapped-away item.
  doc->GetItem(a_)->ValidateModifiers(a_, "\\SET_FH_TO_ZERO", false);
  ASSERT_TRUE(doc->GetItem(a_)->IsMappedAway());
  ResetRemappedHistory(*doc, true, -1, 0);
  EXPECT_FALSE(doc->GetItem(a_)->IsMappedAway());
  EXPECT_TRUE(db_->Exports().IsPending(PendingExport::Modifiers));
  EXPECT_EQ(CountCalls("reset remapped all 0"), 1);
}

// Giving an item the SET_FH_TO_ZERO modifier through a modifier import resets what it had
// received: its mapped history and its stored mapping.
TEST_F(MappedHistoryTest, ZeroHistoryModifierResetsTheItemsRemappedHistory) {
  auto doc = MakeMappedProject();
  doc->GetItem(c_)->SetMappedHistory({{P2020_01, 10.0}});
  std::vector<int> changed;
  doc->MainHierarchy().ApplyImportedModifiers(
      std::map<ItemPath, std::string>{{{"South", "C"}, "\\SET_FH_TO_ZERO"}}, changed);
  EXPECT_TRUE(doc->GetItem(c_)->IsMappedAway());
  EXPECT_TRUE(doc->GetItem(c_)->mappedHistory.Read().empty());
  EXPECT_EQ(CountCalls("reset supersession " + std::to_string(c_)), 1);
}

TEST_F(MappedHistoryTest, StoredMappedHistoryIsReadBackIntoTheItemsAndGroups) {
  auto doc = MakeMappedProject();
  db_->storedMappedHistory = {{c_, {{P2020_01, 4.0}}}, {99, {{P2020_01, 1.0}}}};
  EXPECT_EQ(ReloadMappedHistory(*doc), 1);
  EXPECT_EQ(Mapped(*doc, c_, P2020_01), 4.0);
  EXPECT_EQ(Mapped(*doc, south_, P2020_01), 4.0);
}

} // namespace
} // namespace vantrel::testing
