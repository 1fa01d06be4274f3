// A project saved under a comma decimal and a semicolon list separator, opened on this
// machine's point and comma on its real SQLite project database: the planner agrees to
// convert, saves, and the project opened again neither asks nor converts a second time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "app/core/items/script_characters.h"
#include "app/core/settings/app_settings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/archive_export.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "platform/locale/locale_info.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

using platform::PromptAnswer;

class SeparatorConversionReopenTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    if (platform::LocaleInfo::Instance().Decimal() != "." || GetListSeparatorChar() != ',')
      GTEST_SKIP() << "the test runs under a point decimal and a comma list separator";
    settings_->Options.EnableCrossLocaleProj = 1; // the conversion is offered
    RunAsBatch();
  }

  // The flat and rising project exported to its database with a modifier and an override
  // formula of P1 written under ',' and ';', saved as Plan.VTProj recording those separators.
  std::string SaveCommaProject() {
    auto doc = ReadSqliteProject(FlatAndRisingSales());
    bool changed = false;
    EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
    const int p1 = FindByName(*doc, "P1");
    EXPECT_GE(p1, 0);
    item_ = std::to_string(doc->GetItem(p1)->nDbItemId);
    EXPECT_TRUE(Db(*doc).ExecuteSql("INSERT INTO " + Db(*doc).SqlTableName(data::zelt::kModifiers) +
                                        " (ItemId, Modifier) VALUES (" + item_ + ", '\\LOWER=2,5')",
                                    true, {}));
    EXPECT_TRUE(Db(*doc).ExecuteSql("INSERT INTO " + Db(*doc).SqlTableName(data::zelt::kOverrides) +
                                        " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, "
                                        "Override_Formula) VALUES (" +
                                        item_ + ", 0, 0, 30, 1, '=SUM(1,5;2)')",
                                    true, {}));
    doc->ProjectSettings().LastDecimalSep = doc->ProjectSettings().currentDecimalSep = u',';
    doc->ProjectSettings().LastListSep = doc->ProjectSettings().currentListSep = u';';
    doc->ProjectSettings().LastThousandsSep = u'.';
    doc->Location().SetPathName((projects_ / "Plan.VTProj").string());
    doc->Location().NameProjectAndTitle("Plan");
    Save(*doc);
    return doc->Location().PathName();
  }

  void Save(CScriptDoc& doc) {
    doc.SetModified(true);
    OnFileSave(doc);
    EXPECT_FALSE(doc.IsModified()) << ::testing::PrintToString(MessageTexts(doc));
  }

  // The project opened with the given answers queued for its questions.
  std::unique_ptr<CScriptDoc> Open(const std::string& path, std::initializer_list<PromptAnswer> answers) {
    RunAsBatch(false);
    auto doc = MakeSqliteDocument();
    for (const PromptAnswer answer : answers) prompt_->QueueAnswer(answer);
    EXPECT_TRUE(OnOpenDocument(*doc, path)) << ::testing::PrintToString(MessageTexts(*doc)) << PromptTexts();
    return doc;
  }

  std::string PromptTexts() const {
    std::string texts;
    for (const auto& message : prompt_->Messages()) texts += "\n" + message.text;
    return texts;
  }

  int ConversionQuestions() const {
    int asked = 0;
    for (const auto& message : prompt_->Messages())
      if (message.text.find("Click OK to convert") != std::string::npos) ++asked;
    return asked;
  }

  std::string StoredText(CScriptDoc& doc, int table, const char* column) {
    return data::QueryTextValue(Connection(doc), std::string("SELECT ") + column + " FROM " +
                                                     Db(doc).SqlTableName(table) +
                                                     " WHERE ItemId = " + item_);
  }

  std::string item_;
};

TEST_F(SeparatorConversionReopenTest, AProjectConvertedOnOpenIsSavedWithTheCurrentSeparators) {
  const std::string path = SaveCommaProject();

  auto first = Open(path, {PromptAnswer::Ok});
  EXPECT_EQ(ConversionQuestions(), 1);
  EXPECT_EQ(StoredText(*first, data::zelt::kModifiers, "Modifier"), "\\LOWER=2.5 ");
  EXPECT_EQ(StoredText(*first, data::zelt::kOverrides, "Override_Formula"), "=SUM(1.5,2)");
  EXPECT_TRUE(first->RunState().IsReforecastRequired());
  EXPECT_EQ(first->ProjectSettings().LastDecimalSep, u'.');
  EXPECT_EQ(first->ProjectSettings().LastListSep, u',');
  EXPECT_EQ(first->ProjectSettings().LastThousandsSep, u',');
  Save(*first);
  first.reset();

  // No answer is queued: a question would be refused and the open would fail.
  auto second = Open(path, {});
  EXPECT_EQ(ConversionQuestions(), 0);
  EXPECT_EQ(StoredText(*second, data::zelt::kModifiers, "Modifier"), "\\LOWER=2.5 ");
  EXPECT_EQ(StoredText(*second, data::zelt::kOverrides, "Override_Formula"), "=SUM(1.5,2)");
  EXPECT_FALSE(second->RunState().IsReforecastRequired());
  EXPECT_EQ(second->ProjectSettings().LastDecimalSep, u'.');
  EXPECT_EQ(second->ProjectSettings().LastListSep, u',');
}

} // namespace
} // namespace vantrel::testing
