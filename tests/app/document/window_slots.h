// The windows a test document talks to, which a test changes while the document lives, as a
// main frame's windows change around it (the compare-forecasts bar shown, a mapping window
// opened): each slot passes every call on to the window it holds, the headless one until a
// test puts another in (UseDataSourcesUi, UseItemEditingUi).
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/script_doc.h"
#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/document/seams/item_editing_ui.h"

namespace vantrel {

class DataSourcesUiSlot final : public DataSourcesUi {
 public:
  void Use(std::shared_ptr<DataSourcesUi> window) { window_ = std::move(window); }

  bool CloseEventManagementWindows() override { return window_->CloseEventManagementWindows(); }
  bool CloseProductMappingDialog() override { return window_->CloseProductMappingDialog(); }
  [[nodiscard]] bool CommitPendingOverrides() override { return window_->CommitPendingOverrides(); }
  bool IsCompareForecastsBarShown() const override { return window_->IsCompareForecastsBarShown(); }
  const CItem* ComparisonItem() const override { return window_->ComparisonItem(); }

 private:
  std::shared_ptr<DataSourcesUi> window_ = std::make_shared<HeadlessDataSourcesUi>();
};

class ItemEditingUiSlot final : public ItemEditingUi {
 public:
  void Use(std::shared_ptr<ItemEditingUi> window) { window_ = std::move(window); }

  std::optional<std::vector<int>> ChooseLevelOrder(const std::vector<LevelOrderEntry>& levels,
                                                   int activeLevel, int fixedLevels) override {
    return window_->ChooseLevelOrder(levels, activeLevel, fixedLevels);
  }
  std::optional<std::string> AskText(const std::string& prompt, const std::string& initial) override {
    return window_->AskText(prompt, initial);
  }
  bool PumpProgressWindow() override { return window_->PumpProgressWindow(); }
  std::string WhyNotShown(Window window) const override { return window_->WhyNotShown(window); }

 private:
  std::shared_ptr<ItemEditingUi> window_ = std::make_shared<HeadlessItemEditingUi>();
};

// Puts the window into the document's slot; a document made without the test's slots is the
// test's mistake, said at once.
template <class Slot, class Window>
void UseWindowInSlot(const std::shared_ptr<Window>& seam, std::shared_ptr<Window> window, const char* name) {
  auto* slot = dynamic_cast<Slot*>(seam.get());
  if (slot == nullptr)
    throw std::logic_error(std::string("the document's ") + name + " is not a test's slot");
  slot->Use(std::move(window));
}

inline void UseDataSourcesUi(CScriptDoc& doc, std::shared_ptr<DataSourcesUi> window) {
  UseWindowInSlot<DataSourcesUiSlot>(doc.Services().dataSourcesUi, std::move(window), "dataSourcesUi");
}

inline void UseItemEditingUi(CScriptDoc& doc, std::shared_ptr<ItemEditingUi> window) {
  UseWindowInSlot<ItemEditingUiSlot>(doc.Services().itemEditingUi, std::move(window), "itemEditingUi");
}

} // namespace vantrel
