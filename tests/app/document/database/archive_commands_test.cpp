// Add to archive against a recording database: when it is offered, what it writes and
// clears, and the retention cut it purges below.
#include "app/document/database/archive_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/data/odbc/connect_strings.h"
#include "tests/app/document/document_fixture.h"
#include "tests/platform/odbc_test_config.h"

namespace vantrel::testing {
namespace {

class ArchiveCommandsTest : public DocumentTest {
 protected:
  // A project of 4 items, forecast at June 2024 with a holdout of 2: origin 12 x 2024 + 4.
  std::unique_ptr<CScriptDoc> Project(int state = kStateForecastMade, int items = 4) {
    auto doc = MakeDocument();
    items_->count = items;
    doc->SetProjectState(state);
    doc->Calendar().periodsPerYear = 12;
    doc->Calendar().lastYear = 2024;
    doc->Calendar().lastPeriod = 6;
    doc->Calendar().Holdout = 2;
    database_->connected = true;
    database_->calls.clear();
    database_->pending.clear();
    return doc;
  }
  bool Called(const std::string& text) const {
    return std::find(database_->calls.begin(), database_->calls.end(), text) != database_->calls.end();
  }
};

constexpr int kOrigin = 12 * 2024 + 4;

// Each pending part against the project state it needs and whether main items are needed.
TEST_F(ArchiveCommandsTest, OfferedOnlyWhenSomethingPendingCanBeWritten) {
  struct Row {
    PendingExport pending;
    int state;
    int items;
    bool connected;
    bool offered;
  };
  const Row table[] = {
      {PendingExport::History, kStateDataRead, 4, true, true},
      {PendingExport::History, kStateDataRead, 0, true, false}, // no items
      {PendingExport::History, kStateScriptDefined, 4, true, false},
      {PendingExport::Helpers, kStateDataRead, 4, true, true},
      {PendingExport::ConversionFactors, kStateDataRead, 4, true, true},
      {PendingExport::AttributeFilters, kStateDataRead, 4, true, true},
      {PendingExport::CorrectedHistory, kStateDataRead, 4, true, false},
      {PendingExport::CorrectedHistory, kStateForecastMade, 0, true, true}, // items not asked for
      {PendingExport::Forecasts, kStateDataRead, 4, true, false},
      {PendingExport::Forecasts, kStateForecastMade, 4, true, true},
      {PendingExport::Overrides, kStateForecastMade, 4, true, true},
      {PendingExport::Forecasts, kStateForecastMade, 4, false, false}, // no connection
      {PendingExport::Modifiers, kStateForecastMade, 4, true, false},  // not a reason of its own
  };
  for (const Row& row : table) {
    SCOPED_TRACE(std::to_string(static_cast<int>(row.pending)) + " state " + std::to_string(row.state));
    auto doc = Project(row.state, row.items);
    database_->connected = row.connected;
    EXPECT_FALSE(OnUpdateAddToArchive(*doc)) << "nothing pending";
    database_->pending = {row.pending};
    EXPECT_EQ(OnUpdateAddToArchive(*doc), row.offered);
  }
}

TEST_F(ArchiveCommandsTest, AddingWritesThePendingPartsAtTheOriginAndClearsWhatItWrote) {
  auto doc = Project();
  database_->pending = {PendingExport::Items, PendingExport::History, PendingExport::Forecasts};
  database_->exportResults[PendingExport::History] = false; // this one fails and stays pending
  EXPECT_FALSE(OnAddToArchive(*doc));
  EXPECT_TRUE(Called("Exporting items @" + std::to_string(kOrigin)));
  EXPECT_TRUE(Called("Exporting history @" + std::to_string(kOrigin)));
  EXPECT_TRUE(Called("Exporting forecasts @" + std::to_string(kOrigin)));
  EXPECT_FALSE(database_->Exports().IsPending(PendingExport::Items));
  EXPECT_TRUE(database_->Exports().IsPending(PendingExport::History));
  EXPECT_FALSE(doc->Messages().Entries().empty()) << "the failed step is named";
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(ArchiveCommandsTest, WithoutAConnectionNothingIsWritten) {
  auto doc = Project();
  database_->connected = false;
  database_->pending = {PendingExport::Forecasts};
  EXPECT_FALSE(OnAddToArchive(*doc));
  EXPECT_TRUE(database_->calls.empty());
}

// The retention cut: the forecast origin less the count to retain; 0 and below keep all.
TEST_F(ArchiveCommandsTest, RetentionPurgesBelowTheOriginLessTheRetainedCount) {
  struct Row {
    int retained;
    std::optional<int> cut;
  };
  const Row table[] = {
      {0, std::nullopt}, {-13, std::nullopt}, {1, kOrigin - 1}, {4, kOrigin - 4}, {10000, kOrigin - 10000}};
  for (const Row& row : table) {
    SCOPED_TRACE(row.retained);
    auto doc = Project();
    doc->Options().ArchivedOriginsToRetain = row.retained;
    EXPECT_EQ(RetentionCutOrigin(*doc), row.cut);
    PurgeOldArchiveOrigins(*doc);
    EXPECT_EQ(database_->calls, row.cut ? std::vector<std::string>{"purge below " + std::to_string(*row.cut)}
                                        : std::vector<std::string>{});
  }
}

// The archive command applies the rule after its export.
TEST_F(ArchiveCommandsTest, AddingPurgesAfterTheExport) {
  auto doc = Project();
  doc->Options().ArchivedOriginsToRetain = 2;
  database_->pending = {PendingExport::Forecasts};
  EXPECT_TRUE(OnAddToArchive(*doc));
  ASSERT_FALSE(database_->calls.empty());
  EXPECT_EQ(database_->calls.back(), "purge below " + std::to_string(kOrigin - 2));
}

TEST(ArchiveCommandsDsn, TheNameIsTheProjectsWithEveryOddCharacterMadeAnUnderscore) {
  EXPECT_EQ(ArchiveDataSourceName("My Plan"), "My_Plan_DSN");
  EXPECT_EQ(ArchiveDataSourceName("Demand"), "Demand_DSN");
  EXPECT_EQ(ArchiveDataSourceName("a\"b'c=d;e[f]g"), "a_b_c_d_e_f_g_DSN") << "no quote, key or section";
  EXPECT_EQ(ArchiveDataSourceName("v1.2-x_y"), "v1.2-x_y_DSN");
}

// Against a private user odbc.ini: the archive registered under the project's name, and an
// existing source of that name replaced only after the user agreed.
TEST_F(ArchiveCommandsTest, TheArchiveIsRegisteredAsAUserDataSource) {
  const platform::PrivateOdbcConfig& config = platform::PrivateOdbcConfig::Ensure();
  const std::string file = (dir_.path() / "Plan.db").string();
  const std::string connect = data::BuildSqliteConnectString(file, "", 0);
  if (connect.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
  auto doc = Project();
  // The user data sources stay registered for the whole test program: a name of this test's
  // own folder is new on every run, a repeated one included.
  doc->Location().NameProject("My Plan " + dir_.path().filename().string());
  doc->ProjectSettings().ZELTODBCConnect = connect;
  EXPECT_TRUE(OnUpdateCreateDsn(*doc));
  const std::string name = ArchiveDataSourceName(doc->Location().ProjectName());
  ASSERT_TRUE(OnCreateDsn(*doc));
  const auto ini = [&config] {
    std::stringstream text;
    text << std::ifstream(config.UserIni()).rdbuf();
    return text.str();
  };
  EXPECT_NE(ini().find("[" + name + "]"), std::string::npos) << ini();
  EXPECT_NE(ini().find(file), std::string::npos);
  EXPECT_TRUE(prompt_->Messages().empty()) << "a new name is not asked about";

  doc->ProjectSettings().ZELTODBCConnect = data::BuildSqliteConnectString(file + ".other", "", 0);
  EXPECT_FALSE(OnCreateDsn(*doc)) << "the recording prompt answers No";
  EXPECT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(ini().find(file + ".other"), std::string::npos) << "kept as it was";

  database_->connected = false;
  EXPECT_FALSE(OnUpdateCreateDsn(*doc));
}

} // namespace
} // namespace vantrel::testing
