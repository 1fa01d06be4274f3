// The settings row and override row labels on SQLite (foreign keys enforced) and
// PostgreSQL, with the two-project fixture.
#include <gtest/gtest.h>

#include "app/data/project_db/exports/zelt_settings_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "platform/crypto/password_hash.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Saves a document's archive settings and override row labels through SettingsRows() and checks
// what the database then holds. SettingsDocument hands its two fields to the writers, so a test
// changes doc_ and calls a writer again with no further setup. SetStored alters the saved row
// behind the writer's back, after which SettingsUnchanged has to tell whether it still matches
// doc_. AddExport comes before SaveSettings, because a settings row is filed under the current
// ExportId.
struct SettingsDocument : FakeZeltDbDocument {
  ZeltArchiveSettings settings;
  std::vector<ZeltRowLabel> labels;
  ZeltArchiveSettings ArchiveSettings() const override { return settings; }
  std::vector<ZeltRowLabel> OverrideRowLabels() const override { return labels; }
};

class ZeltSettingsTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so without this
    // check the seeding would go on with a fixture that is not ready.
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    // The case table further down assigns values that differ from these, such as 25 against the
    // horizon 24. Changing a value here to one used there would turn that case into no change.
    doc_.settings = {24, 0.95, 0.05, 1, 0, 3, 2, platform::HashPassword("s3cret", 10000)};
  }
  // The assignment goes into the SQL as it stands, so a text value must bring its own quotes.
  void SetStored(const std::string& assignment) {
    Run("UPDATE " + Name(zelt::kSettings) + " SET " + assignment +
        " WHERE ExportId = " + std::to_string(ZeltDb().ExportId()));
  }
  SettingsDocument doc_;
};

TEST_P(ZeltSettingsTest, TheSettingsRowRoundTripsAndEachChangeIsSeen) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting", true));
  EXPECT_TRUE(ZeltDb().SettingsRows().SettingsUnchanged()) << "no row of the project yet";
  // Set by hand so that the check after the save proves that SaveSettings clears the flag.
  ZeltDb().Pending().Set(PendingArea::Settings);
  ASSERT_TRUE(ZeltDb().SettingsRows().SaveSettings());
  EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::Settings));
  EXPECT_EQ(RowsOfProject(zelt::kSettings, kProjectA), 1);
  EXPECT_EQ(RowsOfProject(zelt::kSettings, kProjectB), 1) << "the other projects' settings stay";
  EXPECT_TRUE(ZeltDb().SettingsRows().SettingsUnchanged());
  const std::string stored =
      QueryTextValue(Db(), "SELECT ProjectPassword FROM " + Name(zelt::kSettings) +
                               " WHERE ExportId = " + std::to_string(ZeltDb().ExportId()));
  EXPECT_EQ(stored.find("s3cret"), std::string::npos);
  // With position 0, rfind can match only at the very start, so this tests a prefix. The 10000 is
  // the count passed to HashPassword in SetUp.
  EXPECT_EQ(stored.rfind("PBKDF2-HMAC-SHA256$10000$", 0), 0u);
  // Each stored difference is a change; a double within 1e-8 is none.
  struct Case {
    std::string assignment;
    bool unchanged;
  };
  // The two percentile cases lie on either side of the tolerance: 0.950000000001 is 1e-12 away
  // from 0.95, while 0.0500001 is 1e-7 away from 0.05.
  for (const Case& c : std::vector<Case>{{"ForecastHorizon = 25", false},
                                         {"UpperPercentile = 0.950000000001", true},
                                         {"LowerPercentile = 0.0500001", false},
                                         {"InclFileGrp = 0", false},
                                         {"SkipDeadSKUs = 1", false},
                                         {"OverrideNumRows = 4", false},
                                         {"OverrideMode = 1", false},
                                         {"ProjectPassword = 's3cret'", false},
                                         {"ProjectPassword = ''", false}}) {
    // Saving again undoes the previous case. Without it the horizon 25 of the first case would
    // still be stored and the second could not come out as unchanged.
    ASSERT_TRUE(ZeltDb().SettingsRows().SaveSettings());
    SetStored(c.assignment);
    EXPECT_EQ(ZeltDb().SettingsRows().SettingsUnchanged(), c.unchanged) << c.assignment;
  }
  // A new password has a new salt: changed. No password on both sides: unchanged.
  ASSERT_TRUE(ZeltDb().SettingsRows().SaveSettings());
  doc_.settings.password = platform::HashPassword("s3cret", 10000);
  EXPECT_FALSE(ZeltDb().SettingsRows().SettingsUnchanged());
  doc_.settings.password.reset();
  ASSERT_TRUE(ZeltDb().SettingsRows().SaveSettings());
  EXPECT_TRUE(ZeltDb().SettingsRows().SettingsUnchanged());
  // Two rows of the project (another program): changed.
  const int saved = ZeltDb().ExportId();
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting", true));
  ASSERT_NE(ZeltDb().ExportId(), saved);
  // The row saved before stays under the older export id, so the project now has two settings
  // rows, both with the document's horizon of 24.
  Run("INSERT INTO " + Name(zelt::kSettings) + " (ExportId, ForecastHorizon) VALUES (?, 24)",
      {std::int64_t{ZeltDb().ExportId()}});
  EXPECT_FALSE(ZeltDb().SettingsRows().SettingsUnchanged());
}

TEST_P(ZeltSettingsTest, DigestTextsRoundTripAndOlderFormsAreRefused) {
  const auto hash = platform::HashPassword("x", 10000);
  const auto parsed = ZeltSettingsRows::ParsePasswordDigest(ZeltSettingsRows::FormatPasswordDigest(hash));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_TRUE(platform::SamePasswordHash(*parsed, hash));
  EXPECT_EQ(ZeltSettingsRows::FormatPasswordDigest(std::nullopt), "");
  // One text for each way to fail: empty, no separators, nothing after the name, a field too many,
  // a count that is no number, and another algorithm name.
  for (const std::string text : {"", "x", "PBKDF2-HMAC-SHA256$", "PBKDF2-HMAC-SHA256$10$AAAA$AAAA$extra",
                                 "PBKDF2-HMAC-SHA256$ten$AAAA$AAAA", "SHA1$10$AAAA$AAAA"}) {
    EXPECT_FALSE(ZeltSettingsRows::ParsePasswordDigest(text).has_value()) << text;
  }
}

TEST_P(ZeltSettingsTest, RowLabelsAreReplaced) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting", true));
  doc_.labels = {{false, "Sales"}, {true, "Planner's view"}};
  ASSERT_TRUE(ZeltDb().SettingsRows().WriteRowLabels());
  // The second call must replace the rows of the first; if it added to them, the count below would
  // be 4.
  ASSERT_TRUE(ZeltDb().SettingsRows().WriteRowLabels());
  EXPECT_EQ(Count(zelt::kRowLabels), 2);
  EXPECT_EQ(
      QueryTextValue(Db(), "SELECT Description FROM " + Name(zelt::kRowLabels) + " WHERE Override_Row = 2"),
      "Planner's view");
  // Only the second label has its flag set, and as the second in the list it is stored as
  // Override_Row 2.
  EXPECT_EQ(Count(zelt::kRowLabels, "Custom_Label = 1"), 1);
  // An empty list is a valid state to write: the old rows go and the call still succeeds.
  doc_.labels.clear();
  EXPECT_TRUE(ZeltDb().SettingsRows().WriteRowLabels());
  EXPECT_EQ(Count(zelt::kRowLabels), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltSettingsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
