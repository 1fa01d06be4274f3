/*
 * Lets the user edit the output options of a numeric report, with the document's own option record
 * as the working state. LoadControls copies the record into the controls and SaveControls copies
 * it back. Every edit goes through SetModifiedIfReady, which saves, settles options that exclude
 * or force one another, and then recomputes which controls are enabled. Leaving or applying the
 * page first checks that the separators do not clash with the decimal symbol. The precision mode
 * and the application defaults are shared with the other pages through the sheet, so a change of
 * file type here also affects the include page.
 */
#include "app/commands/reports/output_format_page.h"

#include <algorithm>
#include <array>

#include "app/commands/reports/output_include_page.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {
namespace {

// String ids of the list entries.
inline constexpr int kIdsVertical = 33825;
inline constexpr int kIdsHorizontal = 33538;
inline constexpr int kIdsFixedWidth = 33499;
inline constexpr int kIdsSpace = 33765;
inline constexpr int kIdsComma = 33379;
inline constexpr int kIdsTab = 33785;
inline constexpr int kIdsEnter = 33399;
inline constexpr int kIdsCarriageReturn = 33398;
inline constexpr int kIdsSemicolon = 33753;
inline constexpr int kIdsPeriod = 33450;
inline constexpr int kSemicolon = 59;
inline constexpr int kHintNumericOutput = 8;

// Modes 1 and 11 have both a field and a record separator; mode 2 is delimited too, but its record
// separator is fixed.
bool IsTextMode(int mode) { return mode == kDataModeText || mode == kDataModeTxt; }
bool IsDelimitedMode(int mode) { return IsTextMode(mode) || mode == kDataModeRuz; }
// Modes whose connection text names the output database: the ODBC data source, the SQLite
// file and the old table mode.
bool UsesConnectionText(int mode) { return IsTableOutputMode(mode) || mode == kDataModeSqlite; }

// Gives -1 when the stored value has no entry. Mode 5, for instance, is missing from the data mode
// list, so a record holding it opens with nothing selected.
int SelectedValue(const std::vector<FormatListEntry>& entries, int value) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const FormatListEntry& e) { return e.value == value; })
             ? value
             : -1;
}

// A list with nothing selected leaves its option alone: a record holding a mode the list does
// not offer (json without the debug keys) keeps it.
void StoreSelected(int selected, std::int32_t& option) {
  // Zero has to pass, because it is the stored value of the vertical orientation.
  if (selected >= 0) option = selected;
}

using O = _inivalex;
// The sixteen values Set as Default copies, besides the prefix.
constexpr std::array<std::int32_t O::*, 15> kDefaultValues = {
    &O::OutputDefaultUnits,
    &O::OutputDefaultHier,
    &O::Headings,
    &O::UseQuotes,
    &O::OutputSingleFile,
    &O::ExcludeGrpTotalsOut,
    &O::ExcludeSingularItems,
    &O::InclPlaceholder,
    &O::RecordBreakUp,
    &O::UseXactionLayout,
    &O::ReportDataMode,
    &O::Orientation,
    &O::FieldDelimiter,
    &O::RecordDelimiter,
    &O::OutputDecimal,
};

} // namespace

// The entries carry fixed text and a zero textId, unlike the other lists, which carry string ids.
std::vector<FormatListEntry> DataModeEntries(bool debugKeys) {
  std::vector<FormatListEntry> entries = {
      {0, "xls", kDataModeXls}, {0, "xlsx", kDataModeXlsx}, {0, "csv", kDataModeCsv}};
  if (debugKeys) entries.push_back({0, "json", kDataModeJson});
  entries.insert(entries.end(), {{0, "txt", kDataModeTxt},
                                 {0, "ODBC", kDataModeOdbc},
                                 {0, "xml", kDataModeXml},
                                 {0, "Ruz", kDataModeRuz},
                                 {0, "SQLite", kDataModeSqlite}});
  return entries;
}

std::vector<FormatListEntry> OrientationEntries() { return {{kIdsVertical, {}, 0}, {kIdsHorizontal, {}, 1}}; }

// The value 87 marks fixed-width columns and is what IsFixedWidthTextOutput looks for. Space,
// comma, tab and semicolon are stored as their character codes.
std::vector<FormatListEntry> FieldSeparatorEntries() {
  return {{kIdsFixedWidth, {}, 87}, {kIdsSpace, {}, 32},          {kIdsComma, {}, 44},    {kIdsTab, {}, 9},
          {kIdsEnter, {}, 8},       {kIdsCarriageReturn, {}, 10}, {kIdsSemicolon, {}, 59}};
}

// Has no fixed-width entry, since that choice belongs to the field separator alone.
std::vector<FormatListEntry> RecordSeparatorEntries() {
  return {{kIdsSpace, {}, 32},          {kIdsTab, {}, 9},       {kIdsEnter, {}, 8}, {kIdsComma, {}, 44},
          {kIdsCarriageReturn, {}, 10}, {kIdsSemicolon, {}, 59}};
}

// The comma, 44, is also offered by both separator lists, which is why SeparatorsDiffer is needed.
std::vector<FormatListEntry> DecimalEntries() { return {{kIdsPeriod, {}, 46}, {kIdsComma, {}, 44}}; }

// Mode 11 without the transactions layout enables every control that depends on the mode. Ticking
// transactions then disables orientation and recordBreakUp but not its own box, so it can be
// unticked. Mode 13 leaves just singleFile on among them.
FormatPageEnabling FormatEnablingFor(int dataMode, bool transactionsLayout, bool defaultHierarchyOnly) {
  const auto oneOf = [dataMode](std::initializer_list<int> modes) {
    return std::find(modes.begin(), modes.end(), dataMode) != modes.end();
  };
  FormatPageEnabling e;
  e.prefix = !oneOf({5, 13});
  e.orientation = !oneOf({2, 5, 10, 13}) && !transactionsLayout;
  e.headings = !oneOf({5, 10, 13});
  e.singleFile = !oneOf({5, 10});
  e.recordBreakUp = !oneOf({2, 5, 10, 13}) && !transactionsLayout;
  e.transactions = !oneOf({2, 5, 10, 13});
  e.fieldSeparator = oneOf({1, 2, 11});
  e.recordSeparator = oneOf({1, 11});
  // Depends on the hierarchy option alone, whatever the data mode.
  e.excludeGroupTotals = !defaultHierarchyOnly;
  return e;
}

COutputFormatTab::COutputFormatTab(OptionPageSheet& sheet)
    : OptionPageConventions(sheet, kFormatPageId, PageCancel::kRestoreSavedCopies) {}

// The lists must be filled before LoadControls, because a value is selected only if its list
// contains it. OnPageModified must come after LoadControls, since it saves the controls first and
// would otherwise write their initial values over the options.
bool COutputFormatTab::OnInitDialog() {
  controls.dataModes = DataModeEntries(Document().RunSession().DebugKeys());
  controls.orientations = OrientationEntries();
  controls.fieldSeparators = FieldSeparatorEntries();
  controls.recordSeparators = RecordSeparatorEntries();
  controls.decimals = DecimalEntries();
  LoadControls();
  lastDataMode_ = Document().Options().ReportDataMode;
  NoteCreated();
  SetReady(true);
  OnPageModified();
  OnRowsChanged();
  return true;
}

// Any nonzero option shows as a ticked box. SaveControls writes back 0 or 1, so a stored 2 becomes
// 1.
void COutputFormatTab::LoadControls() {
  const _inivalex& o = Document().Options();
  controls.dataMode = SelectedValue(controls.dataModes, o.ReportDataMode);
  controls.orientation = SelectedValue(controls.orientations, o.Orientation);
  controls.fieldSeparator = SelectedValue(controls.fieldSeparators, o.FieldDelimiter);
  controls.recordSeparator = SelectedValue(controls.recordSeparators, o.RecordDelimiter);
  controls.decimal = SelectedValue(controls.decimals, o.OutputDecimal);
  controls.headings = o.Headings != 0;
  controls.excludeGroupTotals = o.ExcludeGrpTotalsOut != 0;
  controls.excludeEndItems = o.ExcludeSingularItems != 0;
  controls.singleFile = o.OutputSingleFile != 0;
  controls.recordBreakUp = o.RecordBreakUp != 0;
  controls.transactions = o.UseXactionLayout != 0;
  controls.defaultUnits = o.OutputDefaultUnits != 0;
  controls.defaultHierarchy = o.OutputDefaultHier != 0;
  controls.quotes = o.UseQuotes != 0;
  controls.placeholders = o.InclPlaceholder != 0;
  controls.prefix = o.ForecastPrefix;
}

void COutputFormatTab::SaveControls() {
  _inivalex& o = Document().Options();
  StoreSelected(controls.dataMode, o.ReportDataMode);
  StoreSelected(controls.orientation, o.Orientation);
  StoreSelected(controls.fieldSeparator, o.FieldDelimiter);
  StoreSelected(controls.recordSeparator, o.RecordDelimiter);
  StoreSelected(controls.decimal, o.OutputDecimal);
  o.Headings = controls.headings ? 1 : 0;
  o.ExcludeGrpTotalsOut = controls.excludeGroupTotals ? 1 : 0;
  o.ExcludeSingularItems = controls.excludeEndItems ? 1 : 0;
  o.OutputSingleFile = controls.singleFile ? 1 : 0;
  o.RecordBreakUp = controls.recordBreakUp ? 1 : 0;
  o.UseXactionLayout = controls.transactions ? 1 : 0;
  o.OutputDefaultUnits = controls.defaultUnits ? 1 : 0;
  o.OutputDefaultHier = controls.defaultHierarchy ? 1 : 0;
  o.UseQuotes = controls.quotes ? 1 : 0;
  o.InclPlaceholder = controls.placeholders ? 1 : 0;
  o.ForecastPrefix = controls.prefix;
}

// Reads the options and not the controls, so a caller that has just changed a control must save
// first.
void COutputFormatTab::OnRowsChanged() {
  const _inivalex& o = Document().Options();
  controls.enabling = FormatEnablingFor(o.ReportDataMode, o.UseXactionLayout != 0, o.OutputDefaultHier != 0);
}

// Does nothing until OnInitDialog has set the page ready, so filling the controls does not count
// as an edit. The group totals flag is read before OnPageModified, whose SaveControls overwrites
// it. Example: group totals is on and the user ticks end items; both are now 1, groupTotalsBefore
// is true, and group totals is cleared.
void COutputFormatTab::SetModifiedIfReady() {
  if (!Ready()) return;
  _inivalex& o = Document().Options();
  const bool groupTotalsBefore = o.ExcludeGrpTotalsOut != 0;
  SetModified(true);
  OnPageModified();
  ReadCheckRows(Sheet().precisionMode);
  if (o.ExcludeGrpTotalsOut != 0 && o.ExcludeSingularItems != 0) {
    // The box just checked wins.
    (groupTotalsBefore ? o.ExcludeGrpTotalsOut : o.ExcludeSingularItems) = 0;
    // The controls still show both boxes ticked; without a reload the next SaveControls would set
    // the cleared option again.
    LoadControls();
  }
  // The connection text names the output database of the database modes; it is forgotten
  // only when the mode moves to one that has none, so the chosen SQLite file survives edits.
  const int mode = o.ReportDataMode;
  // Going from 18 to 13 keeps the text, while going from 13 to 17 empties it.
  if (mode != lastDataMode_ && !UsesConnectionText(mode)) o.ODBCConnectOut.clear();
  lastDataMode_ = mode;
  // Column widths apply just to fixed-width text, so any other output puts the shared sheet back
  // to editing precisions.
  if (!IsFixedWidthTextOutput(o)) Sheet().precisionMode = true;
  // This mode dictates quotes, placeholders and the semicolon. They are set after the save and
  // then loaded into the controls, so a later save keeps them.
  if (mode == kDataModeRuz) {
    o.UseQuotes = 1;
    o.InclPlaceholder = 1;
    o.RecordDelimiter = kSemicolon;
    LoadControls();
  }
  OnRowsChanged();
}

// With mode 11, a comma as field separator and a comma as decimal symbol give false. Mode 2 has
// just its field separator tested, and modes such as csv always pass. The two separators are not
// compared with each other.
bool COutputFormatTab::SeparatorsDiffer() const {
  const _inivalex& o = Document().Options();
  if (!IsDelimitedMode(o.ReportDataMode)) return true;
  const bool fieldClash = o.FieldDelimiter == o.OutputDecimal;
  const bool recordClash = IsTextMode(o.ReportDataMode) && o.RecordDelimiter == o.OutputDecimal;
  return !fieldClash && !recordClash;
}

// Saves before testing, so after a refusal the options hold the clashing values while the page
// stays active for the user to correct them.
bool COutputFormatTab::OnKillActive() {
  SaveControls();
  if (SeparatorsDiffer()) return true;
  Document().Prompt().Ask(
      {"The field and record separators of a text output must differ from its decimal symbol.",
       platform::PromptButtons::Ok, platform::PromptIcon::Warning, platform::PromptAnswer::Ok});
  return false;
}

// Repeats the separator test because the sheet applies every created page, not just the active
// one. The saved copies are refreshed after the write-back, so that a later Cancel returns to the
// state applied here.
bool COutputFormatTab::OnApply() {
  if (!OnKillActive()) return false;
  ReadCheckRows(Sheet().precisionMode);
  WriteBackCheckRows();
  Sheet().RefreshSavedCopies();
  CScriptDoc& doc = Document();
  if (IsViewVisible(doc.ProjectSettings().views[kViewKindNumericOutput]))
    doc.UpdateViews(doc.GetVisibleViewKinds(), kHintNumericOutput);
  SetModified(false);
  return true;
}

// Each pair is a control id and the string id of its tip.
std::vector<ControlTooltip> COutputFormatTab::Tooltips() const {
  return TooltipsOf({{1368, 33899},
                     {1676, 33995},
                     {1150, 33892},
                     {1118, 33917},
                     {1119, 33920},
                     {1261, 34041},
                     {1075, 33903},
                     {1074, 33902},
                     {1366, 33936},
                     {1367, 34024},
                     {1372, 33900},
                     {1295, 34067},
                     {1167, 33979}});
}

// Changes the defaults in memory; ShowDesignSheet has them written to the settings file after OK.
// The closing OnPageModified finds no difference left and disables the button.
void COutputFormatTab::OnSetAsDefault() {
  SaveControls();
  const _inivalex& o = Document().Options();
  _inivalex& defaults = Sheet().AppDefaults();
  // The prefix is text, so it cannot sit in the table of integer members and is copied, and
  // compared, on its own.
  defaults.ForecastPrefix = o.ForecastPrefix;
  for (const auto value : kDefaultValues) defaults.*value = o.*value;
  OnPageModified();
}

// Saves first because the comparison with the defaults reads the options. One differing value is
// enough to enable Set as Default.
void COutputFormatTab::OnPageModified() {
  SaveControls();
  ReadCheckRows(Sheet().precisionMode);
  const _inivalex& o = Document().Options();
  const _inivalex& defaults = Sheet().AppDefaults();
  bool differs = defaults.ForecastPrefix != o.ForecastPrefix;
  for (const auto value : kDefaultValues) differs = differs || defaults.*value != o.*value;
  SetSetAsDefaultEnabled(differs);
}

// Runs when a page that already exists is shown again; the first showing goes through
// OnInitDialog.
bool COutputFormatTab::OnSetActive() {
  RefreshControls();
  return true;
}

} // namespace vantrel
