// The document's own item hierarchies: items built into them are reached through the one
// document-wide index, answer their questions from the document and survive a snapshot.

#include "app/document/hierarchy_item_collection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/app/document/item_document_fixture.h"

namespace vantrel::testing {
namespace {

class DocumentHierarchiesTest : public DocumentTest {
 protected:
  // A document with its own hierarchies (no collections injected).
  std::unique_ptr<CScriptDoc> MakeRealDocument() {
    DocumentServices services;
    // The fixture keeps its own share of the dispatcher, prompt and shell, because the services
    // struct is moved into the document below and can't be read afterwards.
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>();
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    shell_ = std::make_shared<RecordingShell>();
    services.dispatcher = dispatcher_;
    services.prompt = prompt_;
    services.shell = shell_;
    auto doc = std::make_unique<CScriptDoc>(std::move(services));
    doc->calendar = {2020, 1, 2021, 12, 2020, 1, 2022, 3, 12, 2};
    // The state is raised before items are added. Lowering it later to kStateScriptDefined empties
    // both hierarchies, so a test that builds items has to stay above that state.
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
      // Room is made before the values are written through the raw pointer. Such writes can't
      // change the count, so m_nCount is set by hand. Index i gets i + 1.0, so index 5 holds 6.0.
      history.EnsureSize(length);
      history.m_nCount = length;
      for (int i = 0; i < length; ++i) history.GetData()[i] = i + 1.0;
    }
    // A failed ASSERT leaves Build() but not the test that called it, so the test goes on with a
    // hierarchy that has no child lists, paths or path map.
    ASSERT_EQ(hierarchy.LinkGroupParents(), 0);
    hierarchy.RebuildChildLists();
    hierarchy.RebuildItemPaths(true);
    hierarchy.RefreshPathItemMap();
  }
};

// The "_GROUP" and "_END" lines count as items too. Five main lines take indexes 0 to 4 and the
// two helpers take 5 and 6, so index 7 is the first one past the end.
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
  // RAIN has index 1 in its own hierarchy and comes back as 5 + 1 = 6. GetIndexInCollection() goes
  // the other way, from 6 to 1.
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
  doc->definitionNames = {"LEADTIME", "PRICE"};
  Build(doc->MainHierarchy(), {"A", "B"}, 24);
  Build(doc->HelperHierarchy(), {"PRICE"}, 24);
  CItem& b = *doc->MainHierarchy().GetItem(1);
  CItem& price = *doc->HelperHierarchy().GetItem(0);
  ASSERT_NE(b.pDoc, nullptr);

  // Calendar {2020/1 .. 2021/12, data to 2022/3, 12 a year, holdout 2} as absolute periods.
  EXPECT_EQ(b.pDoc->GetFirstHistoricPeriod(), 2020 * 12 + 1);
  EXPECT_EQ(b.pDoc->GetLastHistoricPeriod(), 2021 * 12 + 12);
  // The two holdout periods come off the end of the history: 2021 * 12 + 12 = 24264, less 2 is
  // 24262, which is October 2021.
  EXPECT_EQ(b.pDoc->GetLastFittingPeriod(), 2021 * 12 + 10);
  EXPECT_EQ(b.pDoc->GetLastDataPeriod(), 2022 * 12 + 3);
  EXPECT_EQ(b.pDoc->GetDocumentState(), kStateDataRead);
  EXPECT_EQ(&b.pDoc->GetOptions(), &doc->options);
  EXPECT_EQ(b.pDoc->GetDefinitionNames(), doc->definitionNames);
  EXPECT_EQ(b.pDoc->GetHierarchy(), &doc->MainHierarchy());
  EXPECT_EQ(price.pDoc->GetHierarchy(), &doc->HelperHierarchy());
  // The helper was added as "PRICE" and is found as "price", so this lookup does not depend on
  // case.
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
  // Build() left 6.0 at this index. The changed value shows that the loaded series comes from the
  // file and not from a fresh Build().
  source->MainHierarchy().GetItem(2)->series[kSeriesHistory]->GetData()[5] = 42.0;
  const std::string path = (dir_.path() / "round.Vsn").string();
  std::string error;
  ASSERT_TRUE(source->WriteSnapshotFile(path, error)) << error;

  auto target = MakeRealDocument();
  Build(target->MainHierarchy(), {"OLD"}, 3); // replaced by the snapshot's items
  ASSERT_TRUE(target->ReadSnapshotFile(path, error)) << error;

  CItemHierarchy& main = target->MainHierarchy();
  ASSERT_EQ(main.Count(), 4);
  EXPECT_EQ(main.GetItem(1)->line.szName, "A");
  EXPECT_EQ(main.GetItem(2)->nParent, 0);
  EXPECT_EQ(main.GetItem(2)->series[kSeriesHistory]->GetData()[5], 42.0);
  ASSERT_EQ(target->GetHelperItemCount(), 1);
  // Four main lines come first, so the single helper has document index 4. Its series is 12 long
  // against 24 for the main items, which shows that each length is stored with its own series.
  EXPECT_EQ(target->GetItem(4)->line.szName, "PRICE");
  EXPECT_EQ(target->GetItem(4)->series[kSeriesHistory]->m_nCount, 12);
  // Loaded items belong to the target document.
  EXPECT_EQ(main.GetItem(1)->pDoc->GetHierarchy(), &main);
  EXPECT_EQ(target->FindItemIndex(main.GetItem(2)->levelKeys), 2);
}

// A document from MakeDocument() has no hierarchy of its own to hand out. Asking for one throws
// instead of returning a reference to nothing, and snapshotItems stays null.
TEST_F(DocumentHierarchiesTest, InjectedStandInsHaveNoHierarchy) {
  auto doc = MakeDocument();
  EXPECT_THROW(doc->MainHierarchy(), std::logic_error);
  EXPECT_THROW(doc->HelperHierarchy(), std::logic_error);
  EXPECT_EQ(doc->snapshotItems, nullptr);
}

} // namespace
} // namespace vantrel::testing
