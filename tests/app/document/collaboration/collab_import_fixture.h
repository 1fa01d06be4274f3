// The collaboration import's tests on the real document and project database (SQLite, and
// the private PostgreSQL server): the flat and rising project (NORTH with P1 and P2)
// exported into a kit-made template, its overrides sheet rewritten by openpyxl, and a
// chooser that answers every conflict alike.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/collaboration/collab_export.h"
#include "app/document/collaboration/collab_import.h"
#include "app/document/document/project_queries.h"
#include "tests/app/data/workbook/template_workbook_fixture.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::testing {

namespace wb = platform::workbook;

inline constexpr int kJanuary = 2022 * 12 + 1; // the first forecast month
inline constexpr int kFebruary = kJanuary + 1;

// Answers every question with the same decision and counts the questions.
class ScriptedChooser : public OverrideConflictChooser {
 public:
  explicit ScriptedChooser(ConflictChoice choice, bool saveReport = false) : decision_{choice, saveReport} {}
  ConflictDecision Choose(const data::OverrideEntry&, const data::OverrideEntry* stored) override {
    ++asked;
    askedWithStored = stored != nullptr;
    return decision_;
  }
  int asked = 0;
  bool askedWithStored = false;

 private:
  ConflictDecision decision_;
};

inline data::OverrideEntry Entry(int item, int period, double value, int row = 1) {
  data::OverrideEntry entry;
  entry.nItem = item;
  entry.nPeriod = period;
  entry.nRow = row;
  entry.dValue = value;
  entry.strText1 = FormatOverrideFormula(value);
  return entry;
}

inline OverrideRecord StoredRow(int period, double value, int row = 1) {
  OverrideRecord record = Entry(-1, period, value, row);
  record.nState = 2;
  record.dBase = value;
  record.strUser = "planner";
  record.created = platform::OleDate(2022, 1, 5, 10, 30, 0);
  return record;
}

class CollabImportTest : public BothEnginesProjectTest {
 protected:
  void SetUp() override {
    BothEnginesProjectTest::SetUp();
    if (IsSkipped()) return;
    AppSettings().Options.CaseSensitive = 1; // item names keep their case
    doc_ = ReadForecastAndExport();
    north_ = doc_->FindItemIndex({"North", "NULL"}); // a group pads its path
    p1_ = doc_->FindItemIndex({"North", "P1"});
    p2_ = doc_->FindItemIndex({"North", "P2"});
    ASSERT_GE(north_, 0);
    ASSERT_GE(p1_, 0);
    ASSERT_GE(p2_, 0);
  }

  // The exported workbook, its overrides sheet holding the rows given (level keys, period,
  // row, override text; digits are written as numbers); `script` edits the book further (openpyxl, `book`
  // open).
  std::filesystem::path ExportAndEdit(const std::vector<std::vector<std::string>>& rows,
                                      const std::string& script = {}) {
    const std::filesystem::path file = dir_.path() / "North.xlsx";
    EXPECT_TRUE(MakeCollabTemplate(file, {.macros = false}));
    definition_.path = file.string();
    definition_.HierLevel = 2;
    definition_.OverrideRow = 1;
    definition_.OffsetBegin = -3;
    definition_.OffsetEnd = 2;
    definition_.ItemsType = 2;
    definition_.Hierarchy = "1-2";
    definition_.Units = "Default";
    definition_.templatePath = "/templates/North.xlsx";
    EXPECT_EQ(ExportCollaborationWorkbook(*doc_, definition_, true), CollabExportResult::Written)
        << ::testing::PrintToString(MessageTexts(*doc_));
    std::string cells = "[";
    for (const auto& row : rows) {
      cells += "[";
      for (const std::string& cell : row) cells += "'" + cell + "',";
      cells += "],";
    }
    cells += "]";
    const std::string python =
        "import sys, openpyxl\n"
        "book = openpyxl.load_workbook(sys.argv[1])\n"
        "sheet = book['DLKDATA']\n"
        "sheet.delete_rows(1, sheet.max_row)\n"
        "sheet.append(['Region', 'Product', 'Date', 'Row', 'Override', 'Comment'])\n"
        "for row in " +
        cells +
        ":\n"
        "    sheet.append([float(c) if c.replace('.', '', 1).isdigit() else c for c in row])\n" +
        script + "book.save(sys.argv[1])\n";
    EXPECT_EQ(wb::testing::RunPython(dir_.path(), python, "'" + file.string() + "'"), 0);
    return file;
  }

  std::vector<std::string> Row(const std::string& product, int period, const std::string& text,
                               const std::string& row = "1") const {
    return {"North", product, GetPeriodLabel(*doc_, period), row, text};
  }

  double StoredValue(const std::string& itemKey, int period) {
    return Number(*doc_,
                  "SELECT Override_Value FROM ZELT_IPOverrides WHERE Abs_Period = " + std::to_string(period) +
                      " AND ItemId IN (SELECT ItemId FROM ZELT_Items WHERE " + itemKey + ")");
  }
  double StoredCount() { return Number(*doc_, "SELECT COUNT(*) FROM ZELT_IPOverrides"); }

  platform::TempDir dir_;
  std::unique_ptr<CScriptDoc> doc_;
  CollabSet definition_;
  int north_ = -1, p1_ = -1, p2_ = -1;
};

} // namespace vantrel::testing
