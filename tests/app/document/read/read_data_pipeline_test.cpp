// The side-data steps of a batch Read Data on the real document and its SQLite project
// database: the command line's modifier file (/MODA adds, /MODR clears first) written at
// once under its own export record, an unreadable or missing file failing the run with the
// items' modifiers as they were, the modifier sources, and the helper series of the
// project's helper sources.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/items/item.h"
#include "app/data/odbc/sql_query.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/imports/side_data/modifier_tables.h"
#include "app/document/read/read_data.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

class ReadDataPipelineTest : public SqliteProjectTest {
 protected:
  // The project read interactively, North > P2 given a lead time, then run as a batch job.
  std::unique_ptr<CScriptDoc> ReadWithStoredModifier() {
    auto doc = ReadSqliteProject(FlatAndRisingSales());
    EXPECT_EQ(ApplyModifierMap(*doc, false, {{{"NORTH", "P2"}, "\\LEADTIME=2"}}, nullptr, nullptr), 1);
    RunAsBatch(true);
    doc->RunState().BeginAutomaticRead();
    return doc;
  }
  static std::string ModifierOf(CScriptDoc& doc, const std::string& name) {
    const int index = FindByName(doc, name);
    return index < 0 ? "(no item)" : doc.GetItem(index)->line.GetModifierText(false, false);
  }
  static double StoredModifiers(CScriptDoc& doc, const std::string& like) {
    return Number(doc, "SELECT COUNT(*) FROM ZELT_Modifiers WHERE Modifier LIKE '" + like + "'");
  }
  static double ExportRecords(CScriptDoc& doc, const std::string& comment) {
    return Number(doc, "SELECT COUNT(*) FROM ZELT_Export WHERE ExportComment = '" + comment + "'");
  }
};

TEST_F(ReadDataPipelineTest, AModifierFileIsAppliedAndWrittenAtOnceUnderItsOwnRecord) {
  struct Case {
    int replace;
    bool deletedLine;
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.replace);
    auto doc = ReadWithStoredModifier();
    const std::string file = WriteCsv("mods.csv", "Region,Product,MODIFIER\nNORTH,P1,\\EXSM\n");
    doc->Options().BatchJob.ModifierFile = file;
    doc->Options().BatchJob.ModifierFileReplace = static_cast<std::uint8_t>(c.replace);
    OnDataRead(*doc);
    EXPECT_FALSE(RunStopped()) << ::testing::PrintToString(MessageTexts(*doc));
    EXPECT_TRUE(HasMessage(*doc, "Imported 1 raw and 1 applied modifiers from " + file));
    EXPECT_EQ(HasMessage(*doc, "Deleted modifiers prior to importing from " + file), c.deletedLine);
    EXPECT_NE(ModifierOf(*doc, "P1").find("\\EXSM"), std::string::npos);
    EXPECT_EQ(ExportRecords(*doc, "Intermediate save of new modifiers"), 1.0);
    // The stored rows are the items' texts.
    EXPECT_EQ(StoredModifiers(*doc, "%EXSM%"), 1.0);
    EXPECT_EQ(StoredModifiers(*doc, "%LEADTIME%"), ModifierOf(*doc, "P2").empty() ? 0.0 : 1.0);
    doc->Database().Connection().Close();
    std::filesystem::remove(projects_ / "Plan.db");
    ClearRunFailure();
    RunAsBatch(false);
  }
}

// The file is read before the items' modifiers are cleared: a file the run cannot use fails
// it and leaves them as they were.
TEST_F(ReadDataPipelineTest, AModifierFileThatCannotBeUsedFailsTheRunAndKeepsTheModifiers) {
  for (const std::string& name : {std::string("absent.csv"), std::string("noheading.csv")}) {
    SCOPED_TRACE(name);
    auto doc = ReadWithStoredModifier();
    if (name == "noheading.csv") WriteCsv(name, "Region,Product,MODEL\nNORTH,P1,\\EXSM\n");
    doc->Options().BatchJob.ModifierFile = (input_ / name).string();
    doc->Options().BatchJob.ModifierFileReplace = 1;
    EXPECT_FALSE(ImportBatchModifierFile(*doc));
    EXPECT_TRUE(RunStopped());
    EXPECT_TRUE(HasMessage(*doc, name)) << ::testing::PrintToString(MessageTexts(*doc));
    EXPECT_NE(ModifierOf(*doc, "P2").find("\\LEADTIME=2"), std::string::npos) << "nothing was cleared";
    EXPECT_EQ(StoredModifiers(*doc, "%LEADTIME%"), 1.0);
    doc->Database().Connection().Close();
    std::filesystem::remove(projects_ / "Plan.db");
    ClearRunFailure();
    RunAsBatch(false);
  }
}

TEST_F(ReadDataPipelineTest, ModifierSourcesAndStoredModifiersComeBackInABatchRead) {
  auto doc = ReadWithStoredModifier();
  const std::string file = WriteCsv("slot7.csv", "Region,Product,MODIFIER\nNORTH,P1,\\EXSM\n");
  doc->ProjectSettings().dataSources.Add(true, SlotCode(DataSourceSlot::Modifiers), false, file,
                                         platform::OleDate::Null());
  doc->Options().BatchJob.RestoreModifiersAct = 3; // the stored ones and the sources'
  OnDataRead(*doc);
  EXPECT_FALSE(RunStopped()) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_TRUE(HasMessage(*doc, "Imported 1 modifiers."));
  EXPECT_NE(ModifierOf(*doc, "P1").find("\\EXSM"), std::string::npos);
  EXPECT_NE(ModifierOf(*doc, "P2").find("\\LEADTIME=2"), std::string::npos) << "the stored text is back";
  EXPECT_EQ(ExportRecords(*doc, "Intermediate save of new modifiers"), 1.0);
  EXPECT_EQ(StoredModifiers(*doc, "%EXSM%"), 1.0);
}

TEST_F(ReadDataPipelineTest, ABatchReadImportsTheHelperSources) {
  auto doc = ReadWithStoredModifier();
  const std::string helpers = WriteCsv("helpers.csv", "DESCRIPTION,2020-Jan,2020-Feb,2020-Mar\nRAIN,5,6,7\n");
  doc->ProjectSettings().dataSources.Add(true, SlotCode(DataSourceSlot::Helpers), false, helpers,
                                         platform::OleDate::Null());
  OnDataRead(*doc);
  EXPECT_FALSE(RunStopped()) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_NE(FindHelper(*doc, "RAIN"), nullptr) << ::testing::PrintToString(MessageTexts(*doc));
}

// The definition slots are read on every read, the units entries keeping their settings; a
// source that is gone leaves the values the items held before the read.
TEST_F(ReadDataPipelineTest, TheDefinitionSlotsAreReadAgainAndKeptWhenASourceIsGone) {
  auto doc = ReadWithStoredModifier();
  const std::string units = WriteCsv("units.csv", "Region,Product,KG\nNorth,P1,2\nNorth,P2,4\n");
  const std::string definitions = WriteCsv("defs.csv", "Region,Product,LEADTIME\nNorth,P1,3\n");
  doc->ProjectSettings().dataSources.Add(true, SlotCode(DataSourceSlot::ConversionFactors), false, units,
                                         platform::OleDate::Null());
  doc->ProjectSettings().dataSources.Add(true, SlotCode(DataSourceSlot::Definitions), false, definitions,
                                         platform::OleDate::Null());
  const auto factorOf = [&](const std::string& name) {
    const int index = doc->ProjectSettings().FindUnits("KG");
    const CItem* item = doc->GetItem(FindByName(*doc, name));
    const auto row = index < 0 || item == nullptr ? std::map<int, UnitConversion>::const_iterator{}
                                                  : item->conversionRows.Read().find(index);
    return index < 0 || item == nullptr || row == item->conversionRows.Read().end() ? -1.0
                                                                                    : row->second.dFactor;
  };
  OnDataRead(*doc);
  EXPECT_FALSE(RunStopped()) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(factorOf("P2"), 4.0) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(doc->Definition().DefinitionNames(), std::vector<std::string>{"LEADTIME"});
  EXPECT_EQ(doc->ProjectSettings().UnitsIndex, 0) << "the values are shown in the default units";
  // The planner's settings of a units entry outlive the next read.
  doc->ProjectSettings()
      .Rows(kRowUnits)
      .rows.at(static_cast<std::size_t>(doc->ProjectSettings().FindUnits("KG")))
      .ShowRowTotal = 1;
  OnDataRead(*doc);
  ASSERT_GE(doc->ProjectSettings().FindUnits("KG"), 1);
  EXPECT_EQ(doc->ProjectSettings()
                .Rows(kRowUnits)
                .rows[static_cast<std::size_t>(doc->ProjectSettings().FindUnits("KG"))]
                .ShowRowTotal,
            1);

  std::filesystem::remove(units);
  OnDataRead(*doc);
  EXPECT_TRUE(HasMessage(*doc, "units.csv")) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(factorOf("P2"), 4.0) << "the factors the items held stay";
  EXPECT_EQ(doc->Definition().DefinitionNames(), std::vector<std::string>{"LEADTIME"});
}

} // namespace
} // namespace vantrel::testing
