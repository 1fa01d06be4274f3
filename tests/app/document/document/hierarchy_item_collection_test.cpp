// The document's own item hierarchies: items built into them are reached through the one
// document-wide index, answer their questions from the document and survive a snapshot.

#include "app/document/document/hierarchy_item_collection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/items/exclusion_codes.h"
#include "app/core/series/variable.h"
#include "app/document/navigation/item_navigation.h"
#include "app/document/project_io/save_project.h"
#include "app/document/storage/snapshot_file.h"
#include "platform/strings/string_table.h"
#include "tests/app/core/items/item_record_support.h"
#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

class DocumentHierarchiesTest : public DocumentTest {
 protected:
  // A document with its own hierarchies (no collections injected).
  std::unique_ptr<CScriptDoc> MakeRealDocument() {
    auto doc = MakeDocumentWithOwnItems();
    doc->Calendar() = {2020, 1, 2021, 12, 2020, 1, 2022, 3, 12, 2};
    doc->SetProjectState(kStateDataRead);
    return doc;
  }

  // Appends the lines with a monthly calendar from 2020/1 and `length` history values
  // 1, 2, 3, ...; links the tree and builds the item paths and the path map.
  static void Build(CItemHierarchy& hierarchy, const std::vector<std::string>& lines, int length) {
    for (const std::string& text : lines) {
      CItem& item = hierarchy.AppendLine(text);
      item.nY1 = 2020;
      item.nP1 = 1;
      item.nPpy = 12;
      item.nPpc = 12;
      CVariable& history = *item.series[kSeriesHistory];
      history.EnsureSize(length);
      history.m_nCount = length;
      for (int i = 0; i < length; ++i) history.GetData()[i] = i + 1.0;
    }
    ASSERT_EQ(hierarchy.LinkGroupParents(), 0);
    hierarchy.RebuildChildLists();
    hierarchy.RebuildItemPaths(true);
    hierarchy.RefreshPathItemMap();
  }
};

TEST_F(DocumentHierarchiesTest, MainItemsAndHelpersShareOneIndexSpace) {
  auto doc = MakeRealDocument();
  Build(doc->MainHierarchy(), {"_GROUP=G", "A", "B", "_END", "C"}, 24);
  Build(doc->HelperHierarchy(), {"PRICE", "RAIN"}, 24);

  EXPECT_EQ(doc->GetMainItemCount(), 5);
  EXPECT_EQ(doc->GetHelperItemCount(), 2);
  EXPECT_EQ(doc->GetItem(1), doc->MainHierarchy().GetItem(1));
  EXPECT_EQ(doc->GetItem(6), doc->HelperHierarchy().GetItem(1));
  EXPECT_EQ(doc->GetItem(7), nullptr);
  EXPECT_EQ(doc->GetItem(-1), nullptr);

  const KeyPath pathOfB = doc->MainHierarchy().GetItem(2)->levelKeys;
  const KeyPath pathOfRain = doc->HelperHierarchy().GetItem(1)->levelKeys;
  EXPECT_EQ(doc->FindItemIndex(pathOfB), 2);
  EXPECT_EQ(doc->FindItemIndex(pathOfRain), 6);
  EXPECT_EQ(doc->FindItemIndex({"NOWHERE"}), -1);
  EXPECT_EQ(&doc->GetItemCollection(6), &doc->HelperItems());
  EXPECT_EQ(doc->GetIndexInCollection(6), 1);
  EXPECT_TRUE(doc->IsDataRead());

  // A state at or below "script defined" empties both hierarchies.
  doc->SetProjectState(kStateScriptDefined);
  EXPECT_EQ(doc->MainHierarchy().Count(), 0);
  EXPECT_EQ(doc->HelperHierarchy().Count(), 0);
}

TEST_F(DocumentHierarchiesTest, ItemsAskTheirDocumentAndTheirOwnHierarchy) {
  auto doc = MakeRealDocument();
  doc->Definition().ReplaceDefinitionNames({"LEADTIME", "PRICE"});
  Build(doc->MainHierarchy(), {"A", "B"}, 24);
  Build(doc->HelperHierarchy(), {"PRICE"}, 24);
  CItem& b = *doc->MainHierarchy().GetItem(1);
  CItem& price = *doc->HelperHierarchy().GetItem(0);
  ASSERT_NE(b.pDoc, nullptr);

  // Calendar {2020/1 .. 2021/12, data to 2022/3, 12 a year, holdout 2} as absolute periods.
  EXPECT_EQ(b.pDoc->GetFirstHistoricPeriod(), 2020 * 12 + 1);
  EXPECT_EQ(b.pDoc->GetLastHistoricPeriod(), 2021 * 12 + 12);
  EXPECT_EQ(b.pDoc->GetLastFittingPeriod(), 2021 * 12 + 10);
  EXPECT_EQ(b.pDoc->GetLastDataPeriod(), 2022 * 12 + 3);
  EXPECT_EQ(b.pDoc->GetDocumentState(), kStateDataRead);
  EXPECT_EQ(&b.pDoc->GetOptions(), &doc->Options());
  EXPECT_EQ(b.pDoc->GetDefinitionNames(), doc->Definition().DefinitionNames());
  EXPECT_EQ(b.pDoc->GetHierarchy(), &doc->MainHierarchy());
  EXPECT_EQ(price.pDoc->GetHierarchy(), &doc->HelperHierarchy());
  EXPECT_EQ(b.pDoc->FindHelperItem("price"), &price);
  EXPECT_EQ(b.GetCollectionIndex(), 1);

  // Messages land on the document-wide index: a helper's comes after the main items.
  b.pDoc->AddItemMessage(b, "main message");
  price.pDoc->AddItemMessage(price, "helper message");
  const auto& entries = doc->Messages().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].item, 1);
  EXPECT_EQ(entries[1].item, 2);
}

TEST_F(DocumentHierarchiesTest, SnapshotRoundTripKeepsTheRealItems) {
  auto source = MakeRealDocument();
  Build(source->MainHierarchy(), {"_GROUP=G", "A", "B", "_END"}, 24);
  Build(source->HelperHierarchy(), {"PRICE"}, 12);
  source->MainHierarchy().GetItem(2)->series[kSeriesHistory]->GetData()[5] = 42.0;
  source->Definition().ReplaceDefinitionNames({"PRICE"});
  source->MainHierarchy().GetItem(1)->definitionValues = {2.5};
  const std::string path = (dir_.path() / "round.Vsn").string();
  std::string error;
  ASSERT_TRUE(WriteSnapshotFile(*source, path, error)) << error;

  auto target = MakeRealDocument();
  Build(target->MainHierarchy(), {"OLD"}, 3); // replaced by the snapshot's items
  target->Definition().ReplaceDefinitionNames({"PRICE"});
  target->Definition().ReplaceAncillaryTypes({"PRICE"});
  ASSERT_TRUE(ReadSnapshotFile(*target, path, error)) << error;

  CItemHierarchy& main = target->MainHierarchy();
  ASSERT_EQ(main.Count(), 4);
  EXPECT_EQ(main.GetItem(1)->line.szName, "A");
  EXPECT_EQ(main.GetItem(2)->nParent, 0);
  EXPECT_EQ(main.GetItem(2)->series[kSeriesHistory]->GetData()[5], 42.0);
  EXPECT_EQ(main.GetItem(1)->definitionValues, std::vector<double>{2.5});
  ASSERT_EQ(target->GetHelperItemCount(), 1);
  EXPECT_EQ(target->GetItem(4)->line.szName, "PRICE");
  EXPECT_EQ(target->GetItem(4)->series[kSeriesHistory]->m_nCount, 12);
  // Loaded items belong to the target document.
  EXPECT_EQ(main.GetItem(1)->pDoc->GetHierarchy(), &main);
  EXPECT_EQ(target->FindItemIndex(main.GetItem(2)->levelKeys), 2);
}

// A loaded forecast: pending items and what they affect are to be reconciled again, every
// other mark is cleared; with AutoRecalc on nothing is marked.
TEST_F(DocumentHierarchiesTest, LoadedForecastMarksPendingItemsForReconcile) {
  for (const int autoRecalc : {0, 1}) {
    SCOPED_TRACE(autoRecalc);
    auto source = MakeRealDocument();
    Build(source->MainHierarchy(), {"_GROUP=G", "A", "B", "_END", "C"}, 24);
    for (int i = 0; i < source->GetMainItemCount(); ++i) {
      source->GetItem(i)->bForecastPending = i == 2;
      source->GetItem(i)->bNeedsReconcile = i == 4;
    }
    source->SetProjectState(kStateForecastMade);
    const std::string path = (dir_.path() / "marks.Vsn").string();
    std::string error;
    ASSERT_TRUE(WriteSnapshotFile(*source, path, error)) << error;

    auto target = MakeRealDocument();
    target->Options().AutoRecalc = autoRecalc;
    ASSERT_TRUE(ReadSnapshotFile(*target, path, error)) << error;
    std::vector<bool> marks;
    for (int i = 0; i < target->GetMainItemCount(); ++i) marks.push_back(target->GetItem(i)->bNeedsReconcile);
    const std::vector<bool> expected =
        autoRecalc ? std::vector<bool>{false, false, false, false, false}
                   : std::vector<bool>{true, false, true, false, false}; // G and B; A untouched
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(target->HierarchyEditing().Depth(), 1);
  }
}

// Version 51 to 102 files keep the helpers in the main collection: once split off they take
// the project's calendar and belong to the helper collection's document context.
TEST_F(DocumentHierarchiesTest, HelpersSplitFromAnOldLayoutTakeTheProjectCalendar) {
  auto doc = MakeRealDocument();
  doc->Calendar().periodsPerYear = 4;
  Build(doc->MainHierarchy(), {"A", "_GROUP=H", "PRICE", "_END"}, 8);
  // The item reader names the header of the helper series so.
  doc->MainHierarchy().GetItem(1)->line.szName = platform::GetResourceString(kStrHelpersGroup);
  doc->MainHierarchy().GetItem(0)->nPpc = 4; // the first forecastable end item's cycle
  doc->Pipeline().SnapshotItemsIn()->SplitHelpersFromMain();
  ASSERT_EQ(doc->GetMainItemCount(), 1);
  ASSERT_EQ(doc->GetHelperItemCount(), 3);
  const CItem& price = *doc->HelperHierarchy().GetItem(1);
  EXPECT_EQ(price.nPpy, 4);
  EXPECT_EQ(price.nPpc, 4);
  EXPECT_EQ(price.pDoc->GetHierarchy(), &doc->HelperHierarchy());
}

// A whole version-102 file: the records carry their kinds, the helper series follow their
// group header in the main collection, and rows 17 to 20 close the file.
TEST_F(DocumentHierarchiesTest, Version102FileSplitsTheHelpersOffTheMainItems) {
  platform::ArchiveWriter file;
  file.WriteInt32(102);
  for (int word : {2019, 1, 2020, 12, 2019, 1, 2020, 12, 4, 0})
    file.WriteInt16(static_cast<std::int16_t>(word));
  file.WriteInt16(kStateDataRead);
  file.WriteInt16(0);
  file.WriteInt32(4);
  for (const auto& [line, kind] : std::vector<std::pair<std::string, int>>{
           {"A", kLineItem}, {"_GROUP=H", kLineGroup}, {"PRICE", 2}, {"_END", kLineEnd}}) {
    for (std::uint8_t byte : testing_support::RecordOfVersion(102, 12, line, kind)) file.WriteByte(byte);
  }
  WriteFactorTable(file, {});
  WriteFilterValueTable(file, {});
  WritePeriodValueTable(file, {});
  WritePeriodValueTable(file, {});

  auto doc = MakeRealDocument();
  platform::ArchiveReader reader(file.Bytes());
  std::string error;
  ASSERT_TRUE(Serialize(*doc, reader, error)) << error;
  ASSERT_EQ(doc->GetMainItemCount(), 1);
  EXPECT_EQ(doc->GetItem(0)->line.szName, "A");
  ASSERT_EQ(doc->GetHelperItemCount(), 3);
  EXPECT_EQ(doc->GetItem(1)->line.szName, platform::GetResourceString(kStrHelpersGroup));
  const CItem& price = *doc->GetItem(2);
  EXPECT_EQ(price.line.szName, "PRICE");
  EXPECT_EQ(price.nPpy, 4) << "the project's periods per year";
  EXPECT_EQ(price.nParent, 0);
  EXPECT_EQ(price.pDoc->GetHierarchy(), &doc->HelperHierarchy());
  EXPECT_EQ(doc->FindItemIndex(price.levelKeys), 2);
}

TEST_F(DocumentHierarchiesTest, ActiveItemOverridesComeFromTheLoadedRows) {
  auto doc = MakeRealDocument();
  Build(doc->MainHierarchy(), {"A", "B"}, 24);
  OverrideRecord row;
  row.nItem = 1;
  row.nPeriod = 2022 * 12 + 1;
  doc->MainHierarchy().OverrideRowCache()[1] = {row, row};
  NavigateToItem(*doc, 1);
  EXPECT_EQ(doc->OverrideEditing().ActiveItemOverrides().size(), 2u);
  doc->MainHierarchy().GetItem(0)->nExclusion = kExclusionNoHistory;
  doc->MainHierarchy().OverrideRowCache()[0] = {row};
  NavigateToItem(*doc, 0);
  EXPECT_TRUE(doc->OverrideEditing().ActiveItemOverrides().empty()) << "an excluded item takes no overrides";
}

TEST_F(DocumentHierarchiesTest, InjectedStandInsHaveNoHierarchy) {
  auto doc = MakeDocument();
  EXPECT_THROW(doc->MainHierarchy(), std::logic_error);
  EXPECT_THROW(doc->HelperHierarchy(), std::logic_error);
  EXPECT_EQ(doc->Pipeline().SnapshotItemsOut(), nullptr);
  EXPECT_EQ(doc->Pipeline().SnapshotItemsIn(), nullptr);
}

} // namespace
} // namespace vantrel::testing
