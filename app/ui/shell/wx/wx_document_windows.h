// The desktop program's side of the document's window seams for the Data Sources and item
// editing commands: what the main window has (the override window's commit, the views, the
// data-source manager, the text-entry box, the level-order dialog, the product-mapping
// window) does what it says; the windows this build does not have yet (the event windows)
// are absent, and the enabling rules name them through WhyNotShown.
#pragma once

#include <functional>
#include <memory>

#include "app/document/document/document_services.h"
#include "app/ui/data_sources/data_source_dlg.h"
#include "app/ui/item_dialogs/wx/product_mapping_window.h"

class wxWindow;

namespace vantrel::ui {

class CMainFrame;

class WxDataSourcesUi final : public DataSourcesUi, public DataSourceManagerWindow {
 public:
  WxDataSourcesUi(CMainFrame& frame, std::shared_ptr<ProductMappingWindow> mapping)
      : frame_(frame), mapping_(std::move(mapping)) {}

  // No event-management window exists to close.
  bool CloseEventManagementWindows() override { return true; }
  // The product-mapping window asks to save and closes; the operation is issued again.
  bool CloseProductMappingDialog() override { return mapping_->Close(); }
  // The override window settles its pending edits (asking the user to commit them).
  bool CommitPendingOverrides() override;
  // The main frame's compare-forecasts bar.
  bool IsCompareForecastsBarShown() const override;
  const CItem* ComparisonItem() const override;
  void DetachCompareForecastsBar() override;
  // The data-source manager, modal over the main window.
  void ShowDataSourceDialog(CScriptDoc& document) override;
  void BringViewToTop(int viewKind) override;
  void RefreshProjectControls() override;
  void ResetProjectViews() override;

 private:
  CMainFrame& frame_;
  std::shared_ptr<ProductMappingWindow> mapping_;
  // The slots' awaiting-update marks of the document these windows serve: they live as
  // long as the document, across the manager's openings.
  SlotAwaitingUpdate awaitingUpdate_;
};

class WxItemEditingUi final : public ItemEditingUi {
 public:
  // The rename box is the dialogs' text entry; the level-order dialog opens over the window
  // the function gives.
  WxItemEditingUi(std::shared_ptr<Dialogs> dialogs, std::function<wxWindow*()> parent)
      : dialogs_(std::move(dialogs)), parent_(std::move(parent)) {}

  // The hierarchy order dialog, modal; the order of its rows after OK.
  std::optional<std::vector<int>> ChooseLevelOrder(const std::vector<LevelOrderEntry>& levels,
                                                   int activeLevel, int fixedLevels) override;
  std::optional<std::string> AskText(const std::string& prompt, const std::string& initial) override {
    return dialogs_->EnterText(prompt, initial);
  }
  // The walk's progress shows in the status bar, which polls the session's progress sink;
  // cancelling goes through that sink.
  bool PumpProgressWindow() override { return true; }
  std::string WhyNotShown(Window window) const override;

 private:
  std::shared_ptr<Dialogs> dialogs_;
  std::function<wxWindow*()> parent_;
};

} // namespace vantrel::ui
