// The windows the Data Sources command and the readiness check of project-changing
// commands talk to. The desktop program implements them; the defaults are what batch mode
// and a document without windows need (nothing open, nothing to close, no dialog).
#pragma once

namespace vantrel {

class CScriptDoc;

class DataSourcesUi {
 public:
  virtual ~DataSourcesUi() = default;
  // The first view of kinds 1 and 13 to 16 with its event-management window open asks
  // whether to save the changed event schedule; false on Cancel, else that window closes.
  virtual bool CloseEventManagementWindows() { return true; }
  // A visible product-mapping dialog is asked to close; false when it refuses, else it is
  // closed and the affected rows are refreshed.
  virtual bool CloseProductMappingDialog() { return true; }
  // Commits what the override editor still holds; false when edits stay open.
  virtual bool CommitPendingOverrides() { return true; }
  virtual bool IsCompareForecastsBarShown() const { return false; }
  // Detaches the compare-forecasts bar from the project and lays the frame out again.
  virtual void DetachCompareForecastsBar() {}
  // The data-source manager dialog, modal, on the document's data-source list.
  virtual void ShowDataSourceDialog(CScriptDoc& /*document*/) {}
  // Brings the window of the project's open view of the kind to the top.
  virtual void BringViewToTop(int /*viewKind*/) {}
  virtual void RefreshProjectControls() {}
  // Empties the navigator and resets the project's views (state 0).
  virtual void ResetProjectViews() {}
};

} // namespace vantrel
