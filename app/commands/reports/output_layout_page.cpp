/*
 * Carries the layout choices between the document, the page's own copy (section_, attributes_ and
 * the two switches) and the controls. The constructor fills the copy, OnInitDialog fills the
 * controls from it, and SaveControls with ReadCheckRows brings edits back. The handlers call that
 * pair first, because the copy lags behind the controls until then. OnApply alone writes the copy
 * to the document, while OnSetAsDefault writes part of it to the application defaults.
 */
#include "app/commands/reports/output_layout_page.h"

#include <array>

#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_slot.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

using R = ReportOptions;

// Holds a member pointer, not an address, so one table serves several objects:
// section_.*entry.field and target.*entry.field are the same column in the page's copy and in the
// document.
struct FixedEntry {
  int textId;
  std::int32_t R::*field;
};
constexpr std::array kStatusEntries = {
    FixedEntry{platform::kIdsWordStatus, &R::ItemStatus},
    FixedEntry{platform::kIdsStatusAssignedBy, &R::ItemStatusUser},
    FixedEntry{platform::kIdsStatusAssignedDate, &R::ItemStatusDate},
    FixedEntry{platform::kIdsLastViewedBy, &R::ItemStatusViewer},
    FixedEntry{platform::kIdsLastViewedDate, &R::ItemStatusViewDate},
};
constexpr std::array kCommentEntries = {
    FixedEntry{platform::kIdsCommentsYesNo, &R::ItemCommentsYN},
    FixedEntry{platform::kIdsWordComments, &R::ItemComments},
};
// These two stand apart from the arrays because ListEntries adds them for the item report only, at
// separate places in the list.
constexpr FixedEntry kDescriptionEntry{platform::kIdsWordDescription, &R::ColsDescription};
constexpr FixedEntry kUnitsEntry{platform::kIdsWordUnits, &R::ColsUnits};

// The Pareto rows; the list and the rank have no decimals.
constexpr std::array kParetoRows = {
    SectionRow{1222, &R::ParetoList, nullptr},
    SectionRow{1223, &R::ColsParetoPercentage, &R::PrecisionParetoPercentage},
    SectionRow{1225, &R::ParetoRank, nullptr},
    SectionRow{1224, &R::ColsParetoPercentile, &R::PrecisionParetoPercentile},
};

// The values Set as Default stores and its enabling compares (besides the description).
constexpr std::array<std::int32_t R::*, 14> kDefaultFields = {
    &R::ItemStatus,           &R::ItemStatusUser,
    &R::ItemStatusDate,       &R::ItemStatusViewer,
    &R::ItemStatusViewDate,   &R::InclItemTotal,
    &R::InclItemsTotal,       &R::InclItemYearlyTotal,
    &R::ParetoList,           &R::ParetoRank,
    &R::ColsParetoPercentile, &R::PrecisionParetoPercentile,
    &R::ColsParetoPercentage, &R::PrecisionParetoPercentage,
};

// The attribute index keeps its default of -1, so IsAttribute() is false and SaveControls writes
// the entry to its column field.
LayoutListEntry Fixed(const FixedEntry& entry, const R& section) {
  LayoutListEntry list;
  list.textId = entry.textId;
  list.field = entry.field;
  list.checked = IsColumnShown(section.*entry.field);
  return list;
}

} // namespace

std::string LayoutListEntry::Text() const {
  if (!IsAttribute()) return platform::GetResourceString(textId);
  return platform::GetResourceString(platform::kIdsWordFilters) + " - " + attributeName;
}

COutputLayoutTab::COutputLayoutTab(OptionPageSheet& sheet, bool itemReport)
    : OutputPage(sheet, kLayoutPageId, itemReport),
      section_(DocumentSection()),
      attributes_(Slot().attrFilterTypes) {
  // The mode belongs to the sheet, so building this page sets it for the other pages too.
  Sheet().precisionMode = true;
  // The slot stores the opposite sense: hideRedundancies false gives redundantCells_ true.
  // EqualsDocument and OnApply negate it again.
  redundantCells_ = !Slot().hideRedundancies;
  itemsWithoutForecast_ =
      itemReport ? Slot().discontinuedItems != 0 : Document().Options().OutputUnforecastedItems != 0;
}

// With two project attributes the numeric output gets 5 status + 2 attribute + 2 comment = 9
// entries; the item report adds description and units for 11.
std::vector<LayoutListEntry> COutputLayoutTab::ListEntries() const {
  std::vector<LayoutListEntry> list;
  for (const FixedEntry& entry : kStatusEntries) list.push_back(Fixed(entry, section_));
  const std::vector<std::string>& names = Document().Definition().FilterTypes();
  // Only names the project has now get an entry. A name left in attributes_ from a removed
  // attribute therefore drops out at the next SaveControls.
  for (std::size_t i = 0; i < names.size(); ++i) {
    LayoutListEntry entry;
    entry.attribute = static_cast<int>(i);
    entry.attributeName = names[i];
    entry.checked = attributes_.contains(names[i]);
    list.push_back(std::move(entry));
  }
  if (ItemReportMode()) list.push_back(Fixed(kDescriptionEntry, section_));
  for (const FixedEntry& entry : kCommentEntries) list.push_back(Fixed(entry, section_));
  if (ItemReportMode()) list.push_back(Fixed(kUnitsEntry, section_));
  return list;
}

bool COutputLayoutTab::OnInitDialog() {
  LoadControls();
  for (const SectionRow& row : kParetoRows) AddSectionRow(row, section_);
  WriteCheckRows();
  // The working copy takes each row's state, so the enabling reads which columns are on.
  ReadCheckRows(Sheet().precisionMode);
  OnRowsChanged();
  // Must be filled before OnPageModified below: its SaveControls rebuilds attributes_ from this
  // list, and an empty list would wipe the selection taken from the view.
  controls.list = ListEntries();
  NoteCreated();
  SetReady(true);
  OnPageModified();
  return true;
}

void COutputLayoutTab::LoadControls() {
  controls.redundantCells = redundantCells_;
  controls.itemsWithoutForecast = itemsWithoutForecast_;
  controls.rowTotals = section_.InclItemTotal != 0;
  controls.columnTotals = section_.InclItemsTotal != 0;
  controls.yearTotals = section_.InclItemYearlyTotal != 0;
}

void COutputLayoutTab::SaveControls() {
  attributes_.clear();
  for (const LayoutListEntry& entry : controls.list) {
    if (entry.IsAttribute()) {
      if (entry.checked) attributes_.insert(entry.attributeName);
    } else {
      // The field's present width is passed back in, so checking or unchecking an entry does not
      // replace it with another width.
      section_.*entry.field = ColumnValue(entry.checked, ColumnWidth(section_.*entry.field));
    }
  }
  redundantCells_ = controls.redundantCells;
  itemsWithoutForecast_ = controls.itemsWithoutForecast;
  section_.InclItemTotal = controls.rowTotals ? 1 : 0;
  section_.InclItemsTotal = controls.columnTotals ? 1 : 0;
  section_.InclItemYearlyTotal = controls.yearTotals ? 1 : 0;
}

void COutputLayoutTab::OnRowsChanged() {
  for (CheckRow& row : Rows()) row.controls.editEnabled = row.IsChecked();
}

// Compares the whole section, so the Pareto rows and their decimals count too. The result is
// current only after SaveControls and ReadCheckRows.
bool COutputLayoutTab::EqualsDocument() const {
  const CViewSlot& slot = Slot();
  const bool documentItems =
      ItemReportMode() ? slot.discontinuedItems != 0 : Document().Options().OutputUnforecastedItems != 0;
  return section_ == DocumentSection() && redundantCells_ == !slot.hideRedundancies &&
         attributes_ == slot.attrFilterTypes && itemsWithoutForecast_ == documentItems;
}

void COutputLayoutTab::SetModifiedIfReady() {
  if (!Ready()) return;
  SaveControls();
  ReadCheckRows(Sheet().precisionMode);
  // Compared afresh on each change, so taking an edit back by hand can clear the modified mark
  // again.
  SetModified(!EqualsDocument());
  OnPageModified();
  OnRowsChanged();
}

bool COutputLayoutTab::OnApply() {
  CScriptDoc& doc = Document();
  CViewSlot& slot = Slot();
  SaveControls();
  slot.hideRedundancies = !redundantCells_;
  // Taken before the attribute set is replaced and the saved copies are refreshed, since both can
  // feed the old column list.
  const ColumnsBefore before = ColumnStateBefore();
  ReadCheckRows(Sheet().precisionMode);
  WriteBackCheckRows();
  ReportOptions& target = DocumentSection();
  target.InclItemTotal = section_.InclItemTotal;
  target.InclItemsTotal = section_.InclItemsTotal;
  target.InclItemYearlyTotal = section_.InclItemYearlyTotal;
  // Written for both kinds, but the numeric output reads its switch back from
  // OutputUnforecastedItems, so that option has to follow it.
  slot.discontinuedItems = itemsWithoutForecast_ ? 1 : 0;
  if (!ItemReportMode()) doc.Options().OutputUnforecastedItems = itemsWithoutForecast_ ? 1 : 0;
  // Has to be compared before the next line makes the two sets equal. A changed attribute set
  // alone is reason enough to remap below.
  const bool attributesKept = slot.attrFilterTypes == attributes_;
  slot.attrFilterTypes = attributes_;
  for (const FixedEntry& entry : kStatusEntries) target.*entry.field = section_.*entry.field;
  for (const FixedEntry& entry : kCommentEntries) target.*entry.field = section_.*entry.field;
  if (ItemReportMode()) {
    target.ColsDescription = section_.ColsDescription;
    target.ColsUnits = section_.ColsUnits;
  }
  Sheet().RefreshSavedCopies();
  // A page that is not the last created one has stored its values by now, but leaves out the
  // re-keying and the document's changed mark.
  if ((Sheet().ApplyEnabled() || !attributesKept) && Sheet().IsLastCreated(*this)) {
    RemapWhenLast(before);
    doc.SetModified(true);
  }
  SetModified(false);
  return true;
}

void COutputLayoutTab::OnSetAsDefault() {
  SaveControls();
  ReadCheckRows(Sheet().precisionMode);
  _inivalex& defaults = Sheet().AppDefaults();
  ReportOptions& target = SectionOf(defaults, ItemReportMode());
  // The comment columns and the attribute selection are not stored as defaults; the first are
  // missing from the table and the second belongs to the view.
  for (const auto field : kDefaultFields) target.*field = section_.*field;
  target.ColsDescription = section_.ColsDescription;
  if (ItemReportMode()) {
    target.ColsUnits = section_.ColsUnits;
    defaults.ItemReportUnforecastedItems = itemsWithoutForecast_ ? 1 : 0;
  } else {
    defaults.OutputUnforecastedItems = itemsWithoutForecast_ ? 1 : 0;
  }
  // Compares again with the defaults just stored, which updates the button's state.
  OnPageModified();
}

void COutputLayoutTab::OnPageModified() {
  SaveControls();
  ReadCheckRows(Sheet().precisionMode);
  const _inivalex& defaults = Sheet().AppDefaults();
  const ReportOptions& target = SectionOf(defaults, ItemReportMode());
  bool differs = false;
  for (const auto field : kDefaultFields) differs = differs || target.*field != section_.*field;
  if (ItemReportMode()) differs = differs || target.ColsUnits != section_.ColsUnits;
  const int defaultItems =
      ItemReportMode() ? defaults.ItemReportUnforecastedItems : defaults.OutputUnforecastedItems;
  // Compared as on or off, so a stored 2 equals a checked switch. The fields above are compared by
  // exact value, so changed decimals count as a difference.
  differs = differs || (defaultItems != 0) != itemsWithoutForecast_;
  SetSetAsDefaultEnabled(differs);
}

} // namespace vantrel
