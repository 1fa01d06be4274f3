// The export pass against a recording database: which steps run, in which order, under
// which gates, and which pending flags the pass itself clears. And the move of the project
// database to a new project name.
#include "app/document/database/archive_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/database/archive_rename.h"
#include "app/document/document/document_item_context.h"
#include "app/document/project_file/project_definition_writer.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/xml/xml_document.h"
#include "tests/app/document/project_file/project_file_fixture.h"

namespace vantrel::testing {
namespace {

using project_file::ComputeExportOrigin;
using project_file::ExportOrigin;

// Step number by hand: P = 12, last origin 2024/6, holdout 2: c = 12*2024 + 6 - 2 - 1 =
// 24291, year 24291 / 12 = 2024, period 24291 mod 12 + 1 = 4, step 12*2024 + 4 = 24292.
constexpr int kStep = 24292;

// The 23 kinds a pass can find pending. Tests use the size of this list for what must remain, so a
// new kind belongs here and, if it has a step, in the call list of the full pass as well.
const std::vector<PendingExport> kEveryFlag = {PendingExport::ProjectSettings,
                                               PendingExport::Items,
                                               PendingExport::History,
                                               PendingExport::CorrectedHistory,
                                               PendingExport::IntegerForecasts,
                                               PendingExport::Helpers,
                                               PendingExport::ConversionFactors,
                                               PendingExport::AttributeFilters,
                                               PendingExport::Forecasts,
                                               PendingExport::Overrides,
                                               PendingExport::OverrideButtonLabels,
                                               PendingExport::Modifiers,
                                               PendingExport::EventCodes,
                                               PendingExport::EventIndices,
                                               PendingExport::ExternalData,
                                               PendingExport::ExplanatoryVariables,
                                               PendingExport::TimeSeriesConversionFactors,
                                               PendingExport::CalculatedGlobalFormulae,
                                               PendingExport::ExternalTypes,
                                               PendingExport::MappedHistory,
                                               PendingExport::ItemStatuses,
                                               PendingExport::SigmaValues,
                                               PendingExport::MachineLearningDescriptions};

// The text the recording database keeps for an export, such as "Exporting items @24292". Comparing
// with it checks the step and its origin together.
std::string At(const char* text) { return std::string(text) + " @" + std::to_string(kStep); }

// Runs the export pass on a document whose database records calls instead of writing. Tests set
// pending flags and results on database_, run the pass, then compare the calls, the flags left and
// the messages. Items with a model are owned here, while items_ holds plain pointers to them.
class ArchiveExportTest : public ProjectFileTest {
 protected:
  // A connected project with forecasts and four items, whose calendar gives kStep as its origin.
  // Whatever was recorded or pending before is cleared last, so the expected call lists start from
  // nothing and a loop can ask for a fresh project in each round.
  std::unique_ptr<CScriptDoc> ForecastProject() {
    auto doc = MakeDocument();
    items_->count = 4;
    doc->SetProjectState(kStateForecastMade);
    doc->Calendar().periodsPerYear = 12;
    doc->Calendar().lastYear = 2024;
    doc->Calendar().lastPeriod = 6;
    doc->Calendar().Holdout = 2;
    database_->connected = true;
    database_->calls.clear();
    database_->pending.clear();
    database_->unwritable.clear();
    return doc;
  }
  void SetAll() { database_->pending = kEveryFlag; }

  // Item `index` an end item on expert selection that tried machine learning, with the
  // trained set the engine leaves (`chosen`: machine learning was selected).
  CItem& MachineLearningItem(CScriptDoc& doc, int index, bool chosen) {
    // Without this option an expert item counts as carrying no model, whatever its trained set
    // holds.
    doc.Options().ExpTryMachLearn = 1;
    // Made once, for the first document passed in, and shared by the items that follow. A test
    // therefore stays with one document when it adds several items.
    if (!context_) context_ = std::make_unique<DocumentItemContext>(doc, false);
    // The vector holds pointers, so an item keeps its address when the vector grows and the plain
    // pointer put into items_ stays valid.
    auto& item = itemObjects_.emplace_back(std::make_unique<CItem>(context_.get()));
    item->bDefined = true;
    item->line.nKind = kLineItem;
    item->mlSet = std::make_unique<MACHLEARNSET>();
    item->mlSet->sModelDump = "{\"learner\":{}}";
    item->mlSet->nRoundsUsed = 12;
    item->mlSet->bModelValid = 1;
    _expert expert;
    // When not chosen, the item still has a valid trained set but its expert selection names
    // another family. That is the case in which the dump has to be dropped.
    expert.iModelFamily = chosen ? kModelMachLearn : kModelExSm;
    item->expert.Write(expert);
    items_->objects[index] = item.get();
    return *item;
  }

  // Declared before the items because members are destroyed in reverse order: the items go first
  // and the context they were built on outlives them.
  std::unique_ptr<DocumentItemContext> context_;
  std::vector<std::unique_ptr<CItem>> itemObjects_;
};

// With P periods a year, c = P * year + period - holdout - 1; the origin is year c / P, period c
// mod P + 1, and the step number is P * year + period of that origin. The minus one makes the
// period count from 0, so the last period of a year does not spill into the next.
TEST(ExportOrigin, WorkedByHand) {
  struct Case {
    int ppy, year, period, holdout;
    ExportOrigin expected;
  };
  const Case cases[] = {
      {12, 2024, 6, 2, {2024, 4, kStep}},
      {12, 2024, 1, 0, {2024, 1, 12 * 2024 + 1}},   // no holdout: the last origin itself
      {12, 2024, 2, 2, {2023, 12, 12 * 2023 + 12}}, // c = 24287: back across the year end
      {1, 2024, 1, 0, {2024, 1, 2025}},             // yearly: year c, period 1
      {4, 2020, 2, 5, {2019, 1, 4 * 2019 + 1}},     // c = 8076 = 4*2019: period 1
      {0, 2020, 1, 0, {0, 0, 0}},                   // no calendar
  };
  for (const Case& c : cases) {
    // For 12, 2024, 2, 2: c = 24288 + 2 - 2 - 1 = 24287, which is 2023 * 12 + 11, so the origin is
    // 2023/12 and the step 24288. Zero periods a year must give zeros, since the formula would
    // divide by zero.
    const ExportOrigin origin = ComputeExportOrigin(c.ppy, c.year, c.period, c.holdout);
    EXPECT_EQ(origin.year, c.expected.year) << c.ppy << " " << c.year << " " << c.period;
    EXPECT_EQ(origin.period, c.expected.period) << c.ppy << " " << c.year << " " << c.period;
    EXPECT_EQ(origin.stepNumber, c.expected.stepNumber) << c.ppy << " " << c.year << " " << c.period;
  }
}

// The limit lies at exactly 11 seconds. 10999 ms is still short, so the duration must not be
// rounded up to whole seconds before the comparison.
TEST(ExportOrigin, LongSaveThreshold) {
  EXPECT_FALSE(project_file::IsLongSave(std::chrono::milliseconds(10900)));
  EXPECT_FALSE(project_file::IsLongSave(std::chrono::milliseconds(10999)));
  EXPECT_TRUE(project_file::IsLongSave(std::chrono::milliseconds(11000)));
}

TEST_F(ArchiveExportTest, NothingPendingWritesOnlyTheInformationRow) {
  auto doc = ForecastProject();
  // Starts as true so that the pass has to reset it; a pass that left the variable alone would
  // fail here.
  bool changed = true;
  EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed));
  EXPECT_FALSE(changed);
  // The information row and the two override status changes run without a pending flag, and they
  // do not count as a change.
  EXPECT_EQ(database_->calls, (std::vector<std::string>{"info", "status 2>1", "status 4>5"}));
}

TEST_F(ArchiveExportTest, FullPassRunsEveryStepInOrderAndClearsOnlyItsFlags) {
  auto doc = ForecastProject();
  // Integer forecasts need this option besides their flag; without it their step would be missing
  // from the list below.
  doc->Options().ArchiveIntForecasts = 1;
  database_->exportId = 17;
  database_->overridesFrom4 = 2;
  // The model description step runs only if an item carries a model, so one is needed for the list
  // to be complete.
  MachineLearningItem(*doc, 1, true);
  SetAll();
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed));
  EXPECT_TRUE(changed);
  // The whole list is compared, so an added, lost or moved step fails. The order is that of the
  // pass, not of kEveryFlag: event codes and modifiers go before the forecasts. The product
  // mapping has its own begin and commit, and "status 2>1" comes twice, before and after the
  // overrides are exported.
  EXPECT_EQ(database_->calls, (std::vector<std::string>{"info",
                                                        "settings",
                                                        At("Exporting items"),
                                                        At("Exporting history"),
                                                        At("Exporting corrected history"),
                                                        At("Exporting integer forecasts"),
                                                        At("Exporting helpers"),
                                                        At("Exporting event codes"),
                                                        At("Exporting modifiers"),
                                                        At("Exporting override button labels"),
                                                        At("Exporting conversion factors"),
                                                        At("Exporting attribute filters"),
                                                        At("Exporting external types"),
                                                        At("Exporting forecasts"),
                                                        At("Exporting event indices"),
                                                        At("Exporting external data"),
                                                        At("Exporting explanatory variables"),
                                                        At("Exporting time series conversion factors"),
                                                        At("Exporting calculated global formulae"),
                                                        At("Exporting item statuses"),
                                                        At("Exporting sigma values"),
                                                        At("Exporting ML Model Descriptions"),
                                                        At("Exporting mapped history info"),
                                                        "begin Export Product Mapping",
                                                        "commit",
                                                        "status 2>1",
                                                        "status 4>5",
                                                        "delete 3",
                                                        At("Exporting overrides"),
                                                        "status 2>1"}));
  // Of the 23 flags these five are cleared by the pass itself, which leaves 18. The recording
  // database does not clear the others, so they show which flags the pass touches.
  for (const PendingExport cleared :
       {PendingExport::Items, PendingExport::History, PendingExport::CorrectedHistory,
        PendingExport::IntegerForecasts, PendingExport::Helpers}) {
    EXPECT_FALSE(database_->Exports().IsPending(cleared)) << static_cast<int>(cleared);
  }
  // The exports of the other kinds clear their own flags; the pass leaves them.
  EXPECT_EQ(database_->pending.size(), kEveryFlag.size() - 5);
  // The id the database gave to this export is kept in the save state of the document.
  EXPECT_EQ(doc->SaveState().LastSavedExportId(), 17);
}

// Each case sets every flag, closes one gate and names the steps that must not appear and the
// flags that must remain. A flag cleared for a skipped step would lose the data, because no later
// pass would write it.
TEST_F(ArchiveExportTest, GatesKeepTheirFlagsPending) {
  struct Case {
    const char* name;
    std::function<void(CScriptDoc&)> setUp;
    bool full;
    std::vector<const char*> absent;
    std::vector<PendingExport> stillPending;
  };
  const std::vector<Case> cases = {
      {"integer forecasts need the option",
       [](CScriptDoc&) {},
       true,
       {"Exporting integer forecasts"},
       {PendingExport::IntegerForecasts}},
      {"reordered attributes skip statuses and sigma values",
       [](CScriptDoc& doc) {
         // The two attributes change places, which is enough to hold back the item statuses and
         // the sigma values.
         doc.ProjectSettings().AttributeMaps = {1, 0};
       },
       true,
       {"Exporting item statuses", "Exporting sigma values"},
       {PendingExport::ItemStatuses, PendingExport::SigmaValues}},
      {"without forecasts no forecast data or overrides",
       [](CScriptDoc& doc) { doc.SetProjectState(kStateDataRead); },
       true,
       {"Exporting forecasts", "Exporting external types", "Exporting overrides", "Exporting event indices"},
       {PendingExport::Forecasts, PendingExport::ExternalTypes, PendingExport::Overrides}},
      {"a partial pass leaves the series",
       [](CScriptDoc&) {},
       false,
       {"Exporting history", "Exporting helpers", "Exporting forecasts", "Exporting conversion factors",
        "Exporting mapped history info"},
       {PendingExport::History, PendingExport::Helpers, PendingExport::Forecasts}},
      {"kinds without a writer record no step",
       [this](CScriptDoc&) {
         // This set belongs to the fixture and not to the document. ForecastProject empties it, so
         // it does not reach into the next case.
         database_->unwritable = {PendingExport::ItemStatuses, PendingExport::EventCodes,
                                  PendingExport::MappedHistory};
       },
       true,
       {"Exporting item statuses", "Exporting event codes", "Exporting mapped history info"},
       {PendingExport::ItemStatuses, PendingExport::EventCodes, PendingExport::MappedHistory}},
      {"override mode 83 leaves overrides alone",
       [](CScriptDoc& doc) { doc.Options().OverrideMode83 = 1; },
       true,
       {"Exporting overrides"},
       {PendingExport::Overrides}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = ForecastProject();
    // Runs after ForecastProject, which would otherwise overwrite the state and empty the
    // unwritable kinds that a case sets.
    c.setUp(*doc);
    SetAll();
    bool changed = false;
    (void)ExportItemsToArchive(*doc, c.full, changed); // the calls made are what is checked
    // At adds the origin, so the search looks for the full recorded text; a step recorded with
    // another origin would not be found here.
    for (const char* text : c.absent) {
      EXPECT_EQ(std::find(database_->calls.begin(), database_->calls.end(), At(text)), database_->calls.end())
          << text;
    }
    for (const PendingExport kind : c.stillPending) EXPECT_TRUE(database_->Exports().IsPending(kind));
    EXPECT_TRUE(changed); // the items step ran
  }
}

// The same project without this mode records two status changes after the information row, as the
// test with nothing pending shows. Here the information row stands alone.
TEST_F(ArchiveExportTest, OverrideMode83TouchesNoOverrideStatus) {
  auto doc = ForecastProject();
  doc->Options().OverrideMode83 = 1;
  bool changed = false;
  (void)ExportItemsToArchive(*doc, true, changed); // the calls made are what is checked
  EXPECT_EQ(database_->calls, std::vector<std::string>{"info"});
}

TEST_F(ArchiveExportTest, FailedStepsFailThePassAreReportedAndKeepTheirFlags) {
  auto doc = ForecastProject();
  // Gives the description step something to write; without a model the step would be skipped and
  // could not fail.
  MachineLearningItem(*doc, 0, true);
  database_->pending = {PendingExport::History, PendingExport::MappedHistory,
                        PendingExport::MachineLearningDescriptions};
  database_->exportResults = {{PendingExport::History, false},
                              {PendingExport::MappedHistory, false},
                              {PendingExport::MachineLearningDescriptions, false}};
  // A failed export that names its table is reported as rolled back with that name. The other
  // failures have no table here and get the general message with the step name.
  database_->failedTables = {{PendingExport::History, "ZELT_History"}};
  // Keeps the override status changes out of the calls, so that the list holds the failing steps
  // alone.
  doc->Options().OverrideMode83 = 1;
  bool changed = true;
  EXPECT_FALSE(ExportItemsToArchive(*doc, true, changed));
  // Every step still runs; the mapping's own transaction is rolled back.
  EXPECT_EQ(database_->calls,
            (std::vector<std::string>{"info", At("Exporting history"), At("Exporting ML Model Descriptions"),
                                      At("Exporting mapped history info"), "begin Export Product Mapping",
                                      "rollback"}));
  EXPECT_TRUE(changed); // the history and mapping steps ran; a failed description step alone would not count
  EXPECT_TRUE(database_->Exports().IsPending(PendingExport::History)) << "a failed step keeps its flag";
  // Three failed kinds give four messages in the order of the steps, because the mapped history
  // reports twice: once for its information step and once for the product mapping transaction.
  std::vector<std::string> messages;
  for (const MessageEntry& entry : doc->Messages().Entries()) messages.push_back(entry.text);
  EXPECT_EQ(messages, (std::vector<std::string>{
                          app::ReplaceFirst(platform::GetResourceString(platform::kIdsExportRolledBack), "%s",
                                            "ZELT_History"),
                          "Error - the project database step \"Exporting ML Model Descriptions\" failed.",
                          "Error - the project database step \"Exporting mapped history info\" failed.",
                          "Error - the project database step \"Export Product Mapping\" failed."}));

  database_->calls.clear();
  // The earlier pass left changed at true and the description export is still set to fail. A pass
  // with nothing but this failure has to return false and set changed back to false.
  database_->pending = {PendingExport::MachineLearningDescriptions};
  EXPECT_FALSE(ExportItemsToArchive(*doc, true, changed));
  EXPECT_FALSE(changed);
}

// The model step runs only for a save that has models to store, so saving a project whose
// items carry none adds no export record; an expert item whose selection was not machine
// learning goes in without a model dump, and keeps no room for one.
TEST_F(ArchiveExportTest, ModelDescriptionsAreWrittenOnlyWhenAnItemCarriesOne) {
  auto doc = ForecastProject();
  doc->Options().OverrideMode83 = 1;
  // The flag is pending but no item carries a model, so the step is skipped and the pass still
  // succeeds without a change.
  database_->pending = {PendingExport::MachineLearningDescriptions};
  bool changed = true;
  EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed));
  EXPECT_FALSE(changed);
  EXPECT_EQ(database_->calls, std::vector<std::string>{"info"});

  CItem& chosen = MachineLearningItem(*doc, 0, true);
  CItem& other = MachineLearningItem(*doc, 2, false);
  // The long dump makes the string allocate memory of its own, beyond what a short string holds
  // inside the object. Without that the capacity check below would prove nothing.
  other.mlSet->sModelDump = "{\"learner\":{\"trees\":\"" + std::string(4096, 'x') + "\"}}";
  // Collecting also changes the items: both are listed by index, but the dump of the one whose
  // selection went to another model is emptied. The checks that follow depend on this call having
  // run.
  EXPECT_EQ(CollectMLModelDescriptionItems(*doc), (std::vector<int>{0, 2}));
  EXPECT_EQ(chosen.mlSet->sModelDump, "{\"learner\":{}}");
  EXPECT_TRUE(other.mlSet->sModelDump.empty()) << "expert selection chose another model";
  // Clearing a string usually keeps its capacity, so the comparison is with a new empty string.
  EXPECT_EQ(other.mlSet->sModelDump.capacity(), std::string().capacity()) << "its room is given back";
  database_->calls.clear();
  database_->pending = {PendingExport::MachineLearningDescriptions};
  EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(database_->calls, (std::vector<std::string>{"info", At("Exporting ML Model Descriptions")}));

  // Without ExpTryMachLearn an expert item carries none.
  doc->Options().ExpTryMachLearn = 0;
  // Both items still have their trained sets, so the empty result comes from the option alone.
  EXPECT_EQ(CollectMLModelDescriptionItems(*doc), std::vector<int>{});
}

// For the pass itself a missing connection is no failure: it returns true, reports no change and
// keeps the flags. SaveToArchive, which checks the connection first, returns false in the same
// situation.
TEST_F(ArchiveExportTest, WithoutAConnectedDatabaseNothingRunsAndNothingFails) {
  auto doc = ForecastProject();
  database_->connected = false;
  SetAll();
  bool changed = true;
  EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed));
  EXPECT_FALSE(changed);
  EXPECT_TRUE(database_->calls.empty());
  EXPECT_EQ(database_->pending.size(), kEveryFlag.size());
}

TEST_F(ArchiveExportTest, RecreateViewsOnlyWhenAsked) {
  auto doc = ForecastProject();
  // Two conditions must hold for the views: this request on the document and the setting turned on
  // below. A pass without the setting leaves the request standing, and so the second pass can act
  // on it without being asked again.
  doc->SaveState().RecreateViewsOnNextPass();
  bool changed = false;
  (void)ExportItemsToArchive(*doc, true, changed); // the calls made are what is checked
  EXPECT_EQ(std::count(database_->calls.begin(), database_->calls.end(), "views"), 0);
  AppSettings().Options.RecreateViews = 1;
  doc->UseSettings(&AppSettings());
  (void)ExportItemsToArchive(*doc, true, changed); // the calls made are what is checked
  // The calls are not cleared between the passes, so the count covers both: none from the first
  // and one from the second, which also uses up the request.
  EXPECT_EQ(std::count(database_->calls.begin(), database_->calls.end(), "views"), 1);
  EXPECT_FALSE(doc->SaveState().AreViewsToRecreate());
}

TEST_F(ArchiveExportTest, SaveStopsOnAFailedConnectionCheckAndKeepsTheFlags) {
  auto doc = ForecastProject();
  database_->connected = false;
  SetAll();
  EXPECT_FALSE(SaveToArchive(*doc, false));
  EXPECT_TRUE(database_->calls.empty());
  EXPECT_EQ(database_->pending.size(), kEveryFlag.size());

  database_->connected = true;
  // The second argument makes the save silent. It still writes and records the time of the save,
  // but the document is not marked as modified, as it is after the other save below.
  EXPECT_TRUE(SaveToArchive(*doc, true));
  EXPECT_FALSE(doc->IsModified()); // a silent export leaves the mark to its caller
  EXPECT_TRUE(doc->SaveState().LastDatabaseSave().IsValid());
  // Something has to be pending again, so that the second save has a change to write.
  database_->pending = {PendingExport::Items};
  EXPECT_TRUE(SaveToArchive(*doc, false));
  EXPECT_TRUE(doc->IsModified());
}

// Here real files are moved in the test's own folders while the opening and closing of the
// database is only recorded. The connect string is the link between the two, so the tests compare
// both the files and the string handed to the database.
class RenameDatabaseTest : public ArchiveExportTest {
 protected:
  // An SQLite project database with a password, connected.
  std::unique_ptr<CScriptDoc> SqliteProject(const std::string& password = "s3cret") {
    auto doc = ForecastProject();
    // The source lies in a folder of its own, so a rename has to change the folder as well as the
    // file name.
    oldFile_ = (dir_.path() / "Old" / "Demo.db").string();
    std::filesystem::create_directories(dir_.path() / "Old");
    std::ofstream(oldFile_) << "database";
    doc->ProjectSettings().ZELTODBCConnect = data::BuildSqliteConnectString(oldFile_, password, 0);
    // An empty connect string means that no SQLite driver is installed. The null result tells the
    // caller to skip its test.
    if (doc->ProjectSettings().ZELTODBCConnect.empty()) return nullptr;
    return doc;
  }
  std::string Target() const { return (projects_ / "Sales.db").string(); }
  std::string oldFile_;
};

TEST_F(RenameDatabaseTest, MovesToTheProjectFolderAndKeepsThePasswordOutOfTheFile) {
  auto doc = SqliteProject();
  if (!doc) GTEST_SKIP() << "no SQLite ODBC driver is installed";
  ASSERT_TRUE(RenameProjectDatabase(*doc, "Sales", false));
  EXPECT_TRUE(std::filesystem::exists(Target()));
  EXPECT_FALSE(std::filesystem::exists(oldFile_));
  EXPECT_EQ(database_->closes, 1);
  // The old database is closed once before the file moves and the new one is opened once after it.
  // The password has to travel along in the new connect string, or the moved database could not be
  // opened.
  ASSERT_EQ(database_->opened.size(), 1u);
  EXPECT_EQ(data::GetSqliteDbFile(database_->opened[0]), Target());
  EXPECT_EQ(data::GetConnectStringValue("Password", database_->opened[0]), "s3cret");
  EXPECT_EQ(doc->ProjectSettings().ZELTODBCConnect, database_->opened[0]);

  doc->Options().UseSQLite = 1;
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition_, true));
  const std::string text = ReadUtf16File(definition_);
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
  // Finding the database name shows that the connection was written and the text decoded, so the
  // missing password above is not the result of an empty or unreadable text.
  EXPECT_NE(text.find("Sales.db"), std::string::npos);
}

TEST_F(RenameDatabaseTest, CopyKeepsTheSource) {
  auto doc = SqliteProject();
  if (!doc) GTEST_SKIP() << "no SQLite ODBC driver is installed";
  ASSERT_TRUE(RenameProjectDatabase(*doc, "Sales", true));
  EXPECT_TRUE(std::filesystem::exists(oldFile_));
  EXPECT_TRUE(std::filesystem::exists(Target()));
}

TEST_F(RenameDatabaseTest, ReadOnlyTargetIsReportedAndNothingMoves) {
  auto doc = SqliteProject();
  if (!doc) GTEST_SKIP() << "no SQLite ODBC driver is installed";
  // Another file already has the target name and is read-only. The move must stop there, name that
  // file in its one message and leave the source in place.
  std::ofstream(Target()) << "other";
  std::filesystem::permissions(Target(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const std::string before = doc->ProjectSettings().ZELTODBCConnect;
  EXPECT_FALSE(RenameProjectDatabase(*doc, "Sales", false));
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_NE(prompt_->Messages()[0].text.find(Target()), std::string::npos);
  EXPECT_EQ(prompt_->Messages()[0].text,
            app::ReplaceFirst(platform::GetResourceString(platform::kIdsDatabaseReadOnly), "%s", Target()));
  EXPECT_TRUE(std::filesystem::exists(oldFile_));
  // The connection was closed for the move and is not opened again after the failure, although the
  // connect string still names the old file.
  EXPECT_FALSE(database_->connected); // the caller writes nothing after a failed move
  EXPECT_EQ(doc->ProjectSettings().ZELTODBCConnect, before);
  EXPECT_TRUE(database_->opened.empty());
}

// The base name must be a plain file name. "../Elsewhere" would lead out of the project folder, a
// backslash is refused as a separator too, and an empty name leaves nothing to call the file.
TEST_F(RenameDatabaseTest, RefusesWhatCannotBeMovedSafely) {
  struct Case {
    const char* name;
    std::string baseName;
    std::string password;
  };
  const Case cases[] = {
      {"a name with a folder", "../Elsewhere", "pw"},
      {"a name with a backslash", "a\\b", "pw"},
      {"an empty name", "", "pw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = SqliteProject(c.password);
    if (!doc) GTEST_SKIP() << "no SQLite ODBC driver is installed";
    EXPECT_FALSE(RenameProjectDatabase(*doc, c.baseName, false));
    EXPECT_TRUE(std::filesystem::exists(oldFile_));
    EXPECT_TRUE(database_->opened.empty());
  }
}

TEST_F(RenameDatabaseTest, ANameDifferingOnlyInCaseIsAnotherFile) {
  auto doc = SqliteProject();
  if (!doc) GTEST_SKIP() << "no SQLite ODBC driver is installed";
  const std::string inFolder = (projects_ / "Sales.db").string();
  // The file is put into the project folder first and the connect string rebuilt to match, so that
  // source and target differ in nothing but the case of their names.
  std::filesystem::rename(oldFile_, inFolder);
  doc->ProjectSettings().ZELTODBCConnect = data::BuildSqliteConnectString(inFolder, "s3cret", 0);
  ASSERT_TRUE(RenameProjectDatabase(*doc, "SALES", false));
  EXPECT_TRUE(std::filesystem::exists(projects_ / "SALES.db"));
  // Uses at, which throws if no database was opened, so a failed rename does not read past the end
  // of an empty vector.
  EXPECT_EQ(data::GetSqliteDbFile(database_->opened.at(0)), (projects_ / "SALES.db").string());
}

TEST_F(RenameDatabaseTest, SaveAsMovesTheDatabaseFirstAndAFailedMoveWritesNothing) {
  auto doc = SqliteProject();
  if (!doc) GTEST_SKIP() << "no SQLite ODBC driver is installed";
  doc->Options().UseSQLite = 1;
  // Marks the move as still to be done, so that writing the definition performs it. The database
  // takes its name from the saved file: "Sales.VTProj" leads to "Sales.db".
  doc->SaveState().SetDatabaseMovePending(true);
  const std::string saved = (projects_ / "Sales.VTProj").string();
  std::ofstream(Target()) << "other";
  std::filesystem::permissions(Target(), std::filesystem::perms::owner_read);
  EXPECT_FALSE(WriteProjectDefinition(*doc, saved, true));
  EXPECT_FALSE(std::filesystem::exists(saved));
  // The mark outlives the failed save, so the next attempt tries the move again instead of writing
  // a definition that names a database that is not there.
  EXPECT_TRUE(doc->SaveState().IsDatabaseMovePending());

  std::filesystem::permissions(Target(), std::filesystem::perms::owner_all);
  std::filesystem::remove(Target());
  // The failed move left the connection closed, so it is set as connected again before the second
  // attempt.
  database_->connected = true;
  ASSERT_TRUE(WriteProjectDefinition(*doc, saved, true));
  EXPECT_FALSE(doc->SaveState().IsDatabaseMovePending());
  EXPECT_TRUE(std::filesystem::exists(Target()));
  // The pending data went to the database before the file was written.
  EXPECT_EQ(database_->calls.front(), "info");
}

TEST_F(RenameDatabaseTest, NotConnectedDoesNothing) {
  auto doc = SqliteProject();
  if (!doc) GTEST_SKIP() << "no SQLite ODBC driver is installed";
  // Set after the project is made, because ForecastProject connects the database. The rename then
  // returns false before it closes the database or touches the file.
  database_->connected = false;
  EXPECT_FALSE(RenameProjectDatabase(*doc, "Sales", false));
  EXPECT_EQ(database_->closes, 0);
  EXPECT_TRUE(std::filesystem::exists(oldFile_));
}

} // namespace
} // namespace vantrel::testing
