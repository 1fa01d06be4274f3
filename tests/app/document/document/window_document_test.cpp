#include "app/document/document/window_document.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/core/items/item.h"
#include "tests/app/core/items/item_test_support.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

using WindowDocumentTest = DocumentTest;

// A window reaches the document's own parts, not copies of them.
TEST_F(WindowDocumentTest, WindowSideHandsOutTheDocumentsOwnParts) {
  const auto doc = MakeDocument();
  WindowDocument& window = WindowSide(*doc);
  const CScriptDoc& constDoc = *doc;
  EXPECT_EQ(&WindowSide(constDoc), &window);
  EXPECT_EQ(&window.Options(), &doc->Options());
  EXPECT_EQ(&window.ProjectSettings(), &doc->ProjectSettings());
  EXPECT_EQ(&window.Calendar(), &doc->Calendar());
  EXPECT_EQ(&window.ReadState(), &doc->ReadState());
  EXPECT_EQ(&window.Definition(), &doc->Definition());
  EXPECT_EQ(&window.Location(), &doc->Location());
  EXPECT_EQ(&window.LabelStyle(), &doc->LabelStyle());
  EXPECT_EQ(window.Settings(), doc->Settings());
  EXPECT_EQ(&window.Services(), &doc->Services());
  EXPECT_EQ(&SessionOf(window), &doc->RunSession());
  EXPECT_EQ(&PromptOf(window), &doc->Prompt());
  EXPECT_EQ(&window.Database(), &doc->Database());
  EXPECT_EQ(&window.MainItems(), &doc->MainItems());
  EXPECT_THROW(window.MainHierarchy(), std::logic_error) << "a document of stand-in items has no hierarchy";
  EXPECT_EQ(&window.HotList(), &doc->HotList());
  EXPECT_EQ(&window.Views(), &doc->Views());
  EXPECT_EQ(FindViewSlotOf(window, 1), doc->FindViewSlot(1));
}

// What the document holds reads the same through the window, and what a window changes is the
// document's.
TEST_F(WindowDocumentTest, StateReadAndChangedThroughTheWindowIsTheDocuments) {
  testing_support::FakeDocument context;
  CItem item(&context); // made first, so it outlasts the document that lists it
  const auto doc = MakeDocument();
  WindowDocument& window = WindowSide(*doc);
  items_->count = 5;
  items_->objects[3] = &item;
  items_->paths[{"Total", "Sales"}] = 3;
  doc->AssignProjectState(kStateForecastMade);
  doc->AssignActiveIndex(3);
  EXPECT_EQ(window.GetProjectState(), kStateForecastMade);
  EXPECT_EQ(MainItemCountOf(window), 5);
  EXPECT_EQ(window.GetActiveIndex(), 3);
  EXPECT_EQ(window.GetItem(3), &item);
  EXPECT_EQ(window.GetItem(2), nullptr);
  EXPECT_EQ(window.GetActiveItem(), &item);
  EXPECT_EQ(&window.GetActiveItemCollection(), &doc->MainItems());
  EXPECT_EQ(ActiveIndexInCollectionOf(window), 3);
  EXPECT_EQ(window.FindItemIndex({"Total", "Sales"}), 3);
  EXPECT_EQ(window.FindItemIndex({"Total", "Other"}), -1);

  EXPECT_FALSE(doc->IsModified());
  window.SetModified(true);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(window.IsModified());
  window.SetModified(false);
  EXPECT_FALSE(doc->IsModified());

  window.Options().NumGraphs = doc->Options().NumGraphs + 2;
  EXPECT_EQ(doc->Options().NumGraphs, window.Options().NumGraphs);
  EXPECT_EQ(VisibleViewKindsOf(window), doc->GetVisibleViewKinds());
}

// An index below the main item count is the main collection's own; the helper items follow
// the main items, so their index in their collection counts from the main item count.
TEST(IndexInCollection, MainIndexesStayAndHelperIndexesCountFromTheMainItemCount) {
  struct Case {
    int index;
    int mainItems;
    int expected;
  };
  const Case cases[] = {{0, 5, 0}, {4, 5, 4}, {5, 5, 0}, {7, 5, 2}, {0, 0, 0}, {2, 0, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(IndexInCollection(c.index, c.mainItems), c.expected) << c.index << " of " << c.mainItems;
  }
}

} // namespace
} // namespace vantrel::testing
