#include "tests/app/document/imports/side_data/input_data_fixture.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/series/variable.h"

namespace vantrel::testing {

std::unique_ptr<CScriptDoc> InputDataTest::MakeProject(const std::vector<std::string>& lines) {
  // Item names keep their case, as the files below write them.
  AppSettings().Options.CaseSensitive = 1;
  auto doc = MakeDocumentWithOwnItems();
  doc->Calendar() = {2020, 1, 2021, 12, 2020, 1, 2021, 12, 12, 0};
  doc->Options().Horizon = 6;
  doc->Options().MaxAttrLen = 150;
  doc->SetProjectState(kStateDataRead);
  CItemHierarchy& hierarchy = doc->MainHierarchy();
  for (const std::string& text : lines) {
    CItem& item = hierarchy.AppendLine(text);
    item.nY1 = 2020;
    item.nP1 = 1;
    item.nPpy = 12;
    item.nPpc = 12;
    // Dated modifiers are read on the item's calendar: parse again now that it is known.
    item.line.nPpy = 12;
    item.line.nPpc = 12;
    item.line.Parse();
    CVariable& history = *item.series[kSeriesHistory];
    history.EnsureSize(24);
    history.m_nCount = 24;
    for (int i = 0; i < 24; ++i) history.GetData()[i] = i + 1.0;
  }
  EXPECT_EQ(hierarchy.LinkGroupParents(), 0);
  hierarchy.RebuildChildLists();
  hierarchy.RebuildItemPaths(true);
  hierarchy.RefreshPathItemMap();
  return doc;
}

} // namespace vantrel::testing
