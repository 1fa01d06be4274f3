// The commands that take project data out to workbooks and bring it in from files, other
// projects and database tables, through the document's command table over the real document
// and its SQLite project database: each is enabled as its rule says, and the hot list goes out
// to a workbook and comes back from it unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/commands/document/document_command_table.h"
#include "app/commands/registry/command_rules.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/seams/document_commands.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

// Every import and export of this table.
constexpr int kTransferCommands[] = {
    ID_EXPORT_HELPERS,
    ID_EXPORT_CGF,
    ID_EXPORT_HOT_LIST,
    ID_IMPORT_SETTINGS,
    ID_IMPORT_HOT_LIST,
    ID_IMPORT_LAYOUTS,
    ID_IMPORT_CGF,
    ID_IMPORT_ITEM_COMMENTS,
    ID_IMPORT_ITEM_COMMENTS_EXCEL,
    ID_IMPORT_ITEM_COMMENTS_PROJ,
    ID_IMPORT_ITEM_COMMENTS_ODBC,
    ID_IMPORT_ITEM_STATUS,
    ID_IMPORT_ITEM_STATUS_EXCEL,
    ID_IMPORT_ITEM_STATUS_PROJ,
    ID_IMPORT_ITEM_STATUS_TABLE,
};

int ItemNamed(CScriptDoc& doc, const std::string& name) {
  for (int i = 0; i < doc.GetMainItemCount(); ++i)
    if (doc.GetItem(i)->bDefined && EqualsNoCase(doc.GetItem(i)->line.szName, name)) return i;
  return -1;
}

class TransferCommandsTest : public SqliteProjectTest {
 protected:
  void Register(CScriptDoc& doc) {
    RegisterDocumentCommands(registry_, doc, session_, HeadlessCommandWindows());
  }
  bool Enabled(int id) const { return registry_.Update(id).enabled; }
  std::string Reason(int id) const { return registry_.Update(id).reason; }

  Session session_{RunMode::Interactive, std::make_shared<platform::RecordingUserPrompt>()};
  CommandRegistry registry_;
};

TEST_F(TransferCommandsTest, EachIsEnabledAsTheProjectsStateAllows) {
  // Before any data: only the settings of another project can come in.
  auto empty = MakeSqliteDocument();
  Register(*empty);
  EXPECT_TRUE(Enabled(ID_IMPORT_SETTINGS)) << Reason(ID_IMPORT_SETTINGS);
  for (const int id : kTransferCommands) {
    SCOPED_TRACE(id);
    if (id != ID_IMPORT_SETTINGS) {
      EXPECT_FALSE(Enabled(id));
    }
  }
  EXPECT_EQ(Reason(ID_EXPORT_HOT_LIST), kNeedsDataReason);
  EXPECT_EQ(Reason(ID_IMPORT_ITEM_STATUS), kNeedsForecastReason);

  // Forecast: the settings are too late; the rest are open, but the helper workbook, since the
  // project has no helper series.
  registry_.Clear(CommandTarget::Document);
  auto doc = ReadAndForecastSqliteProject();
  Register(*doc);
  EXPECT_FALSE(Enabled(ID_IMPORT_SETTINGS));
  EXPECT_NE(Reason(ID_IMPORT_SETTINGS).find("data is read already"), std::string::npos);
  EXPECT_FALSE(Enabled(ID_EXPORT_HELPERS));
  EXPECT_NE(Reason(ID_EXPORT_HELPERS).find("helper series"), std::string::npos);
  for (const int id : kTransferCommands) {
    if (id == ID_IMPORT_SETTINGS || id == ID_EXPORT_HELPERS) continue;
    SCOPED_TRACE(id);
    EXPECT_TRUE(Enabled(id)) << Reason(id);
  }
}

TEST_F(TransferCommandsTest, TheHotListGoesOutToAWorkbookAndComesBackTheSame) {
  auto doc = ReadAndForecastSqliteProject();
  Register(*doc);
  const std::vector<int> listed{ItemNamed(*doc, "P2"), ItemNamed(*doc, "P1")};
  ASSERT_GE(listed[0], 0);
  ASSERT_GE(listed[1], 0);
  doc->SetHotList(listed);

  const std::string workbook = (output_ / "HotList.xlsx").string();
  dialogs_->saveFileName = workbook;
  ASSERT_TRUE(registry_.Route({ID_EXPORT_HOT_LIST, 0, 0}));
  EXPECT_FALSE(session_.Failed()) << session_.FirstError();
  ASSERT_TRUE(std::filesystem::exists(workbook)) << "no workbook written";

  doc->SetHotList({});
  dialogs_->openFileName = workbook;
  ASSERT_TRUE(registry_.Route({ID_IMPORT_HOT_LIST, 0, 0}));
  EXPECT_EQ(doc->HotList(), listed) << "the hot list read back";
}

TEST_F(TransferCommandsTest, TheCalculatedRowsWorkbookIsWrittenWhereTheUserSaysAndNotWhenCancelled) {
  auto doc = ReadAndForecastSqliteProject();
  Register(*doc);
  const std::string workbook = (output_ / "Rows.xlsx").string();
  dialogs_->saveFileName = std::nullopt;
  ASSERT_TRUE(registry_.Route({ID_EXPORT_CGF, 0, 0}));
  EXPECT_FALSE(std::filesystem::exists(workbook));
  dialogs_->saveFileName = workbook;
  ASSERT_TRUE(registry_.Route({ID_EXPORT_CGF, 0, 0}));
  EXPECT_TRUE(std::filesystem::exists(workbook));
}

} // namespace
} // namespace vantrel::testing
