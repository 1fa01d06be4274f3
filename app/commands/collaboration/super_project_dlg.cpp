/*
 * Holds the logic of the project management dialog apart from its view: layout, enabled controls,
 * rows and the loading of children. An entry of listed_ and its row in rows_ share an id, while
 * the definitions in children_ are matched to entries by path key. Ticking a row reads its child
 * and keeps it only if the whole set still fits together; unticking drops it. The lists and
 * options belong to the caller and are edited in place, so OnCancel compares them with copies to
 * learn whether anything changed. OnInitDialog must run before ticks take effect.
 */
#include "app/commands/collaboration/super_project_dlg.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "app/core/settings/app_settings.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/file_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/path_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/script_doc.h"
#include "app/document/project_file/file_reference.h"
#include "app/document/project_file/project_element_reader.h"
#include "platform/language/language_codes.h"
#include "platform/strings/about_string_ids.h"
#include "platform/strings/proj_collab_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// Lower limits for the right and bottom edges, not for width and height: a window from left 100 to
// right 500 is extended to 650 and is then 550 wide.
constexpr int kMinimumRight = 650;
constexpr int kMinimumBottom = 295;

// Compares the stored bits: unlike ==, it tells 0.0 from -0.0 and finds a NaN equal to one of the
// same bits, which is why SamePercentile tests for NaN first.
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
// A percentile that is NaN on either side never matches.
bool SamePercentile(double a, double b) { return !std::isnan(a) && !std::isnan(b) && SameBits(a, b); }

// Decides whether two children may share one super project. A single differing option, level count
// or part of the last origin is enough to say no.
bool SameOptions(const ChildProjectRecord& a, const ChildProjectRecord& b) {
  const ChildComparedOptions& x = a.Options;
  const ChildComparedOptions& y = b.Options;
  // An option missing from this list is not compared, so a new one on which children must agree
  // has to be added here. The array deduces one element type for all entries, which is why the
  // floating-point options are compared separately below.
  const auto ints = [](const ChildComparedOptions& o) {
    return std::array{o.LeadingZeroMissing,
                      o.TrailingZeroMissing,
                      o.PadOutDeadSKUs,
                      o.NewProductsForecasting,
                      o.InclFileGrp,
                      o.AutoSortInput,
                      o.AllowSparseConv,
                      o.ZeroDemandDiscontinue,
                      o.ZeroDemandThreshold,
                      o.ForecastHorizon,
                      o.NameOnly,
                      o.QuickMode,
                      o.ExpTryConstLevel,
                      o.Outliers.Logic,
                      o.Outliers.MaxIterations,
                      o.Outliers.DisableCorrForInitial,
                      o.Outliers.DisableCorrForFinal,
                      o.Outliers.SetHistZeroFiniteThresh,
                      o.Outliers.SetHistZeroTotalThresh,
                      o.SkipDeadSKUs,
                      o.OverrideRows,
                      o.OverrideMode};
  };
  const auto origin = [](const ProjectSettingsRecord& s) {
    return std::array{s.LastOriginY1, s.LastOriginP1, s.LastOriginPpy, s.LastOriginPpc};
  };
  return a.LevelCount == b.LevelCount && ints(x) == ints(y) &&
         SamePercentile(x.LowerPercentile, y.LowerPercentile) &&
         SamePercentile(x.UpperPercentile, y.UpperPercentile) &&
         SameBits(x.Outliers.SigmaThreshold, y.Outliers.SigmaThreshold) &&
         origin(a.Settings) == origin(b.Settings);
}

bool SameName(const std::string& a, const std::string& b) { return platform::CompareNoCase(a, b) == 0; }

// The first period for which both rows hold a formula and the texts differ (letter case
// ignored).
std::optional<int> FirstDifferingFormula(const ExtType& a, const ExtType& b) {
  for (const auto& [period, cell] : a.formulas) {
    const auto other = b.formulas.find(period);
    // A period without text on either side is no conflict: formulas for periods 1 and 3 against
    // formulas for 3 and 4 are compared for period 3 only.
    if (other == b.formulas.end() || cell.text.empty() || other->second.text.empty()) continue;
    if (!SameName(cell.text, other->second.text)) return period;
  }
  return std::nullopt;
}

// Looks through every pair of rows with the same kind and name, and returns the text that names
// the first pair in conflict, or nothing when all agree.
std::optional<std::string> RowConflict(const ChildProjectRecord& first, const ChildProjectRecord& other,
                                       const app::PeriodLabelStyle& style) {
  for (const ExtType& row : first.RowDefinitions) {
    for (const ExtType& theirs : other.RowDefinitions) {
      if (row.kind != theirs.kind || !SameName(row.name, theirs.name)) continue;
      // A row's code is its braced name here; rows of one name always share their code.
      if (const std::optional<int> period = FirstDifferingFormula(row, theirs)) {
        const int ppy = first.Settings.LastOriginPpy;
        std::string text = row.name + " ";
        // Without a positive period and periods per year no label can be formed; the text is then
        // the row's name and a blank.
        if (*period >= 1 && ppy >= 1) text += app::FormatPeriodLabel(*period, ppy, style);
        return text;
      }
    }
  }
  return std::nullopt;
}

// Both conditions are needed: a child in mode 13 with an empty connection text counts as not
// reading through ODBC.
bool ReadsThroughOdbc(const ChildProjectRecord& child) {
  return child.Options.DataMode == 13 && !child.ODBCConnect.empty();
}

std::string ActiveSourceNames(const DataSourceList& sources) {
  std::string names;
  for (const DataSourceDef& source : sources.sources) {
    if (!source.Active) continue;
    if (!names.empty()) names += ", ";
    // The path of an ODBC source is shown whole; a file source is shortened to its file name.
    names += source.IsODBC ? source.Path : app::GetPathFileName(source.Path);
  }
  return names;
}

std::string Resource(int id) { return platform::GetResourceString(id); }

// The option each check box exchanges; null for another control.
int* OptionField(ImportSwitches& o, int control) {
  // IsOptionTicked reads and OnOptionChange writes through this one table, so they agree on the
  // field behind a box. A control without a case here reads as unticked and ignores changes.
  switch (control) {
    case kPmImportSet:
      return &o.bImportSet;
    case kPmImportScript:
      return &o.bImportScript;
    case kPmImportHelpers:
      return &o.bImportHelpers;
    case kPmEraseHelpers:
      return &o.bEraseHelpers;
    case kPmImportMods:
      return &o.ImportMods;
    case kPmEraseMods:
      return &o.bEraseMods;
    case kPmImportExtData:
      return &o.bImportExtData;
    case kPmEraseExtData:
      return &o.bEraseExtData;
    case kPmImportOverrides:
      return &o.bImportOverrides;
    case kPmEraseOverrides:
      return &o.bImportUnnamed;
    case kPmImportCgf:
      return &o.bImportCGF;
    case kPmEraseCgf:
      return &o.bEraseCGF;
    case kPmImportBaselines:
      return &o.bImportBaselines;
    case kPmEraseBaselines:
      return &o.bEraseBaselines;
    case kPmImportArchForecasts:
      return &o.bImportArchForecasts;
    case kPmImportBookmarks:
      return &o.bImportBookmarks;
    case kPmImportMappedHist:
      return &o.bImportMappedHist;
    default:
      return nullptr;
  }
}

} // namespace

// Places the list on the left, the check boxes in a column along the right edge and the buttons
// along the bottom. Everything is measured from the window's edges, so these are raised to their
// minimum first.
ProjMgmtLayout ComputeProjMgmtLayout(app::Rect window, PmSize checkBox, PmSize button) {
  ProjMgmtLayout layout;
  window.right = std::max(window.right, kMinimumRight);
  window.bottom = std::max(window.bottom, kMinimumBottom);
  layout.window = window;
  const int w = checkBox.width;
  const int h = checkBox.height;
  auto& at = layout.controls;
  const int listX = window.left + 18;
  // Leaves 12 units free on two sides. With left 0, right 650 and boxes 150 wide, the list runs
  // from 18 to 458 and the boxes start at 470; its lower end is at bottom - 48, the buttons at
  // bottom - 36.
  at[kPmList] = {listX, window.top + 33, window.right - w - 42 - listX, window.bottom - window.top - 81};
  const int mainX = window.right - w - 30;
  const int eraseX = window.right - w - 15;
  at[kPmSeparator] = {mainX, window.top + 33, w, h};
  // p is the running top of the column; the boxes drawn at p + 5 do not move it by those 5.
  int p = window.top + h + 38;
  at[kPmImportSet] = {mainX, p, w, h};
  p += h;
  at[kPmImportScript] = {mainX, p + 5, w, h};
  const std::array<std::pair<int, int>, 7> groups{{{kPmImportHelpers, kPmEraseHelpers},
                                                   {kPmImportMods, kPmEraseMods},
                                                   {kPmImportExtData, kPmEraseExtData},
                                                   {kPmImportOverrides, kPmEraseOverrides},
                                                   {kPmImportCgf, kPmEraseCgf},
                                                   {kPmImportBaselines, kPmEraseBaselines},
                                                   {kPmImportArchForecasts, 0}}};
  for (const auto& [main, erase] : groups) {
    // With top 0 and h 17, the first import box is at 99 and its erase box at 121, ending at 138.
    // p stays at 116, so the next import box comes at 143, 5 below.
    p += h + 10;
    at[main] = {mainX, p, w, h};
    // A 0 marks an import that has no erase box; p then stays on the import box.
    if (erase == 0) continue;
    p += h;
    at[erase] = {eraseX, p + 5, w, h};
  }
  // p still stands on the archived forecasts box, the last group having no erase box, so these two
  // follow in steps of h + 5.
  at[kPmImportBookmarks] = {mainX, p + h + 5, w, h};
  at[kPmImportMappedHist] = {mainX, p + 2 * (h + 5), w, h};
  const int buttonY = window.bottom - 36;
  int x = window.left + 18;
  const std::array<std::pair<int, int>, 5> buttons{{{kPmAdd, 0},
                                                    {kPmRemove, button.width + 12},
                                                    {kPmOk, button.width + 24},
                                                    {kPmCancel, button.width + 12},
                                                    {kPmHelp, button.width + 12}}};
  // Each advance counts from the button before. With a width of 75 the buttons start at 18, 105,
  // 204, 291 and 378, which leaves a double gap before OK.
  for (const auto& [id, advance] : buttons) {
    x += advance;
    at[id] = {x, buttonY, button.width, button.height};
  }
  return layout;
}

// Computes the state of the controls from the options and the project's state alone, without
// touching the dialog, so it has to be asked again after each change.
std::map<int, ControlState> ComputeProjMgmtControls(const ImportSwitches& o, const ProjMgmtState& state) {
  std::map<int, ControlState> controls;
  // Data that was read but gave no items does not count as loaded.
  const bool loaded = state.projectState >= kStateDataRead && state.hasItems;
  const bool freshOrLoaded = state.fresh || loaded;
  const auto set = [&controls](int id, bool enabled) { controls[id] = {true, enabled}; };
  set(kPmImportSet, state.fresh);
  set(kPmImportScript, true);
  for (const int id : {kPmImportHelpers, kPmImportMods, kPmImportExtData, kPmImportCgf, kPmImportBaselines,
                       kPmImportArchForecasts})
    set(id, freshOrLoaded);
  set(kPmImportOverrides, state.fresh || state.projectState >= kStateForecastMade);
  const std::array<std::tuple<int, int, int>, 6> erase{
      {{kPmEraseHelpers, kPmImportHelpers, o.bImportHelpers},
       {kPmEraseMods, kPmImportMods, o.ImportMods},
       {kPmEraseExtData, kPmImportExtData, o.bImportExtData},
       {kPmEraseOverrides, kPmImportOverrides, o.bImportOverrides},
       {kPmEraseCgf, kPmImportCgf, o.bImportCGF},
       {kPmEraseBaselines, kPmImportBaselines, o.bImportBaselines}}};
  // Reads the import boxes' states, so those must be set before this loop. In a project that is
  // not fresh and has no forecast, the overrides import is disabled, and its erase box with it,
  // even if the option is still ticked.
  for (const auto& [id, importId, ticked] : erase) set(id, controls[importId].enabled && ticked != 0);
  set(kPmImportBookmarks, state.fresh || state.projectState >= kStateForecastMade);
  controls[kPmImportMappedHist] = {false, freshOrLoaded}; // the option is not offered
  set(kPmRemove, state.rowSelected);
  // A ticked import counts even while its box is disabled; the erase options do not count.
  const bool anyImport = o.bImportSet || o.bImportScript || o.bImportHelpers || o.ImportMods ||
                         o.bImportExtData || o.bImportOverrides || o.bImportCGF || o.bImportBaselines ||
                         o.bImportArchForecasts || o.bImportBookmarks || o.bImportMappedHist;
  set(kPmOk, state.loadedChildren > 0 && anyImport);
  return controls;
}

// Measures each child against the first, so none or a single child is consistent. The conflict
// text is filled only for a differing row; when options differ it stays empty, and
// LoadChildProject then leaves the detail out of its message.
bool AreChildrenConsistent(const std::vector<ChildProjectRecord>& children,
                           const app::PeriodLabelStyle& style, std::string& conflict) {
  conflict.clear();
  for (std::size_t i = 1; i < children.size(); ++i) {
    if (!SameOptions(children.front(), children[i])) return false;
    if (const std::optional<std::string> row = RowConflict(children.front(), children[i], style)) {
      conflict = *row;
      return false;
    }
  }
  return true;
}

// Accepts children of which none reads through ODBC, refuses a mixture, and otherwise wants the
// same connection text in all, letter case included. An empty list is accepted by the first test,
// so front() is never called on it.
bool HasSingleOdbcConnection(const std::vector<ChildProjectRecord>& children) {
  if (std::none_of(children.begin(), children.end(), ReadsThroughOdbc)) return true;
  if (!std::all_of(children.begin(), children.end(), ReadsThroughOdbc)) return false;
  return std::all_of(children.begin(), children.end(), [&children](const ChildProjectRecord& child) {
    return child.ODBCConnect == children.front().ODBCConnect;
  });
}

CProjMgmtDlg::CProjMgmtDlg(CScriptDoc& doc, std::vector<ChildProjectRecord>& children,
                           ImportSwitches& options, std::vector<ListedProj>& listed)
    : doc_(doc), children_(children), options_(options), listed_(listed) {
  // The box for this option is hidden, so a value left from earlier could not be unticked and
  // would count as an import when OK is enabled.
  options_.bImportMappedHist = 0;
  for (ListedProj& entry : listed_) entry.id = nextId_++;
  // Copied after the ids are given, so that both lists start with the same ids.
  listedCopy_ = listed_;
}

// Builds the rows for the listed files and ticks those whose child is already loaded, then lists
// the loaded children that had no entry.
void CProjMgmtDlg::OnInitDialog() {
  childrenCopy_ = children_;
  for (ListedProj& entry : listed_) {
    entry.Size = ChildProjectSize(entry.Path);
    // With alreadyListed true, no entry is appended to listed_; an append would invalidate the
    // reference this loop holds.
    CheckChildProject(entry, true);
    if (ProjMgmtRow* row = FindRow(entry.id); row && IsLoaded(entry.Path)) row->ticked = true;
  }
  // A loaded child whose file is not listed is listed, so that its row has an entry.
  for (const ChildProjectRecord& child : children_) {
    const bool listed = std::any_of(listed_.begin(), listed_.end(), [&child](const ListedProj& entry) {
      return ChildPathKey(entry.Path) == ChildPathKey(child.Path);
    });
    // A loaded child whose file no longer exists gets no row but stays in children_.
    if (listed || !app::IsExistingFile(child.Path)) continue;
    ListedProj entry = ListedEntry(child.Path, project_file::FileWriteTimeUtc(child.Path).value_or(0),
                                   ChildProjectSize(child.Path));
    entry.id = nextId_++;
    listed_.push_back(entry);
    // Added to the copy as well, or closing the dialog untouched would look like a change to
    // OnCancel.
    listedCopy_.push_back(entry);
    rows_.push_back(MakeRow(entry, child));
    rows_.back().ticked = true;
  }
  // Set last: until then OnItemChanged ignores the ticks a view may send while it is being filled.
  initialised_ = true;
}

// False only when a tick was refused and the row stays unticked. Calls that are ignored, such as
// one for an unknown id, return true.
bool CProjMgmtDlg::OnItemChanged(int entryId, bool ticked) {
  ProjMgmtRow* row = FindRow(entryId);
  const ListedProj* entry = FindEntry(entryId);
  // The comparison with the present state keeps a repeated tick from loading the same child twice.
  if (!initialised_ || row == nullptr || entry == nullptr || row->ticked == ticked) return true;
  if (!ticked) {
    RemoveLoaded(entry->Path);
    row->ticked = false;
    return true;
  }
  // A row with an error is refused without reading its file again.
  if (!row->error.empty() || !LoadChildProject(*entry)) {
    row->ticked = false;
    return false;
  }
  row->ticked = true;
  return true;
}

// Returns how many of the files do not exist. A file that CheckChildProject drops, because it is
// already listed or cannot be read, is not counted. New rows start unticked.
int CProjMgmtDlg::OnAddProject(const std::vector<std::string>& files) {
  int missing = 0;
  for (const std::string& file : files) {
    if (!app::IsExistingFile(file)) {
      ++missing;
      continue;
    }
    CheckChildProject(
        ListedEntry(file, project_file::FileWriteTimeUtc(file).value_or(0), ChildProjectSize(file)), false);
  }
  return missing;
}

void CProjMgmtDlg::OnRemoveProject(const std::vector<int>& entryIds) {
  for (const int id : entryIds) {
    const auto entry =
        std::find_if(listed_.begin(), listed_.end(), [id](const ListedProj& e) { return e.id == id; });
    if (entry == listed_.end()) continue;
    // The path is needed before the entry is erased, which ends the iterator. Loaded child, row,
    // entry and selection all go together, so no id is left pointing at nothing.
    RemoveLoaded(entry->Path);
    std::erase_if(rows_, [id](const ProjMgmtRow& row) { return row.entryId == id; });
    listed_.erase(entry);
    if (selected_ == id) selected_.reset();
  }
}

// Carries a password accepted for a path over to the child's settings. Unticking a child does not
// clear its path from acceptedPaths_, so the acceptance is still known when the child is loaded
// again.
void CProjMgmtDlg::OnOK() {
  for (ChildProjectRecord& child : children_) {
    if (!child.Settings.passwordAccepted && acceptedPaths_.contains(ChildPathKey(child.Path)))
      child.Settings.passwordAccepted = true;
  }
}

// Returns whether the dialog may close; applied tells the view whether that counts as OK.
bool CProjMgmtDlg::OnCancel(bool& applied) {
  applied = false;
  // Only the two lists are compared; changed import options alone do not raise the question.
  if (ChildFileListsEqual(listed_, listedCopy_) && ChildRecordListsEqual(children_, childrenCopy_))
    return true;
  // The file the user opened: the archive of a zipped project, not its unpacked definition.
  const std::string text = app::FillFormatMarkers(
      Resource(platform::kIdsApplyChangesTo),
      {doc_.Location().PathName().empty() ? doc_.Location().ProjectFilePath() : doc_.Location().PathName()});
  switch (doc_.Prompt().Ask({text, platform::PromptButtons::YesNoCancel, platform::PromptIcon::Question,
                             platform::PromptAnswer::Cancel})) {
    case platform::PromptAnswer::Yes:
      OnOK();
      applied = true;
      return true;
    // Closes without restoring anything: the caller's lists stay as they were edited.
    case platform::PromptAnswer::No:
      return true;
    // Cancel and any other answer keep the dialog open.
    default:
      return false;
  }
}

bool CProjMgmtDlg::IsOptionTicked(int control) const {
  const int* field = OptionField(options_, control);
  return field != nullptr && *field != 0;
}

void CProjMgmtDlg::OnOptionChange(int control, bool ticked) {
  if (int* field = OptionField(options_, control)) *field = ticked ? 1 : 0;
}

// The order is that of the texts of a row; a column moved here must move in MakeRow too, and in
// CheckChildProject, which writes the name and comment columns of an unreadable child.
std::array<std::string, 7> CProjMgmtDlg::ColumnTitles() {
  return {Resource(platform::kIdsHeadingProject),      Resource(platform::kIdsWordTimeStamp),
          Resource(platform::kIdsHeadingOrigin),       Resource(platform::kIdsWordComment),
          Resource(platform::kIdsWordVersion),         Resource(platform::kIdsHeadingAttributes),
          Resource(platform::kIdsHelperPeriodsPerYear)};
}

std::string CProjMgmtDlg::AddProjectFilter() {
  const std::string all = Resource(platform::kIdsFilterProjects);
  // An empty text for the full filter falls back to the plain one.
  return all.empty() ? Resource(platform::kIdsFilterPlainOnly) : all;
}

std::string CProjMgmtDlg::AddProjectFolder() const {
  return doc_.RunSession().Settings().Paths.ProjectDirectory;
}

// Empty for an unknown entry or a file that has gone. The date is read from the file at each call,
// while the size and the region are those kept in the entry.
std::string CProjMgmtDlg::RowTooltip(int entryId) const {
  const ListedProj* entry = FindEntry(entryId);
  if (entry == nullptr || !app::IsExistingFile(entry->Path)) return {};
  const std::optional<std::int64_t> written = project_file::FileWriteTimeUtc(entry->Path);
  std::string tip = entry->Path + "\r\n";
  tip += Resource(platform::kIdsDateModified) + " " +
         (written ? app::FormatDateTimeLocale(app::TimeToOleDate(*written)) : std::string()) + "\r\n";
  tip += Resource(platform::kIdsWordSize) + " " + FormatByteSize(static_cast<double>(entry->Size)) + "\r\n";
  tip += Resource(platform::kIdsWordRegion) + ": " + entry->Region;
  if (doc_.RunSession().DebugKeys()) {
    tip += "\r\nResource DLL language: " + platform::GetLanguageName(entry->ResourceLanguage);
    tip += "\r\nOS: " + entry->OS;
    tip += "\r\nEdition: " + entry->Edition;
  }
  return tip;
}

std::map<int, ControlState> CProjMgmtDlg::UpdateControls() const {
  ProjMgmtState state;
  // A project without sources counts as fresh, which enables the offered imports whatever its
  // state.
  state.fresh = !doc_.HasProjectSources();
  state.projectState = doc_.GetProjectState();
  state.hasItems = doc_.GetMainItemCount() > 0;
  state.rowSelected = selected_.has_value();
  state.loadedChildren = children_.size();
  return ComputeProjMgmtControls(options_, state);
}

bool CProjMgmtDlg::AreChildrenConsistent(std::string& conflict) const {
  // The qualifier is needed: inside the class the bare name finds only the member.
  return vantrel::AreChildrenConsistent(children_, doc_.LabelStyle(), conflict);
}

bool CProjMgmtDlg::HasSingleOdbcConnection() const { return vantrel::HasSingleOdbcConnection(children_); }

// Reads the child of a ticked row and adds it to children_ if it fits the ones already there.
// False means it was not added.
bool CProjMgmtDlg::LoadChildProject(const ListedProj& entry) {
  ChildProjectRecord record;
  if (!ReadChildDefinition(doc_, entry.Path, record, acceptedPaths_, true)) return false;
  // A child saved by a newer program may hold what this one cannot read.
  if (!WarnIfNewerProjectVersion(doc_, record.Settings)) return false;
  // Appended before the checks because they look at the whole set; each refusal below removes it
  // again, so a failed load leaves children_ as it was.
  children_.push_back(std::move(record));
  std::string conflict;
  if (!AreChildrenConsistent(conflict)) {
    children_.pop_back();
    std::string text = Resource(platform::kIdsChildSettingsInconsistent);
    if (!conflict.empty()) text += " (" + conflict + ")";
    return Refuse(text);
  }
  // Missing input files matter only when the script import is ticked, and are let through when the
  // session has its debug keys on.
  if (!doc_.RunSession().DebugKeys() && options_.bImportScript != 0 &&
      !children_.back().Settings.dataSources.AllActiveSourcesAvailable()) {
    children_.pop_back();
    return Refuse(Resource(platform::kIdsWordError) + " - " + Resource(platform::kIdsInputFilesMissing));
  }
  if (!HasSingleOdbcConnection()) {
    children_.pop_back();
    return Refuse(Resource(platform::kIdsOnlyOneOdbcConnection));
  }
  return true;
}

// Reads the definition of a listed or newly added file and makes its row, without loading the
// child. The entry comes by value, so what is learned here has to be written back to the stored
// one by its id.
void CProjMgmtDlg::CheckChildProject(ListedProj entry, bool alreadyListed) {
  const std::string key = ChildPathKey(entry.Path);
  if (!alreadyListed) {
    // The same file under another relative path, or the project itself, is not listed again.
    const bool listed = std::any_of(listed_.begin(), listed_.end(),
                                    [&key](const ListedProj& e) { return ChildPathKey(e.Path) == key; });
    // An empty path is skipped, so a project that lacks one of its two paths is compared by the
    // other alone.
    const auto own = [&key](const std::string& path) { return !path.empty() && key == ChildPathKey(path); };
    // A zipped project is known by its archive; its definition lies unpacked elsewhere.
    if (listed || own(doc_.Location().ProjectFilePath()) || own(doc_.Location().PathName())) return;
  }
  ChildProjectRecord child;
  if (!ReadChildDefinition(doc_, entry.Path, child, acceptedPaths_, false)) {
    // A listed entry that cannot be read keeps a row, so every row stays with its entry.
    if (!alreadyListed) return;
    ProjMgmtRow row;
    row.entryId = entry.id;
    row.texts[0] = app::GetPathFileName(entry.Path);
    row.error = Resource(platform::kIdsProjectNotConverted);
    row.error = app::FillFormatMarkers(row.error, {entry.Path});
    row.texts[3] = row.error; // the comment column says why the row cannot be ticked
    rows_.push_back(std::move(row));
    return;
  }
  // What the tooltip tells of the program and system that saved the child.
  const ProjectInformation& information = child.Settings.information;
  entry.Region = information.ProjectLocaleDesc;
  entry.ResourceLanguage = information.ProjectResourceLanguage;
  entry.Edition = information.Product;
  entry.OS = information.ClientWinVer;
  if (!alreadyListed) {
    // The id is given only once the file has passed all tests, and before MakeRow copies it into
    // the row, which is later found by it.
    entry.id = nextId_++;
    listed_.push_back(entry);
  } else if (ListedProj* stored = FindEntry(entry.id)) {
    stored->Region = entry.Region;
    stored->ResourceLanguage = entry.ResourceLanguage;
    stored->Edition = entry.Edition;
    stored->OS = entry.OS;
  }
  rows_.push_back(MakeRow(entry, child));
}

// Fills the texts in the order of ColumnTitles from the entry and the child's definition; the
// caller sets the tick.
ProjMgmtRow CProjMgmtDlg::MakeRow(const ListedProj& entry, const ChildProjectRecord& child) const {
  ProjMgmtRow row;
  row.entryId = entry.id;
  const std::string file = app::GetPathFileName(entry.Path);
  // The extension is compared without regard to letter case. An archive keeps it in the name
  // shown, which tells it from a plain project of the same base name.
  row.texts[0] = platform::CompareNoCase(app::GetPathExtension(entry.Path), "VTZip") == 0
                     ? file
                     : app::GetPathBaseName(file);
  row.texts[1] = app::FormatDateTimeLocale(app::TimeToOleDate(entry.TimeStamp));
  const ProjectSettingsRecord& s = child.Settings;
  // The label is made from a running period number: year 2023, period 4 and 12 periods per year
  // give 2023 * 12 + 4 = 24280. A zero in any of the four parts means there is no origin to show.
  row.texts[2] = s.LastOriginY1 != 0 && s.LastOriginP1 != 0 && s.LastOriginPpy != 0 && s.LastOriginPpc != 0
                     ? app::FormatPeriodLabel(s.LastOriginY1 * s.LastOriginPpy + s.LastOriginP1,
                                              s.LastOriginPpy, doc_.LabelStyle())
                     : "NA";
  // The first case that applies wins: a changed project file outranks missing input files, and
  // those outrank changed ones. Only when all is up to date does the column name the sources.
  if (!IsChildFileUpToDate(entry))
    row.texts[3] = Resource(platform::kIdsNewerVersionAvailable);
  else if (!s.dataSources.AllActiveSourcesAvailable())
    row.texts[3] = Resource(platform::kIdsInputFilesMissing);
  else if (s.dataSources.AllActiveSourcesUpToDate())
    row.texts[3] = ActiveSourceNames(s.dataSources);
  else
    row.texts[3] = Resource(platform::kIdsInputFilesChanged);
  row.texts[4] = s.information.Version;
  row.texts[5] = std::to_string(child.LevelCount);
  row.texts[6] = std::to_string(s.LastOriginPpy);
  return row;
}

// The pointer leads into listed_ and holds only until an entry is added or removed; null for an
// unknown id.
ListedProj* CProjMgmtDlg::FindEntry(int entryId) {
  const auto found = std::find_if(listed_.begin(), listed_.end(),
                                  [entryId](const ListedProj& e) { return e.id == entryId; });
  return found == listed_.end() ? nullptr : &*found;
}

const ListedProj* CProjMgmtDlg::FindEntry(int entryId) const {
  // The cast only shares the search; the other overload changes nothing.
  return const_cast<CProjMgmtDlg*>(this)->FindEntry(entryId);
}

// As with FindEntry, the pointer does not outlast a change in the number of rows.
ProjMgmtRow* CProjMgmtDlg::FindRow(int entryId) {
  const auto found = std::find_if(rows_.begin(), rows_.end(),
                                  [entryId](const ProjMgmtRow& r) { return r.entryId == entryId; });
  return found == rows_.end() ? nullptr : &*found;
}

bool CProjMgmtDlg::IsLoaded(const std::string& path) const {
  const std::string key = ChildPathKey(path);
  return std::any_of(children_.begin(), children_.end(),
                     [&key](const ChildProjectRecord& child) { return ChildPathKey(child.Path) == key; });
}

// Does nothing when no child has this path, so OnRemoveProject can call it for unticked rows as
// well.
void CProjMgmtDlg::RemoveLoaded(const std::string& path) {
  const std::string key = ChildPathKey(path);
  std::erase_if(children_,
                [&key](const ChildProjectRecord& child) { return ChildPathKey(child.Path) == key; });
}

// Reports the text and returns false, so that LoadChildProject can end with it.
bool CProjMgmtDlg::Refuse(std::string text) {
  doc_.ReportError(text);
  return false;
}

} // namespace vantrel
