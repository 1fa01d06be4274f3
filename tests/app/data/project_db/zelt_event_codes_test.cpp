// The project's event codes in the project database on SQLite (foreign keys enforced) and
// PostgreSQL: numbered in code order, replaced by each write of the project only, read
// back, hostile codes and descriptions, and the export step with its flag.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "app/data/project_db/areas/zelt_auxiliary_writers.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// The project's event codes and one event schedule, the stored helper 5.
struct EventCodesDocument : FakeZeltDbDocument {
  std::map<double, std::string> codes;
  std::map<double, std::string> EventCodes() const override { return codes; }
  int HelperCount() const override { return 1; }
  ZeltHelperRecord HelperRecord(int) const override {
    ZeltHelperRecord helper;
    helper.name = "Events";
    helper.archiveId = 5;
    return helper;
  }
};

class ZeltEventCodesTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedAsProjectOne(doc_);
    Run("INSERT INTO " + Name(zelt::kHelpers) + " (HelperId, ExportId, HelperName) VALUES (5, 1, 'Events')");
    Run("INSERT INTO " + Name(zelt::kHelpers) + " (HelperId, ExportId, HelperName) VALUES (6, 2, 'Events')");
    // The other project's code 7 with an index of its item 21, under its own export.
    Run("INSERT INTO " + Name(zelt::kEventCodes) +
        " (EventCodeId, ExportId, Event_Code, Description) VALUES (1, 2, 7, 'Other fair')");
    Run("INSERT INTO " + Name(zelt::kEventIndices) +
        " (ExportId, ItemId, HelperId, EventCodeId, Event_Index, Index_Type) VALUES (2, 21, 6, 1, 1.2, 'A')");
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Exporting event codes", true));
  }

  bool Write(const std::map<double, std::string>& codes) {
    doc_.codes = codes;
    ZeltDb().Pending().Set(PendingArea::EventCodes);
    return ZeltDb().Exports().ExportArea(PendingArea::EventCodes, 24120, 2010, 1);
  }
  std::map<double, int> ReadIds(std::map<double, std::string>& descriptions) {
    std::map<double, int> ids;
    EXPECT_TRUE(ZeltAreaWriters::ReadEventDescriptions(ZeltDb(), descriptions, ids));
    return ids;
  }

  EventCodesDocument doc_;
};

TEST_P(ZeltEventCodesTest, CodesAreNumberedInCodeOrderAfterTheOtherProjectsAndReadBack) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ASSERT_TRUE(
      Write({{2.0, "Fair"}, {-1.0, "Strike"}, {1.5, "Bob's \\ \"sale\""}, {1e300, "Huge"}, {nan, "None"}}));
  EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::EventCodes));
  std::map<double, std::string> descriptions;
  // Project 2 holds id 1; a code that is not a number is no code.
  EXPECT_EQ(ReadIds(descriptions), (std::map<double, int>{{-1.0, 2}, {1.5, 3}, {2.0, 4}, {1e300, 5}}));
  EXPECT_EQ(descriptions, (std::map<double, std::string>{
                              {-1.0, "Strike"}, {1.5, "Bob's \\ \"sale\""}, {2.0, "Fair"}, {1e300, "Huge"}}));
  std::map<double, std::string> codesOnly;
  ASSERT_TRUE(ZeltAreaWriters::ReadEventCodes(ZeltDb(), codesOnly));
  EXPECT_EQ(codesOnly, descriptions);
}

TEST_P(ZeltEventCodesTest, EachWriteReplacesOnlyTheProjectsCodesAndIndices) {
  ASSERT_TRUE(Write({{0.0, "No event"}, {3.0, "Launch"}}));
  Run("INSERT INTO " + Name(zelt::kEventIndices) +
      " (ExportId, ItemId, HelperId, EventCodeId, Event_Index, Index_Type) VALUES (" +
      std::to_string(ZeltDb().ExportId()) + ", 11, 5, 3, 0.8, 'M')");
  ASSERT_TRUE(Write({{4.0, "Clearance"}}));
  std::map<double, std::string> descriptions;
  EXPECT_EQ(ReadIds(descriptions), (std::map<double, int>{{4.0, 2}}));
  // The project's index went with its codes; the other project's code and index stay.
  EXPECT_EQ(Count(zelt::kEventIndices, "ItemId = 11"), 0);
  EXPECT_EQ(Count(zelt::kEventIndices, "ItemId = 21 AND EventCodeId = 1"), 1);
  EXPECT_EQ(Count(zelt::kEventCodes, "ExportId = 2 AND Event_Code = 7"), 1);
  // An empty map leaves the project without codes, which is a successful write.
  ASSERT_TRUE(Write({}));
  EXPECT_TRUE(ReadIds(descriptions).empty());
  EXPECT_EQ(Count(zelt::kEventCodes), 1);
}

TEST_P(ZeltEventCodesTest, TenThousandCodesAreWrittenInOneStep) {
  std::map<double, std::string> codes;
  for (int code = 1; code <= 10000; ++code) codes[code / 4.0] = "Event " + std::to_string(code);
  ASSERT_TRUE(Write(codes));
  EXPECT_EQ(Count(zelt::kEventCodes, "ExportId = " + std::to_string(ZeltDb().ExportId())), 10000);
  std::map<double, std::string> descriptions;
  const std::map<double, int> ids = ReadIds(descriptions);
  EXPECT_EQ(descriptions, codes);
  EXPECT_EQ(ids.at(0.25), 2);
  EXPECT_EQ(ids.at(2500.0), 10001);
}

TEST_P(ZeltEventCodesTest, EventIndicesAreWrittenForTheStoredCodesAndReplacedAtTheirOrigin) {
  ASSERT_TRUE(Write({{0.0, "No event"}, {2.0, "Fair"}, {3.0, "Launch"}}));
  // Code 0 is no event; 7 is only the other project's; -9999 is an index never estimated.
  doc_.events[1] = {0, {{0.0, 5.0}, {2.0, -9999.0}, {3.0, 1.25}, {7.0, 2.0}}, 2};
  doc_.events[0] = {0, {{3.0, 0.5}}, 1};
  const auto exportIndices = [this] {
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24120, "Exporting event indices", true));
    ZeltDb().Pending().Set(PendingArea::EventIndices);
    ASSERT_TRUE(ZeltDb().Exports().ExportArea(PendingArea::EventIndices, 24120, 2010, 1));
    EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::EventIndices));
  };
  exportIndices();
  EXPECT_EQ(Count(zelt::kEventIndices, "ItemId = 11"), 2);
  EXPECT_EQ(
      Count(zelt::kEventIndices, "ItemId = 11 AND EventCodeId = 3 AND Event_Index = 1 AND Index_Type = 'M'"),
      1);
  EXPECT_EQ(Count(zelt::kEventIndices, "ItemId = 11 AND EventCodeId = 4 AND Event_Index = 1.25"), 1);
  EXPECT_EQ(Count(zelt::kEventIndices, "ItemId = 10 AND EventCodeId = 4 AND Index_Type = 'A'"), 1);
  // A model of neither kind gives "N"; a second export at the origin replaces the rows.
  doc_.events[0].eventType = 5;
  exportIndices();
  EXPECT_EQ(Count(zelt::kEventIndices, "ItemId = 11"), 2);
  EXPECT_EQ(Count(zelt::kEventIndices, "ItemId = 10 AND Index_Type = 'N'"), 1);
  EXPECT_EQ(Count(zelt::kEventIndices), 4) << "with the other project's row";
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltEventCodesTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
