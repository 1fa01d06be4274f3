// The data-source manager's commands that bring data in: the Update button of each
// side-data slot, Read & Forecast, Update all, and Exit with its warning.
#include <set>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/session/session.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/read/build_items.h"
#include "app/ui/data_sources/data_source_dlg.h"
#include "platform/strings/data_source_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

namespace {

// These match the slot numbers of the row table. The history slot has no constant here and is
// reached through SlotCode.
constexpr int kSlotHelpers = 2, kSlotConversions = 3, kSlotExternal = 4, kSlotOverrides = 5,
              kSlotModifiers = 7, kSlotFilters = 9, kSlotDefinitions = 10, kSlotExplanatory = 11,
              kSlotMappedHistory = 15;

// Meant for the working copy that ActiveSources returns by value, so the marks in the document's
// own list stay as they are.
void ClearImportMarks(std::vector<DataSourceDef>& sources) {
  for (DataSourceDef& source : sources) source.ImportMark = false;
}

// The source as the planner added it: a file's path; a table with its connection, without
// the connection's password.
std::string SourceName(const DataSourceDef& source) {
  if (!source.IsODBC) return source.Path;
  // The name ends up in message boxes and the message list, hence the connection text without its
  // password. A table Sales over the connection DSN=plant reads "Sales (DSN=plant)".
  const std::string connection = source.PersistedODBCConnect();
  return connection.empty() ? source.Path : source.Path + " (" + connection + ")";
}

// The first source that cannot be reached; null when every one can. Asked afresh: a file
// may have gone since the dialog listed it, and a read of a missing file would leave the
// project without its data.
const DataSourceDef* FirstUnavailable(const std::vector<DataSourceDef>& sources) {
  // Emptying the cache must come before the loop, or IsAvailable could repeat an earlier answer.
  // The pointer returned leads into the caller's vector and is valid only as long as that is.
  ResetSourceAvailabilityCache(true);
  for (const DataSourceDef& source : sources)
    if (!source.IsAvailable()) return &source;
  return nullptr;
}

// The sources, one a line, and what the document said since the message at `firstMessage`.
std::string ReadFailure(const CScriptDoc& doc, const std::vector<DataSourceDef>& sources,
                        std::size_t firstMessage) {
  std::string text;
  for (const DataSourceDef& source : sources) text += (text.empty() ? "" : "\n") + SourceName(source);
  // The index is the message count taken before the read: with 3 messages then, entries 3 and
  // onward are the read's own. If nothing was added, only the source names are returned.
  const std::vector<MessageEntry> said = doc.Messages().Entries();
  for (std::size_t at = firstMessage; at < said.size(); ++at) text += "\n" + said[at].text;
  return text;
}

// The sources a read completed by later sources went on without (it said so in its messages
// since `firstMessage`).
std::vector<DataSourceDef> SourcesReadWithout(const CScriptDoc& doc,
                                              const std::vector<DataSourceDef>& sources,
                                              std::size_t firstMessage) {
  const std::vector<MessageEntry> said = doc.Messages().Entries();
  std::vector<DataSourceDef> unread;
  for (const DataSourceDef& source : sources) {
    // A source is recognised by comparing whole message texts, so the read must word its warning
    // through this same function. The break below lists a source once even if its warning was
    // repeated.
    const std::string warning = UnreadSourceWarning(source.Path);
    for (std::size_t at = firstMessage; at < said.size(); ++at) {
      if (said[at].text != warning) continue;
      unread.push_back(source);
      break;
    }
  }
  return unread;
}

} // namespace

void CDataSourceDlg::ReportMissingSource(const std::string& which) {
  std::string text = app::FillFormatMarkers(
      platform::GetResourceString(platform::kIdsModifierSourcesUnavailable), {doc_.Location().Title()});
  if (!which.empty()) text += "\n\n" + which;
  ReportProblem(text);
}

void CDataSourceDlg::ReportReadWithout(const std::vector<DataSourceDef>& sources, std::size_t firstMessage) {
  const std::vector<DataSourceDef> unread = SourcesReadWithout(doc_, sources, firstMessage);
  if (unread.empty()) return;
  // Only the unread sources are named, but all messages since the read began follow them, not just
  // the warnings.
  ReportProblem(app::FillFormatMarkers(platform::GetResourceString(platform::kIdsReadWithoutSources),
                                       {doc_.Location().Title()}) +
                "\n\n" + ReadFailure(doc_, unread, firstMessage));
}

void CDataSourceDlg::ReportProblem(const std::string& text) {
  // With no user to answer, a box must not open; the text goes to the message list and the run is
  // recorded as failed instead.
  if (!doc_.RunSession().MayAskUser()) {
    doc_.AddMessage(text, -1);
    doc_.RunSession().RecordFailure();
    return;
  }
  doc_.Prompt().Ask(
      {text, platform::PromptButtons::Ok, platform::PromptIcon::Error, platform::PromptAnswer::Ok});
}

bool CDataSourceDlg::CheckAvailable(const std::vector<DataSourceDef>& sources) {
  // An empty list passes as available, so the import behind this check also runs for a slot
  // without sources, unless the handler tests for that itself as the mapped-history one does.
  const DataSourceDef* missing = FirstUnavailable(sources);
  if (missing != nullptr) ReportMissingSource(SourceName(*missing));
  return missing == nullptr;
}

// The handlers call this only after their import reported success, so a failed import leaves the
// slot's stamps as they were.
void CDataSourceDlg::StampSlot(int slot) {
  List().UpdateSlotTimeStamps(slot);
  List().TouchSlot(slot);
}

void CDataSourceDlg::FinishUpdate(int slot, bool showMessages, bool postRefresh) {
  // The mark goes before the status texts are made again, because a set mark outranks every other
  // status and the row would go on showing an awaiting update.
  awaitingUpdate_[slot] = false;
  doc_.SetModified(true);
  UpdateStatusTexts();
  UpdateControls();
  if (showMessages) doc_.ShowMessages();
  // Without automatic connecting, an open connection is left alone here and is closed on Exit.
  if (AutoConnect() && doc_.DataConnection().IsOpen()) doc_.DataConnection().Close();
  if (postRefresh) window_.PostRefresh();
}

void CDataSourceDlg::ForecastAfterUpdate() {
  // The request and the pending marks are set before the command goes out, so that it finds every
  // item due. Without a hierarchy there is nothing to mark.
  doc_.RunState().RequestBulkForecast();
  if (CItemHierarchy* hierarchy = doc_.MainItems().GetHierarchy()) hierarchy->SetAllForecastsPending(true);
  // A recalculation is sent only when OverrideMode83 is 0 and ManualOverride is not. Mode 0 with
  // ManualOverride 0 forecasts, and so does any other mode.
  const bool forecast = doc_.Options().OverrideMode83 != 0 || doc_.Options().ManualOverride == 0;
  doc_.Dispatcher().Send({forecast ? ID_DATA_FORECAST : ID_DATA_RECALCULATE});
}

// Update all sends its ready slots through here too, so a slot missing from this switch would be
// skipped there without a word.
void CDataSourceDlg::OnUpdateButton(int slot) {
  switch (slot) {
    case 1:
      OnReadAndForecast();
      break;
    case kSlotHelpers:
      OnUpdateHelpers();
      break;
    case kSlotConversions:
      OnUpdateConversionFactors();
      break;
    case kSlotExternal:
      OnUpdateExternalData();
      break;
    case kSlotOverrides:
      OnUpdateOverrides();
      break;
    case kSlotModifiers:
      OnUpdateModifiers();
      break;
    case kSlotFilters:
      OnUpdateFilters();
      break;
    case kSlotDefinitions:
      OnUpdateDefinitions();
      break;
    case kSlotExplanatory:
      OnUpdateExplanatory();
      break;
    case kSlotMappedHistory:
      OnUpdateMappedHistory();
      break;
    default:
      break;
  }
}

void CDataSourceDlg::OnUpdateHelpers() {
  std::vector<DataSourceDef> sources = ActiveSources(kSlotHelpers);
  ClearImportMarks(sources);
  if (CheckAvailable(sources)) {
    if (imports_->ImportHelpers(kSlotHelpers, sources) >= 0) {
      StampSlot(kSlotHelpers);
      // A forecast is remade only where the project already had one. Inside a composite command it
      // is held back, since that command runs a single forecast after its slots.
      if (doc_.GetProjectState() == kStateForecastMade && !compositeUpdate_) ForecastAfterUpdate();
    }
    doc_.UpdateOpenViews();
  }
  FinishUpdate(kSlotHelpers, true, true);
}

void CDataSourceDlg::OnUpdateExplanatory() {
  std::vector<DataSourceDef> sources = ActiveSources(kSlotExplanatory);
  ClearImportMarks(sources);
  // Without sources the import still runs if the project already holds explanatory names or data;
  // with neither, only the closing steps run.
  const bool hasVariables = doc_.Definition().HasExplanatoryNames() || doc_.SideTables().HasExplanatoryData();
  if ((!sources.empty() || hasVariables) && CheckAvailable(sources)) {
    // Two imports in sequence: the external data is taken only if the variables came in. The slot
    // is stamped when both succeed, while the forecast below depends on the first alone.
    const bool helpersImported = imports_->ImportHelpers(kSlotExplanatory, sources) >= 0;
    if (helpersImported && imports_->UpdateExternalData(kSlotExplanatory, sources, true))
      StampSlot(kSlotExplanatory);
    if (helpersImported && doc_.GetProjectState() == kStateForecastMade && !compositeUpdate_)
      ForecastAfterUpdate();
  }
  FinishUpdate(kSlotExplanatory, true, true);
}

void CDataSourceDlg::OnUpdateMappedHistory() {
  const std::vector<DataSourceDef> sources = ActiveSources(kSlotMappedHistory);
  if (!sources.empty() && CheckAvailable(sources)) {
    if (imports_->ReadMappedHistory(sources) < 0) {
      // A failed read ends the command at once, its messages shown.
      doc_.ShowMessages();
      // Leaving here skips FinishUpdate, so the slot keeps its awaiting-update mark and the
      // document is not set modified by this command.
      return;
    }
    StampSlot(kSlotMappedHistory);
  }
  FinishUpdate(kSlotMappedHistory, false, true);
}

void CDataSourceDlg::OnUpdateConversionFactors() {
  const std::vector<DataSourceDef> sources = ActiveSources(kSlotConversions);
  if (CheckAvailable(sources)) {
    (void)imports_->ImportConversions(kSlotConversions, sources);
    // The views are refreshed whatever the import returned, since it may have reset the units
    // before failing.
    doc_.UpdateOpenViews();
  }
  FinishUpdate(kSlotConversions, true, false);
}

void CDataSourceDlg::OnUpdateFilters() {
  const std::vector<DataSourceDef> sources = ActiveSources(kSlotFilters);
  if (CheckAvailable(sources)) (void)imports_->ImportConversions(kSlotFilters, sources);
  FinishUpdate(kSlotFilters, true, false);
}

void CDataSourceDlg::OnUpdateDefinitions() {
  const std::vector<DataSourceDef> sources = ActiveSources(kSlotDefinitions);
  const bool available = CheckAvailable(sources);
  // The order of the tests matters: nothing is imported from unreachable sources, and no forecast
  // follows a failed import.
  if (available && imports_->ImportConversions(kSlotDefinitions, sources) &&
      doc_.GetProjectState() == kStateForecastMade && !compositeUpdate_)
    ForecastAfterUpdate();
  FinishUpdate(kSlotDefinitions, !available, false);
}

void CDataSourceDlg::OnUpdateModifiers() {
  const std::vector<DataSourceDef> sources = ActiveSources(kSlotModifiers);
  if (CheckAvailable(sources)) {
    // The composite flag is passed on as noForecast. The recalculation below is held back in the
    // same case, because Update all sends one at its end if it is still pending.
    if (imports_->ImportModifiers(sources, compositeUpdate_) >= 0) StampSlot(kSlotModifiers);
    if (!compositeUpdate_ && doc_.RunState().IsRecalculationPending())
      doc_.Dispatcher().Send({ID_DATA_RECALCULATE});
  }
  FinishUpdate(kSlotModifiers, true, true);
}

void CDataSourceDlg::OnUpdateExternalData() {
  const std::vector<DataSourceDef> sources = ActiveSources(kSlotExternal);
  if (CheckAvailable(sources) && imports_->UpdateExternalData(kSlotExternal, sources, false))
    StampSlot(kSlotExternal);
  FinishUpdate(kSlotExternal, true, false);
}

void CDataSourceDlg::OnUpdateOverrides() {
  const std::vector<DataSourceDef> sources = ActiveSources(kSlotOverrides);
  // Update all leaves this slot out of its loop and calls this handler after its forecast, with
  // the composite flag already cleared.
  if (CheckAvailable(sources)) {
    if (imports_->ImportOverrides(sources) >= 0)
      StampSlot(kSlotOverrides);
    else
      doc_.UpdateOpenViews();
  }
  FinishUpdate(kSlotOverrides, true, false);
}

// ---- Read & Forecast, Update all, Exit ----

bool CDataSourceDlg::IsSlotReady(int slot) const {
  // Slot 0 stands for the active sources of all slots together. Unlike CheckAvailable, this
  // refuses an empty list, which is how Update all passes over slots that have nothing to read. It
  // does not empty the availability cache first.
  const std::vector<DataSourceDef> active =
      slot == 0 ? std::vector<DataSourceDef>()
                : doc_.ProjectSettings().dataSources.GetSlotSources(slot, true);
  std::vector<DataSourceDef> all;
  if (slot == 0) {
    for (const DataSourceDef& source : doc_.ProjectSettings().dataSources.sources)
      if (source.Active) all.push_back(source);
  }
  const std::vector<DataSourceDef>& sources = slot == 0 ? all : active;
  if (sources.empty()) return false;
  for (const DataSourceDef& source : sources)
    if (!source.IsAvailable()) return false;
  return true;
}

void CDataSourceDlg::OnReadAndForecast() {
  const std::vector<DataSourceDef> sources = ActiveSources(SlotCode(DataSourceSlot::History));
  // Whether there was data and which views were open are noted before the read, which can change
  // both; RefreshViewsAfterRead compares them with the state afterwards.
  const bool hadData = HasData();
  const std::set<int> openViews = doc_.GetVisibleViewKinds();
  // The archive command must precede the read, while the items still hold the earlier data.
  if (hadData) doc_.Dispatcher().Send({ID_ADD_TO_ARCHIVE});
  UpdateStatusTexts();
  if (const DataSourceDef* missing = FirstUnavailable(sources)) {
    ReportMissingSource(SourceName(*missing));
  } else {
    // The read refreshes external data by the sources' own automatic flags (the row's box).
    // It shows no messages of its own: a failed one is told here, with what it said.
    const std::size_t firstMessage = doc_.Messages().Entries().size();
    const bool read = imports_->ReadHistory(sources, false);
    List().TouchSources(sources);
    if (!read) ReportMissingSource(ReadFailure(doc_, sources, firstMessage));
    if (read) {
      ReportReadWithout(sources, firstMessage);
      // The flag keeps the explanatory update from starting a forecast of its own just before the
      // one below. It has to be cleared again, or later single updates would leave out their
      // forecast.
      compositeUpdate_ = true;
      // The row is used without a null test: slot 11 is in the row table, so this relies on the
      // rows having been filled.
      if (Row(kSlotExplanatory)->autoChecked) OnUpdateExplanatory();
      compositeUpdate_ = false;
      (void)imports_->Forecast();
      // The recalculation flag stays for the Recalculate command, which clears it.
      if (doc_.RunState().IsRecalculationPending()) imports_->ApplyPendingOverrides();
    }
  }
  awaitingUpdate_[SlotCode(DataSourceSlot::History)] = false;
  doc_.SetModified(true);
  UpdateStatusTexts();
  UpdateControls();
  RefreshViewsAfterRead(openViews, hadData);
}

void CDataSourceDlg::OnUpdateAll() {
  const bool hadData = HasData();
  const std::set<int> openViews = doc_.GetVisibleViewKinds();
  compositeUpdate_ = true;
  if (List().AnyActiveOdbc() && AutoConnect()) {
    // The sources are tried in list order until a connection is open; if one does not open, the
    // next active ODBC source gets its turn.
    for (const DataSourceDef& source : List().sources) {
      if (doc_.DataConnection().IsOpen()) break;
      if (source.Active && source.IsODBC) doc_.DataConnection().Open(source.ODBCConnect);
    }
  }
  const std::vector<DataSourceDef> sources = ActiveSources(SlotCode(DataSourceSlot::History));
  if (hadData) doc_.Dispatcher().Send({ID_ADD_TO_ARCHIVE});
  const DataSourceDef* missing = FirstUnavailable(sources);
  // Counted after the archive command, so that anything it says is not taken for part of the read.
  const std::size_t firstMessage = doc_.Messages().Entries().size();
  if (missing != nullptr || !imports_->ReadHistory(sources, true)) {
    // A failed read has been asked to show its own messages, so no detail is passed then; only a
    // missing source is named.
    ReportMissingSource(missing != nullptr ? SourceName(*missing) : std::string());
    // This early exit must clear the flag itself, or the Update buttons would go on holding back
    // their forecasts.
    compositeUpdate_ = false;
    return;
  }
  ReportReadWithout(sources, firstMessage);
  List().TouchSources(sources);
  awaitingUpdate_[SlotCode(DataSourceSlot::History)] = false;
  doc_.SetModified(true);
  // History is already read at this point, and the slots follow in this fixed order. Slots without
  // active sources or with an unreachable one are skipped, and the automatic boxes are not
  // consulted.
  for (const int slot : {kSlotConversions, kSlotExplanatory, kSlotExternal, kSlotFilters, kSlotDefinitions,
                         kSlotHelpers, kSlotModifiers, kSlotMappedHistory})
    if (IsSlotReady(slot)) OnUpdateButton(slot);
  (void)imports_->Forecast();
  compositeUpdate_ = false;
  // Overrides come after the forecast has been made. A recalculation still pending from them or
  // from the modifiers is then sent once for all.
  if (IsSlotReady(kSlotOverrides)) OnUpdateOverrides();
  if (doc_.RunState().IsRecalculationPending()) doc_.Dispatcher().Send({ID_DATA_RECALCULATE});
  UpdateStatusTexts();
  UpdateControls();
  RefreshViewsAfterRead(openViews, hadData);
}

void CDataSourceDlg::RefreshViewsAfterRead(const std::set<int>& openViews, bool hadData) {
  if (AutoConnect() && doc_.DataConnection().IsOpen()) doc_.DataConnection().Close();
  const bool hasData = HasData();
  // Only a project that had no data before and has some now goes on to the part below. With data
  // both before and after, the views that were open are restored and refreshed; if there is still
  // none, nothing is refreshed.
  if (!hasData || hadData) {
    if (doc_.GetProjectState() >= kStateForecastMade) {
      const std::set<int> visible = doc_.GetVisibleViewKinds();
      for (const int kind : openViews) {
        // With views 3 and 5 open before and only 5 visible now, 3 alone is shown again. Its slot
        // is marked open first, and is created if the settings have none.
        if (visible.contains(kind)) continue;
        GetOrInsertViewSlot(doc_.ProjectSettings().views, kind).open = true;
        doc_.ShowViewState(kind);
      }
    }
    if (hadData) doc_.UpdateOpenViews();
    return;
  }
  // The first data of the project: its report, its graph and, with a forecast, its
  // override view. The view commands show and hide, so only views not shown are asked for.
  if (openViews == std::set<int>{kViewKindForecastReport}) doc_.ShowViewState(kViewKindForecastReport);
  // Asked again after the report was shown, so that the tests below see the current views.
  const std::set<int> visible = doc_.GetVisibleViewKinds();
  if (!visible.contains(kViewKindGraph1)) doc_.Dispatcher().Send({ID_VIEW_GRAPH_1});
  if (doc_.GetProjectState() >= kStateForecastMade && !visible.contains(kViewKindOverride))
    doc_.Dispatcher().Send({ID_VIEW_OVERRIDE});
}

bool CDataSourceDlg::OnOK() {
  bool anyAwaiting = false;
  // The marks cover changes not yet applied, including a removed source that the list itself can
  // no longer report. The list's own questions in the next condition cover the sources that
  // remain.
  for (const auto& [slot, mark] : awaitingUpdate_) anyAwaiting = anyAwaiting || mark;
  if (anyAwaiting || List().AnySourceNeedsUpdate() || List().HasUnreadSources() ||
      !List().AllActiveSourcesUpToDate()) {
    const platform::PromptAnswer answer = doc_.Prompt().Ask(
        {platform::GetResourceString(platform::kIdsSourcesNotApplied), platform::PromptButtons::OkCancel,
         platform::PromptIcon::Warning, platform::PromptAnswer::Ok});
    if (answer == platform::PromptAnswer::Cancel) return false;
  }
  // The cache is switched off only once the dialog is sure to close; after Cancel it is still
  // needed.
  ResetSourceAvailabilityCache(false);
  if (doc_.DataConnection().IsOpen()) doc_.DataConnection().Close();
  // Without automatic connecting, no connect string stays behind in the options or the source list
  // once the dialog is closed.
  if (!AutoConnect()) {
    doc_.Options().AutoConnect.clear();
    List().ClearOdbcConnectStrings();
  }
  return true;
}

} // namespace vantrel::ui
