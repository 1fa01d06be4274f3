// The data-source manager's rows: construction, filling, the status texts, the enabling,
// the ticks written back to the list, and adding and removing sources.
#include "app/ui/data_sources/data_source_dlg.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/core/session/session.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/data_source_types.h"
#include "app/data/odbc/connect_strings.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/adapters/odbc_connection_handle.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/data_source_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {

// The document, the awaiting flags and the window are held by reference and must outlive the
// dialog; the flags live in the caller's map, so they survive it. A null `imports` is replaced by
// the document's own. Each entry of the row table gets a row here, still without sources:
// OnInitDialog fills them.
CDataSourceDlg::CDataSourceDlg(CScriptDoc& doc, SlotAwaitingUpdate& awaitingUpdate,
                               DataSourceDlgWindow& window, std::unique_ptr<DataSourceImports> imports)
    : doc_(doc),
      awaitingUpdate_(awaitingUpdate),
      window_(window),
      imports_(imports ? std::move(imports) : MakeDocumentDataSourceImports(doc)) {
  ResetSourceAvailabilityCache(true);
  for (const SlotRow& ids : DataSourceRowTable()) {
    DataSourceRowState row;
    row.ids = ids;
    rows_.push_back(std::move(row));
  }
}

// This is the project's own list, not a working copy, so ticks, additions and removals act on the
// document at once.
DataSourceList& CDataSourceDlg::List() { return doc_.ProjectSettings().dataSources; }

// Two options have similar names: AutoConnectODBC is this flag, while AutoConnect is the
// connection string it goes with.
bool CDataSourceDlg::AutoConnect() const { return doc_.Options().AutoConnectODBC != 0; }

bool CDataSourceDlg::HasData() const {
  return doc_.GetProjectState() >= kStateDataRead && doc_.GetMainItemCount() > 0;
}

bool CDataSourceDlg::Locked() const { return doc_.HierarchyEditing().ForecastsLocked(); }

// A slot without an entry is not awaiting; find is used so that asking does not add one.
bool CDataSourceDlg::Awaiting(int slot) const {
  const auto found = awaitingUpdate_.find(slot);
  return found != awaitingUpdate_.end() && found->second;
}

// The result is returned by value, a snapshot that later changes to the list do not touch.
// OnSourceCheckChange relies on this to compare before with after.
std::vector<DataSourceDef> CDataSourceDlg::ActiveSources(int slot) {
  return List().GetSlotSources(slot, true);
}

// Null when no row has the slot.
const DataSourceRowState* CDataSourceDlg::Row(int slot) const {
  for (const DataSourceRowState& row : rows_)
    if (row.ids.slot == slot) return &row;
  return nullptr;
}

DataSourceRowState* CDataSourceDlg::MutableRow(int slot) {
  for (DataSourceRowState& row : rows_)
    if (row.ids.slot == slot) return &row;
  return nullptr;
}

// A control that has not been set yet counts as enabled. UpdateControls builds on this, as several
// of its rules start from the control's present state.
bool CDataSourceDlg::IsEnabled(int controlId) const {
  const auto found = enabled_.find(controlId);
  return found == enabled_.end() || found->second;
}

// Only the row changes here; the list learns of the tick when ApplyCheckedSources runs, and
// FillSourceLists before that would discard it.
void CDataSourceDlg::SetSourceChecked(int slot, int index, bool checked) {
  if (DataSourceRowState* row = MutableRow(slot)) row->sources.SetCheck(index, checked);
}

// A row without an auto box ignores the call.
void CDataSourceDlg::SetAutoChecked(int slot, bool checked) {
  if (DataSourceRowState* row = MutableRow(slot); row != nullptr && row->ids.autoBox != 0)
    row->autoChecked = checked;
}

// False tells the caller that the window is not to open, because the connection its active tables
// need was not made.
bool CDataSourceDlg::OnInitDialog() {
  // With automatic connecting off the stored string is dropped, so EditOdbcConnection below starts
  // from an empty one.
  if (!AutoConnect()) doc_.Options().AutoConnect.clear();
  for (DataSourceRowState& row : rows_) {
    FillSourceTypes(row);
    row.sourceTooltip.clear();
    row.statusTooltip.clear();
  }
  if (!AutoConnect() && List().AnyActiveOdbc()) {
    // A connection left open is closed first, so the one used from here on is the one agreed to
    // now.
    if (doc_.DataConnection().IsOpen()) doc_.DataConnection().Close();
    std::string refused;
    if (!EditOdbcConnection(doc_, doc_.DataConnection(), doc_.Options().AutoConnect, false, &refused)) {
      // The window closes at once; a refusal (not the planner's Cancel) says why.
      if (!refused.empty()) ReportRefusedConnection(platform::kIdsSourceTablesRefused, refused);
      return false;
    }
  }
  FillSourceLists();
  UpdateControls();
  return true;
}

// The message is the text, a blank line, the reason, and then one line for each active table that
// depends on the connection.
void CDataSourceDlg::ReportRefusedConnection(int textId, const std::string& refused) {
  std::string text = platform::GetResourceString(textId) + "\n\n" + refused;
  for (const DataSourceDef& source : List().sources)
    if (source.Active && source.IsODBC) text += "\n" + source.Path;
  ReportProblem(text);
}

void CDataSourceDlg::FillSourceTypes(DataSourceRowState& row) {
  SourceTypeChoices choices;
  // The document can be without settings; the debug keys then count as off.
  choices.debugKeys = doc_.Settings() != nullptr && doc_.Settings()->DebugKeys;
  choices.diagnosticMode = doc_.IsDebugMode();
  choices.sqliteInput = doc_.Options().SQLiteInput != 0;
  choices.historySourcesOrCollaboration =
      List().HasSlot(DataSourceSlot::History) || doc_.IsCollaborationProject();
  row.types = SourceTypeEntries(row.ids.slot, choices);
  row.removes = RemoveEntries();
}

// `lines` is the caller's and gathers over all of a slot's sources, so the tooltip is joined anew
// at each active one. A file shows its path, an ODBC source its database file if it has one, and
// any other table appears only while the connection is open.
void CDataSourceDlg::AddSourceTooltip(DataSourceRowState& row, const DataSourceDef& source,
                                      std::vector<std::string>& lines) {
  if (!source.Active) return;
  if (!source.IsODBC) {
    lines.push_back(source.Path);
  } else if (const std::string file = GetSourceDatabaseFile(source); !file.empty()) {
    lines.push_back(file);
  } else if (doc_.DataConnection().IsOpen()) {
    // The table with the database it is read from, the password left out.
    lines.push_back(source.Path + " (" + data::RemoveConnectStringSecrets(source.ODBCConnect) + ")");
  }
  row.sourceTooltip = JoinTooltipLines(lines);
}

// Rebuilds the rows from the list, so ticks that exist only in the rows are lost: run
// ApplyCheckedSources first to keep them. Sources whose slot has no row are passed over.
void CDataSourceDlg::FillSourceLists() {
  List().Sort();
  for (DataSourceRowState& row : rows_) {
    row.sources.Clear();
    row.sourceTooltip.clear();
    row.status = {};
    // A row that turns out to have no sources keeps its auto box ticked.
    if (row.ids.autoBox != 0) row.autoChecked = true;
  }
  // AddSourceTooltip names a table without a database file only while the connection is open, so
  // it is opened before the sources are walked.
  if (List().AnyActiveOdbc() && AutoConnect() && !doc_.DataConnection().IsOpen())
    doc_.DataConnection().Open(doc_.Options().AutoConnect);
  std::map<int, std::vector<std::string>> tooltipLines;
  for (const DataSourceDef& source : List().sources) {
    DataSourceRowState* row = MutableRow(source.Slot);
    if (row == nullptr) continue;
    row->sources.Add(SourceDisplayName(source));
    // The entry just added is the last one, so its index is the new size less one: 0 for the first
    // source of a slot, 1 for the second.
    row->sources.SetCheck(static_cast<int>(row->sources.Items().size()) - 1, source.Active);
    AddSourceTooltip(*row, source, tooltipLines[source.Slot]);
    // One box stands for the whole slot, and the last source walked decides it: sources with true
    // and then false leave it unticked.
    if (row->ids.autoBox != 0) row->autoChecked = source.RefreshOnRead;
  }
  UpdateStatusTexts();
  UpdateControls();
}

// The tooltip normally repeats the status. In debug mode a slot with active sources shows their
// last access dates instead, one per line, leaving out sources without a valid date.
void CDataSourceDlg::SetStatusTooltip(DataSourceRowState& row, const std::vector<DataSourceDef>& active) {
  row.statusTooltip = row.status.text;
  if (!doc_.IsDebugMode() || active.empty()) return;
  std::string lines;
  for (const DataSourceDef& source : active) {
    if (!source.LastAccessed.IsValid()) continue;
    if (!lines.empty()) lines += "\r\n";
    lines += platform::GetResourceString(platform::kIdsWordLastAccessed) + ": " +
             FormatSourceDate(source.LastAccessed);
  }
  row.statusTooltip = lines;
}

void CDataSourceDlg::UpdateStatusTexts() {
  // Remembers who opened the connection: one opened below for the status texts is closed at the
  // end, one that was already open stays open.
  const bool wasOpen = doc_.DataConnection().IsOpen();
  if (List().AnyActiveOdbc() && AutoConnect() && !wasOpen)
    doc_.DataConnection().Open(doc_.Options().AutoConnect);
  for (DataSourceRowState& row : rows_) {
    const std::vector<DataSourceDef> active = ActiveSources(row.ids.slot);
    row.status = ComputeSlotStatus(active, Awaiting(row.ids.slot));
    SetStatusTooltip(row, active);
  }
  if (!wasOpen && doc_.DataConnection().IsOpen()) doc_.DataConnection().Close();
}

// A slot outside the table is ignored, and an id of 0 means that the row lacks that control.
void CDataSourceDlg::DisableSlotRow(int slot) {
  const SlotRow* ids = FindSlotRow(slot);
  if (ids == nullptr) return;
  for (const int id : {ids->label, ids->typeCombo, ids->removeCombo, ids->sourceList, ids->statusEdit,
                       ids->updateButton, ids->autoBox})
    if (id != 0) Enable(id, false);
}

// The order matters. The loop first enables the rows by their contents, then the collaboration and
// lock rules switch some of them off again; run the other way round, the loop would undo those
// rules.
void CDataSourceDlg::UpdateControls() {
  for (DataSourceRowState& row : rows_) {
    const SlotRow& ids = row.ids;
    const int count = static_cast<int>(row.sources.Items().size());
    row.checkedCount = static_cast<int>(std::count_if(row.sources.Items().begin(), row.sources.Items().end(),
                                                      [](const auto& i) { return i.checked; }));
    // A row emptied by a removal still awaits its update, so with a count of 0 its status and
    // update button stay usable. The source list itself needs at least one entry.
    const bool live = count > 0 || Awaiting(ids.slot);
    Enable(ids.label, true);
    Enable(ids.sourceList, count >= 1);
    Enable(ids.typeCombo, true);
    for (const int id : {ids.removeCombo, ids.statusEdit, ids.updateButton, ids.autoBox})
      if (id != 0) Enable(id, live);
  }
  const bool collaboration = doc_.IsCollaborationProject();
  const bool hasHistory = !ActiveSources(SlotCode(DataSourceSlot::History)).empty();
  // Active history sources are counted in the document's list, not in the rows' ticks, so pending
  // ticks have to be applied first.
  Enable(kDataSourceReadAndForecast, !Locked() && IsEnabled(kDataSourceReadAndForecast) && hasHistory);
  if (collaboration) {
    for (const int id : {1086, 1329, 1106, 1339, 1392, 1974}) Enable(id, false);
    DisableSlotRow(SlotCode(DataSourceSlot::MappedHistory));
  }
  // Both a project of collaboration type 1 and locked forecasts close these five rows, whatever
  // they contain.
  if (doc_.ProjectSettings().ProjCollabType == 1 || Locked()) {
    for (const int slot : {11, 10, 7, 2, 15}) DisableSlotRow(slot);
  }
  const bool hasData = HasData();
  const bool locked = Locked();
  const bool forecast = doc_.GetProjectState() >= kStateForecastMade;
  // The slot has to be one from the row table, since Row gives null for any other.
  const auto ticked = [this](int slot) { return Row(slot)->checkedCount > 0; };
  // IsEnabled reads the state left by the previous pass, so a button that is on stays on, and one
  // that is off comes on once its slot has a ticked source. The conditions around it can still
  // turn it off.
  const auto onOrTicked = [&](int id, int slot) { return IsEnabled(id) || ticked(slot); };
  Enable(1088, hasData && !locked && onOrTicked(1088, 7));
  Enable(1085, hasData && !locked && onOrTicked(1085, 2));
  // Two or more unit rows in the project also suffice here, without any ticked source.
  Enable(1090, hasData && !locked &&
                   (onOrTicked(1090, 3) || doc_.ProjectSettings().Rows(kRowUnits).rows.size() >= 2));
  Enable(1091, hasData && (onOrTicked(1091, 9) || doc_.Definition().HasFilterTypes()));
  Enable(1092, hasData && !locked && (onOrTicked(1092, 10) || doc_.Definition().HasDefinitionNames()));
  Enable(1084, IsEnabled(1084) && forecast && !locked);
  Enable(1089, IsEnabled(1089) && forecast);
  Enable(kDataSourceUpdateAll, !locked && hasHistory && !collaboration);
  Enable(2797, hasData && !locked && onOrTicked(2797, 11));
  Enable(3148, forecast && !locked && onOrTicked(3148, 15) && !collaboration);
  Enable(3143, !collaboration);
}

// Writes the rows' ticks and auto boxes into the document's list. OnSourceCheckChange and
// OnAutoCheck run it before the texts and the enabling, which read the list.
void CDataSourceDlg::ApplyCheckedSources() {
  for (const DataSourceRowState& row : rows_) {
    const int slot = row.ids.slot;
    // The list holds the slot's sources in the list's order (FillSourceLists), so the n-th
    // entry is the slot's n-th source, also where two files of one name come from two folders.
    const std::vector<CheckComboItem>& items = row.sources.Items();
    // Counts the slot's own sources only; those of other slots are skipped before it moves on.
    std::size_t at = 0;
    for (DataSourceDef& source : List().sources) {
      if (source.Slot != slot) continue;
      // A source just added has no entry in the row yet and keeps its own Active. With two entries
      // and three sources, the third is reached at 2, which is not below 2, and is left alone.
      if (at < items.size()) source.Active = items[at].checked;
      ++at;
    }
    if (row.ids.autoBox == 0) continue;
    // The one auto box applies to all the slot's sources, a newly added one included.
    for (DataSourceDef& source : List().sources)
      if (source.Slot == slot) source.RefreshOnRead = row.autoChecked;
  }
}

void CDataSourceDlg::OnSourceCheckChange(int slot) {
  const std::vector<DataSourceDef> before = ActiveSources(slot);
  ApplyCheckedSources();
  // Only a change in the active sources raises the flag, and nothing here lowers it. Ticking a
  // source and unticking it again leaves the slot awaiting, as each step is compared with the one
  // before.
  if (!SameSourceOrder(before, ActiveSources(slot))) awaitingUpdate_[slot] = true;
  UpdateStatusTexts();
  UpdateControls();
}

// The awaiting flags stay as they are, since this changes when sources are read and not which
// ones.
void CDataSourceDlg::OnAutoCheck() {
  ApplyCheckedSources();
  UpdateStatusTexts();
  UpdateControls();
}

// ---- adding and removing ----

void CDataSourceDlg::OnSourceTypeChange(int slot, int kind) {
  // A negative kind means that nothing was chosen.
  if (kind < 0 || FindSlotRow(slot) == nullptr) return;
  // While a table source is active, an SQLite choice goes through the ODBC connection too, instead
  // of being added as a file.
  if (kind == kKindOdbc || (kind == kKindSqlite && List().AnyActiveOdbc()))
    AddTable(slot);
  else
    AddFiles(slot, kind);
  // The ticks go into the list before the rows are rebuilt from it; the other way round they would
  // be lost.
  ApplyCheckedSources();
  FillSourceLists();
}

// With automatic connecting on and a table already active, the connection strings in the list are
// tried without asking. Otherwise the user edits the connection.
void CDataSourceDlg::AddTable(int slot) {
  OdbcConnectionHandle& connection = doc_.DataConnection();
  if (List().AnyActiveOdbc() && AutoConnect()) {
    std::string tried;
    // The first string that opens ends the search. `tried` holds the last one attempted, which the
    // report shows without its secrets if none worked.
    for (const DataSourceDef& source : List().sources) {
      if (connection.IsOpen()) break;
      if (!source.Active || !source.IsODBC) continue;
      tried = source.ODBCConnect;
      connection.Open(source.ODBCConnect);
    }
    if (!connection.IsOpen())
      ReportRefusedConnection(platform::kIdsTableConnectionRefused,
                              data::RemoveConnectStringSecrets(WithoutOdbcPrefix(tried)));
  } else {
    std::string refused;
    // An empty reason means the user cancelled, so no message appears.
    if (!EditOdbcConnection(doc_, connection, doc_.Options().AutoConnect, false, &refused) &&
        !refused.empty())
      ReportRefusedConnection(platform::kIdsTableConnectionRefused, refused);
  }
  if (!connection.IsOpen()) return;
  if (const std::optional<std::string> table = window_.ChooseTable(connection.ConnectString())) {
    List().AddFile(slot, true, *table);
    // AddFile has just put the new source last in the list, so back() is that source.
    List().sources.back().ODBCConnect = connection.ConnectString();
    // The string that worked becomes the one used for automatic connecting from now on.
    doc_.Options().AutoConnect = connection.ConnectString();
    doc_.Options().DataMode = kDataSourceOdbc;
    doc_.SetModified(true);
  }
  // With automatic connecting the connection is opened again when needed; without it, the one the
  // user set up stays open.
  if (AutoConnect()) connection.Close();
}

namespace {

bool IsProjectKind(int kind) { return kind == kDataSourceVTProj || kind == kDataSourceVTZip; }

// Any mode other than the old Excel and CSV ones gives xlsx.
std::string ExcelExtension(int dataMode) {
  if (dataMode == kDataSourceXls) return "xls";
  if (dataMode == kDataSourceCsv) return "csv";
  return "xlsx";
}

} // namespace

// The table of the project's own database becomes the one historical-data source; the old
// ones go first, even when no table is chosen.
void CDataSourceDlg::AddProjectDatabaseTable() {
  OdbcConnectionHandle& connection = doc_.DataConnection();
  // The project database has its own connection string, so a connection to another source must not
  // stay open.
  if (connection.IsOpen()) connection.Close();
  List().RemoveSlotSources(SlotCode(DataSourceSlot::History));
  // The old entries have to go from the row as well. ApplyCheckedSources runs next and matches by
  // position, so the new source, first in its slot, would otherwise take the tick of the first old
  // entry.
  if (DataSourceRowState* history = MutableRow(SlotCode(DataSourceSlot::History))) history->sources.Clear();
  // Taken before connecting and choosing, so LastUpdated does not move later while the user picks
  // a table.
  const platform::OleDate started = CurrentLocalDate();
  if (!connection.Open(doc_.ProjectSettings().ZELTODBCConnect)) return;
  if (const std::optional<std::string> table = window_.ChooseTable(connection.ConnectString())) {
    DataSourceDef source;
    source.Slot = SlotCode(DataSourceSlot::History);
    source.IsODBC = true;
    source.Path = *table;
    source.ODBCConnect = connection.ConnectString();
    source.LastUpdated = started;
    List().sources.push_back(std::move(source));
    doc_.Options().AutoConnect = connection.ConnectString();
    doc_.Options().DataMode = kDataSourceOdbc;
  }
  if (connection.IsOpen()) connection.Close();
}

// An SQLite file just added is offered as a database: a table chosen in it replaces the file
// entry by a table source on the file.
void CDataSourceDlg::OfferSqliteTable(const std::string& path) {
  // An open connection means no offer, and the file stays a plain file source. The same holds when
  // no connection string can be built or no table is chosen.
  if (doc_.DataConnection().IsOpen()) return;
  const std::string connect =
      data::BuildSqliteConnectString(path, "", doc_.RunSession().Settings().Options.UseSQLite);
  if (connect.empty()) return;
  const std::optional<std::string> table = window_.ChooseTable(connect);
  if (!table) return;
  // Works on the last source in the list, so it has to run straight after the AddFile that added
  // this path.
  DataSourceDef& source = List().sources.back();
  source.IsODBC = true;
  source.Path = *table;
  source.ODBCConnect = connect;
  doc_.Options().AutoConnect = connect;
  doc_.Options().DataMode = kDataSourceOdbc;
}

void CDataSourceDlg::AddFiles(int slot, int kind) {
  if (kind == kKindProjectDatabase) {
    AddProjectDatabaseTable();
    return;
  }
  // Project files are looked for in the project directory and leave the remembered data folder
  // alone; other kinds start in the data folder and update it.
  const bool projectKind = IsProjectKind(kind);
  const std::string filter = kind == kKindExcel ? platform::GetResourceString(platform::kIdsExcelFileFilter)
                                                : BuildInputFileFilter(kind, false);
  const std::string extension =
      kind == kKindExcel ? ExcelExtension(doc_.Options().DataMode) : DataSourceTypeToString(kind);
  std::string folder = projectKind && doc_.Settings() != nullptr ? doc_.Settings()->Paths.ProjectDirectory
                                                                 : doc_.Location().DataFolder();
  std::vector<std::string> paths;
  // Cancelling leaves the list and the modified flag untouched.
  if (!window_.ChooseFilesToOpen(filter, extension, folder, paths)) return;
  // However many of the chosen paths are not files, the sound plays once.
  bool sounded = false;
  for (const std::string& path : paths) {
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
      if (!sounded) window_.PlayAsterisk();
      sounded = true;
      continue;
    }
    List().AddFile(slot, false, path);
    if (kind == kKindSqlite) OfferSqliteTable(path);
    if (!projectKind) doc_.Location().UseDataFolder(folder);
  }
  doc_.SetModified(true);
}

void CDataSourceDlg::OnRemoveChoice(int slot, int choice) {
  const DataSourceRowState* row = Row(slot);
  if (row == nullptr) return;
  // The names are gathered first and removed afterwards, each name once.
  std::set<std::string> names;
  if (choice == kRemoveAll) {
    for (const DataSourceDef& source : List().GetSlotSources(slot, false)) names.insert(source.Path);
  } else if (choice == kRemoveUnchecked) {
    for (const CheckComboItem& item : row->sources.Items())
      if (!item.checked) names.insert(item.text);
  } else {
    // Any other choice leaves the list, the flag and the rows as they were.
    return;
  }
  int removed = 0;
  for (const std::string& name : names) removed += List().Remove(slot, name) ? 1 : 0;
  // This keeps the row live in UpdateControls after its last source has gone, so the removal can
  // still be carried through with the update button.
  awaitingUpdate_[slot] = removed > 0;
  doc_.SetModified(true);
  FillSourceLists();
}

} // namespace vantrel::ui
