// LoadProject over fake neighbours: projects are saved with the real writer
// (and snapshot writer), edited where a case needs a file an older or other program wrote,
// and loaded into a fresh document.
#include "app/document/project_io/project_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_records.h"
#include "app/core/series/variable.h"
#include "app/core/version/product_version.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/small_operations.h"
#include "app/document/document/state/message_list.h"
#include "app/document/document/view_registry.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/project_file/attribute_map.h"
#include "app/document/project_file/project_definition_writer.h"
#include "app/document/project_io/project_load_restore.h"
#include "app/document/project_io/save_project.h"
#include "app/document/storage/snapshot_file.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/xml/xml_document.h"
#include "tests/app/document/forecast_test_support.h"
#include "tests/app/document/project_file/project_file_fixture.h"
#include "tests/platform/scoped_env.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;
using platform::PromptAnswer;
using platform::PromptButtons;

// Id of the command the load posts to reopen the saved views. It is repeated here as a number, so
// it has to change together with the id the load uses.
constexpr int kReopenSavedViews = 2664;
// The cost of hashing grows with the iterations, and the password cases hash anew for each saved
// project, so the lowest count keeps them quick.
constexpr int kTestHashIterations = platform::kMinPasswordHashIterations;

// Fixture for a round trip through real files. Save writes the definition and, from read data on,
// a snapshot; Edit and SetSystem change the written definition; Batch sets the run mode; Load
// opens the result in a new document. The batch mode stays on between cases, so loops that use it
// turn it off at the end of each pass, before the next Save.
class ProjectLoadTest : public ProjectFileTest {
 protected:
  ProjectLoadTest() {
    // The earlier function is captured as a copy, because a lambda that read the member would call
    // itself. With the running product's version in the file, a saved project counts as current
    // and loads without the upgrade question.
    programInformation_ = [base = programInformation_] {
      ProjectInformation information = base();
      information.Version = GetProductVersionString();
      return information;
    };
    AppSettings().Options.AutoConnectODBC = 1;
    source_ = (input_ / "History.csv").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it or its time.
    std::ofstream(source_) << "Item,2024-01,2024-02\nA,1,2\n";
    // A password left in the environment of the machine would answer for the cases that expect
    // none.
    unsetenv("VANTREL_PROJECT_PASSWORD");
    unsetenv("VANTREL_PROJECT_PASSWORD_FILE");
  }

  // Saves a project with one history source at `state`; from state 2 on with a snapshot.
  // `adjust` changes the document before the definition file is written.
  void Save(int state, const std::function<void(CScriptDoc&)>& adjust = {}) {
    // The saving document lives only inside this helper, so a later Load can get its state from
    // nothing but the files.
    auto doc = MakeDocument();
    doc->ProjectSettings().dataSources.AddFile(SlotCode(DataSourceSlot::History), false, source_);
    doc->AssignProjectState(state);
    doc->ProjectSettings().ZELTODBCConnect = "ODBC;DSN=DemoArchive";
    database_->connected = true; // saved as connected to its project database
    if (state >= kStateDataRead) {
      // The snapshot path is set before either file is written: the snapshot goes to that path,
      // and the definition written last names it.
      doc->Location().TakeSnapshotAt(WithExtension("Vsn"));
      std::string error;
      // A failed assertion here leaves this helper and not the calling test, which would go on
      // with an incomplete project.
      ASSERT_TRUE(WriteSnapshotFile(*doc, doc->Location().SnapshotPath(), error)) << error;
      items_->count = 1; // the definition names the snapshot once items exist
    }
    // The adjustment runs after the snapshot is written, so what it changes reaches the load
    // through the definition file alone. It also comes after the defaults above and can replace
    // them, such as the connect string.
    if (adjust) adjust(*doc);
    ASSERT_TRUE(WriteProjectDefinition(*doc, definition_, true));
  }

  // The dot is added by replace_extension, so "Vsn" turns Demo.VTProj into Demo.Vsn in the same
  // folder.
  std::string WithExtension(const std::string& extension) const {
    return (fs::path(definition_).replace_extension(extension)).string();
  }

  // Rewrites the saved definition file after `edit` changed its Project element.
  void Edit(const std::function<void(pugi::xml_node project)>& edit) {
    // The whole document is read, changed in memory and written back, so whatever the edit does
    // not touch stays as the real writer left it.
    pugi::xml_document xml;
    ASSERT_TRUE(platform::xml::LoadFile(xml, definition_));
    edit(xml.child("Project"));
    ASSERT_TRUE(platform::xml::SaveFile(xml, definition_, platform::xml::FileEncoding::Utf16Le));
  }

  // Sets one attribute of the System element, standing in for a value that another version or
  // another machine wrote.
  void SetSystem(const char* name, const std::string& value) {
    Edit([&](pugi::xml_node project) {
      pugi::xml_node system = project.child("System");
      pugi::xml_attribute attribute = system.attribute(name);
      // A missing attribute is a null handle on which set_value does nothing, so it has to be
      // appended before it can take the value.
      if (!attribute) attribute = system.append_attribute(name);
      attribute.set_value(value.c_str());
    });
  }

  // Loads the saved definition, or the given file when a test has moved it. Tests that must
  // prepare the document, its dialogs or its prompt before the load repeat these steps by hand.
  std::unique_ptr<CScriptDoc> Load(const std::string& path = {}) {
    auto doc = MakeDocument();
    const std::string file = path.empty() ? definition_ : path;
    // The document gets its path before the load, as in an opening by the user; the load itself
    // receives the file and its folder separately.
    doc->Location().SetPathName(file);
    loaded_ = LoadProject(*doc, file, fs::path(file).parent_path().string());
    return doc;
  }

  // Matches the command id alone, so a command posted with other parameters counts too.
  bool WasPosted(int command) const {
    const auto posted = Posted();
    return std::any_of(posted.begin(), posted.end(),
                       [&](const CommandMessage& m) { return m.id == command; });
  }

  // Looks for a part of the text, which lets tests ignore names and paths filled into a message.
  bool PromptSaid(const std::string& text) const {
    for (const auto& message : prompt_->Messages()) {
      if (message.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Both switches are written on each call, so a case does not inherit the import switch of the
  // one before it.
  void Batch(bool noForecast, bool import = false) {
    RunAsBatch(true);
    AppSettings().Options.BatchJob.NoForecast = noForecast ? 1 : 0;
    AppSettings().Options.BatchJob.ImportSwitch = import ? 1 : 0;
  }

  std::string source_;
  // Result of the last Load; tests that call LoadProject themselves mostly check its return value
  // directly.
  bool loaded_ = false;
};

// --- Batch chain -------------------------------------------------------------------------

TEST_F(ProjectLoadTest, BatchLoadWithSnapshotRestoresAndSyncsWithoutARead) {
  struct Case {
    const char* name;
    bool noForecast;
    bool import;
  };
  // IMPORT alone reads the data and forecasts again after the child-project import (the
  // read and forecast commands have their own tests); with NOFORECAST it only restores.
  for (const Case& c : {Case{"NOFORECAST", true, false}, Case{"IMPORT with NOFORECAST", true, true}}) {
    SCOPED_TRACE(c.name);
    Save(kStateForecastMade);
    Batch(c.noForecast, c.import);
    auto doc = Load();
    EXPECT_TRUE(loaded_);
    EXPECT_EQ(doc->GetProjectState(), kStateForecastMade); // restored from the snapshot
    EXPECT_EQ(doc->Location().SnapshotPath(), WithExtension("Vsn"));
    // One read of the project database brings the restored items up to date; a second would be
    // wasted work on a large project.
    EXPECT_EQ(database_->projectDataReads, 1);
    EXPECT_FALSE(WasPosted(ID_DATA_READ)) << "the batch chain goes on to the override step";
    EXPECT_TRUE(prompt_->Messages().empty());
    // Save for the next case has to run outside batch mode, as it did for the first.
    RunAsBatch(false);
  }
}

// A project with a time fence has the frozen forecasts of its snapshot written back into the
// fenced periods when it is restored; one without leaves its forecasts alone.
TEST_F(ProjectLoadTest, RestoredForecastTakesItsTimeFenceAgain) {
  for (const int useTimeFence : {0, 1}) {
    SCOPED_TRACE(useTimeFence);
    // The flag travels in the definition file, while the forecasts it applies to come from the
    // snapshot.
    Save(kStateForecastMade, [&](CScriptDoc& saved) { saved.Options().UseTimeFence = useTimeFence; });
    Batch(true);
    auto doc = MakeDocument();
    const auto steps = std::make_shared<RecordingSteps>();
    // The recording steps must be in place before the load, because the restore calls them while
    // LoadProject runs.
    doc->Pipeline().UseForecastSteps(RecordingSeams(steps));
    doc->Location().SetPathName(definition_);
    ASSERT_TRUE(LoadProject(*doc, definition_, fs::path(definition_).parent_path().string()));
    ASSERT_EQ(doc->Options().UseTimeFence, useTimeFence);
    // The flag doubles as the expected number of calls: none without a time fence, exactly one
    // with it.
    EXPECT_EQ(steps->CallsWith("apply time fences").size(), static_cast<std::size_t>(useTimeFence));
    RunAsBatch(false);
  }
}

// A restored forecast takes the overrides the project database holds now (another user's,
// or a night's imports) at the load: in batch also when the project wants a new forecast,
// which the run makes after its read. A project without a forecast has nothing to take them.
TEST_F(ProjectLoadTest, RestoredForecastTakesTheDatabasesOverrides) {
  struct Case {
    const char* name;
    int state;
    bool batch;
    int reconciled;
  };
  // The last case still has a snapshot, since its data was read, but its state lies below a made
  // forecast. That separates restoring items from having a forecast to reconcile.
  for (const Case& c :
       {Case{"batch", kStateForecastMade, true, 1}, Case{"interactive", kStateForecastMade, false, 1},
        Case{"no forecast made", kStateDataRead, true, 0}}) {
    SCOPED_TRACE(c.name);
    Save(c.state);
    if (c.batch) Batch(true);
    auto doc = MakeDocument();
    const auto steps = std::make_shared<RecordingSteps>();
    doc->Pipeline().UseForecastSteps(RecordingSeams(steps));
    doc->Location().SetPathName(definition_);
    ASSERT_TRUE(LoadProject(*doc, definition_, fs::path(definition_).parent_path().string()));
    // The count is exact, so reconciling twice during one load fails as well as not reconciling.
    EXPECT_EQ(steps->CallsWith("reconcile all overrides").size(), static_cast<std::size_t>(c.reconciled));
    RunAsBatch(false);
  }
}

// A project whose input changed asks how to rebuild: keeping the saved forecast is offered
// only with its snapshot, the rebuild choice is preset each time, Cancel gives up the opening,
// and the answers decide whether the data is read again and what the rebuild carries over.
TEST_F(ProjectLoadTest, RebuildQuestionDecidesTheOpeningOfChangedInput) {
  struct Case {
    const char* name;
    bool snapshot;
    std::optional<int> answer; // ProjectRecalc; nullopt: Cancel
    bool loaded, read;
  };
  for (const Case& c :
       {Case{"keep", true, 0, true, false}, Case{"rebuild", true, 1, true, true},
        Case{"no snapshot", false, 1, true, true}, Case{"cancel", true, std::nullopt, false, false}}) {
    SCOPED_TRACE(c.name);
    Save(kStateForecastMade);
    if (!c.snapshot) fs::remove(WithExtension("Vsn"));
    // Moving the time of the source an hour on makes it differ from the stamp saved in the
    // definition, which is what counts as changed input. The content is the same as before.
    fs::last_write_time(source_, fs::last_write_time(source_) + std::chrono::hours(1));
    AppSettings().Options.BatchJob.RestoreSettings = 1;
    AppSettings().Options.BatchJob.ProjectRecalc = 7; // preset again by the load
    auto doc = MakeDocument();
    doc->Location().SetPathName(definition_);
    // Plays the user's part: false stands for Cancel, otherwise the choices are changed in place,
    // as the real dialog would leave them.
    dialogs_->onRebuildQuestion = [&c](CScriptDoc&, BatchJobChoices& choices, bool) {
      if (!c.answer) return false;
      choices.ProjectRecalc = *c.answer;
      // The setting was 1 before the load, so finding 0 in the document afterwards proves that the
      // answer was carried over.
      choices.RestoreSettings = 0;
      return true;
    };
    EXPECT_EQ(LoadProject(*doc, definition_, fs::path(definition_).parent_path().string()), c.loaded);
    ASSERT_EQ(dialogs_->rebuildQuestions.size(), 1U);
    // The pair holds whether keeping the forecast is offered and which choice is preset. With a
    // snapshot that is true and 0, without one false and 1; the 7 set above must not show through.
    EXPECT_EQ(dialogs_->rebuildQuestions[0], (std::pair<bool, int>{c.snapshot, c.snapshot ? 0 : 1}));
    EXPECT_EQ(WasPosted(ID_DATA_READ), c.read);
    if (c.read) {
      EXPECT_EQ(doc->Options().BatchJob.RestoreSettings, 0) << "the rebuild takes the answer";
    }
  }
}

TEST_F(ProjectLoadTest, BatchLoadWithoutSnapshotPostsReadData) {
  Save(kStateForecastMade);
  // Without its snapshot the saved forecast cannot be restored, although the definition still
  // records that it was made.
  fs::remove(WithExtension("Vsn"));
  Batch(false);
  auto doc = Load();
  EXPECT_TRUE(loaded_);
  EXPECT_TRUE(doc->RunState().IsAutomaticRead());
  // The comparison covers the whole queue, so any further command posted by the load would fail
  // it.
  EXPECT_EQ(Posted(), (std::vector<CommandMessage>{{ID_DATA_READ}}));
  // The state falls back from the recorded forecast to a defined script, because the items do not
  // exist until the posted read has run.
  EXPECT_EQ(doc->GetProjectState(), kStateScriptDefined);
  // There are no items yet to bring up to date, so the project database is left unread at this
  // point.
  EXPECT_EQ(database_->projectDataReads, 0);
  EXPECT_EQ(lines_->lines, (std::vector<std::string>{source_})); // one script line per source
}

TEST_F(ProjectLoadTest, BatchLoadWithUnavailableSourceFailsWithItsName) {
  Save(kStateForecastMade);
  // The source disappears after the save, so the definition still lists it and the load has to
  // notice that it is gone.
  fs::remove(source_);
  Batch(false);
  auto doc = Load();
  EXPECT_FALSE(loaded_);
  ASSERT_EQ(doc->Messages().Entries().size(), 1u);
  // The message must name the file, as a batch run has nobody to ask which of many sources is
  // missing.
  EXPECT_NE(doc->Messages().Entries()[0].text.find("History.csv"), std::string::npos);
}

// A batch load of a project whose input is a database connects to it again before anything
// is read: when the project asks for the most recent connection, or when the stored one
// opens. A connection that cannot be made stops the load by name; a project that does not ask
// and whose connection does not open goes on (its read reports the source).
TEST_F(ProjectLoadTest, BatchLoadReconnectsTheInputDatabase) {
  // SQLite creates a missing file but not a missing folder. The first string therefore opens
  // although Input.db does not exist, while the second fails because of the folder "gone".
  const std::string reachable = data::BuildSqliteConnectString((input_ / "Input.db").string(), "", 0);
  const std::string unreachable =
      data::BuildSqliteConnectString((input_ / "gone" / "Input.db").string(), "", 0);
  struct Case {
    const char* name;
    int dataMode;
    int checkMostRecent;
    std::string connect;
    bool loaded;
    bool connected;
  };
  // The load fails in one combination: a database as input, a connection asked for and no way to
  // open it. With input from files the same request is ignored, and without the request a failed
  // connection is passed over.
  for (const Case& c : {Case{"asked, reachable", 13, 1, reachable, true, true},
                        Case{"not asked, reachable", 5, 0, reachable, true, true},
                        Case{"asked, unreachable", 13, 1, unreachable, false, false},
                        Case{"not asked, unreachable", 13, 0, unreachable, true, false},
                        Case{"input from files", 12, 1, unreachable, true, false}}) {
    SCOPED_TRACE(c.name);
    Save(kStateForecastMade);
    SetSystem("DataMode", std::to_string(c.dataMode));
    SetSystem("CheckMostRecentODBC", std::to_string(c.checkMostRecent));
    Edit([&](pugi::xml_node project) {
      // The attribute is picked by its exact name. Were it absent, set_value on the null handle
      // would do nothing and the case would run with the connection of the save.
      project.child("System")
          .find_attribute([](pugi::xml_attribute a) { return std::string_view(a.name()) == "ODBCConnect"; })
          .set_value(c.connect.c_str());
    });
    Batch(true);
    auto doc = Load();
    EXPECT_EQ(loaded_, c.loaded);
    EXPECT_EQ(doc->DataConnection().IsOpen(), c.connected);
    // Checking for an empty list first keeps the access to entry 0 valid in the cases that load
    // without any message.
    const bool named =
        !doc->Messages().Entries().empty() &&
        doc->Messages().Entries()[0].text == platform::GetResourceString(platform::kIdsOdbcNotRestored);
    // The message and the failure go together: it has to be there when the load stops and must be
    // absent as first entry when it goes on.
    EXPECT_EQ(named, !c.loaded);
    RunAsBatch(false);
  }
}

// A project saved with real items and no project database restores its items from the
// snapshot (a document over its own hierarchies, no database attached).
TEST_F(ProjectLoadTest, SnapshotRestoresRealItemsOfAProjectWithoutDatabase) {
  // Builds a document from the fixture's own run services and attaches no database, so items can
  // come from nowhere but the snapshot. It serves both the saving and the loading side.
  const auto realDocument = [&] {
    DocumentServices services = OwnRunServices();
    services.makeOverrideSources = MakeDocumentOverrideSources;
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>();
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    services.dispatcher = dispatcher_;
    services.session = NewSession(prompt_);
    // The same version information as in the other tests is needed here, or the saved project
    // could look older than the program and raise the upgrade question.
    if (programInformation_) services.programInformation = programInformation_;
    return std::make_unique<CScriptDoc>(std::move(services));
  };
  {
    // The block ends the life of the saving document before the load begins, so no item can be
    // carried over in memory.
    auto source = realDocument();
    source->ProjectSettings().dataSources.AddFile(SlotCode(DataSourceSlot::History), false, source_);
    source->Calendar() = {2020, 1, 2021, 12, 2020, 1, 2021, 12, 12, 0};
    CItemHierarchy& hierarchy = source->MainHierarchy();
    // The group line and its end line are items too, which is why four items are expected after
    // the load and Beta has index 2.
    for (const char* name : {"_GROUP=Total", "Alpha", "Beta", "_END"}) {
      CItem& item = hierarchy.AppendLine(name);
      item.nY1 = 2020;
      item.nP1 = 1;
      item.nPpy = item.nPpc = 12;
      CVariable& history = *item.series[kSeriesHistory];
      // The storage is enlarged before the count is set and the values 1, 2 and 3 are written
      // through the raw pointer, which does not grow by itself.
      history.EnsureSize(3);
      history.m_nCount = 3;
      for (int i = 0; i < 3; ++i) history.GetData()[i] = i + 1.0;
    }
    // Appending gives a flat run of lines. The parents are linked from the group lines first, with
    // 0 as the expected result, and the child lists, paths and path map follow.
    ASSERT_EQ(hierarchy.LinkGroupParents(), 0);
    hierarchy.RebuildChildLists();
    hierarchy.RebuildItemPaths(true);
    hierarchy.RefreshPathItemMap();
    source->SetProjectState(kStateForecastMade); // keeps the items
    source->Location().TakeSnapshotAt(WithExtension("Vsn"));
    std::string error;
    ASSERT_TRUE(WriteSnapshotFile(*source, source->Location().SnapshotPath(), error)) << error;
    // Written after the snapshot, as in Save, so that the definition can name it.
    ASSERT_TRUE(WriteProjectDefinition(*source, definition_, true));
  }
  Batch(true);
  auto doc = realDocument();
  doc->Location().SetPathName(definition_);
  ASSERT_TRUE(LoadProject(*doc, definition_, projects_.string()));
  EXPECT_EQ(doc->GetProjectState(), kStateForecastMade);
  ASSERT_EQ(doc->GetMainItemCount(), 4);
  EXPECT_EQ(doc->MainHierarchy().GetItem(2)->line.szName, "BETA"); // script names are upper case
  // The third value of Beta is 2 + 1.0 = 3, so the series data came back and not just the names.
  EXPECT_EQ(doc->MainHierarchy().GetItem(2)->series[kSeriesHistory]->GetData()[2], 3.0);
  EXPECT_FALSE(WasPosted(ID_DATA_READ));
  EXPECT_TRUE(prompt_->Messages().empty());
}

// --- Header checks -----------------------------------------------------------------------

TEST_F(ProjectLoadTest, LegacyDatabaseProjectIsRefused) {
  Save(kStateForecastMade, [](CScriptDoc& doc) { doc.Options().UseLegacyAccess = 1; });
  Batch(true);
  Load();
  EXPECT_FALSE(loaded_);
  // One message and no question: the user is told that the project cannot be opened and has
  // nothing to decide.
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].text, project_load::kIncompatibleText);
  EXPECT_EQ(prompt_->Messages()[0].icon, platform::PromptIcon::Error);
}

TEST_F(ProjectLoadTest, CollaborationProjectIsRefusedInBatch) {
  // The project is otherwise complete, with its snapshot, so the refusal can come from the
  // collaboration type alone.
  Save(kStateForecastMade, [](CScriptDoc& doc) { doc.ProjectSettings().ProjCollabType = 1; });
  Batch(true);
  Load();
  EXPECT_FALSE(loaded_);
  EXPECT_TRUE(PromptSaid(platform::GetResourceString(platform::kIdsBatchChildProject)));
}

TEST_F(ProjectLoadTest, OlderProjectIsNotUpgradedWithoutConsent) {
  Save(kStateForecastMade);
  // The rest of the file is current; the recorded version alone makes it an older project.
  SetSystem("Version", "2.0.0.0");
  Batch(true);
  Load();
  EXPECT_FALSE(loaded_);
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].buttons, PromptButtons::OkCancel);
  // No answer is queued, so the box ends on its default. Cancel as the default means that an
  // unattended run does not change an older project.
  EXPECT_EQ(prompt_->Messages()[0].defaultAnswer, PromptAnswer::Cancel);
  EXPECT_NE(prompt_->Messages()[0].text.find("2.0 project will be upgraded"), std::string::npos);
}

TEST_F(ProjectLoadTest, BatchPasswordComesFromSwitchEnvironmentOrFileAndIsNeverShown) {
  const std::string secret = "Sh4red-Secret";
  const std::string passwordFile = (dir_.path() / "pwd.txt").string();
  // The file ends with a line break, as editors leave it, and the load has to drop the break or
  // the password would not match.
  std::ofstream(passwordFile) << secret << "\r\n";
  struct Case {
    const char* name;
    std::string switchValue, envValue, fileValue;
    bool loads;
  };
  // The sources are tried with the switch ahead of the environment: a correct switch loads even
  // beside a wrong variable. The last case differs from the password in the case of one letter and
  // must fail.
  const Case cases[] = {
      {"switch", secret, "", "", true},     {"environment", "", secret, "", true},
      {"file", "", "", passwordFile, true}, {"switch wins over environment", secret, "wrong", "", true},
      {"none given", "", "", "", false},    {"wrong", "sh4red-secret", "", "", false}, // letter case counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save(kStateForecastMade, [&](CScriptDoc& doc) {
      doc.ProjectSettings().passwordHash = app::ProjectPassword::FromPlainText(secret, kTestHashIterations);
    });
    Batch(true);
    AppSettings().Options.BatchJob.Password = c.switchValue;
    // The optionals live for one pass and are filled only for a case that has a value, so an empty
    // value leaves the variable unset and no case sees the variable of another.
    std::optional<platform::ScopedEnv> env;
    std::optional<platform::ScopedEnv> file;
    if (!c.envValue.empty()) env.emplace("VANTREL_PROJECT_PASSWORD", c.envValue);
    if (!c.fileValue.empty()) file.emplace("VANTREL_PROJECT_PASSWORD_FILE", c.fileValue);
    auto doc = Load();
    EXPECT_EQ(loaded_, c.loads);
    EXPECT_TRUE(prompt_->Messages().empty()); // never asks in batch mode
    // The log is searched after failed loads as well, since an error message is where a typed
    // password is most likely to slip out.
    for (const std::string& line : session_->LogLinesKept().Lines())
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    if (c.loads) {
      EXPECT_TRUE(doc->ProjectSettings().passwordAccepted);
    }
    RunAsBatch(false);
  }
}

// Interactively the user types the password until it matches; a wrong entry shows the
// "wrong password" box, and cancelling the entry refuses the project.
TEST_F(ProjectLoadTest, InteractivePasswordIsAskedUntilItMatches) {
  // Hands out the prepared entries one by one and records each question. Running out of entries
  // stands for the user cancelling, so a load that asks too often ends instead of looping.
  class PasswordDialogs : public RecordingDialogs {
   public:
    std::optional<std::string> AskPassword(const std::string& label) override {
      labels.push_back(label);
      if (typed.empty()) return std::nullopt;
      // The entry is copied before it is erased, because erasing shifts the others and ends the
      // reference to the first.
      std::string next = typed.front();
      typed.erase(typed.begin());
      return next;
    }
    std::vector<std::string> typed;
    std::vector<std::string> labels;
  };
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    bool loads;
    std::size_t wrongBoxes;
  };
  const Case cases[] = {
      {"right at once", {"Pa55"}, true, 0},
      {"wrong then right", {"pa55", "Pa55"}, true, 1},
      {"cancelled", {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save(kStateScriptDefined, [](CScriptDoc& doc) {
      doc.ProjectSettings().passwordHash = app::ProjectPassword::FromPlainText("Pa55", kTestHashIterations);
    });
    // The document needs these dialogs from its construction on, so its services are put together
    // here and not by MakeDocument.
    auto dialogs = std::make_shared<PasswordDialogs>();
    dialogs->typed = c.typed;
    DocumentServices services = OwnRunServices();
    services.makeOverrideSources = MakeDocumentOverrideSources;
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>();
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    // One Ok per wrong entry dismisses the box and lets the load ask again; the prompt has to hold
    // them before the load starts.
    for (std::size_t i = 0; i < c.wrongBoxes; ++i) prompt_->QueueAnswer(PromptAnswer::Ok); // try again
    services.dispatcher = dispatcher_;
    services.session = NewSession(prompt_);
    services.dialogs = dialogs;
    CScriptDoc doc(std::move(services));
    doc.Location().SetPathName(definition_);
    EXPECT_EQ(LoadProject(doc, definition_, projects_.string()), c.loads);
    // There is one question per typed entry, and one even in the cancelled case, where nothing was
    // typed.
    EXPECT_EQ(dialogs->labels.size(), c.typed.empty() ? 1 : c.typed.size());
    EXPECT_EQ(prompt_->Messages().size(), c.wrongBoxes);
    for (const std::string& line : session_->LogLinesKept().Lines())
      EXPECT_EQ(line.find("Pa55"), std::string::npos) << line;
  }
}

TEST_F(ProjectLoadTest, SeparatorConflictIsReportedOnlyWithDebugKeys) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug keys" : "plain");
    Save(kStateForecastMade);
    // Both separators are stored as the code of the comma, so a list of decimal numbers could not
    // be split without doubt.
    SetSystem("LastDecimalSep", "44");
    SetSystem("LastListSep", "44");
    Batch(true);
    SetDebugKeys(debug);
    // Nothing is queued for the prompt, so with the debug keys the offered conversion ends on its
    // default answer.
    auto doc = Load();
    // With the debug keys the number conversion is offered; unanswered it refuses to load.
    EXPECT_EQ(loaded_, !debug);
    EXPECT_EQ(PromptSaid("Click OK to convert"), debug);
    // The two kinds of entry are counted apart: the clash between the project's own separators
    // appears with the debug keys, the clash with this machine's settings in both passes.
    int conflicts = 0;
    int crossLocale = 0;
    for (const MessageEntry& entry : doc->Messages().Entries()) {
      if (entry.text.find("decimal separator (',') and list separator (',')") != std::string::npos)
        ++conflicts;
      if (entry.text.find("conflicts with the current regional settings") != std::string::npos) ++crossLocale;
    }
    EXPECT_EQ(conflicts, debug ? 1 : 0);
    EXPECT_EQ(crossLocale, 1); // ',' is not this machine's decimal character
    // The stored separator is taken into the document in both passes, also when the load is
    // refused afterwards.
    EXPECT_EQ(doc->ProjectSettings().currentDecimalSep, u',');
    SetDebugKeys(false);
    RunAsBatch(false);
  }
}

TEST_F(ProjectLoadTest, TheConversionOfAProjectSavedWithACommaIsOfferedOnceAndItsAnswerDecidesTheLoad) {
  const struct {
    const char* name;
    PromptAnswer answer;
    bool loads;
  } cases[] = {{"accepted", PromptAnswer::Ok, true}, {"refused", PromptAnswer::Cancel, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Save(kStateForecastMade);
    // Unlike the case above the two separators differ, so the question concerns this machine's
    // settings and not a clash within the project.
    SetSystem("LastDecimalSep", "44"); // ','
    SetSystem("LastListSep", "59");    // ';'
    SetSystem("ProjectLocaleDesc", "de_DE.UTF-8");
    SetDebugKeys(true); // the conversion is offered
    auto doc = MakeDocument();
    prompt_->QueueAnswer(c.answer);
    doc->Location().SetPathName(definition_);
    loaded_ = LoadProject(*doc, definition_, fs::path(definition_).parent_path().string());
    // Turned off straight after the load, ahead of the assertions, because a failed ASSERT would
    // leave the test with the debug keys still on.
    SetDebugKeys(false);
    EXPECT_EQ(loaded_, c.loads);
    int asked = 0;
    // The question names the locale the project was saved under and the one in force.
    const std::string current = doc->Services().programInformation().ProjectLocaleDesc;
    ASSERT_FALSE(current.empty());
    for (const auto& message : prompt_->Messages()) {
      // Other messages may appear during the load; the ones that offer the conversion are the ones
      // counted.
      if (message.text.find("Click OK to convert") == std::string::npos) continue;
      ++asked;
      EXPECT_NE(message.text.find("regional settings of de_DE.UTF-8."), std::string::npos) << message.text;
      EXPECT_NE(message.text.find("regional settings (" + current + ")."), std::string::npos) << message.text;
    }
    // Accepting must not bring the question up a second time later in the same load.
    EXPECT_EQ(asked, 1);
  }
}

// --- Load-only attributes, version upgrade, origin -----------------------------------------

TEST_F(ProjectLoadTest, AttributesMissingFromTheFileTakeTheLoadDefaults) {
  // Units other than the default are saved because the missing lock flag is derived from them:
  // index 1 gives locked forecasts below.
  Save(kStateForecastMade, [](CScriptDoc& doc) { doc.ProjectSettings().UnitsIndex = 1; });
  Edit([](pugi::xml_node project) {
    pugi::xml_node system = project.child("System");
    // The real writer puts these attributes into the file, so they are taken out again to get the
    // file of a program that did not know them.
    for (const char* name : {"ValidModifiers", "LockedForecasts", "ReorderedHier", "NumGraphs", "ActiveItem",
                             "ZELTArchPendForecasts", "ZELTArchPendHist"}) {
      system.remove_attribute(name);
    }
  });
  Batch(true);
  auto doc = Load();
  EXPECT_TRUE(loaded_);
  EXPECT_EQ(doc->HierarchyEditing().ModifiersValidFlag(), 1);
  EXPECT_EQ(doc->HierarchyEditing().ReorderedFlag(), 0);       // identity attribute order
  EXPECT_EQ(doc->HierarchyEditing().ForecastsLockedFlag(), 1); // units other than the default
  EXPECT_EQ(doc->Options().NumGraphs, 1);
  // With no recorded item the value is -1, which cannot be mistaken for the first item, index 0.
  EXPECT_EQ(doc->SaveState().SavedActiveItem(), -1);
  EXPECT_TRUE(database_->Exports().IsPending(PendingExport::Forecasts)); // forecasts were made
  EXPECT_FALSE(database_->Exports().IsPending(PendingExport::History));  // no items yet when read
}

// The collaboration's state the definition file keeps comes back with the project: the
// super-project flag, its listed children with their recorded stamps, the largest aggregation
// node child projects took and the types a child project's parent had.
TEST_F(ProjectLoadTest, TheCollaborationStateComesBackFromTheFile) {
  const std::string child = (projects_ / "Child.VTZip").string();
  std::ofstream(child) << "child";
  Save(kStateForecastMade, [&child](CScriptDoc& doc) {
    DocumentCollaboration& collaboration = doc.Collaboration();
    collaboration.BecomeSuperProject();
    // The stamp is a fixed number and not the time of the file just made, so the load is seen to
    // return what was recorded and not to read the time again.
    collaboration.ListProjects({{child, 1700000000}});
    doc.ProjectSettings().ListedProjs = {child};
    collaboration.RestoreLargestChildAggregationNode(3);
    collaboration.TakeParentTypes({"Colour"}, {"Shelf life", "Lead time"});
  });
  Batch(true);
  auto doc = Load();
  ASSERT_TRUE(loaded_);
  const DocumentCollaboration& collaboration = doc->Collaboration();
  EXPECT_TRUE(collaboration.IsSuperProject());
  EXPECT_EQ(collaboration.ListedProjects(),
            (std::vector<DocumentCollaboration::ListedProject>{{child, 1700000000}}));
  EXPECT_EQ(collaboration.LargestChildAggregationNode(), 3);
  EXPECT_EQ(collaboration.ParentFilterTypes(), std::vector<std::string>{"Colour"});
  EXPECT_EQ(collaboration.ParentAncillaryTypes(), (std::vector<std::string>{"Shelf life", "Lead time"}));
  // Each type is known under its own kind: "Shelf life" came as an ancillary type and must not
  // answer as a filter type.
  EXPECT_TRUE(collaboration.IsParentAncillaryType("Lead time"));
  EXPECT_FALSE(collaboration.IsParentFilterType("Shelf life"));
}

// The flags of kinds the file does not record, set before the load (by an earlier project
// of the same database object), are all cleared: none of them may survive into this project.
TEST_F(ProjectLoadTest, LoadClearsEveryPendingFlagTheFileDoesNotSet) {
  Save(kStateForecastMade);
  const PendingExport unrecorded[] = {PendingExport::ItemComments, PendingExport::ItemStatuses,
                                      PendingExport::SigmaValues, PendingExport::OverrideButtonLabels};
  Batch(true);
  auto doc = MakeDocument(); // its database object holds the flags before the load
  // The flags go on the database object of the document that will load, after it is made and
  // before the load, where an earlier project would have left them.
  for (const PendingExport kind : unrecorded) database_->Exports().SetPending(kind);
  doc->Location().SetPathName(definition_);
  ASSERT_TRUE(LoadProject(*doc, definition_, fs::path(definition_).parent_path().string()));
  for (const PendingExport kind : unrecorded)
    EXPECT_FALSE(database_->Exports().IsPending(kind)) << static_cast<int>(kind);
}

TEST_F(ProjectLoadTest, MajorVersionThreeSourcesAreUpgraded) {
  Save(kStateForecastMade, [](CScriptDoc& doc) {
    // The sources are put in the slots an older program used. The upgrade has to move the
    // secondary file, drop the overrides and modifiers, and keep the external data.
    DataSourceList& list = doc.ProjectSettings().dataSources;
    list.Add(true, SlotCode(DataSourceSlot::ConversionFactors), false, "/data/Sales_Secondary.csv",
             platform::OleDate::Null());
    list.Add(true, SlotCode(DataSourceSlot::ConversionFactors), false, "/data/Factors.csv",
             platform::OleDate::Null());
    list.Add(true, SlotCode(DataSourceSlot::ExternalData), false, "/data/External.csv",
             platform::OleDate::Null());
    list.Add(true, SlotCode(DataSourceSlot::Overrides), false, "/data/Overrides.csv",
             platform::OleDate::Null());
    list.Add(true, SlotCode(DataSourceSlot::Modifiers), false, "/data/Modifiers.csv",
             platform::OleDate::Null());
  });
  // The recorded version starts the upgrade; with the version Save writes, the same list would be
  // taken as it is.
  SetSystem("Version", "3.1.0");
  Batch(true);
  auto doc = MakeDocument();
  prompt_->QueueAnswer(PromptAnswer::Ok); // the upgrade box
  doc->Location().SetPathName(definition_);
  // The result is not checked, since the listed files do not exist; the test looks at the source
  // list the upgrade leaves behind.
  LoadProject(*doc, definition_, projects_.string());

  const DataSourceList& list = doc->ProjectSettings().dataSources;
  for (const DataSourceSlot slot : {DataSourceSlot::Filters, DataSourceSlot::Definitions}) {
    const auto sources = list.GetSlotSources(slot, false);
    // One source in each slot means that the secondary file was placed in both, and that
    // Factors.csv, which came from the same old slot, went into neither.
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].Path, "/data/Sales_Secondary.csv");
  }
  EXPECT_TRUE(list.GetSlotSources(DataSourceSlot::Overrides, false).empty());
  EXPECT_TRUE(list.GetSlotSources(DataSourceSlot::Modifiers, false).empty());
  ASSERT_EQ(list.GetSlotSources(DataSourceSlot::ExternalData, false).size(), 1u);
  // The external data stays listed but is switched off, so the user can see it and turn it on
  // again.
  EXPECT_FALSE(list.GetSlotSources(DataSourceSlot::ExternalData, false)[0].Active);
}

TEST_F(ProjectLoadTest, RecordedOriginBecomesTheCalendarStart) {
  // At this state Save writes no snapshot, so no restored calendar can hide the recorded origin.
  Save(kStateScriptDefined);
  for (const auto& [name, value] : {std::pair{"LastOriginY1", "2024"},
                                    {"LastOriginP1", "5"},
                                    {"LastOriginPpy", "12"},
                                    {"LastOriginPpc", "3"}}) {
    SetSystem(name, value);
  }
  Batch(false);
  auto doc = Load();
  EXPECT_TRUE(loaded_);
  EXPECT_EQ(doc->Calendar().firstYear, 2024);
  EXPECT_EQ(doc->Calendar().firstPeriod, 5);
  EXPECT_EQ(doc->Calendar().periodsPerYear, 12);
  // The fourth value goes to the project's settings and not, like the other three, to the calendar
  // checked above.
  EXPECT_EQ(doc->ProjectSettings().defaultPeriodsPerCycle, 3);
}

// --- Relocation --------------------------------------------------------------------------

TEST_F(ProjectLoadTest, SnapshotIsFoundAfterTheProjectMovedOrWasRenamed) {
  // The definition still names the snapshot as it was at the save, so each case makes that name
  // stale in another way: by the folder or by the base name.
  struct Case {
    const char* name;
    std::function<std::string(const fs::path& folder)> relocate; // returns the new definition
  };
  const Case cases[] = {
      {"folder moved",
       [&](const fs::path& folder) {
         fs::rename(folder, projects_ / "Moved");
         return (projects_ / "Moved" / "Demo.VTProj").string();
       }},
      {"base name changed",
       [&](const fs::path& folder) {
         fs::rename(folder / "Demo.VTProj", folder / "Renamed.VTProj");
         fs::rename(folder / "Demo.Vsn", folder / "Renamed.Vsn");
         return (folder / "Renamed.VTProj").string();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = projects_ / "Original";
    // Both folders are cleared, because the first case leaves its project under Moved and the
    // rename needs that target free.
    fs::remove_all(folder);
    fs::remove_all(projects_ / "Moved");
    fs::create_directories(folder);
    // Save and WithExtension work from this member, so changing it is enough to put the whole
    // project into the new folder.
    definition_ = (folder / "Demo.VTProj").string();
    Save(kStateForecastMade);
    const std::string moved = c.relocate(folder);
    Batch(true);
    auto doc = Load(moved);
    EXPECT_TRUE(loaded_);
    // The path follows the definition that was opened: its folder and base name with the extension
    // of the snapshot.
    EXPECT_EQ(doc->Location().SnapshotPath(), fs::path(moved).replace_extension("Vsn").string());
    EXPECT_EQ(doc->GetProjectState(), kStateForecastMade);
    // The name comes from the opened file as well, so the second case is called Renamed although
    // Demo was saved.
    EXPECT_EQ(doc->Location().ProjectName(), fs::path(moved).stem().string());
    RunAsBatch(false);
  }
}

// Adds projects that keep their data in an SQLite file, whose path may point at nothing, into
// another folder or at a name from before a rename.
class MissingDatabaseTest : public ProjectLoadTest {
 protected:
  // A project on an SQLite database file that does not exist.
  void SaveWithDatabase(const std::string& databaseFile) {
    // This runs as the adjustment of Save and so replaces the connect string set there.
    Save(kStateForecastMade, [&](CScriptDoc& doc) {
      doc.Options().UseSQLite = 1;
      doc.ProjectSettings().ZELTODBCConnect = data::BuildSqliteConnectString(databaseFile, "", 0);
    });
  }
};

TEST_F(MissingDatabaseTest, BatchRefusesWithoutWaiting) {
  const std::string database = WithExtension("db");
  SaveWithDatabase(database);
  Batch(true);
  const auto doc = Load();
  EXPECT_FALSE(loaded_);
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_EQ(prompt_->Messages()[0].buttons, PromptButtons::YesNo);
  // The default is No, and as no answer is queued the batch run gives up on its own.
  EXPECT_EQ(prompt_->Messages()[0].defaultAnswer, PromptAnswer::No);
  EXPECT_NE(prompt_->Messages()[0].text.find(database), std::string::npos);
  // Opening an SQLite connection creates a missing file, so the refusal has to come before the
  // database is opened; neither a file nor an attempt may be left.
  EXPECT_FALSE(fs::exists(database));
  EXPECT_TRUE(database_->opened.empty());
}

TEST_F(MissingDatabaseTest, BlankDatabaseIsMadeOnlyInsideTheProjectFolder) {
  const fs::path elsewhere = dir_.path() / "Elsewhere";
  fs::create_directories(elsewhere);
  struct Case {
    const char* name;
    std::string named;    // the file the connect string names
    std::string expected; // where the blank database is made
  };
  // A database missing from a foreign folder is not made there: Shared.db keeps its file name but
  // is created beside the project.
  const Case cases[] = {
      {"inside", WithExtension("db"), WithExtension("db")},
      {"outside", (elsewhere / "Shared.db").string(), (projects_ / "Shared.db").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveWithDatabase(c.named);
    SetDebugKeys(true);
    auto doc = MakeDocument();
    // Find the file? Yes (the dialog picks nothing); create a blank database? Yes.
    prompt_->QueueAnswer(PromptAnswer::Yes);
    prompt_->QueueAnswer(PromptAnswer::Yes);
    doc->Location().SetPathName(definition_);
    LoadProject(*doc, definition_, projects_.string());
    EXPECT_TRUE(fs::exists(c.expected));
    // The check makes sense for the second case alone; in the first, both names are the same file,
    // which has to exist.
    if (c.named != c.expected) {
      EXPECT_FALSE(fs::exists(c.named));
    }
    ASSERT_FALSE(database_->opened.empty());
    // The connection must go to the new file, so for the second case the stored path has been
    // replaced before the database is opened.
    EXPECT_EQ(data::GetSqliteDbFile(database_->opened.front()), c.expected);
    SetDebugKeys(false);
    fs::remove(c.expected);
  }
}

TEST_F(MissingDatabaseTest, RenamedDatabaseFollowsTheRenamedProject) {
  const fs::path folder = projects_;
  // The database really exists when the project is saved; it becomes missing under its stored name
  // through the rename below.
  std::ofstream(WithExtension("db")) << "db";
  SaveWithDatabase(WithExtension("db"));
  fs::rename(folder / "Demo.VTProj", folder / "Renamed.VTProj");
  fs::rename(folder / "Demo.Vsn", folder / "Renamed.Vsn");
  fs::rename(folder / "Demo.db", folder / "Renamed.db");
  Batch(true);
  const auto doc = Load((folder / "Renamed.VTProj").string());
  EXPECT_TRUE(loaded_);
  EXPECT_TRUE(prompt_->Messages().empty());
  ASSERT_FALSE(database_->opened.empty());
  // The stored name Demo.db leads nowhere now, and the load finds the file under the project's new
  // base name without asking.
  EXPECT_EQ(data::GetSqliteDbFile(database_->opened.front()), (folder / "Renamed.db").string());
}

// The project's own database file, wherever the project was saved, unpacked or moved.
class StoredDatabaseTest : public MissingDatabaseTest {
 protected:
  // Reads the connect string straight from the file, so the test sees what was written and not
  // what a load makes of it.
  std::string StoredConnect() const {
    pugi::xml_document xml;
    EXPECT_TRUE(platform::xml::LoadFile(xml, definition_));
    return xml.child("Project").child("System").attribute("ZELTODBCConnect").as_string();
  }
};

TEST_F(StoredDatabaseTest, TheDatabaseBesideTheDefinitionIsStoredWithoutItsFolder) {
  // An empty connect string means that there is no driver to name, and without one there is no
  // path to compare.
  if (data::BuildSqliteConnectString(WithExtension("db"), "", 0).empty()) GTEST_SKIP() << "no SQLite driver";
  std::ofstream(WithExtension("db")) << "db";
  SaveWithDatabase(WithExtension("db"));
  // A bare file name ties the database to the folder of the definition, wherever that folder goes.
  EXPECT_EQ(data::GetSqliteDbFile(StoredConnect()), "Demo.db");

  // The project folder copied elsewhere opens the copy's database, not the original's.
  const fs::path moved = dir_.path() / "Moved";
  fs::create_directories(moved);
  // The files are copied and not moved, so the original database still exists and opening it by
  // mistake would succeed; the path checked below tells the two apart.
  for (const char* extension : {"VTProj", "Vsn", "db"})
    fs::copy_file(WithExtension(extension), moved / ("Demo." + std::string(extension)));
  Batch(true);
  const auto doc = Load((moved / "Demo.VTProj").string());
  EXPECT_TRUE(loaded_);
  ASSERT_FALSE(database_->opened.empty());
  EXPECT_EQ(data::GetSqliteDbFile(database_->opened.front()), (moved / "Demo.db").string());
}

TEST_F(StoredDatabaseTest, AZippedProjectOpensTheDatabaseUnpackedBesideItsDefinition) {
  // Saved by an earlier run whose database lay in that run's temp folder, and unpacked by
  // this run into its own work folder.
  const fs::path earlierRun = dir_.path() / "EarlierRun";
  fs::create_directories(earlierRun);
  const std::string earlierDatabase = (earlierRun / "Demo.db").string();
  if (data::BuildSqliteConnectString(earlierDatabase, "", 0).empty()) GTEST_SKIP() << "no SQLite driver";
  // This file exists as well, so a load that followed the stored path would open it without any
  // error.
  std::ofstream(earlierDatabase) << "another run's database";
  const fs::path work = dir_.path() / "Work";
  fs::create_directories(work);
  definition_ = (work / "Demo.VTProj").string();
  SaveWithDatabase(earlierDatabase);
  // The unpacked database appears after the save, so the definition was written while its connect
  // string pointed into the other folder.
  std::ofstream(work / "Demo.db") << "the unpacked database";

  Batch(true);
  auto doc = MakeDocument();
  // For a zipped project the document's path is the archive, while the definition lies in the work
  // folder. The Load helper sets both to one file and so cannot be used here.
  doc->Location().SetZipped(true);
  doc->Location().SetPathName((projects_ / "Demo.VTZip").string());
  EXPECT_TRUE(LoadProject(*doc, definition_, projects_.string()));
  ASSERT_FALSE(database_->opened.empty());
  EXPECT_EQ(data::GetSqliteDbFile(database_->opened.front()), (work / "Demo.db").string());
}

// --- Views -------------------------------------------------------------------------------

TEST_F(ProjectLoadTest, ProjectViewsAndOpenViewsRoundTrip) {
  WindowPlacement placement;
  placement.showCmd = 1;
  // The negative coordinates are those of a window on a screen left of the main one, and they have
  // to come back with their signs.
  placement.left = -1200;
  placement.top = 20;
  placement.right = -100;
  placement.bottom = 620;
  Save(kStateForecastMade, [&](CScriptDoc& doc) {
    // The outlier report's window is shown where the frame says; the writer saves that place.
    CViewSlot& outliers = doc.ProjectSettings().views.at(5);
    outliers.open = outliers.frameExists = outliers.frameVisible = true;
    frame_->placements[5] = placement;
    outliers.title = "Outliers";
    CViewSlot& output = doc.ProjectSettings().views.at(8);
    output.open = output.frameExists = true; // no placement stored yet
    doc.ProjectSettings().views.at(10).open = true;
  });
  auto doc = Load();
  ASSERT_TRUE(loaded_);
  // Views 8 and 10 were open too but have no stored place, so there is nothing to reopen them at.
  EXPECT_EQ(doc->SaveState().ViewsToReopen(),
            (std::vector<OpenViewEntry>{{5, placement}})); // placed views only
  // They still count as saved views, whether placed or not.
  EXPECT_EQ(doc->Views().SavedViews(), (std::set<int>{5, 8, 10}));
  EXPECT_EQ(doc->ProjectSettings().views.at(5).title, "Outliers");
  EXPECT_FALSE(doc->ProjectSettings().views.at(5).open); // reopened by the posted command
  EXPECT_TRUE(WasPosted(kReopenSavedViews));
}

// --- Small helpers of loading ----------------------------------------------------------

TEST(ReadColumnLayout, ValuesOutsideTheRangeTakeTheDefault) {
  pugi::xml_document xml;
  ASSERT_TRUE(platform::xml::ParseText(
      xml,
      R"(<NumericOutput ColsForecast="12" PrecisionForecast="2001" ColsLower="-2000" PrecisionLower=""/>)"));
  const project_file::AttributeMap map(xml.first_child(), "/p/Demo.VTProj");
  struct Case {
    const char* suffix;
    int columns, precision;
  };
  for (const Case& c : {Case{"Forecast", 12, 3}, Case{"Lower", -2000, 0}, Case{"Upper", 7, 3}}) {
    SCOPED_TRACE(c.suffix);
    // Neither default is 0, so a variable the function failed to set would show in the checks for
    // "Forecast" and "Upper".
    int columns = 0;
    int precision = 0;
    project_file::ReadColumnLayout(map, c.suffix, columns, precision, 7, 3);
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(precision, c.precision); // an empty value is a value: 0
  }
}

TEST(CountOverrideRecords, SumsEveryList) {
  std::map<int, std::vector<OverrideRecord>> lists;
  EXPECT_EQ(CountOverrideRecords(lists), 0u);
  lists[1].resize(2);
  lists[4].resize(3);
  // Naming the key creates an empty list, which adds nothing: 2 + 3 + 0 = 5.
  lists[9];
  EXPECT_EQ(CountOverrideRecords(lists), 5u);
}

TEST_F(ProjectLoadTest, TrackingViewsAreRefreshedOnlyWhenOpenWithData) {
  auto doc = MakeDocument();
  doc->AssignProjectState(kStateForecastMade);
  items_->count = 2;
  database_->connected = true;
  // A window at 3 makes the reset visible, because a refresh sets the first position back to -1.
  doc->Outputs().WidenWaterfallWindow(3, 3);
  RefreshTrackingViews(*doc);
  EXPECT_EQ(doc->Outputs().WaterfallFirst(), 3); // no tracking view open
  doc->ProjectSettings().views.at(kViewKindTrackingReport).open = true;
  // The project has data and a connection in both calls; the open view is the one thing that
  // changed.
  RefreshTrackingViews(*doc);
  EXPECT_EQ(doc->Outputs().WaterfallFirst(), -1);
}

} // namespace
} // namespace vantrel::testing
