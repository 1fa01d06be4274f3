// The archive control panel's tests: the real document over its SQLite project database,
// with a second project's rows beside the project's own.
#pragma once

#include <map>
#include <string>

#include "app/commands/archive/archive_control_panel.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {

class ArchivePanelTest : public SqliteProjectTest {
 protected:
  static std::map<std::string, ControlPanelRow> ByTable(const CZELTControlPanelDlg& panel) {
    std::map<std::string, ControlPanelRow> rows;
    for (const ControlPanelRow& row : panel.Grid()) rows[row.table] = row;
    return rows;
  }
  // A second project (id 99) with one export and three items, each with two history rows.
  static void AddForeignProject(CScriptDoc& doc) {
    const auto run = [&doc](const std::string& sql) {
      ASSERT_TRUE(data::ExecuteSql(Connection(doc), sql, false));
    };
    run("INSERT INTO ZELT_Projects (ProjectId, ProjectDocId, Consolidated, Project_Title) "
        "VALUES (99, 99099, 0, 'Other')");
    run("INSERT INTO ZELT_Export (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig, "
        "Last_User) VALUES (9900, 'Other', 1, 1, 99, 24000, 'someone')");
    for (int item = 0; item < 3; ++item) {
      const std::string id = std::to_string(99000 + item);
      run("INSERT INTO ZELT_Items (ItemId, ExportId, ItemId0, ItemType, Active) VALUES (" + id +
          ", 9900, 'Far', 0, 'Y')");
      for (const int period : {23990, 23991})
        run("INSERT INTO ZELT_History (ItemId, ExportId, Abs_Period, Hist_Value) VALUES (" + id + ", 9900, " +
            std::to_string(period) + ", 1)");
    }
  }
  static long long Count(CScriptDoc& doc, const std::string& table) {
    return static_cast<long long>(Number(doc, "SELECT COUNT(*) FROM " + table));
  }
};

} // namespace vantrel::testing
