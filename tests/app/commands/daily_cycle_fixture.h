// The scheduler's cycle on a saved project whose project database is an SQLite file packed
// into the project, or a database on the private PostgreSQL server: the suites run once per
// engine (TEST_P with the suffix /Sqlite or /PostgreSql). The engine's own setup lives here:
// making the first night's project on it, and opening its project database for checks.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/settings/app_folders.h"
#include "app/core/settings/app_settings.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/database/database_connection.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/adapters/odbc_connection_handle.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/program_stamp.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/project_io/close_project.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/version/file_version.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/commands/batch_job_fixture.h"
#include "tests/app/document/test_document_services.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/postgres_server.h"

namespace vantrel {

enum class ProjectEngine { Sqlite, PostgreSql };

inline std::string ProjectEngineName(const ::testing::TestParamInfo<ProjectEngine>& info) {
  return info.param == ProjectEngine::Sqlite ? "Sqlite" : "PostgreSql";
}

// Sets environment variables for the life of the object, then puts back what was there.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::initializer_list<std::pair<std::string, std::string>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, old] : saved_) {
      if (old) {
        setenv(name.c_str(), old->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Opens a saved project in this process with the settings the batch program reads in the
// folders `root` holds (see BatchJobTest), so its data sources keep their places; `work`
// changes the opened project, and the project is saved back where it was when `work`
// succeeds.
inline ::testing::AssertionResult ChangeSavedProject(
    const std::filesystem::path& root, const std::filesystem::path& project,
    const std::function<::testing::AssertionResult(CScriptDoc&)>& work) {
  const ScopedEnvironment environment({{"XDG_DOCUMENTS_DIR", (root / "docs").string()},
                                       {"VANTREL_COMMON_DOCS", (root / "common").string()},
                                       {"TMPDIR", (root / "tmp").string()}});
  const auto settings = std::make_shared<CAppSettings>();
  const std::filesystem::path settingsFile =
      std::filesystem::path(GetProductFolderPath(ShellFolder::PersonalDocuments)) / "VantrelZelt.INI";
  platform::RecordingUserPrompt settingsPrompt;
  if (!settings->Load(settingsFile.string(), settingsPrompt))
    return ::testing::AssertionFailure() << "cannot read " << settingsFile;
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  {
    DocumentServices services = TestDocumentServices(settings);
    services.makeOverrideSources = MakeDocumentOverrideSources;
    services.makeDatabase = MakeZeltProjectDatabase;
    // The project records the built program's version, as if that program had saved it.
    services.programInformation = [] {
      ProjectInformation information = CurrentProgramStamp();
      if (const auto version = platform::ReadFileVersion(VANTREL_ZELT_PATH))
        information.Version = version->ToString();
      return information;
    };
    const std::unique_ptr<CScriptDoc> doc = CScriptDoc::CreateObject(std::move(services));
    if (OnOpenDocument(*doc, project.string())) {
      result = work(*doc);
      const std::string target = doc->Location().IsZipped()
                                     ? doc->GetZipWorkFolder() + project.stem().string() + ".VTProj"
                                     : project.string();
      if (result && !SaveProject(*doc, target))
        result = ::testing::AssertionFailure() << "cannot save " << project;
      OnCloseDocument(*doc);
    } else {
      result = ::testing::AssertionFailure() << "cannot open " << project;
    }
  }
  return result;
}

// Points a saved project at another project database once, as the desktop's connection
// dialog does: the project is opened through the document, its connection replaced by
// `connect`, everything the project holds exported to that database, and the project saved
// back where it was.
inline ::testing::AssertionResult ConnectSavedProject(const std::filesystem::path& root,
                                                      const std::filesystem::path& project,
                                                      const std::string& connect) {
  return ChangeSavedProject(root, project, [&connect](CScriptDoc& doc) -> ::testing::AssertionResult {
    ProjectDatabase& database = doc.Database();
    database.Connection().Close();
    database.Connection().ClearItemExportMarks();
    doc.Options().UseSQLite = 0;
    doc.ProjectSettings().ZELTODBCConnect = WithOdbcPrefix(connect);
    if (!EnsureProjectDatabase(doc)) return ::testing::AssertionFailure() << "cannot connect " << connect;
    if (!database.Maintenance().RefreshDateDescriptions(false))
      return ::testing::AssertionFailure() << "no period descriptions in " << connect;
    for (int kind = 0; kind <= static_cast<int>(PendingExport::MachineLearningDescriptions); ++kind)
      database.Exports().SetPending(static_cast<PendingExport>(kind));
    return ::testing::AssertionSuccess();
  });
}

class DailyCycleFixture : public BatchJobTest, public ::testing::WithParamInterface<ProjectEngine> {
 protected:
  void SetUp() override {
    platform::PrivateOdbcConfig::Ensure();
    if (GetParam() == ProjectEngine::PostgreSql) {
      server_ = platform::PrivatePostgresServer::Shared();
      if (server_ == nullptr)
        GTEST_SKIP() << "no PostgreSQL server: " << platform::PrivatePostgresServer::SkipReason();
      serverDatabase_ = server_->CreateDatabase("cycle");
    }
  }

  static bool OnServer() { return GetParam() == ProjectEngine::PostgreSql; }

  // The first night's project on the engine, saved; the output folder emptied for the next
  // run. On the server the batch run's project is pointed at the server's database once.
  // Both steps are shared by the tests of the program (BatchJobTest::RunShared).
  void MakeProject() {
    WriteExampleDemand(Input() / "demand.csv", 0, 36);
    ASSERT_EQ(RunShared("demand.csv"), 0) << Output();
    ASSERT_FALSE(SavedProject().empty());
    if (OnServer()) {
      ASSERT_NO_FATAL_FAILURE(ConnectToServerDatabase());
    }
    savedFirst_ = ReadFile(SavedProject());
    for (const char* file : {"VntU.log", "OUTPUT.RDY"}) std::filesystem::remove(Out() / file);
  }

  // The saved project pointed at the test's database on the server. The first test connects
  // its project to a database that stays on the server; every test then gets a copy of that
  // project, its stored connection naming the test's own database, made a copy of that one.
  void ConnectToServerDatabase() {
    const std::optional<platform::KeptSetup> kept = platform::SharedSetup::Find(
        "connected to the server on port " + std::to_string(server_->Port()), dir_.path(),
        [this](platform::SetupNotes& notes) {
          notes["database"] = server_->CreateLastingDatabase("cycle_first");
          const ::testing::AssertionResult connected =
              ConnectSavedProject(dir_.path(), SavedProject(), server_->ConnectString(notes["database"]));
          EXPECT_TRUE(connected);
          return static_cast<bool>(connected);
        });
    ASSERT_TRUE(kept) << "the saved project is not connected to the server";
    const std::string first = kept->Note("database", dir_.path());
    ASSERT_TRUE(
        kept->CopyInto(dir_.path(), {{"Database=" + first + ";", "Database=" + serverDatabase_ + ";"}}))
        << "the connected project cannot be copied into " << dir_.path();
    server_->CopyDatabase(first, serverDatabase_);
  }

  // What the saved project's stored connection names its database by: the packed file, or
  // the server's database.
  std::string DatabaseMark() const { return OnServer() ? "Database=" + serverDatabase_ + ";" : "Demand.db"; }

  // A connection to the saved project's database: the file packed into it, written out
  // beside it, or the server's database. Null (with a failure added) when there is none.
  std::unique_ptr<platform::OdbcConnection> OpenProjectDatabase() override {
    if (!OnServer()) return BatchJobTest::OpenProjectDatabase();
    auto connection = std::make_unique<platform::OdbcConnection>();
    data::OpenDatabaseConnection(*connection, server_->ConnectString(serverDatabase_));
    return connection;
  }

  // Takes the saved project's database away and returns the name a run should give it: the
  // packed file is dropped from the project, or the server's database renamed.
  std::string TakeDatabaseAway() {
    if (OnServer()) {
      RenameServerDatabase(serverDatabase_, serverDatabase_ + "_away");
      return serverDatabase_;
    }
    const std::vector<platform::ZipEntry> entries = ProjectEntries();
    std::vector<platform::ZipEntry> kept;
    for (const platform::ZipEntry& entry : entries) {
      if (entry.name != "Demand.db") kept.push_back(entry);
    }
    EXPECT_LT(kept.size(), entries.size()) << "no Demand.db in " << SavedProject();
    EXPECT_TRUE(platform::WriteZipArchive(SavedProject(), kept));
    awayEntries_ = entries;
    savedFirst_ = ReadFile(SavedProject());
    return "Demand.db";
  }
  // Brings the database TakeDatabaseAway took back.
  void BringDatabaseBack() {
    if (OnServer()) {
      RenameServerDatabase(serverDatabase_ + "_away", serverDatabase_);
    } else {
      EXPECT_TRUE(platform::WriteZipArchive(SavedProject(), awayEntries_));
    }
    savedFirst_ = ReadFile(SavedProject());
  }
  // Whether the server holds a database of that name.
  bool ServerHasDatabase(const std::string& name) {
    platform::OdbcConnection connection;
    data::OpenDatabaseConnection(connection, server_->ConnectString());
    return data::QueryIntValue(connection, "SELECT COUNT(*) FROM pg_database WHERE datname = ?",
                               {platform::OdbcParam(name)}) == 1;
  }

  platform::PrivatePostgresServer* server_ = nullptr;
  std::vector<platform::ZipEntry> awayEntries_;
  std::string serverDatabase_;

 private:
  // Every entry of the saved project, read into memory.
  std::vector<platform::ZipEntry> ProjectEntries() {
    platform::ZipReader reader(SavedProject());
    std::vector<platform::ZipEntry> entries;
    for (std::size_t i = 0; i < reader.EntryNames().size(); ++i) {
      const std::filesystem::path target = dir_.path() / "entry";
      EXPECT_TRUE(reader.ExtractEntry(i, target));
      entries.push_back({reader.EntryNames()[i], ReadFile(target)});
    }
    return entries;
  }
  void RenameServerDatabase(const std::string& from, const std::string& to) {
    platform::OdbcConnection connection;
    data::OpenDatabaseConnection(connection, server_->ConnectString());
    connection.Execute("ALTER DATABASE " + from + " RENAME TO " + to);
  }
};

} // namespace vantrel
