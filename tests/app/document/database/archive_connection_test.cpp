// Opening a project database file that cannot be used: each file is refused with its own
// reason, the connection stays closed, the project keeps its connect string and the file
// stays byte for byte as it was. A project database of this program opens, and one it has
// opened records the schema version that refuses it to older programs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/data/project_db/schema/zelt_archive_check.h"
#include "app/data/project_db/schema/zelt_schema_upgrade.h"
#include "app/data/project_db/schema/zelt_sqlite_page_size.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;
using data::ArchiveCheck;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs the statements on the file with the sqlite3 program; false when it is missing.
bool RunSqlite(const fs::path& file, const std::string& statements) {
  const std::string command = "sqlite3 '" + file.string() + "' \"" + statements + "\" >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// A second process that holds the database in an exclusive transaction until destroyed.
class HeldByAnotherProcess {
 public:
  explicit HeldByAnotherProcess(const fs::path& file) {
    const fs::path ready = file.string() + ".held";
    pipe_ = ::popen(("sqlite3 '" + file.string() + "' >/dev/null 2>&1").c_str(), "w");
    if (pipe_ == nullptr) return;
    std::fputs(("BEGIN EXCLUSIVE;\nCREATE TABLE held(x);\n.shell touch '" + ready.string() + "'\n").c_str(),
               pipe_);
    std::fflush(pipe_);
    for (int wait = 0; wait < 200 && !fs::exists(ready); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    holding_ = fs::exists(ready);
    fs::remove(ready);
  }
  ~HeldByAnotherProcess() {
    if (pipe_ == nullptr) return;
    std::fputs("ROLLBACK;\n.quit\n", pipe_);
    ::pclose(pipe_);
  }
  HeldByAnotherProcess(const HeldByAnotherProcess&) = delete;
  HeldByAnotherProcess& operator=(const HeldByAnotherProcess&) = delete;
  bool Holding() const { return holding_; }

 private:
  FILE* pipe_ = nullptr;
  bool holding_ = false;
};

class ArchiveConnectionSqlite : public SqliteProjectTest {
 protected:
  fs::path File() const { return projects_ / "Plan.db"; }
  // The bytes of a project database this program made for the read project.
  std::string ProjectDatabaseBytes() {
    {
      auto doc = ReadSqliteProject(FlatAndRisingSales());
      EXPECT_TRUE(doc->Database().Connection().IsConnected());
      doc->Database().Connection().Close();
    }
    std::string bytes = ReadBytes(File());
    fs::remove(File());
    return bytes;
  }
  // A new document opens the file: the result, with the connection and the project's connect
  // string checked.
  ArchiveCheck Open() {
    auto doc = MakeSqliteDocument();
    const ArchiveCheck check = doc->Database().Connection().OpenAndUpgrade(connect_);
    EXPECT_EQ(doc->Database().Connection().IsConnected(), data::IsReady(check));
    EXPECT_EQ(doc->ProjectSettings().ZELTODBCConnect, connect_);
    doc->Database().Connection().Close();
    return check;
  }
};

TEST_F(ArchiveConnectionSqlite, FilesThatCannotBeUsedAreRefusedAndLeftAsTheyWere) {
  if (!RunSqlite(projects_ / "probe.db", "SELECT 1")) GTEST_SKIP() << "the sqlite3 program is not installed";
  const std::string project = ProjectDatabaseBytes();
  ASSERT_GT(project.size(), 8192u);
  constexpr std::size_t kPage = 4096;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    ArchiveCheck expected;
    bool heldByAnotherProcess = false;
  };
  const Case cases[] = {
      {"cut inside a page",
       [&](const fs::path& f) { WriteBytes(f, project.substr(0, project.size() / 2 + 7)); },
       ArchiveCheck::Truncated},
      {"cut at a page boundary",
       [&](const fs::path& f) { WriteBytes(f, project.substr(0, project.size() - kPage)); },
       ArchiveCheck::Truncated},
      {"cut inside the header", [&](const fs::path& f) { WriteBytes(f, project.substr(0, 40)); },
       ArchiveCheck::Truncated},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, ArchiveCheck::Directory},
      {"another program's file",
       [](const fs::path& f) { WriteBytes(f, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'x')); },
       ArchiveCheck::NotADatabase},
      {"another program's database",
       [](const fs::path& f) { ASSERT_TRUE(RunSqlite(f, "CREATE TABLE customers(id INTEGER, name TEXT)")); },
       ArchiveCheck::ForeignDatabase},
      {"written by a newer version",
       [&](const fs::path& f) {
         WriteBytes(f, project);
         ASSERT_TRUE(RunSqlite(f, "INSERT INTO ZELT_Upgrade_Markers (Marker) VALUES ('Schema version 99')"));
       },
       ArchiveCheck::NewerVersion},
      {"read-only",
       [&](const fs::path& f) {
         WriteBytes(f, project);
         fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       ArchiveCheck::ReadOnly},
      {"held by another process", [&](const fs::path& f) { WriteBytes(f, project); }, ArchiveCheck::Locked,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(File());
    c.make(File());
    const bool folder = fs::is_directory(File());
    const std::string before = folder ? std::string() : ReadBytes(File());
    {
      std::unique_ptr<HeldByAnotherProcess> holder;
      if (c.heldByAnotherProcess) {
        holder = std::make_unique<HeldByAnotherProcess>(File());
        ASSERT_TRUE(holder->Holding());
      }
      const ArchiveCheck check = Open();
      EXPECT_EQ(check, c.expected) << data::DescribeArchiveCheck(check);
    }
    if (folder) {
      EXPECT_TRUE(fs::is_directory(File()));
      EXPECT_TRUE(fs::is_empty(File()));
    } else {
      EXPECT_EQ(ReadBytes(File()), before) << "the file is as it was";
    }
    EXPECT_FALSE(fs::exists(File().string() + "-journal"));
    fs::permissions(File(), fs::perms::owner_all, fs::perm_options::add);
  }
}

// The project's own database opens again and records the schema version; an empty file (as
// a temporary database starts) opens too.
TEST_F(ArchiveConnectionSqlite, AProjectDatabaseOpensAndRecordsTheSchemaVersion) {
  const std::string project = ProjectDatabaseBytes();
  for (const std::string& bytes : {project, std::string()}) {
    SCOPED_TRACE(bytes.size());
    WriteBytes(File(), bytes);
    auto doc = MakeSqliteDocument();
    ASSERT_EQ(doc->Database().Connection().OpenAndUpgrade(connect_), ArchiveCheck::Ready);
    EXPECT_EQ(Db(*doc).SchemaUpgrade().StoredSchemaVersion(), data::ZeltSchemaUpgrade::kSchemaVersion);
    doc->Database().Connection().Close();
  }
}

// A database the program makes gets pages of 16 KiB; one made on SQLite's 4 KiB keeps them.
TEST_F(ArchiveConnectionSqlite, ANewDatabaseGetsLargePagesAnExistingOneKeepsItsOwn) {
  const std::string project = ProjectDatabaseBytes();
  WriteBytes(File(), project);
  if (!RunSqlite(File(), "PRAGMA page_size = 4096; VACUUM;"))
    GTEST_SKIP() << "the sqlite3 program is not installed";
  const std::string smallPages = ReadBytes(File());
  const std::vector<std::pair<std::string, int>> cases = {
      {std::string(), data::kNewSqlitePageSize}, {project, data::kNewSqlitePageSize}, {smallPages, 4096}};
  for (const auto& [bytes, pageSize] : cases) {
    SCOPED_TRACE(bytes.size());
    WriteBytes(File(), bytes);
    auto doc = MakeSqliteDocument();
    ASSERT_EQ(doc->Database().Connection().OpenAndUpgrade(connect_), ArchiveCheck::Ready);
    EXPECT_EQ(Db(*doc).QueryInt("PRAGMA page_size"), pageSize);
    EXPECT_EQ(Db(*doc).SchemaUpgrade().StoredSchemaVersion(), data::ZeltSchemaUpgrade::kSchemaVersion);
    doc->Database().Connection().Close();
  }
}

} // namespace
} // namespace vantrel::testing
