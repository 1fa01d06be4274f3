// Applying imported override entries: what is refused (and said), what reaches the project
// database, and the archive records of the import.
#include "app/data/imports/override_apply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::app {
namespace {

using data::OverrideEntry;
using data::OverrideEntryMap;

// The one key path the fake target knows. Tests use it as the map key of their entries, and
// FindItem and LevelKeys answer from it, so an applied entry and the messages about it name the
// same item, written as "East > A".
const std::vector<std::string> kA{"East", "A"};

// One item (East > A) with history ending at absolute period 100: first period 81 and 20
// history periods (81 - 1 + 0 + 20 = 100); its series is 20 long with a time fence of 3.
class RecordingTarget : public OverrideApplyTarget {
 public:
  // Index 0 is the only item and -1 means the path is not in the project. The refusal of an
  // unknown path is then reported against item -1, as the West > Z case checks.
  int FindItem(const std::vector<std::string>& path) const override { return path == kA ? 0 : -1; }
  std::vector<std::string> LevelKeys(int) const override { return kA; }
  // Setting locked turns this answer to false, which makes the import refuse the item's entries
  // with one message.
  bool IsAtOrBelowLevelLimit(int) const override { return !locked; }
  bool AcceptsOverrides(int) const override { return true; }
  // The trailing 3 is the time fence and has an effect only when a test sets useTimeFence.
  // Otherwise period 101, directly after history, is open to overrides.
  OverrideItemPeriods ItemPeriods(int) const override { return {81, 0, 20, 20, 3}; }
  bool IsDiscontinuedBefore(int, int) const override { return false; }
  // A period without an entry gives nullopt rather than 0, so "no forecast" stays distinct from a
  // forecast of zero. Only the smart import test fills the map.
  std::optional<double> StatisticalForecast(int, int period) const override {
    const auto found = statistical.find(period);
    return found == statistical.end() ? std::nullopt : std::optional<double>(found->second);
  }
  // The formulas are keyed by override row, and at(row) throws if the caller leaves out the row
  // being evaluated. Any text other than "=bad" gives the pair 42.0 and 2.0; the first number is
  // what ends up in the entry's dValue.
  std::optional<std::pair<double, double>> EvaluateFormula(int, int,
                                                           const std::map<int, std::string>& formulas,
                                                           int row) override {
    return formulas.at(row) == "=bad" ? std::nullopt : std::optional<std::pair<double, double>>({42.0, 2.0});
  }
  // A formula that gives no number ("=1/0") is refused, as the items refuse it.
  bool StoreSingleRowOverride(int, const OverrideEntry& entry) override {
    if (entry.strText1 == "=1/0") return false;
    stored.push_back(entry);
    return true;
  }
  std::string PeriodLabel(int period) const override { return "P" + std::to_string(period); }
  void AddMessage(std::string text, int item) override { messages.emplace_back(std::move(text), item); }
  void AddExport(int origin, const std::string& text) override { exports.emplace_back(origin, text); }
  // The call is recorded even when failWrites makes it report failure, so deleted lists attempts,
  // while written lists only entries that were accepted.
  bool DeleteOverride(int item, int period, int row) override {
    deleted.push_back({item, period, row});
    return !failWrites;
  }
  // A failed write stores nothing, not even part of the batch. Successful batches are appended, so
  // written keeps the order of the calls over all items.
  bool WriteItemOverrides(int, const std::vector<OverrideEntry>& entries) override {
    if (failWrites) return false;
    written.insert(written.end(), entries.begin(), entries.end());
    return true;
  }
  void FinishRowImport() override { ++rowFinishes; }
  void FinishSingleRowImport(const std::set<int>& items) override { singleRowItems = items; }

  // Counts messages by string id without knowing the arguments put into them. For a format such as
  // "Row %s is late" the compared ending is " is late", whatever the row was.
  int CountMessages(int stringId) const {
    // The text after the format's last marker ends every message of the id.
    const std::string format = platform::GetResourceString(stringId);
    // The marker is taken as two characters, the percent sign and one letter, hence the + 2. A
    // format without a marker is compared as a whole.
    const std::size_t marker = format.rfind('%');
    const std::string tail = marker == std::string::npos ? format : format.substr(marker + 2);
    int n = 0;
    // The length test has to come first: with a message shorter than the tail the unsigned
    // subtraction would wrap around and compare would throw.
    for (const auto& [text, item] : messages)
      n += text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0 ? 1
                                                                                                         : 0;
    return n;
  }
  // Gives the periods in the order they were written, so a comparison with a vector checks order
  // as well as content.
  std::vector<int> WrittenPeriods() const {
    std::vector<int> periods;
    for (const auto& entry : written) periods.push_back(entry.nPeriod);
    return periods;
  }

  // The two switches and the statistical map are inputs a test sets before the import; the
  // containers after them record what the import did.
  bool locked = false;
  bool failWrites = false;
  std::map<int, double> statistical;
  std::vector<std::pair<std::string, int>> messages;
  std::vector<std::pair<int, std::string>> exports;
  // Each element is a triple of item, period and override row.
  std::vector<std::vector<int>> deleted;
  std::vector<OverrideEntry> written;
  std::vector<OverrideEntry> stored;
  std::set<int> singleRowItems;
  // Stays 0 when nothing was applied, which is how the tests see that no reconciliation ran.
  int rowFinishes = 0;

  // The progress steps counted; the ids those the database gives once the import's first
  // export record exists, when the test gives any.
  void StepProgress() override { ++progressSteps; }
  // Both ids are in-out parameters. With no databaseIds they keep the caller's values, so the
  // project id 7 from Settings() reaches the entries.
  void StampIds(int& projectId, int& hierarchyId) override {
    if (!databaseIds) return;
    projectId = databaseIds->first;
    hierarchyId = databaseIds->second;
  }
  int progressSteps = 0;
  std::optional<std::pair<int, int>> databaseIds;
};

// Keeps value and text in agreement, as a read workbook would: Entry(101, 6.0) has dValue 6.0 and
// the text "=6.000000". Tests for clears and formulas change the text afterwards.
OverrideEntry Entry(int period, double value, int row = 1) {
  OverrideEntry entry;
  entry.nPeriod = period;
  entry.nRow = row;
  entry.dValue = value;
  entry.strText1 = "=" + std::to_string(value);
  return entry;
}

// The last fitted period must equal the end of history that RecordingTarget reports, 100. With a
// horizon of 12 the open periods are 101 to 112, and with two override rows a row 3 is out of
// range.
OverrideApplySettings Settings() {
  OverrideApplySettings settings;
  settings.overrideRows = 2;
  settings.lastFittedPeriod = 100;
  settings.horizon = 12;
  settings.projectId = 7;
  settings.unitsName = "Cases";
  return settings;
}

TEST(OverrideApplyTest, TheLastHistoryPeriodIsRefusedAndTheNextApplied) {
  RecordingTarget target;
  // The two entries sit on either side of the history boundary: 100 is still history, 101 is the
  // first forecast period.
  const OverrideEntryMap entries{{kA, {Entry(100, 5.0), Entry(101, 6.0)}}};
  EXPECT_EQ(ApplyImportedOverrides(entries, "plan.xlsx", false, true, Settings(), target), 1);
  EXPECT_EQ(target.WrittenPeriods(), std::vector<int>{101});
  EXPECT_EQ(target.CountMessages(platform::kIdsOverrideOutsideHorizon), 1);
  EXPECT_EQ(target.written[0].projectId, 7);
  EXPECT_EQ(target.written[0].strUnits, "Cases");
  EXPECT_EQ(target.written[0].nItem, 0);
  // The archive records the start and the end of the import, then the reconciliation runs.
  const std::vector<std::pair<int, std::string>> exports{{100, "Importing overrides"},
                                                         {100, "Overrides imported from plan.xlsx"}};
  EXPECT_EQ(target.exports, exports);
  EXPECT_EQ(target.rowFinishes, 1);
}

TEST(OverrideApplyTest, TheEntriesCarryTheIdsTheDatabaseGaveWhenTheImportBegan) {
  RecordingTarget target;
  // The ids come from the target during the import, so they must win over those in the settings,
  // which were read before it began.
  target.databaseIds = std::pair{12, 4};
  EXPECT_EQ(ApplyImportedOverrides({{kA, {Entry(101, 6.0)}}}, "f", false, true, Settings(), target), 1);
  ASSERT_EQ(target.written.size(), 1u);
  EXPECT_EQ(target.written[0].projectId, 12) << "not the 7 the settings had";
  EXPECT_EQ(target.written[0].hierarchyId, 4);
}

TEST(OverrideApplyTest, ATimeFenceOfThreeRefusesThreePeriods) {
  RecordingTarget target;
  OverrideApplySettings settings = Settings();
  settings.useTimeFence = true;
  // History ends at 100, so a fence of 3 closes 101, 102 and 103. The entry at 104 is the first
  // one past it.
  const OverrideEntryMap entries{{kA, {Entry(101, 1), Entry(102, 2), Entry(103, 3), Entry(104, 4)}}};
  EXPECT_EQ(ApplyImportedOverrides(entries, "f", false, true, settings, target), 1);
  EXPECT_EQ(target.WrittenPeriods(), std::vector<int>{104});
  EXPECT_EQ(target.CountMessages(platform::kIdsOverrideOutsideHorizon), 3);
}

TEST(OverrideApplyTest, SmartImportSkipsOverridesEqualToTheForecastAtTheDecimals) {
  RecordingTarget target;
  target.statistical = {{101, 100.2}, {102, 100.2}, {103, 100.2}};
  OverrideApplySettings settings = Settings();
  settings.smartImport = true;
  // At 0 decimals the forecast 100.2 rounds to 100. The override 100.4 also rounds to 100 and
  // counts as equal, while 100.6 rounds to 101 and is kept.
  settings.decimals = 0;
  OverrideEntry commented = Entry(103, 100.4);
  commented.strComment = "agreed with sales";
  const OverrideEntryMap entries{{kA, {Entry(101, 100.4), Entry(102, 100.6), commented}}};
  // Two entries are applied: the differing value at 102 and the comment at 103. The equal one at
  // 101 has no comment and is the only one skipped with a message.
  EXPECT_EQ(ApplyImportedOverrides(entries, "f", false, true, settings, target), 2);
  ASSERT_EQ(target.WrittenPeriods(), (std::vector<int>{102, 103}));
  // The commented one keeps the planner's comment, without the value.
  EXPECT_TRUE(target.written[1].strText1.empty());
  EXPECT_EQ(target.written[1].strComment, "agreed with sales");
  ASSERT_EQ(target.messages.size(), 1u);
  EXPECT_EQ(target.messages[0].first, "Skipping East > A override on P101 that matches statistical forecast");
}

TEST(OverrideApplyTest, AClearEntryDeletesTheStoredOverrideEvenInsideHistory) {
  RecordingTarget target;
  // Period 90 lies before the end of history, where a value would be refused. A clear takes the
  // delete path instead, with its own row number 2.
  OverrideEntry clear = Entry(90, data::kMissingOverrideValue, 2);
  clear.clear = true;
  clear.strText1.clear();
  const OverrideEntryMap entries{{kA, {clear}}};
  // Deletions are not part of the returned count, so a file holding only clears gives 0.
  EXPECT_EQ(ApplyImportedOverrides(entries, "f", false, true, Settings(), target), 0);
  EXPECT_EQ(target.deleted, (std::vector<std::vector<int>>{{0, 90, 2}}));
  EXPECT_TRUE(target.messages.empty());
  // Nothing applied: only the start of the import is recorded, no reconciliation.
  EXPECT_EQ(target.exports.size(), 1u);
  EXPECT_EQ(target.rowFinishes, 0);
}

TEST(OverrideApplyTest, RefusedPathsAndRowsAreSaidAndFormulasEvaluated) {
  RecordingTarget target;
  // A formula entry arrives with the missing value and only its text. The number is worked out
  // through EvaluateFormula while the import runs.
  OverrideEntry formula = Entry(105, data::kMissingOverrideValue);
  formula.strText1 = "=Baseline*2";
  // Of four entries one is applied: the two of the unknown path fall under a single message with
  // their number, and row 3 exceeds the two override rows.
  const OverrideEntryMap entries{{{"West", "Z"}, {Entry(101, 1), Entry(102, 2)}},
                                 {kA, {Entry(101, 1, 3), formula}}};
  EXPECT_EQ(ApplyImportedOverrides(entries, "f", false, true, Settings(), target), 1);
  EXPECT_TRUE(std::any_of(target.messages.begin(), target.messages.end(), [](const auto& message) {
    return message.first.find("West > Z (2 Overrides)") != std::string::npos && message.second == -1;
  }));
  EXPECT_EQ(target.CountMessages(platform::kIdsOverrideRowOutOfRange), 1);
  ASSERT_EQ(target.written.size(), 1u);
  EXPECT_DOUBLE_EQ(target.written[0].dValue, 42.0);
  EXPECT_EQ(target.progressSteps, 2) << "the progress moves on for the refused path too";

  RecordingTarget lockedTarget;
  lockedTarget.locked = true;
  EXPECT_EQ(ApplyImportedOverrides({{kA, {Entry(101, 1)}}}, "f", false, true, Settings(), lockedTarget), 0);
  EXPECT_EQ(lockedTarget.CountMessages(platform::kIdsItemLockedAboveLevelLimit), 1);
}

TEST(OverrideApplyTest, AFailedWriteIsNotCountedAsAppliedAndIsSaid) {
  RecordingTarget target;
  target.failWrites = true;
  // The clear stands last in the list but its message is expected first, so deletions are tried
  // before the item's values are written.
  OverrideEntry clear = Entry(103, -9999.0);
  clear.clear = true;
  EXPECT_EQ(ApplyImportedOverrides({{kA, {Entry(101, 1), Entry(102, 2), clear}}}, "f.xlsx", false, true,
                                   Settings(), target),
            0);
  EXPECT_EQ(target.rowFinishes, 0);
  // A failed deletion does not end the import of the item; the write is still tried and gives the
  // second message. Its 3 counts the two values and the clear.
  ASSERT_EQ(target.messages.size(), 2u);
  EXPECT_EQ(target.messages[0].first,
            "The override of East > A on P103 could not be cleared in the project database");
  EXPECT_EQ(target.messages[1].first,
            "The overrides of East > A could not be stored in the project database; the "
            "import stopped and 3 override(s) from f.xlsx were not imported");
}

TEST(OverrideApplyTest, TheSingleRowModelHandsEntriesToTheItems) {
  RecordingTarget target;
  OverrideApplySettings settings = Settings();
  settings.singleRowMode = true;
  // The horizon check holds in this mode too: period 100 is refused before it reaches the item,
  // and only 101 is stored.
  EXPECT_EQ(
      ApplyImportedOverrides({{kA, {Entry(101, 1), Entry(100, 2)}}}, "f", false, true, settings, target), 1);
  ASSERT_EQ(target.stored.size(), 1u);
  EXPECT_EQ(target.stored[0].nPeriod, 101);
  // The closing step receives the indices of the items that changed rather than the plain call
  // used for rows, and the batch write is not used.
  EXPECT_EQ(target.singleRowItems, std::set<int>{0});
  EXPECT_TRUE(target.written.empty());
}

// A single-row override the item cannot evaluate is said with its item, period and value;
// the rows around it are applied.
TEST(OverrideApplyTest, ASingleRowOverrideThatGivesNoNumberIsSaid) {
  RecordingTarget target;
  OverrideApplySettings settings = Settings();
  settings.singleRowMode = true;
  // The text "=1/0" is what makes the fake's StoreSingleRowOverride return false, so the refusal
  // comes from the item and not from the period or row checks.
  OverrideEntry refused = Entry(102, data::kMissingOverrideValue);
  refused.strText1 = "=1/0";
  EXPECT_EQ(ApplyImportedOverrides({{kA, {Entry(101, 1), refused, Entry(103, 3)}}}, "f", false, true,
                                   settings, target),
            2);
  ASSERT_EQ(target.stored.size(), 2u);
  EXPECT_EQ(target.stored[0].nPeriod, 101);
  EXPECT_EQ(target.stored[1].nPeriod, 103);
  ASSERT_EQ(target.messages.size(), 1u);
  EXPECT_EQ(target.messages[0].first,
            "The override =1/0 of East > A on P102 cannot be evaluated to a number; it was not imported.");
  EXPECT_EQ(target.messages[0].second, 0) << "the message is the item's";
}

} // namespace
} // namespace vantrel::app
