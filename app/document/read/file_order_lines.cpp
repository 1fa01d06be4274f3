// Sources in the classic script form (AutoSortInput off): the data manager builds each
// source's items in file order into a collection of the source's own line; afterwards the
// lines' items are moved, in line order, into the document's main items.
#include "app/document/read/file_order_lines.h"

#include <array>
#include <memory>

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/hierarchy/hierarchy_input_keys.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/data/read_messages/read_messages.h"
#include "app/document/document/document_item_context.h"
#include "app/document/document/hierarchy_item_collection.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// The data manager's file-order collection over one line's item hierarchy.
class LineCollection final : public app::FileOrderCollection {
 public:
  explicit LineCollection(CItemHierarchy& items) : items_(items) {}
  void Clear() override { items_.RemoveAll(true); }
  int GetItemCount() const override { return items_.Count(); }
  CItem& GetOrCreateItem(int index) override { return items_.GetOrCreateItem(index); }
  app::FileOrderFinish FinishRead() override {
    app::FileOrderFinish finish;
    if (const int fault = items_.LinkGroupParents(); fault != 0) {
      finish.bracketFault = fault;
      return finish;
    }
    items_.RemoveEmptyGroups();
    items_.LinkGroupParents();
    items_.RebuildChildLists();
    items_.MakeItemNamesUnique(false);
    // The hierarchy's check answers whether it found a difference.
    finish.samePeriodicity = !items_.CheckPeriodicity();
    items_.ExcludeGroupsWithoutValidChildren();
    if (items_.Count() > 0) {
      const std::array<int, 4> last = LastHistoryDate();
      items_.BuildGroupSeries(last[2] * last[0] + last[1], kSeriesHistory);
      items_.AggregateSeries(kSeriesHistory, false, true);
      finish.maxDepth = items_.GetMaxDepth();
    }
    finish.firstHistoryDate = FirstHistoryDate();
    finish.lastHistoryDate = LastHistoryDate();
    return finish;
  }
  int ValidateItems(const std::string&, bool withMessages) override {
    return items_.ValidateItemLines(withMessages) ? 1 : 0;
  }
  int PrepareHistories() override { return items_.ImputeAndPadHistories(); }

 private:
  std::array<int, 4> FirstHistoryDate() const {
    HistoryDate date;
    items_.GetFirstHistoryDate(date);
    return {date.nYear, date.nPeriod, date.nPpy, date.nPpc};
  }
  std::array<int, 4> LastHistoryDate() const {
    HistoryDate date;
    items_.GetLastHistoryDate(date);
    return {date.nYear, date.nPeriod, date.nPpy, date.nPpc};
  }

  CItemHierarchy& items_;
};

} // namespace

// The holder of one line's items while the sources are read in file order. The collection
// is held through its interface, so the header's type has no field of a type of this
// source's anonymous namespace.
struct FileOrderLineItems {
  FileOrderLineItems(CScriptDoc& document, ItemDocumentContext* itemContext)
      : context(document, false),
        items(itemContext, &context),
        collection(std::make_unique<LineCollection>(items)) {}
  DocumentHierarchyContext context;
  CItemHierarchy items;
  std::unique_ptr<app::FileOrderCollection> collection;
};

std::shared_ptr<FileOrderLineItems> MakeLineItems(CScriptDoc& doc) {
  auto* collection = dynamic_cast<HierarchyItemCollection*>(&doc.MainItems());
  if (collection == nullptr) return nullptr;
  return std::make_shared<FileOrderLineItems>(doc, &collection->ItemContext());
}

app::FileOrderCollection* GetLineCollection(FileOrderLineItems& line) { return line.collection.get(); }

int BuildHierarchyFromLines(CScriptDoc& doc) {
  doc.MainItems().DeleteAllItems();
  doc.HelperItems().DeleteAllItems();
  CItemHierarchy& mains = doc.MainHierarchy();
  int appended = 0;
  int reference = -1;
  const std::vector<CScriptDoc::SourceLine>& lines = doc.ReadState().SourceLines();
  for (std::size_t b = 0; b < lines.size(); ++b) {
    const CScriptDoc::SourceLine& line = lines[b];
    if (!line.items) continue;
    CItemHierarchy& items = line.items->items;
    items.SetSourceLine(static_cast<int>(b));
    for (int i = 0; i < items.Count(); ++i) {
      const CItem* item = items.GetItem(i);
      if (item == nullptr || !item->IsDefinedEndItem()) continue;
      std::vector<std::string> names;
      const int count = items.GetPathNames(i, names);
      if (reference < 0) {
        reference = count;
      } else if (count != reference) {
        doc.AddMessage(
            app::datamsg::FormatText(platform::GetResourceString(platform::kIdsAttributeCountMismatch),
                                     {std::to_string(count), line.text}),
            -1);
      }
    }
    for (std::unique_ptr<CItem>& item : items.RemoveAll(false)) {
      mains.AppendItem(std::move(item));
      ++appended;
    }
  }
  if (doc.IsDebugMode()) mains.ReportDuplicateAttributeLabels();
  mains.LinkGroupParents();
  mains.RebuildItemPaths(false);
  mains.RebuildChildLists();
  mains.ClearDatabaseIds(false);
  mains.RefreshPathItemMap();
  // Still in the input's level order and file order: each end item's path gives its input
  // keys, its place its input position, from which a level-order change builds the groups.
  DeriveInputKeys(mains, {});
  doc.ReadState().DropSourceLineItems();
  return appended;
}

} // namespace vantrel
