/*
 * Carries the settings between four places: the controls, the page's members, the page options and
 * the document. A change runs ReadControls, then StoreScale, then Refresh, which loads the scale
 * back, writes the controls and enables them by what they now show. The value scale is written to
 * the active item or the page options on each such change, while the series, grid, title and
 * filter settings reach the document in OnApply. The snapshot of the item's scale therefore has to
 * be taken before the first change and again after an Apply, or OnCancel would have nothing right
 * to go back to.
 */
#include "app/ui/graph/graph_components_page.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <tuple>
#include <utility>

#include "app/core/items/item.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/views/view_slot_rules.h"
#include "app/ui/dialogs/data_exchange.h"
#include "platform/language/language_texts.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

// How far a typed limit must lie from the old one to count as a change: with 10 kept, 10.000001 is
// taken as the same number and 10.001 as a new one.
constexpr double kScaleTolerance = 1e-5;
constexpr int kScaleAutomatic = 0;
constexpr int kScaleIncludeZero = 1;
constexpr int kScaleCustom = 2;
// Used only to compare what an edit shows with the value kept, so a number outside the spin's
// present range is still recognised as shown.
constexpr SpinRange kAnyWholeNumber{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};

std::string Decimal() { return platform::LocaleInfo::Instance().Decimal(); }

// A field's label as a message names it: without its colon.
std::string FieldName(int labelId) {
  std::string name = platform::DialogText(kGraphComponentsPageId, labelId);
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  return name;
}

void SetTextIfChanged(DialogControls& controls, int id, const std::string& text) {
  if (controls.Text(id) != text) controls.SetText(id, text);
}

} // namespace

CGraphComponentsDlg::CGraphComponentsDlg(PropertyPageBase& base, int viewKind)
    : CGraphPropertyPage(base, viewKind) {
  CViewSlot& slot = GetOrInsertViewSlot(Document().ProjectSettings().views, ViewKind());
  workingAttributes_ = slot.attrFilterTypes;
  yearOverYear_ = PageOptions().GraphType == 1;
  events_ = GetSeriesDisplay(DocumentStyles(), kGraphSeriesEvents);
  outliers_ = GetSeriesDisplay(DocumentStyles(), kGraphSeriesOutliers);
  CopyLabelOptions(PageOptions(), GetGraphOptions());
  LoadScale();
  // Taken while the item is still untouched: StoreScale later writes straight into the item, and
  // this copy is what OnCancel puts back.
  if (const ItemGraphScale* scale = ItemScale()) scaleSnapshot_ = *scale;
  grid_ = GetGraphOptions().ShowGrid != 0;
  ancestors_ = GetGraphOptions().GraphFullPath != 0;
  // An empty slot title means the user gave none, so the page shows the title made for the view.
  // OnApply repeats this choice to tell an edited title from an untouched one.
  windowTitle_ = slot.title.empty() ? GetViewTitle(Document(), ViewKind()) : slot.title;
}

// The active item's scale entry for this graph window, or null without an active item. Graph
// numbers start at 1 and the entries at 0, so window 1 uses entry 0. The item is looked up again
// on each call; the result points into the item, and a write through it changes the document at
// once.
ItemGraphScale* CGraphComponentsDlg::ItemScale() const {
  CItem* item = Document().GetActiveItem();
  if (item == nullptr) return nullptr;
  return &item->graphScales.Write()[static_cast<std::size_t>(GraphNumber() - 1)];
}

void CGraphComponentsDlg::OnInitDialog() {
  // Has to run before the filter controls are enabled, since AttributesEnabled only asks whether a
  // name was collected. Unnamed filter types get no entry.
  for (const std::string& name : Document().Definition().FilterTypes())
    if (!name.empty()) attributeNames_.push_back(name);
  Controls().Enable(kIdGcFilterLabel, AttributesEnabled());
  Controls().Enable(kIdGcFilter, AttributesEnabled());
  FillComboFromVector(attributes_, attributeNames_);
  SetCheckedTexts(attributes_, workingAttributes_);
  Refresh();
  // Set only after the controls are filled: until then SetModifiedIfReady returns at once, so
  // filling them does not count as a change by the user.
  Base().SetReady(true);
  OnPageModified();
}

// Takes mode and limits from the page options for a multi-item graph, else from the active item.
// Without an item the mode is automatic and the limits keep the values they had.
void CGraphComponentsDlg::LoadScale() {
  int mode = kScaleAutomatic;
  if (IsMultiItemGraph()) {
    mode = PageOptions().GraphScale;
    yMinimum_ = PageOptions().GraphYAxisMin;
    yMaximum_ = PageOptions().GraphYAxisMax;
  } else if (const ItemGraphScale* scale = ItemScale()) {
    mode = scale->nMode;
    yMinimum_ = scale->dMin;
    yMaximum_ = scale->dMax;
  }
  // Including zero is a variant of the automatic scale, so mode 1 sets both automatic_ and
  // includeZero_, while mode 2 sets custom_ alone.
  automatic_ = mode != kScaleCustom;
  includeZero_ = mode == kScaleIncludeZero;
  custom_ = mode == kScaleCustom;
}

// The reverse of LoadScale. Include zero counts only together with automatic, so a tick left over
// beside a custom scale is dropped; with neither automatic nor custom set the mode falls back to
// automatic. The limits are stored in each mode, so they are still there when the user returns to
// a custom scale.
void CGraphComponentsDlg::StoreScale() {
  int mode = kScaleAutomatic;
  if (automatic_ && includeZero_)
    mode = kScaleIncludeZero;
  else if (!automatic_ && custom_)
    mode = kScaleCustom;
  if (IsMultiItemGraph()) {
    PageOptions().GraphScale = mode;
    PageOptions().GraphYAxisMin = yMinimum_;
    PageOptions().GraphYAxisMax = yMaximum_;
  } else if (ItemGraphScale* scale = ItemScale()) {
    scale->nMode = mode;
    scale->dMin = yMinimum_;
    scale->dMax = yMaximum_;
  }
}

// Reads without bounds and with the locale's decimal sign. Infinity and NaN count as no number,
// because neither can be a limit of an axis.
std::optional<double> CGraphComponentsDlg::ReadNumber(int editId) const {
  const DdxOutcome read = ReadDdxDouble(Controls().Text(editId), kNoDdxBound, kNoDdxBound, Decimal(), {});
  if (!read.ok || !std::isfinite(read.value)) return std::nullopt;
  return read.value;
}

void CGraphComponentsDlg::ReadControls() {
  DialogControls& c = Controls();
  yearOverYear_ = c.IsChecked(kIdGcYearOverYear);
  GraphOptions& options = PageOptions();
  options.GraphNoZoom = c.IsChecked(kIdGcAllPeriods) ? 1 : 0;
  // A text that cannot be read leaves the old count in place, so a half-typed number does no harm;
  // RefusedInput reports it when the sheet wants to apply.
  const auto readSpin = [&c](int editId, int spinId, std::int32_t& value) {
    const DdxOutcome read = ReadDdxSpinInt(c.Text(editId), c.GetSpinRange(spinId), {});
    if (read.ok) value = read.integer;
  };
  readSpin(kIdGcPeriods, kIdGcPeriodsSpin, options.PeriodsToDisplay);
  readSpin(kIdGcYears, kIdGcYearsSpin, options.YearsToDisplay);
  grid_ = c.IsChecked(kIdGcGrid);
  ancestors_ = c.IsChecked(kIdGcAncestors);
  events_ = c.IsChecked(kIdGcEvents);
  outliers_ = c.IsChecked(kIdGcOutliers);
  windowTitle_ = c.Text(kIdGcWindowTitle);
  options.GraphXAxisLabel = c.Text(kIdGcXLabel);
  options.GraphYAxisLabel = c.Text(kIdGcYLabel);
  options.GraphTitle = c.Text(kIdGcChartTitle);
  options.GraphDefaultTitle = c.IsChecked(kIdGcVariableName) ? 1 : 0;
  automatic_ = c.IsChecked(kIdGcAutomatic);
  includeZero_ = c.IsChecked(kIdGcIncludeZero);
  custom_ = c.IsChecked(kIdGcCustom);
  // The same rule as for the spins: an edit without a usable number leaves the limit as it was.
  if (const std::optional<double> minimum = ReadNumber(kIdGcMinimum)) yMinimum_ = *minimum;
  if (const std::optional<double> maximum = ReadNumber(kIdGcMaximum)) yMaximum_ = *maximum;
  options.UseGraphGlobalScale = c.IsChecked(kIdGcAllItems) ? 1 : 0;
  options.GraphType = yearOverYear_ ? 1 : 0;
}

void CGraphComponentsDlg::WriteControls() {
  DialogControls& c = Controls();
  const GraphOptions& options = PageOptions();
  c.SetChecked(kIdGcTimeSeries, !yearOverYear_);
  c.SetChecked(kIdGcYearOverYear, yearOverYear_);
  c.SetChecked(kIdGcAllPeriods, options.GraphNoZoom != 0);
  // Refresh writes the controls after each change, also while the user types, so an edit is
  // rewritten only when its number differs from the one kept.
  const auto writeSpin = [&c](int editId, int value) {
    // A number the edit already shows stays as typed.
    const DdxOutcome shown = ReadDdxSpinInt(c.Text(editId), kAnyWholeNumber, {});
    if (!shown.ok || shown.integer != value) c.SetText(editId, FormatDdxSpinInt(value));
  };
  writeSpin(kIdGcPeriods, options.PeriodsToDisplay);
  writeSpin(kIdGcYears, options.YearsToDisplay);
  c.SetChecked(kIdGcGrid, grid_);
  c.SetChecked(kIdGcAncestors, ancestors_);
  c.SetChecked(kIdGcEvents, events_);
  c.SetChecked(kIdGcOutliers, outliers_);
  SetTextIfChanged(c, kIdGcWindowTitle, windowTitle_);
  SetTextIfChanged(c, kIdGcXLabel, options.GraphXAxisLabel);
  SetTextIfChanged(c, kIdGcYLabel, options.GraphYAxisLabel);
  SetTextIfChanged(c, kIdGcChartTitle, options.GraphTitle);
  c.SetChecked(kIdGcVariableName, options.GraphDefaultTitle != 0);
  c.SetChecked(kIdGcAutomatic, automatic_);
  c.SetChecked(kIdGcIncludeZero, includeZero_);
  c.SetChecked(kIdGcCustom, custom_);
  // A number the edit already shows stays as typed.
  if (ReadNumber(kIdGcMinimum) != yMinimum_) c.SetText(kIdGcMinimum, FormatDdxDouble(yMinimum_, Decimal()));
  // An unreadable text gives nullopt, which is unequal to any number, so the edit gets the kept
  // limit back.
  if (ReadNumber(kIdGcMaximum) != yMaximum_) c.SetText(kIdGcMaximum, FormatDdxDouble(yMaximum_, Decimal()));
  c.SetChecked(kIdGcAllItems, options.UseGraphGlobalScale != 0);
}

// Sets the upper end for the spin of the current layout and lowers a display count that exceeds
// it. Must run before the spin ranges are set and the controls written, as both use its results.
// Without an item everything stays as it was.
void CGraphComponentsDlg::UpdateSpinMaximum(const CItem* item) {
  if (item == nullptr) return;
  GraphOptions& options = PageOptions();
  const int history = item->GetHistoryCount(false);
  if (!yearOverYear_) {
    spinMaximum_ = history;
    // With no project data the history says nothing about the count the user wants, so the chosen
    // number of periods is kept.
    const bool hasData = Document().GetProjectState() > 1 && Document().GetMainItemCount() > 0;
    if (hasData && options.PeriodsToDisplay > history) options.PeriodsToDisplay = history;
    return;
  }
  int periods = history;
  // The mapped history can be longer than the item's own; the longer of the two decides how many
  // years there are.
  if (item->HasMappedHistory()) {
    const int mapped = static_cast<int>(item->GetMappedHistory(false).size());
    if (mapped > periods) periods = mapped;
  }
  // Stands in for a missing number of periods per year, which would otherwise be a division by
  // zero below.
  const int perYear = item->nPpy > 0 ? item->nPpy : 1;
  // Rounds up so that a begun year counts: 30 periods at 12 per year give 41 / 12 = 3 years. 130
  // periods give 11, which the cap lowers to 10.
  int years = (periods + perYear - 1) / perYear;
  if (years <= 0) return;
  if (years > kGraphYearsMax) years = kGraphYearsMax;
  spinMaximum_ = years;
  if (options.YearsToDisplay > years) options.YearsToDisplay = years;
}

// Reads some check boxes back from the controls, so it must run after WriteControls.
void CGraphComponentsDlg::EnableControls(const CItem* item) {
  DialogControls& c = Controls();
  c.Enable(kIdGcYearOverYear, item != nullptr && item->nPpy > 1);
  int scaled = 0;
  if (IsMultiItemGraph())
    scaled = PageOptions().GraphScale;
  else if (const ItemGraphScale* scale = ItemScale())
    scaled = scale->nMode == kScaleCustom ? 1 : 0;
  const bool allItems = c.IsChecked(kIdGcAllItems);
  c.Enable(kIdGcAllItems, scaled == 0);
  c.Enable(kIdGcAutomatic, !allItems);
  c.Enable(kIdGcCustom, !allItems);
  c.Enable(kIdGcMinimum, !allItems && scaled != 0);
  c.Enable(kIdGcMaximum, !allItems && scaled != 0);
  c.Enable(kIdGcIncludeZero, automatic_);
  c.Enable(kIdGcAllPeriods, !yearOverYear_);
  // Showing all periods makes the count meaningless and locks it, but only in the time-series
  // layout.
  const bool periodsEditable = !c.IsChecked(kIdGcAllPeriods) || yearOverYear_;
  c.Enable(kIdGcPeriods, periodsEditable);
  c.Enable(kIdGcPeriodsSpin, periodsEditable);
  for (const int id : {kIdGcPeriods, kIdGcPeriodsSpin, kIdGcPeriodsLabel}) c.Show(id, !yearOverYear_);
  for (const int id : {kIdGcYears, kIdGcYearsSpin, kIdGcYearsLabel}) c.Show(id, yearOverYear_);
}

void CGraphComponentsDlg::Refresh() {
  const CItem* item = Document().GetActiveItem();
  // Comes first because it may lower the counts that WriteControls then shows. The one maximum
  // serves both spins, since only the spin of the current layout is visible.
  UpdateSpinMaximum(item);
  Controls().SetSpinRange(kIdGcPeriodsSpin, {0, spinMaximum_});
  Controls().SetSpinRange(kIdGcYearsSpin, {0, spinMaximum_});
  // Overwrites the scale members with the stored scale, so a caller that changed them has to run
  // StoreScale before Refresh.
  LoadScale();
  WriteControls();
  EnableControls(item);
}

// Brings the members up to date with the controls, then offers "set as default" only while a title
// or label setting differs from the defaults.
void CGraphComponentsDlg::OnPageModified() {
  ReadControls();
  const GraphOptions& page = PageOptions();
  const GraphOptions& defaults = DefaultGraphOptions();
  const bool same =
      page.GraphTitle == defaults.GraphTitle && page.GraphDefaultTitle == defaults.GraphDefaultTitle &&
      page.GraphXAxisLabel == defaults.GraphXAxisLabel && page.GraphYAxisLabel == defaults.GraphYAxisLabel;
  Controls().Enable(kIdSetAsDefault, !same);
}

void CGraphComponentsDlg::SetModifiedIfReady() {
  if (!Base().Ready()) return;
  Base().SetModified(true);
  // The order matters: this reads the controls, StoreScale then saves the scale just read, and
  // only after that may Refresh load it again. With Refresh earlier, a newly chosen scale mode
  // would be lost.
  OnPageModified();
  StoreScale();
  workingAttributes_ = GetCheckedTexts(attributes_);
  Refresh();
}

void CGraphComponentsDlg::OnLayoutRadio() { (void)OnApply(); }

void CGraphComponentsDlg::OnClear() {
  // Setting the texts alone changes only the controls; the change path that follows reads the
  // empty texts into the page options.
  for (const int id : {kIdGcXLabel, kIdGcYLabel, kIdGcChartTitle}) Controls().SetText(id, {});
  SetModifiedIfReady();
}

void CGraphComponentsDlg::OnSetAsDefault() {
  // Picks up text typed since the last change. The closing OnPageModified compares again, so the
  // button greys once page and defaults agree.
  ReadControls();
  CopyLabelOptions(PageOptions(), DefaultGraphOptions());
  OnPageModified();
}

// Checks one limit against the other; value is the member that belongs to the edit. With limits 0
// and 100, a minimum of 100 is refused and 99 is taken. A text that is no number is left to
// RefusedInput to report.
std::optional<PageRefusal> CGraphComponentsDlg::Validate(int editId, double& value, bool minimum) {
  const double old = value;
  const std::optional<double> typed = ReadNumber(editId);
  if (!typed) return RefusedInput();
  if (std::fabs(*typed - old) < kScaleTolerance) return std::nullopt;
  const bool refused = minimum ? *typed >= yMaximum_ : *typed <= yMinimum_;
  // The old limit returns to the edit before the message shows, so the page never keeps a pair in
  // the wrong order from here.
  if (refused) {
    value = old;
    Controls().SetText(editId, FormatDdxDouble(old, Decimal()));
    WriteControls();
    return PageRefusal{editId, platform::GetResourceString(kIdsScaleMinMaxMismatch)};
  }
  value = *typed;
  SetModifiedIfReady();
  return std::nullopt;
}

std::optional<PageRefusal> CGraphComponentsDlg::ValidateYMinimum() {
  return Validate(kIdGcMinimum, yMinimum_, true);
}

std::optional<PageRefusal> CGraphComponentsDlg::ValidateYMaximum() {
  return Validate(kIdGcMaximum, yMaximum_, false);
}

std::optional<PageRefusal> CGraphComponentsDlg::RefusedInput() const {
  const DialogControls& c = Controls();
  for (const auto& [editId, spinId, labelId] : {std::tuple{kIdGcPeriods, kIdGcPeriodsSpin, kIdGcPeriodsLabel},
                                                std::tuple{kIdGcYears, kIdGcYearsSpin, kIdGcYearsLabel}}) {
    // A locked edit is passed over, since the user could not correct it.
    if (!c.IsEnabled(editId)) continue;
    const DdxOutcome read = ReadDdxSpinInt(c.Text(editId), c.GetSpinRange(spinId), FieldName(labelId));
    if (!read.ok) return PageRefusal{editId, read.message};
  }
  // The limits matter only for a custom scale; otherwise whatever stands in their edits holds
  // nothing up.
  if (!custom_ || !c.IsEnabled(kIdGcMinimum)) return std::nullopt;
  for (const auto& [editId, labelId] :
       {std::pair{kIdGcMinimum, kIdGcMinimumLabel}, std::pair{kIdGcMaximum, kIdGcMaximumLabel}}) {
    const DdxOutcome read =
        ReadDdxDouble(c.Text(editId), kNoDdxBound, kNoDdxBound, Decimal(), FieldName(labelId));
    // An infinite value passes the reader and so brings no message of its own; the message about
    // the limits stands in for it.
    if (!read.ok || !std::isfinite(read.value))
      return PageRefusal{editId,
                         read.ok ? platform::GetResourceString(kIdsScaleMinMaxMismatch) : read.message};
  }
  // Both reads hold a value here, because the loop has already returned for a text ReadNumber
  // would turn down. Equal limits are refused too, as they span no range.
  if (*ReadNumber(kIdGcMinimum) >= *ReadNumber(kIdGcMaximum))
    return PageRefusal{kIdGcMinimum, platform::GetResourceString(kIdsScaleMinMaxMismatch)};
  return std::nullopt;
}

bool CGraphComponentsDlg::OnApply() {
  ReadControls();
  SeriesStyleMap& styles = DocumentStyles();
  for (const auto& [code, shown] :
       {std::pair{kGraphSeriesEvents, events_}, std::pair{kGraphSeriesOutliers, outliers_}}) {
    const auto found = styles.find({code, 0});
    // A series without a style entry is passed over; Apply creates none.
    if (found == styles.end()) continue;
    // Showing a series also marks it available, but hiding it leaves that mark alone.
    if (shown) found->second.Avail = true;
    found->second.Display = shown;
  }
  GraphOptions& options = GetGraphOptions();
  options.ShowGrid = grid_ ? 1 : 0;
  options.GraphFullPath = ancestors_ ? 1 : 0;
  CViewSlot& slot = GetOrInsertViewSlot(Document().ProjectSettings().views, ViewKind());
  slot.attrFilterTypes = workingAttributes_;
  // Compared with the title on show, not with the slot's own: otherwise an untouched generated
  // title would be stored as a custom one.
  const std::string shownTitle = slot.title.empty() ? GetViewTitle(Document(), ViewKind()) : slot.title;
  if (windowTitle_ != shownTitle) {
    SetViewSlotCustomTitle(Document(), slot, windowTitle_);
    titleChanged_ = true;
  }
  options.GraphType = yearOverYear_ ? 1 : 0;
  CopyLabelOptions(PageOptions(), options);
  StoreScale();
  const bool hasData = Document().GetProjectState() > 1 && Document().GetMainItemCount() > 0;
  // With one scale for all items, the active item's mode becomes the common one. It has to follow
  // StoreScale, which puts the new mode into the item.
  if (const ItemGraphScale* scale = ItemScale();
      hasData && scale != nullptr && options.UseGraphGlobalScale != 0)
    options.GraphGlobalScale = scale->nMode;
  // Both snapshots are renewed only after everything is written, so a later Cancel returns to this
  // Apply and not to the opening of the page.
  PropertyPageBase::TakeSnapshots(Document());
  if (const ItemGraphScale* scale = ItemScale()) scaleSnapshot_ = *scale;
  Refresh();
  FinishApply();
  Base().SetReady(true);
  applied_ = true;
  return true;
}

void CGraphComponentsDlg::OnCancel() {
  if (ItemGraphScale* scale = ItemScale(); scale != nullptr && scaleSnapshot_) *scale = *scaleSnapshot_;
}

// Reading the flag clears it, so one change of title is reported once.
bool CGraphComponentsDlg::TakeTitleChange() { return std::exchange(titleChanged_, false); }

} // namespace vantrel::ui
