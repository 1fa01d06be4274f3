// The windows the readiness check of project-changing commands talks to, and the
// data-source manager the Data Sources command opens. The desktop program implements both;
// a run without a main window has the headless readiness check (nothing open, nothing to
// close) and no data-source manager at all.
#pragma once

namespace vantrel {

class CScriptDoc;
class CItem;

class DataSourcesUi {
 public:
  virtual ~DataSourcesUi() = default;
  // The first view of kinds 1 and 13 to 16 with its event-management window open asks
  // whether to save the changed event schedule; false on Cancel, else that window closes.
  virtual bool CloseEventManagementWindows() = 0;
  // A visible product-mapping dialog is asked to close; false when it refuses, else it is
  // closed and the affected rows are refreshed.
  virtual bool CloseProductMappingDialog() = 0;
  // Commits what the override editor still holds; false when edits stay open.
  [[nodiscard]] virtual bool CommitPendingOverrides() = 0;
  virtual bool IsCompareForecastsBarShown() const = 0;
  // The compare-forecasts bar's private copy of the active item while the bar is shown and
  // has forecast one; null otherwise.
  virtual const CItem* ComparisonItem() const = 0;
};

// The main window's side of the Data Sources command. Only a main window has it
// (DocumentServices::dataSourceManager is null without one): the command is then refused.
class DataSourceManagerWindow {
 public:
  virtual ~DataSourceManagerWindow() = default;
  // Detaches the compare-forecasts bar from the project and lays the frame out again.
  virtual void DetachCompareForecastsBar() = 0;
  // The data-source manager dialog, modal, on the document's data-source list.
  virtual void ShowDataSourceDialog(CScriptDoc& document) = 0;
  // Brings the window of the project's open view of the kind to the top.
  virtual void BringViewToTop(int viewKind) = 0;
  virtual void RefreshProjectControls() = 0;
  // Empties the navigator and resets the project's views (state 0).
  virtual void ResetProjectViews() = 0;
};

// The readiness check's window side when the program has no main window (tests derive the
// window they play from it).
class HeadlessDataSourcesUi : public DataSourcesUi {
 public:
  // No main window: no event-management window, product-mapping dialog, override editor or
  // compare bar to close or ask.
  bool CloseEventManagementWindows() override { return true; }
  bool CloseProductMappingDialog() override { return true; }
  [[nodiscard]] bool CommitPendingOverrides() override { return true; }
  bool IsCompareForecastsBarShown() const override { return false; }
  const CItem* ComparisonItem() const override { return nullptr; }
};

} // namespace vantrel
