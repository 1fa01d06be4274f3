// A typed override and an imported one go through the same commit code and are stored
// alike: on two copies of the project the bundled batch example makes, the planner types 777
// into P0001's override row for the first month of 2025 in the override window, commits and
// saves; a batch run of the built program imports the same override from a workbook given
// with /OVRA and saves. Both projects' databases hold the same per-period override rows and
// inherited overrides, once the stamps that tell when and in which export step a row was
// written (and the baseline only the typed row records) are left out.
#include <gtest/gtest.h>
#include <wx/button.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/ui/override/override_form.h"
#include "platform/odbc/odbc_connection.h"
#include "platform/zip/zip_archive.h"
#include "tests/app/ui/override/wx/override_window_fixture.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;
using desktop_test::Frame;

// The columns that say when and in which export step a row was written. The baseline a
// typed override was made over is stored with it; the import stores an imported override
// as entered, without one (Override_Base stays empty), so that column is left out too.
const std::set<std::string> kStamps = {"ExportId", "Override_Created", "Override_Base"};

// Every row of the table, its columns in their order as "name=value" but for the stamps, one
// row a line, sorted; "no table" when the database lacks it.
std::string StoredRows(const fs::path& database, const std::string& table) {
  platform::OdbcConnection connection;
  data::OpenDatabaseConnection(connection, data::BuildSqliteConnectString(database.string(), "", 2));
  data::SqlQuery query(connection);
  if (!query.Execute("SELECT * FROM " + table, false)) return "no table";
  std::vector<std::string> rows;
  for (std::size_t r = 0; r < query.RowCount(); ++r) {
    std::string row;
    for (std::size_t c = 0; c < query.ColumnCount(); ++c) {
      // The driver names a column with its table.
      std::string name = query.Fields()[c].name;
      name = name.substr(name.find('.') + 1);
      if (!kStamps.contains(name)) row += name + "=" + query.GetText(r, c) + "|";
    }
    rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

class OverrideCommitPathsTest : public override_test::OverrideWindowTest {
 protected:
  // Each test opens its own copy.
  OverrideCommitPathsTest() : OverrideWindowTest(desktop_test::SetUpOpens::kNothing) {}

  // The project database packed into the saved project, written out into the folder.
  static fs::path UnpackDatabase(const fs::path& project, const fs::path& folder) {
    platform::ZipReader reader(project);
    for (std::size_t i = 0; i < reader.EntryNames().size(); ++i) {
      if (fs::path(reader.EntryNames()[i]).extension() != ".db") continue;
      const fs::path target = folder / reader.EntryNames()[i];
      if (reader.ExtractEntry(i, target)) return target;
    }
    return {};
  }

  // The project's batch job restores its overrides from its sources (its project file's
  // System element says RestoreOverridesAct="3"); false when the file could not be changed.
  static bool RestoreOverridesFromSources(const fs::path& project) {
    const auto utf16 = [](const std::string& ascii) {
      std::string wide;
      for (const char c : ascii) wide += {c, '\0'};
      return wide;
    };
    std::vector<platform::ZipEntry> entries;
    {
      platform::ZipReader reader(project);
      for (std::size_t i = 0; i < reader.EntryNames().size(); ++i) {
        const fs::path target = project.parent_path() / "entry";
        if (!reader.ExtractEntry(i, target)) return false;
        std::ifstream file(target, std::ios::binary);
        entries.push_back({reader.EntryNames()[i], std::string((std::istreambuf_iterator<char>(file)), {})});
      }
    }
    bool placed = false;
    for (platform::ZipEntry& entry : entries) {
      if (fs::path(entry.name).extension() != ".VTProj") continue;
      const std::size_t system = entry.contents.find(utf16("<System"));
      if (system == std::string::npos) return false;
      const std::string attribute = utf16(" RestoreOverridesAct=\"");
      const std::size_t at = entry.contents.find(attribute, system);
      if (at != std::string::npos) {
        entry.contents.replace(at + attribute.size(), 2, utf16("3"));
      } else {
        entry.contents.insert(system + utf16("<System").size(), attribute + utf16("3\""));
      }
      placed = true;
    }
    return placed && platform::WriteZipArchive(project, entries);
  }

  // A batch run of the built program on the project: no read and no forecast, the override
  // workbook imported, the project saved; the program's settings from a folder of the run's
  // own. Its exit status.
  static int RunBatchImport(const fs::path& project, const fs::path& overrides, const fs::path& folder) {
    const fs::path documents = folder / "docs";
    fs::create_directories(documents);
    fs::create_directories(folder / "out");
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 LANG=C.UTF-8 "
        "ASAN_OPTIONS=detect_leaks=0 XDG_DOCUMENTS_DIR='" +
        documents.string() + "' '" VANTREL_ZELT_PATH "' '" + project.string() +
        "' /NOFORECAST '/OVRA=" + overrides.string() + "' '/OUTPUTDIR=" + (folder / "out").string() +
        "' /B > '" + (folder / "run.log").string() + "' 2>&1";
    return std::system(command.c_str());
  }
};

TEST_F(OverrideCommitPathsTest, ABatchImportAndATypedOverrideStoreTheSameRows) {
  std::string failure;
  const fs::path& example = desktop_test::BatchExampleProject(failure);
  if (!desktop_test::NotReadyReason().empty()) GTEST_SKIP() << desktop_test::NotReadyReason();
  ASSERT_TRUE(failure.empty()) << failure;
  const fs::path imported = desktop_test::Scratch() / "commit_imported";
  fs::create_directories(imported);
  const fs::path importedProject = imported / example.filename();
  fs::copy_file(example, importedProject, fs::copy_options::overwrite_existing);

  // Typed: 777 in the override row's first period column of 2025, committed and saved.
  OpenExampleCopy("commit_typed");
  if (!Ready()) return;
  ASSERT_NO_FATAL_FAILURE(ShowOverrideWindow());
  ASSERT_NE(Doc().Options().OverrideMode83, 0) << "the example project keeps one override row per period";
  COverrideFormView* form = Form();
  COverrideView& view = form->View();
  const int ppy = std::max(Doc().Calendar().periodsPerYear, 1);
  int column = 0;
  int period = 0;
  for (int c = view.GetFirstForecastColumn(); c <= view.GetLastForecastColumn() && column == 0; ++c) {
    if (const int p = view.GetColumnPeriod(c); p > 0 && (p - 1) / ppy == 2025) {
      column = c;
      period = p;
    }
  }
  ASSERT_GT(column, 0) << "the forecast reaches 2025";
  ASSERT_TRUE(
      override_test::TypeIntoCell(*form->GridWindow(kGridOverride), view.FirstEditRow(), column, "777"));
  auto* commit = dynamic_cast<wxButton*>(form->FindWindow(kIdcCommit));
  ASSERT_NE(commit, nullptr);
  ASSERT_TRUE(commit->IsEnabled());
  wxCommandEvent click(wxEVT_BUTTON, kIdcCommit);
  click.SetEventObject(commit);
  commit->ProcessWindowEvent(click);
  driver_->WaitIdle();
  ASSERT_FALSE(Doc().OverrideEditing().HasUncommittedEdits())
      << ::testing::PrintToString(driver_->BoxTexts());
  EXPECT_DOUBLE_EQ(Doc().GetItem(item_)->GetSeriesValue(kSeriesAdjusted, period, false), 777);
  const DriveResult saved = driver_->Command(ID_FILE_SAVE);
  ASSERT_TRUE(saved.ok) << saved.reason;
  driver_->WaitIdle();
  ASSERT_TRUE(Frame().CloseProject());
  driver_->WaitIdle();
  driver_.reset();

  // Imported: the same override of R1 > C1 > P0001 in the override workbook's grid layout.
  const fs::path overrides = imported / "overrides.csv";
  const int month = (period - 1) % ppy + 1;
  std::ofstream(overrides) << "Region,Category,Product,Date,Row,Override,Comment\nR1,C1,P0001,"
                           << (period - 1) / ppy << "-" << (month < 10 ? "0" : "") << month << ",1,777,\n";
  ASSERT_TRUE(RestoreOverridesFromSources(importedProject));
  const int status = RunBatchImport(importedProject, overrides, imported);
  std::ifstream logFile(imported / "run.log");
  const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  ASSERT_EQ(status, 0) << log;

  const fs::path typedDatabase = UnpackDatabase(copy_, copy_.parent_path());
  const fs::path importedDatabase = UnpackDatabase(importedProject, imported);
  ASSERT_FALSE(typedDatabase.empty());
  ASSERT_FALSE(importedDatabase.empty());
  const std::string typedRows = StoredRows(typedDatabase, "ZELT_Overrides83");
  EXPECT_NE(typedRows.find("Abs_Period=" + std::to_string(period) + "|"), std::string::npos) << typedRows;
  EXPECT_NE(typedRows.find("Override_Value=777|"), std::string::npos) << typedRows;
  EXPECT_EQ(StoredRows(importedDatabase, "ZELT_Overrides83"), typedRows) << log;
  const std::string typedInherited = StoredRows(typedDatabase, "ZELT_Inher_Overrides");
  EXPECT_NE(typedInherited.find("Override_Value=777|"), std::string::npos) << typedInherited;
  EXPECT_EQ(StoredRows(importedDatabase, "ZELT_Inher_Overrides"), typedInherited) << log;
}

} // namespace
} // namespace vantrel::ui
