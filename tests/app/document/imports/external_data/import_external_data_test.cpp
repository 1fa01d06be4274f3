// Importing keyed external data, explanatory variables and conversion factors: every check
// stops before any change, new rows come in name order, merge off drops absent rows.

#include "app/document/imports/external_data/import_external_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/project_queries.h"
#include "app/document/imports/external_data/update_external_data.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

class ImportExternalDataTest : public DocumentTest {
 protected:
  // A document with its own hierarchy: group G holding A and B, then C; two levels.
  std::unique_ptr<CScriptDoc> MakeDocument() {
    auto doc = MakeDocumentWithOwnItems();
    doc->Calendar() = {2020, 1, 2021, 12, 2020, 1, 2022, 3, 12, 2};
    doc->SetProjectState(kStateDataRead);
    CItemHierarchy& hierarchy = doc->MainHierarchy();
    for (const std::string text : {"_GROUP=G", "A", "B", "_END", "C"}) {
      CItem& item = hierarchy.AppendLine(text);
      item.nY1 = 2020;
      item.nP1 = 1;
      item.nPpy = 12;
      item.nPpc = 12;
    }
    EXPECT_EQ(hierarchy.LinkGroupParents(), 0);
    hierarchy.RebuildChildLists();
    hierarchy.RebuildItemPaths(true);
    hierarchy.RefreshPathItemMap();
    return doc;
  }

  static KeyPath Path(CScriptDoc& doc, int index) { return doc.MainHierarchy().GetItem(index)->levelKeys; }

  static app::InputRecordMap Records(CScriptDoc& doc, const std::vector<std::pair<int, std::string>>& rows) {
    app::InputRecordMap records;
    for (const auto& [index, name] : rows) {
      KeyPath key = Path(doc, index);
      key.resize(static_cast<std::size_t>(GetLevelCount(doc)), "NULL");
      key.push_back(name);
      records[key].values = {{24241, 1.5}, {24242, 2.5}};
    }
    return records;
  }

  static std::vector<std::string> RowNames(CScriptDoc& doc, int category) {
    std::vector<std::string> names;
    for (const ExtType& row : doc.ProjectSettings().Rows(category).rows) names.push_back(row.name);
    return names;
  }

  static bool HasMessage(const CScriptDoc& doc, int stringId) {
    const std::string text = platform::GetResourceString(stringId);
    const std::string head = text.substr(0, text.find('%'));
    for (const MessageEntry& entry : doc.Messages().Entries()) {
      if (entry.text.rfind(head, 0) == 0) return true;
    }
    return false;
  }
};

TEST_F(ImportExternalDataTest, NewTypesInNameOrderAndMergeOffRemovesAbsentOnes) {
  auto doc = MakeDocument();
  ExtType old;
  old.kind = kRowExternal;
  old.name = "OLD";
  doc->ProjectSettings().Rows(kRowExternal).rows.push_back(old);
  const int a = doc->MainHierarchy().FindItemByPath(Path(*doc, 1));
  const auto records = Records(*doc, {{1, "PROMO"}, {2, "PRICE"}, {1, "PRICE"}});
  EXPECT_EQ(ImportExternalData(*doc, CScriptDoc::kDataKindExternal, records, "ext.xlsx", true), 3);
  EXPECT_EQ(RowNames(*doc, kRowExternal), (std::vector<std::string>{"OLD", "PRICE", "PROMO"}));
  EXPECT_EQ(doc->MainHierarchy().GetItem(a)->externalRows.Read().at(1).at(24241), 1.5); // PRICE is row 1

  EXPECT_EQ(
      ImportExternalData(*doc, CScriptDoc::kDataKindExternal, Records(*doc, {{1, "PROMO"}}), "e", false), 1);
  EXPECT_EQ(RowNames(*doc, kRowExternal), std::vector<std::string>{"PROMO"});
  EXPECT_EQ(doc->MainHierarchy().GetItem(a)->externalRows.Read().size(), 1u);
}

TEST_F(ImportExternalDataTest, AKeyOfOnlyThePathStopsBeforeAnyChange) {
  auto doc = MakeDocument();
  auto records = Records(*doc, {{1, "PRICE"}, {2, "PROMO"}});
  KeyPath shortKey = Path(*doc, 4);
  shortKey.resize(static_cast<std::size_t>(GetLevelCount(*doc)), "NULL");
  records[shortKey].values = {{24241, 9.0}};
  EXPECT_EQ(ImportExternalData(*doc, CScriptDoc::kDataKindExternal, records, "e", false), 0);
  EXPECT_TRUE(RowNames(*doc, kRowExternal).empty());
  EXPECT_TRUE(HasMessage(*doc, platform::kIdsInvalidDataLayout));
  EXPECT_TRUE(doc->MainHierarchy().GetItem(1)->externalRows.Read().empty());
}

TEST_F(ImportExternalDataTest, OneTypeOnTwoLevelsIsReportedAndStoredAnyway) {
  auto doc = MakeDocument();
  const auto records = Records(*doc, {{0, "PRICE"}, {1, "PRICE"}}); // group G and its item A
  EXPECT_EQ(ImportExternalData(*doc, CScriptDoc::kDataKindExternal, records, "e", false), 2);
  EXPECT_TRUE(HasMessage(*doc, platform::kIdsExternalDataOneLevel));
  EXPECT_FALSE(doc->MainHierarchy().GetItem(0)->externalRows.Read().empty());
  EXPECT_FALSE(doc->MainHierarchy().GetItem(1)->externalRows.Read().empty());
}

TEST_F(ImportExternalDataTest, ConversionFactorsMissingForOneItemStopEverything) {
  auto doc = MakeDocument();
  for (const std::string name : {"Each", "Cases"}) {
    ExtType units;
    units.kind = kRowUnits;
    units.name = name;
    doc->ProjectSettings().Rows(kRowUnits).rows.push_back(units);
  }
  doc->Options().AllowSparseConv = 0;
  const auto records = Records(*doc, {{1, "Cases"}, {2, "Cases"}}); // C has none
  EXPECT_EQ(ImportExternalData(*doc, CScriptDoc::kDataKindConversionFactors, records, "f.xlsx", false), 0);
  EXPECT_TRUE(HasMessage(*doc, platform::kIdsSourceNotProcessed));
  EXPECT_TRUE(doc->MainHierarchy().GetItem(1)->conversionRows.Read().empty());
  // Sparse factors allowed: the two items get theirs under the units index.
  doc->Options().AllowSparseConv = 1;
  EXPECT_EQ(ImportExternalData(*doc, CScriptDoc::kDataKindConversionFactors, records, "f.xlsx", false), 2);
  EXPECT_EQ(doc->MainHierarchy().GetItem(1)->conversionRows.Read().count(1), 1u);
}

TEST_F(ImportExternalDataTest, ANameOfAnotherKindStopsTheImport) {
  auto doc = MakeDocument();
  ExtType explanatory;
  explanatory.kind = kRowExplanatory;
  explanatory.name = "Rain";
  doc->ProjectSettings().Rows(kRowExplanatory).rows.push_back(explanatory);
  EXPECT_EQ(ImportExternalData(*doc, CScriptDoc::kDataKindExternal, Records(*doc, {{1, "RAIN"}}), "e", false),
            0);
  EXPECT_TRUE(RowNames(*doc, kRowExternal).empty());
  EXPECT_TRUE(HasMessage(*doc, platform::kIdsDuplicateRowName));
}

TEST_F(ImportExternalDataTest, PendingBaselinesAreSetByRowNameOnceExternalDataAreIn) {
  auto doc = MakeDocument();
  const std::string statistical = doc->ProjectSettings().FixedRow(kRowStatForecast)->name;
  KeyPath c = Path(*doc, 4);
  c.resize(2, "NULL"); // C sits at the top of a two-level project
  doc->ReadState().DeferBaselineAssignments(
      {{Path(*doc, 1), "price"}, {Path(*doc, 2), statistical}, {c, "NOWHERE"}, {{"G", "GONE"}, "PRICE"}});
  doc->MainHierarchy().GetItem(4)->nBaselineRowKind = kRowExternal;
  const auto records = Records(*doc, {{1, "PROMO"}, {1, "PRICE"}});
  ASSERT_EQ(ImportExternalData(*doc, CScriptDoc::kDataKindExternal, records, "e", false), 2);
  const CItem& a = *doc->MainHierarchy().GetItem(1);
  EXPECT_EQ(std::pair(a.nBaselineRowKind, a.nBaselineRowIndex), std::pair(3, 0)); // PRICE, any case
  EXPECT_EQ(doc->MainHierarchy().GetItem(2)->nBaselineRowKind, kRowStatForecast);
  EXPECT_EQ(doc->MainHierarchy().GetItem(4)->nBaselineRowKind, 0); // no such row: the default
  EXPECT_TRUE(doc->ReadState().PendingBaselineAssignments().empty());

  // Explanatory variables leave the pending assignments for the external data.
  doc->ReadState().DeferBaselineAssignments({{Path(*doc, 1), "PROMO"}});
  ImportExternalData(*doc, CScriptDoc::kDataKindExplanatory, Records(*doc, {{1, "Rain"}}), "e", false);
  EXPECT_EQ(doc->ReadState().PendingBaselineAssignments().size(), 1u);
}

TEST_F(ImportExternalDataTest, HeldBackRecordsGoWhenTheKindIsReplacedOnly) {
  auto doc = MakeDocument();
  const auto held = Records(*doc, {{2, "OLD"}});
  doc->ReadState().HoldBackRecords(SideRecordKind::kExternal, held);
  doc->ReadState().HoldBackRecords(SideRecordKind::kExplanatory, held);
  ImportExternalData(*doc, CScriptDoc::kDataKindExternal, Records(*doc, {{1, "PRICE"}}), "e", true);
  EXPECT_EQ(doc->ReadState().HeldBackRecords(SideRecordKind::kExternal).size(), 1u);
  ImportExternalData(*doc, CScriptDoc::kDataKindExternal, Records(*doc, {{1, "PRICE"}}), "e", false);
  EXPECT_TRUE(doc->ReadState().HeldBackRecords(SideRecordKind::kExternal).empty());
  EXPECT_EQ(doc->ReadState().HeldBackRecords(SideRecordKind::kExplanatory).size(), 1u);
  ImportExternalData(*doc, CScriptDoc::kDataKindExplanatory, Records(*doc, {{1, "Rain"}}), "e", false);
  EXPECT_TRUE(doc->ReadState().HeldBackRecords(SideRecordKind::kExplanatory).empty());
}

TEST_F(ImportExternalDataTest, DiagnosticModeNamesEarlyValuesAndHorizonGaps) {
  auto doc = MakeDocument();
  SetDebugKeys(true);
  doc->Options().Horizon = 2; // origin 2021-12 less 2 held out: horizon 2021-11 and 2021-12
  auto records = Records(*doc, {{1, "PRICE"}});
  records.begin()->second.values = {{24240, 1.0}, {24241, 1.0}, {24263, 2.0}}; // 2019-12 precedes the start
  ASSERT_EQ(ImportExternalData(*doc, CScriptDoc::kDataKindExternal, records, "e", false), 1);
  std::vector<std::string> texts;
  for (const MessageEntry& entry : doc->Messages().Entries()) texts.push_back(entry.text);
  const std::vector<std::string> expected{
      "Advisory - item A external data type PRICE for " + GetPeriodLabel(*doc, 24240) +
          " precedes the project start date",
      "Advisory - no external PRICE value for A on " + GetPeriodLabel(*doc, 24264),
      "Advisory - no external data for B",
      "Advisory - no external data for C",
  };
  EXPECT_EQ(texts, expected);

  // An empty set gives no horizon advisories at all.
  ImportExternalData(*doc, CScriptDoc::kDataKindExplanatory, {}, "e", false);
  EXPECT_EQ(doc->Messages().Entries().size(), expected.size());
}

} // namespace
} // namespace vantrel::testing

namespace vantrel::testing {
namespace {

// Sources read by a stand-in of the readers: each known path gives one record per row name.
class UpdateFromSourcesTest : public ImportExternalDataTest {
 protected:
  static CScriptDoc::SideDataSourceReader Reader(CScriptDoc& doc) {
    return [&doc](int, const DataSourceDef& source, app::InputRecordMap& records, std::string&) {
      const auto found = files.find(source.Path);
      if (found == files.end()) return false;
      for (const auto& [key, record] : Records(doc, found->second)) records[key] = record;
      return true;
    };
  }
  static DataSourceDef Source(const std::string& path) {
    DataSourceDef source;
    source.Path = path;
    return source;
  }
  static inline std::map<std::string, std::vector<std::pair<int, std::string>>> files;
};

TEST_F(UpdateFromSourcesTest, AMissingSourceIsReportedAndTheOtherImported) {
  auto doc = MakeDocument();
  files = {{"/data/price.xlsx", {{1, "PRICE"}}}, {"/data/other.VTProj", {{1, "NOPE"}}}};
  const std::vector<DataSourceDef> sources{Source("/data/missing.xlsx"), Source("/data/price.xlsx"),
                                           Source("/data/other.VTProj")};
  EXPECT_TRUE(
      UpdateExternalDataFromSources(*doc, CScriptDoc::kDataKindExternal, sources, false, Reader(*doc)));
  EXPECT_EQ(RowNames(*doc, kRowExternal), std::vector<std::string>{"PRICE"});
  EXPECT_TRUE(HasMessage(*doc, platform::kIdsSourceCannotBeOpened));
  EXPECT_EQ(doc->Messages().Entries().size(), 1u); // the project file was not read at all
}

TEST_F(UpdateFromSourcesTest, ANameClashEndsTheUpdateWithTheRowsIntact) {
  auto doc = MakeDocument();
  ExtType kept;
  kept.kind = kRowExternal;
  kept.name = "PRICE";
  kept.Precision = 3;
  doc->ProjectSettings().Rows(kRowExternal).rows.push_back(kept);
  ExtType explanatory;
  explanatory.kind = kRowExplanatory;
  explanatory.name = "Rain";
  doc->ProjectSettings().Rows(kRowExplanatory).rows.push_back(explanatory);
  files = {{"/data/ext.xlsx", {{1, "PRICE"}, {1, "rain"}}}};
  EXPECT_FALSE(UpdateExternalDataFromSources(*doc, CScriptDoc::kDataKindExternal, {Source("/data/ext.xlsx")},
                                             false, Reader(*doc)));
  EXPECT_TRUE(HasMessage(*doc, platform::kIdsExternalNamesNotUnique));
  ASSERT_EQ(RowNames(*doc, kRowExternal), std::vector<std::string>{"PRICE"});

  // Without the clash the row of the same name keeps the user's settings.
  files = {{"/data/ext.xlsx", {{1, "Price"}}}};
  doc->ProjectSettings().Rows(kRowExternal).rows[0].OrigHierLevel = 1;
  EXPECT_TRUE(UpdateExternalDataFromSources(*doc, CScriptDoc::kDataKindExternal, {Source("/data/ext.xlsx")},
                                            false, Reader(*doc)));
  ASSERT_EQ(doc->ProjectSettings().Rows(kRowExternal).rows.size(), 1u);
  EXPECT_EQ(doc->ProjectSettings().Rows(kRowExternal).rows[0].Precision, 3);
}

} // namespace
} // namespace vantrel::testing
