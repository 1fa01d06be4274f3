// A document over collections that hold real items (main items and helper series), and a
// main frame that records what the view registry and the progress operations ask of it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/core/items/item_test_support.h"
#include "tests/app/document/document_fixture.h"
#include "tests/app/document/recording_mapping_window.h"

namespace vantrel::testing {

// Builds a script document over two collections that own real items, with recorders standing in
// for the frame, prompt, dialogs and mapping window. MakeItemDocument fills the collections, keeps
// plain pointers to them in main_ and helper_, then passes ownership on through the makeItems
// service. A test changes items through those pointers and reads the recorders afterwards, so the
// pointers are valid only while the document keeps the collections.
class OwnedItems : public FakeItems {
 public:
  CItem* GetItemAt(int index) const override {
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(index)].get();
  }
  int GetDiscontinuePeriod(int index) const override {
    const auto found = discontinued.find(index);
    return found == discontinued.end() ? 0 : found->second;
  }
  bool AnyForecastPending() const override { return forecastPending; }

  std::vector<std::unique_ptr<CItem>> items;
  std::map<int, int> discontinued;
  bool forecastPending = false;
};

class ItemDocumentTest : public DocumentTest {
 protected:
  // A document with `mains` main items and `helpers` helper series, all defined end items
  // named "I<n>" / "H<n>" with the key path {name}, top level.
  std::unique_ptr<CScriptDoc> MakeItemDocument(int mains, int helpers) {
    auto mainItems = std::make_unique<OwnedItems>();
    auto helperItems = std::make_unique<OwnedItems>();
    Fill(*mainItems, mains, "I");
    Fill(*helperItems, helpers, "H");
    // The plain pointers are taken before the moves below, which leave both local owners empty.
    main_ = mainItems.get();
    helper_ = helperItems.get();
    viewFrame_ = std::make_shared<RecordingFrame>();
    DocumentServices services = OwnRunServices();
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>();
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    services.dispatcher = dispatcher_;
    services.session = NewSession(prompt_);
    AttachRecordingFrame(services, viewFrame_);
    services.dialogs = dialogs_ = std::make_shared<RecordingDialogs>();
    services.modalWindows = dialogs_;
    services.productMapping = mapping_ = std::make_shared<RecordingMappingWindow>();
    auto queue = std::make_shared<std::vector<std::unique_ptr<OwnedItems>>>();
    queue->push_back(std::move(mainItems));
    queue->push_back(std::move(helperItems));
    // The queue is held by a shared_ptr because a captured vector of unique_ptr would make the
    // lambda impossible to copy. The first call gets the main items and the second the helpers,
    // whatever the flag says; the queue must not be empty when it is called.
    services.makeItems = [queue](CScriptDoc&, bool) -> std::unique_ptr<ItemCollection> {
      auto next = std::move(queue->front());
      queue->erase(queue->begin());
      return next;
    };
    return std::make_unique<CScriptDoc>(std::move(services));
  }

  // Keeps position, name and key path in step: three items with prefix "I" become I0 to I2, and
  // path {"I1"} leads to 1. Numbering starts at 0 on each call, so a collection is filled once.
  void Fill(OwnedItems& collection, int count, const std::string& prefix) {
    for (int i = 0; i < count; ++i) {
      auto item = std::make_unique<CItem>(&itemDoc_);
      item->bDefined = true;
      item->line.nKind = kLineItem;
      item->line.szName = prefix + std::to_string(i);
      item->levelKeys = {item->line.szName};
      // The path is entered before the item is moved into the collection, since the local pointer
      // is null afterwards.
      collection.paths[item->levelKeys] = i;
      collection.items.push_back(std::move(item));
    }
    collection.count = count;
  }

  testing_support::FakeDocument itemDoc_;
  OwnedItems* main_ = nullptr;
  OwnedItems* helper_ = nullptr;
  std::shared_ptr<RecordingFrame> viewFrame_;
  std::shared_ptr<RecordingMappingWindow> mapping_;
};

} // namespace vantrel::testing
