// CDataSourceDlg: the data-source manager (dialog 124) without its window. It edits the
// document's own data-source list in place (no working copy, no undo): one row per data
// slot with the slot's sources and their ticks, a coloured status text, adding sources by
// kind and removing them, an Update button per side-data slot, Read & Forecast, Update all
// and Exit. The slots' awaiting-update marks live with the document's window seam, which
// hands them in, so they outlast the dialog as the document's state does.
//
// The view binds its controls by id to the rows, tells the presenter the user's ticks
// before calling a handler (UpdateData), and shows what the rows and the enabling hold.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/ui/data_sources/data_source_imports.h"
#include "app/ui/data_sources/data_source_rows.h"
#include "app/ui/dialogs/check_combo.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

// The windows the manager opens and the sound it plays, as its view gives them.
class DataSourceDlgWindow {
 public:
  virtual ~DataSourceDlgWindow() = default;
  // The open dialog for several files (the filter in the document's "text|mask|...||"
  // form), starting in the folder; on OK the chosen paths in order and the folder of the
  // last one; false on Cancel.
  virtual bool ChooseFilesToOpen(const std::string& filter, const std::string& defaultExtension,
                                 std::string& folder, std::vector<std::string>& paths) = 0;
  // The table browser over the database the connect string reaches; nullopt on Cancel or
  // when it cannot be opened.
  virtual std::optional<std::string> ChooseTable(const std::string& connectString) = 0;
  // Command 2864 posted to the dialog: its enabling once more after the event.
  virtual void PostRefresh() = 0;
  virtual void PlayAsterisk() = 0;
};

// The slots' awaiting-update marks: a slot's sources changed and were not applied yet.
using SlotAwaitingUpdate = std::map<int, bool>;

// What a row shows.
struct DataSourceRowState {
  SlotRow ids;
  std::vector<ComboEntry> types;
  std::vector<ComboEntry> removes;
  CheckComboModel sources;
  std::string sourceTooltip;
  SlotStatus status;
  std::string statusTooltip;
  bool autoChecked = true;
  int checkedCount = 0;
};

class CDataSourceDlg {
 public:
  // `awaitingUpdate`: the document's marks by slot. The availability cache is switched on
  // and emptied.
  CDataSourceDlg(CScriptDoc& doc, SlotAwaitingUpdate& awaitingUpdate, DataSourceDlgWindow& window,
                 std::unique_ptr<DataSourceImports> imports = {});

  // Fills the combos, the rows and the enabling. False when the dialog must close at once
  // (the ODBC connection asked for did not open).
  bool OnInitDialog();

  const std::vector<DataSourceRowState>& Rows() const { return rows_; }
  const DataSourceRowState* Row(int slot) const;
  // Whether the control is enabled; controls the rules never name are.
  bool IsEnabled(int controlId) const;

  // The view hands over the user's ticks and the automatic boxes ("update data").
  void SetSourceChecked(int slot, int index, bool checked);
  void SetAutoChecked(int slot, bool checked);

  // Part of the routing: the type combo's and the remove combo's choices (item data).
  void OnSourceTypeChange(int slot, int kind);
  void OnRemoveChoice(int slot, int choice);
  void OnSourceCheckChange(int slot);
  void OnAutoCheck();
  // A click of the row's button: the slot's Update command, Read & Forecast for slot 1.
  void OnUpdateButton(int slot);
  void OnReadAndForecast();
  void OnUpdateAll();
  // Exit: false when the user kept the dialog open at the warning.
  bool OnOK();
  // Commands 2864 and 1009.
  void UpdateControls();

  void FillSourceLists();
  void UpdateStatusTexts();
  void ApplyCheckedSources();
  bool IsSlotReady(int slot) const;
  bool CompositeUpdate() const { return compositeUpdate_; }

  // The Update commands of the side-data slots.
  void OnUpdateHelpers();
  void OnUpdateExplanatory();
  void OnUpdateMappedHistory();
  void OnUpdateConversionFactors();
  void OnUpdateFilters();
  void OnUpdateDefinitions();
  void OnUpdateModifiers();
  void OnUpdateExternalData();
  void OnUpdateOverrides();

 private:
  DataSourceRowState* MutableRow(int slot);
  DataSourceList& List();
  std::vector<DataSourceDef> ActiveSources(int slot);
  bool Awaiting(int slot) const;
  void Enable(int id, bool enabled) { enabled_[id] = enabled; }
  void DisableSlotRow(int slot);
  void FillSourceTypes(DataSourceRowState& row);
  void AddSourceTooltip(DataSourceRowState& row, const DataSourceDef& source,
                        std::vector<std::string>& lines);
  void SetStatusTooltip(DataSourceRowState& row, const std::vector<DataSourceDef>& active);
  void AddFiles(int slot, int kind);
  void AddProjectDatabaseTable();
  void OfferSqliteTable(const std::string& path);
  void AddTable(int slot);
  // The availability check of an Update: message 2502 at the first unreachable source.
  bool CheckAvailable(const std::vector<DataSourceDef>& sources);
  // Message 2502, then which source (or what of the read) failed, when known.
  void ReportMissingSource(const std::string& which);
  // After a read that its later sources completed: the sources it went on without, with
  // what the read said since the message at `firstMessage`.
  void ReportReadWithout(const std::vector<DataSourceDef>& sources, std::size_t firstMessage);
  // A database that refused the connection: the text, the connection tried and the tables.
  void ReportRefusedConnection(int textId, const std::string& refused);
  // An error box, or in a run without a user the message list and the run's failure.
  void ReportProblem(const std::string& text);
  void StampSlot(int slot);
  // The tail every Update command ends with.
  void FinishUpdate(int slot, bool showMessages, bool postRefresh);
  void ForecastAfterUpdate();
  void RefreshViewsAfterRead(const std::set<int>& openViews, bool hadData);
  bool HasData() const;
  bool Locked() const;
  bool AutoConnect() const;

  CScriptDoc& doc_;
  SlotAwaitingUpdate& awaitingUpdate_;
  DataSourceDlgWindow& window_;
  std::unique_ptr<DataSourceImports> imports_;
  std::vector<DataSourceRowState> rows_;
  std::map<int, bool> enabled_;
  bool compositeUpdate_ = false;
};

} // namespace vantrel::ui
