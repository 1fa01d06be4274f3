// The project's modifier sources on the real document and its SQLite project database: a
// table of a database, a modifier file and another saved project read in list order into
// one map and applied together (the other project's model definitions copied), nothing
// applied when a source fails, and a project that holds forecasts forecast again.
#include "app/document/imports/side_data/modifier_sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>

#include "app/core/items/item.h"
#include "app/core/items/script_characters.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/project_password.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/side_data/modifier_tables.h"
#include "app/document/project_file/definition_file.h"
#include "app/document/project_file/project_definition_writer.h"
#include "platform/xml/xml_document.h"
#include "tests/app/core/items/line_test_support.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/platform/odbc_test_config.h"

namespace vantrel::testing {
namespace {

class ModifierImportTest : public SqliteProjectTest {
 protected:
  ModifierImportTest() { platform::PrivateOdbcConfig::Ensure(); }

  // North: P1, P2 and P3, 24 months each.
  static std::string ThreeProducts() {
    std::string text = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
    for (const char* product : {"P1", "P2", "P3"}) {
      text += std::string("\nNorth,") + product + ",d,2020,1,12,12";
      for (int m = 1; m <= 24; ++m) text += "," + std::to_string(10 + m % 3);
    }
    return text + "\n";
  }

  static DataSourceDef FileSource(const std::string& path) {
    DataSourceDef source;
    source.Slot = SlotCode(DataSourceSlot::Modifiers);
    source.Path = path;
    return source;
  }
  static DataSourceDef TableSource(const std::string& table) {
    DataSourceDef source = FileSource(table);
    source.IsODBC = true;
    return source;
  }

  static void Execute(CScriptDoc& doc, const std::string& sql) {
    ASSERT_TRUE(data::ExecuteSql(Connection(doc), sql, true)) << sql;
  }

  // Another project "Other" with its own database, whose item North > P2 stores the
  // modifier text, and a model definition "SHARED"; its definition file names the
  // separators it wrote its numbers with. The definition file's path.
  std::string SaveOtherProject(const std::string& storedText, bool withPassword = false) {
    auto other = MakeSqliteDocument();
    other->Location().NameProject("Other");
    other->Options().ProjectId = 77;
    other->ProjectSettings().ZELTODBCConnect =
        data::BuildSqliteConnectString((projects_ / "Other.db").string(), "", 2);
    other->ProjectSettings().dataSources.sources =
        HistorySources({WriteCsv("other.csv", ThreeProducts())}).sources;
    other->SetProjectState(kStateScriptDefined);
    OnDataRead(*other);
    EXPECT_EQ(other->GetMainItemCount(), 5) << ::testing::PrintToString(MessageTexts(*other));
    const testing_support::ScopedLineCharacters characters('.', ',');
    EXPECT_EQ(ApplyModifierMap(*other, false,
                               {{{"NORTH", "P2"}, Confidence(GetLineDecimalChar(), GetListSeparatorChar())}},
                               nullptr, nullptr),
              1)
        << ::testing::PrintToString(MessageTexts(*other));
    // The stored text as that project wrote it.
    Execute(*other, "UPDATE ZELT_Modifiers SET Modifier = '" + storedText + "'");
    CompModelDef shared;
    shared.name = "SHARED";
    other->ProjectSettings().compModels["SHARED"] = shared;
    if (withPassword) {
      other->ProjectSettings().passwordHash =
          app::ProjectPassword::FromPlainText("Secret1", platform::kMinPasswordHashIterations);
    }
    const std::string path = (projects_ / "Other.VTProj").string();
    EXPECT_TRUE(WriteProjectDefinition(*other, path, true));
    pugi::xml_document xml;
    EXPECT_EQ(project_file::LoadDefinitionFile(xml, path, CAppSettings()),
              project_file::DefinitionRead::Loaded);
    pugi::xml_node system = platform::xml::FindChild(platform::xml::FindChild(xml, "Project"), "System");
    EXPECT_TRUE(system);
    system.remove_attribute("LastDecimalSep");
    system.remove_attribute("LastListSep");
    // The file keeps each separator as its character code.
    system.append_attribute("LastDecimalSep") = std::to_string(static_cast<int>(OtherDecimal())).c_str();
    system.append_attribute("LastListSep") = std::to_string(static_cast<int>(OtherList())).c_str();
    EXPECT_TRUE(platform::xml::SaveFile(xml, path, platform::xml::FileEncoding::Utf16Le));
    other->Database().Connection().Close();
    return path;
  }

  // The separators the other project wrote with: this project's.
  static char OtherDecimal() { return '.'; }
  static char OtherList() { return ','; }
  // A model with confidence limits of 2.5 and 97.5 in the separators given.
  static std::string Confidence(char decimal, char list) {
    return std::string("\\EXSM \\CONF(2") + decimal + "5" + list + "97" + decimal + "5)";
  }

  static std::string ModifierOf(CScriptDoc& doc, const std::string& name) {
    const int index = FindByName(doc, name);
    return index < 0 ? "(no item)" : doc.GetItem(index)->line.GetModifierText(false, false);
  }
};

TEST_F(ModifierImportTest, TheThreeSourceKindsAreReadInListOrderAndAppliedTogether) {
  const std::string other = SaveOtherProject(Confidence('.', ','));
  auto doc = ReadSqliteProject(ThreeProducts());
  ASSERT_EQ(doc->GetMainItemCount(), 5) << ::testing::PrintToString(MessageTexts(*doc));
  const testing_support::ScopedLineCharacters characters('.', ','); // this project writes "." and ","
  Execute(*doc, "CREATE TABLE ModSource (ItemId0 VARCHAR(40), ItemId1 VARCHAR(40), Modifier VARCHAR(255))");
  Execute(*doc, "INSERT INTO ModSource VALUES ('NORTH', 'P1', '\\EXSM')");
  const std::string file = WriteCsv("mods.csv", "Region,Product,MODIFIER\nNORTH,P3,\\LEADTIME=2\n");

  const int result = ImportModifiersFromSources(
      *doc, {TableSource("ModSource"), FileSource(file), FileSource(other)}, false);
  EXPECT_GE(result, 3) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_NE(ModifierOf(*doc, "P1").find("\\EXSM"), std::string::npos) << ModifierOf(*doc, "P1");
  EXPECT_NE(ModifierOf(*doc, "P3").find("\\LEADTIME=2"), std::string::npos)
      << ModifierOf(*doc, "P3") << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_NE(ModifierOf(*doc, "P2").find("\\CONF(2.5,97.5)"), std::string::npos)
      << ModifierOf(*doc, "P2") << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_TRUE(doc->ProjectSettings().compModels.contains("SHARED")) << "the other project's definitions come";
  // The changed items' modifiers are in the project database at once.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Modifiers"), 3.0);
}

// The other project wrote its numbers with "." and ","; this one writes "," and ";": the
// separators stored in that project's file decide how its texts are read.
TEST_F(ModifierImportTest, AnotherProjectsNumbersAreRewrittenToThisProjectsSeparators) {
  const std::string other = SaveOtherProject(Confidence('.', ','));
  auto doc = ReadSqliteProject(ThreeProducts());
  const testing_support::ScopedLineCharacters characters(',', ';');
  ASSERT_GE(ImportModifiersFromSources(*doc, {FileSource(other)}, true), 1)
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_NE(ModifierOf(*doc, "P2").find("\\CONF(2,5;97,5)"), std::string::npos)
      << ModifierOf(*doc, "P2") << ::testing::PrintToString(MessageTexts(*doc));
}

TEST_F(ModifierImportTest, AFailingSourceAppliesNothing) {
  auto doc = ReadSqliteProject(ThreeProducts());
  const std::string file = WriteCsv("mods.csv", "Region,Product,MODIFIER\nNORTH,P3,\\LEADTIME=2\n");
  // The table is missing: the file read before it is not applied either.
  EXPECT_EQ(ImportModifiersFromSources(*doc, {FileSource(file), TableSource("NoSuchTable")}, false), -1);
  EXPECT_EQ(ModifierOf(*doc, "P3").find("\\LEADTIME=2"), std::string::npos);
  EXPECT_TRUE(HasMessage(*doc, "NoSuchTable")) << ::testing::PrintToString(MessageTexts(*doc));
  // A list holding only the open project's own file imports nothing.
  doc->Location().SetPathName((projects_ / "Plan.VTProj").string());
  EXPECT_EQ(ImportModifiersFromSources(*doc, {FileSource(doc->Location().PathName())}, false), 0);
  EXPECT_EQ(ImportModifiersFromSources(*doc, {}, false), 0);
}

TEST_F(ModifierImportTest, AProjectWithForecastsIsForecastAgain) {
  auto doc = ReadSqliteProject(ThreeProducts());
  doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
  doc->RunState().RequestBulkForecast();
  ASSERT_TRUE(RunForecast(*doc));
  ASSERT_GE(doc->GetProjectState(), kStateForecastMade);
  const std::string file = WriteCsv("mods.csv", "Region,Product,MODIFIER\nNORTH,P3,\\LEADTIME=2\n");
  ASSERT_EQ(ImportModifiersFromSources(*doc, {FileSource(file)}, false), 1);
  const CItem& p3 = *doc->GetItem(FindByName(*doc, "P3"));
  EXPECT_FALSE(p3.bForecastPending) << "the changed item was forecast again";
  EXPECT_TRUE(p3.HasForecast());
  // Asked for no forecast, the item waits for one.
  const std::string second = WriteCsv("mods2.csv", "Region,Product,MODIFIER\nNORTH,P3,\\EXSM\n");
  ASSERT_EQ(ImportModifiersFromSources(*doc, {FileSource(second)}, true), 1);
  EXPECT_TRUE(doc->GetItem(FindByName(*doc, "P3"))->bForecastPending);
}

// Another project that cannot be read as given is refused with a message and nothing is
// applied: one protected by a password (a run without a user cannot give it) and one written
// by a later program.
TEST_F(ModifierImportTest, AnotherProjectThatCannotBeReadAppliesNothing) {
  for (const bool password : {true, false}) {
    SCOPED_TRACE(password ? "password" : "newer");
    const std::string other = SaveOtherProject(Confidence('.', ','), password);
    if (!password) {
      pugi::xml_document xml;
      ASSERT_EQ(project_file::LoadDefinitionFile(xml, other, CAppSettings()),
                project_file::DefinitionRead::Loaded);
      platform::xml::FindChild(platform::xml::FindChild(xml, "Project"), "System").attribute("VsnVersion") =
          kSnapshotVersion + 1;
      ASSERT_TRUE(platform::xml::SaveFile(xml, other, platform::xml::FileEncoding::Utf16Le));
    }
    auto doc = ReadSqliteProject(ThreeProducts());
    const std::string before = ModifierOf(*doc, "P2");
    EXPECT_LE(ImportModifiersFromSources(*doc, {FileSource(other)}, true), 0)
        << ::testing::PrintToString(MessageTexts(*doc));
    EXPECT_EQ(ModifierOf(*doc, "P2"), before);
    EXPECT_FALSE(MessageTexts(*doc).empty()) << "the planner is told";
    if (!password) {
      EXPECT_TRUE(HasMessage(*doc, "later")) << ::testing::PrintToString(MessageTexts(*doc));
    }
    doc->Database().Connection().Close();
    std::filesystem::remove(projects_ / "Plan.db");
    std::filesystem::remove(projects_ / "Other.db");
  }
}

} // namespace
} // namespace vantrel::testing
