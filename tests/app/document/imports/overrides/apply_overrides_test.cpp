// Overrides applied after a change: the in-process state change, which modes reconcile,
// which labels are redrawn, hostile item and period sets; over a document read from a real
// CSV, and over the real project database on SQLite and PostgreSQL.
#include "app/document/imports/overrides/apply_overrides.h"

#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

// Checks what follows when overrides are applied: pending exports, project state, redrawn labels
// and the modified flag. ReadProject reads this small table into a document, sets the forecast
// state and then clears the pending exports, the modified flag and the redraw list, so that what a
// test finds there comes from ApplyOverrides or ApplyOverridesToAllItems. The second fixture makes
// the same call over a real database on two engines and compares the adjusted values of an item
// and its group.
constexpr const char* kSales =
    "Region,Product,DESCRIPTION,Year,Period,PPY,PPC,M1,M2,M3\n"
    "East,Bolt,b,2020,1,12,12,1,2,3\n"
    "East,Nut,n,2020,1,12,12,4,5,6\n"
    "West,Bolt,w,2020,1,12,12,7,8,9\n";

class ApplyOverridesTest : public ReadDataTest {
 protected:
  std::unique_ptr<CScriptDoc> ReadProject() {
    auto doc = MakeRealDocument();
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("apply.csv", kSales)}).sources;
    EXPECT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true));
    // Set by hand: no forecast is calculated here, but the state is what lets the reconciliation
    // run.
    doc->SetProjectState(kStateForecastMade);
    // The clearing must stay behind the reading and the state change, or their own traces would be
    // taken for effects of the overrides.
    database_->pending.clear();
    doc->SetModified(false);
    doc->Views().Navigator().redrawn.clear();
    return doc;
  }
  // Reconciliation is recognised by its two pending exports; one of them alone does not count.
  bool Reconciled() const {
    return database_->Exports().IsPending(PendingExport::Forecasts) &&
           database_->Exports().IsPending(PendingExport::Overrides);
  }
  static std::size_t DrawnEntries(const CScriptDoc& doc) { return doc.Views().Navigator().redrawn.size(); }
};

// One line of the mode table: the first three flags are the input, the last two the expected
// outcome.
struct ModeCase {
  const char* what;
  bool records;  // override records (OverrideMode83)
  bool deferred; // reconciliation left to an explicit step
  bool noModify; // a pipeline caller
  bool reconciled;
  bool allLabels;
};

TEST_F(ApplyOverridesTest, TheModeDecidesWhatIsReconciledAndWhichLabelsAreDrawn) {
  // The lines fit two rules. Reconciliation runs unless override records are used outside a
  // pipeline, and every label is drawn only for deferred transactions. With records and deferral
  // in a pipeline, for example, it reconciles but draws the one label.
  const std::vector<ModeCase> cases = {
      {"transactions, immediate", false, false, false, true, false},
      {"transactions, deferred: every label", false, true, false, true, true},
      {"records, not a pipeline: no reconciliation", true, false, false, false, false},
      {"records, pipeline", true, false, true, true, false},
      {"records, deferred: still only the set", true, true, true, true, false},
  };
  for (const ModeCase& row : cases) {
    // A new document for each line; ReadProject also empties the shared pending list, so no result
    // carries over from the line before.
    auto doc = ReadProject();
    doc->Options().OverrideMode83 = row.records ? 1 : 0;
    doc->Options().ManualOverride = row.deferred ? 1 : 0;
    const int bolt = FindByName(*doc, "Bolt");
    ApplyOverrides(*doc, {bolt}, {}, row.noModify);
    EXPECT_EQ(Reconciled(), row.reconciled) << row.what;
    EXPECT_EQ(doc->IsModified(), !row.noModify) << row.what;
    if (row.allLabels) {
      EXPECT_GT(DrawnEntries(*doc), 1u) << row.what;
    } else {
      // The comparison is exact: one item given, one label drawn, and none for the group above it.
      EXPECT_EQ(doc->Views().Navigator().redrawn,
                std::vector<NavigatorHandle>{doc->GetItem(bolt)->hNavigatorItem})
          << row.what;
    }
    EXPECT_EQ(doc->GetProjectState(), kStateForecastMade) << row.what;
  }
}

TEST_F(ApplyOverridesTest, InProcessRowsRaiseTheStateOnlyWithoutOverrideRecords) {
  auto doc = ReadProject();
  // The database now reports in-process rows, yet with override records on the state must stay as
  // it is.
  database_->hasIPOverrideRows = true;
  doc->Options().OverrideMode83 = 1;
  ApplyOverridesToAllItems(*doc, true);
  EXPECT_EQ(doc->GetProjectState(), kStateForecastMade);
  doc->Options().OverrideMode83 = 0;
  // An entry is put in first, since an empty cache could not show that it was cleared.
  doc->Views().ActiveHistoryAndForecastCache()[3] = 1.0;
  ApplyOverridesToAllItems(*doc, true);
  EXPECT_EQ(doc->GetProjectState(), kStateForecastWithInPlaceOverrides);
  EXPECT_TRUE(doc->Views().ActiveHistoryAndForecastCache().empty()) << "the comparison caches are emptied";
}

TEST_F(ApplyOverridesTest, WithoutForecastsNothingIsReconciled) {
  auto doc = ReadProject();
  doc->SetProjectState(kStateDataRead);
  // Rows are reported on purpose: the state would rise if the forecast state were not required as
  // well.
  database_->hasIPOverrideRows = true;
  ApplyOverridesToAllItems(*doc, false);
  EXPECT_FALSE(Reconciled());
  EXPECT_EQ(doc->GetProjectState(), kStateDataRead);
  EXPECT_TRUE(doc->Views().Navigator().redrawn.empty());
  // The change is still marked as modified, although neither reconciliation nor drawing took
  // place.
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(ApplyOverridesTest, ItemsThatNoLongerExistAndPeriodsOutsideTheHorizonAreLeftOut) {
  auto doc = ReadProject();
  const int bolt = FindByName(*doc, "Bolt");
  // Item indexes run from 0 to the count - 1, so the count itself is the first one past the end.
  // Of the four given, only bolt can be drawn.
  ApplyOverrides(*doc, {-4, bolt, doc->GetMainItemCount(), 1'000'000}, {-1, 5, 99'999'999}, false);
  EXPECT_EQ(doc->Views().Navigator().redrawn,
            std::vector<NavigatorHandle>{doc->GetItem(bolt)->hNavigatorItem});
}

// Adds nothing to the base; a type of its own gives these tests a suite name that can be
// instantiated below.
class ApplyOverridesDatabaseTest : public BothEnginesProjectTest {};

TEST_P(ApplyOverridesDatabaseTest, AnInProcessRowReachesTheGroupAndTheStateRecordsIt) {
  auto doc = ReadForecastAndExport();
  const int p1 = FindByName(*doc, "P1");
  const int p2 = FindByName(*doc, "P2");
  const int north = FindByName(*doc, "North");
  const auto adjusted = [&](int index) {
    return doc->GetItem(index)->GetSeriesValue(kSeriesAdjusted, kJanuary2022, true);
  };
  ASSERT_EQ(doc->GetProjectState(), kStateForecastMade);
  // A first run without rows fixes the starting point, so the later state change can be put down
  // to the inserted row.
  ApplyOverridesToAllItems(*doc, false);
  EXPECT_EQ(doc->GetProjectState(), kStateForecastMade) << "no in-process rows yet";

  data::OverrideEntry row;
  row.nPeriod = kJanuary2022;
  row.nRow = 1;
  row.strText1 = "=25";
  // The value is marked as missing, so the 25 checked below has to be worked out from the text
  // =25.
  row.dValue = data::kMissingOverrideValue;
  row.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  // The row goes into the database for P1 alone; the next call has to pick it up from there.
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(p1, row, false, true));
  ApplyOverridesToAllItems(*doc, false);
  EXPECT_EQ(doc->GetProjectState(), kStateForecastWithInPlaceOverrides);
  EXPECT_DOUBLE_EQ(adjusted(p1), 25.0);
  // P2 has no override and keeps its own adjusted value, so the group must equal 25 plus that
  // value.
  EXPECT_DOUBLE_EQ(adjusted(north), 25.0 + adjusted(p2)) << "members' overrides are summed into the group";
}

// Each TEST_P of the suite runs once per engine, and EngineName supplies the part of the test name
// that tells them apart.
INSTANTIATE_TEST_SUITE_P(Engines, ApplyOverridesDatabaseTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
