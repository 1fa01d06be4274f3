// Fakes of the document, the file-order collection and the database reader for the data
// manager's tests, and a small shared project: three monthly items on two key levels.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "app/data/data_manager/cvt_data_mgr.h"
#include "platform/locale/locale_info.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/core/items/item_test_support.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::app::testing_dm {

// Stands in for the program around the data manager. Its answers come from plain members that a
// test sets before a read, and what the manager reports is kept in other members for checking
// afterwards. Assigning a new FakeHost to host_ resets answers and records together, which the
// tests that loop over modes rely on.
class FakeHost : public DataManagerHost {
 public:
  // Sorted reading and summing of duplicates are the starting point. Tests of file order or of
  // refused duplicates set AutoSortInput or HistDupeSum to 0 before they read.
  FakeHost() {
    options.AutoSortInput = 1;
    options.HistDupeSum = 1;
    options.MaxAttrLen = 64;
    options.NewProductsForecasting = 0;
  }
  const _inivalex& GetOptions() const override { return options; }
  void AddMessage(const std::string& text, int itemIndex) override { messages.emplace_back(text, itemIndex); }
  void ShowMessageBox(const std::string& text) override { boxes.push_back(text); }
  platform::UserPrompt& Prompt() override { return *prompt; }
  bool MayAskUser() const override { return !batch; }
  // The reason is dropped and just the flag stays. Tests check the wording through messages.
  void RecordRunFailure(const std::string&) override { batchFailure = true; }
  bool IsDebugMode() const override { return debug; }
  void SetModifiedFlag(bool value) override { modified = value; }
  int GetProjectVersion() const override { return version; }
  int GetPeriodsPerYear() const override { return ppy; }
  void SetPeriodsPerYear(int value) override { ppy = value; }
  int GetDefaultPeriodsPerCycle() const override { return ppc; }
  void SetDefaultPeriodsPerCycle(int value) override { ppc = value; }
  bool UsesHelperDateLabels() const override { return false; }
  void ReplacePeriodLabels(const std::map<int, std::string>& value) override { labels = value; }
  // The fraction is cut and the second argument ignored, so 44228.0 gives "serial44228" and a test
  // can tell which heading a label came from.
  std::string FormatDateSerial(double serial, int) const override {
    return "serial" + std::to_string(static_cast<int>(serial));
  }
  std::string GetPeriodLabel(int period) const override { return "P" + std::to_string(period); }
  const PeriodLabelStyle& LabelStyle() const override { return labelStyle; }
  PeriodLabelStyle labelStyle;
  const std::vector<int>& GetLevelSelection() const override { return levelSelection; }

  // The messages that contain the text.
  int CountMessages(const std::string& part) const {
    // Counts messages, not occurrences: a message holding the text twice counts once. Boxes are
    // not searched, so a refusal shown interactively has to be looked for in boxes.
    return static_cast<int>(std::count_if(messages.begin(), messages.end(), [&](const auto& m) {
      return m.first.find(part) != std::string::npos;
    }));
  }
  // Meant for failure output. Boxes follow the messages and are marked, so it shows which way a
  // text reached the user.
  std::string AllMessages() const {
    std::string all;
    for (const auto& m : messages) all += m.first + "\n";
    for (const auto& b : boxes) all += "[box] " + b + "\n";
    return all;
  }

  _inivalex options;
  std::vector<std::pair<std::string, int>> messages;
  std::vector<std::string> boxes;
  // What the file readers told (a file in use, a protected workbook).
  std::shared_ptr<platform::RecordingUserPrompt> prompt = std::make_shared<platform::RecordingUserPrompt>();
  // MayAskUser returns the opposite. With false a refusal of duplicate rows appears in boxes; with
  // true it goes to messages and batchFailure is set.
  bool batch = false;
  bool batchFailure = false;
  bool debug = false;
  bool modified = false;
  int version = 100;
  int ppy = 0;
  // Starts at 0, so a 12 found here after a read was put there through SetDefaultPeriodsPerCycle.
  int ppc = 0;
  std::map<int, std::string> labels;
  std::vector<int> levelSelection;
};

// The items of the main collection, in file order; the finishing steps are not under test.
class FakeCollection : public FileOrderCollection {
 public:
  void Clear() override { items.clear(); }
  int GetItemCount() const override { return static_cast<int>(items.size()); }
  // Fills up to the index: asking for 2 on an empty collection creates items 0, 1 and 2. The items
  // sit behind unique_ptr, so a reference handed out stays valid when the vector grows, until
  // Clear.
  CItem& GetOrCreateItem(int index) override {
    while (static_cast<int>(items.size()) <= index) items.push_back(std::make_unique<CItem>(&document));
    return *items[static_cast<size_t>(index)];
  }
  // One calendar and one level: the finishing steps' result, not the steps, is what the data
  // manager reads.
  FileOrderFinish FinishRead() override { return {0, true, {2020, 1, 12, 12}, {2020, 1, 12, 12}, 1}; }
  int ValidateItems(const std::string&, bool) override { return 0; }
  int PrepareHistories() override { return 0; }

  // Must stay declared before items. Members are destroyed in reverse order, so the items, which
  // were given this address, go first.
  testing_support::FakeDocument document;
  std::vector<std::unique_ptr<CItem>> items;
};

// Nov 2020 .. Mar 2021, monthly: absolute periods 2020 x 12 + 11 = 24251 .. 24255.
inline constexpr int kFirstPeriod = 2020 * 12 + 11;
// Has to be a value that equals itself, because FillWideSheet tests for it with != and whole value
// maps holding it are compared with ==.
inline constexpr double kGap = kMissingValue;

struct SampleItem {
  std::string region;
  std::string product;
  std::string description;
  std::vector<double> values; // kGap: no value
};

// The order is deliberately not the key order: Gadget stands last here but comes first in the
// sorted map of ExpectedSampleRecords.
inline const std::vector<SampleItem>& SampleItems() {
  static const std::vector<SampleItem> items = {
      {"East", "Widget", "Blue widget", {10, 12.5, kGap, 7, 3}},
      {"West", "Widget", "Widget west", {0, 100, 200, 300, 400}},
      {"East", "Gadget", "Gadget", {1, 2, 3, 4, 5}},
  };
  return items;
}

// The records every form of the sample must give (written out by hand, not computed).
inline InputRecordMap ExpectedSampleRecords() {
  // The calendar is the same for all three items, since their values start in the same month. Year
  // 2020 and period 11 at 12 periods per year give 24251, the first key of each value map.
  auto record = [](std::string description, PeriodValueMap values) {
    InputItemRecord r;
    r.strDescription = std::move(description);
    r.nYear = 2020;
    r.nPeriod = 11;
    r.nPpy = 12;
    r.nPpc = 12;
    r.values = std::move(values);
    return r;
  };
  InputRecordMap expected;
  expected[{"East", "Gadget"}] =
      record("Gadget", {{24251, 1}, {24252, 2}, {24253, 3}, {24254, 4}, {24255, 5}});
  // The gap in January 2021 is an entry holding kGap, not an absent key, because later months have
  // values.
  expected[{"East", "Widget"}] =
      record("Blue widget", {{24251, 10}, {24252, 12.5}, {24253, kGap}, {24254, 7}, {24255, 3}});
  expected[{"West", "Widget"}] =
      record("Widget west", {{24251, 0}, {24252, 100}, {24253, 200}, {24254, 300}, {24255, 400}});
  return expected;
}

// The wide sheet of the sample: Region, Product, DESCRIPTION, calendar, one column per month.
inline void FillWideSheet(CSheetTable& sheet) {
  const char* headings[] = {"Region", "Product", "DESCRIPTION", "Year", "Period", "PPY", "PPC"};
  for (int c = 0; c < 7; ++c) sheet.SetText(0, c, headings[c]);
  for (int i = 0; i < 5; ++i) sheet.SetText(0, 7 + i, "M" + std::to_string(i + 1));
  int row = 1;
  for (const auto& item : SampleItems()) {
    sheet.SetText(row, 0, item.region);
    sheet.SetText(row, 1, item.product);
    sheet.SetText(row, 2, item.description);
    sheet.SetInteger(row, 3, 2020);
    sheet.SetInteger(row, 4, 11);
    sheet.SetInteger(row, 5, 12);
    sheet.SetInteger(row, 6, 12);
    // A gap leaves the cell out altogether instead of writing the marker as a number. The loop
    // expects five values per item, so a longer or shorter sample needs this count and the one for
    // the headings changed too.
    for (int i = 0; i < 5; ++i)
      if (item.values[static_cast<size_t>(i)] != kGap)
        sheet.SetNumber(row, 7 + i, item.values[static_cast<size_t>(i)], 0, 2);
    ++row;
  }
}

// Records compared field by field, with the key in the failure text.
inline void ExpectSameRecords(const InputRecordMap& actual, const InputRecordMap& expected,
                              const std::string& form) {
  // Different sizes end this helper before the loop, which would otherwise move one iterator past
  // its end. The calling test itself carries on.
  ASSERT_EQ(actual.size(), expected.size()) << form;
  auto a = actual.begin();
  // Both maps are sorted by key, so walking them in step pairs equal keys. One missing key shifts
  // the pairs after it and shows up as several failures.
  for (auto e = expected.begin(); e != expected.end(); ++e, ++a) {
    const std::string where = form + ": " + JoinKey(e->first);
    EXPECT_EQ(a->first, e->first) << where;
    EXPECT_EQ(a->second.strDescription, e->second.strDescription) << where;
    EXPECT_EQ(a->second.nYear, e->second.nYear) << where;
    EXPECT_EQ(a->second.nPeriod, e->second.nPeriod) << where;
    EXPECT_EQ(a->second.nPpy, e->second.nPpy) << where;
    EXPECT_EQ(a->second.nPpc, e->second.nPpc) << where;
    EXPECT_EQ(a->second.values, e->second.values) << where;
  }
}

// GoogleTest builds a new fixture for each test, so host, collection and folder start fresh there.
// Inside one test they persist, and a loop has to reset them itself.
class DataManagerTest : public ::testing::Test {
 protected:
  // LocaleInfo is one instance for the whole process. Fixing its characters makes results
  // independent of the machine's settings, and TearDown must clear them or later tests would run
  // with them.
  void SetUp() override { platform::LocaleInfo::Instance().SetOverrides({".", ",", ","}); }
  void TearDown() override { platform::LocaleInfo::Instance().SetOverrides({}); }

  // The manager gets the address of the fixture's collection and must not outlive the test. Path
  // and kind are just stored here; no file needs to exist until a test reads one.
  std::unique_ptr<CVTDataMgr> MakeManager(const std::string& path, int kind,
                                          const std::string& line = "Data") {
    auto manager = std::make_unique<CVTDataMgr>(host_, line);
    manager->sourcePath = path;
    manager->sourceKind = kind;
    manager->numberCharacters = {U'.', U','};
    manager->mainCollection = &collection_;
    return manager;
  }
  std::string PathOf(const std::string& fileName) const { return (folder_.path() / fileName).string(); }

  FakeHost host_;
  FakeCollection collection_;
  platform::TempDir folder_;
};

} // namespace vantrel::app::testing_dm
