/*
 * Ties a page to its report kind and gives it the view record and option sections of that kind. An
 * applying page calls ColumnStateBefore, writes its values to the document, then calls
 * RemapWhenLast, which builds the new column list from what was written. Taken later, the old
 * state could already contain the new values.
 */
#include "app/commands/reports/output_page.h"

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/reports/report_column_flags.h"

namespace vantrel {

OutputPage::OutputPage(OptionPageSheet& sheet, int pageId, bool itemReport)
    : OptionPageConventions(sheet, pageId, PageCancel::kNothingToRestore),
      itemReport_(itemReport),
      kind_(itemReport ? kViewKindItemReport : kViewKindNumericOutput) {}

// Returns the live record and sets its kind on each access, so the record matches its key even if
// the kind was never filled in.
CViewSlot& OutputPage::Slot() const {
  CViewSlot& slot = Document().ProjectSettings().views[kind_];
  slot.kind = kind_;
  return slot;
}

ReportOptions& OutputPage::DocumentSection() const { return SectionOf(Document().Options(), itemReport_); }
ReportOptions& OutputPage::WorkingSection() const { return SectionOf(Sheet().working, itemReport_); }

bool OutputPage::OnSetActive() {
  RefreshControls();
  return true;
}

// Rows without decimals pass two null pointers; the test is needed because a null member pointer
// must not be applied.
void OutputPage::AddSectionRow(const SectionRow& row, ReportOptions& working) {
  ReportOptions& target = DocumentSection();
  AddCheckRow(row.checkId, target.*row.field, working.*row.field,
              row.precision != nullptr ? &(target.*row.precision) : nullptr,
              row.precision != nullptr ? &(working.*row.precision) : nullptr);
}

bool OutputPage::OnKillActive() {
  SaveControls();
  ReadCheckRows(Sheet().precisionMode);
  return true;
}

// In an apply of the whole sheet, earlier pages may already have changed the document and the
// saved copy, so the start state is preferred. Without one, or without this kind in it, the saved
// options and the view's present attributes are used.
OutputPage::ColumnsBefore OutputPage::ColumnStateBefore() const {
  if (const auto& start = Sheet().ApplyStartState()) {
    const auto slot = start->views.find(kind_);
    if (slot != start->views.end())
      return {slot->second.columns,
              BuildReportColumnFlags(Document(), kind_, start->options, slot->second.attrFilterTypes)};
  }
  return {Slot().columns,
          BuildReportColumnFlags(Document(), kind_, Sheet().savedDoc, Slot().attrFilterTypes)};
}

std::vector<int> OutputPage::ColumnFlagsNow() const {
  return BuildReportColumnFlags(Document(), kind_, Document().Options(), Slot().attrFilterTypes);
}

bool OutputPage::RemapWhenLast(const ColumnsBefore& before) {
  if (!Sheet().IsLastCreated(*this)) return false;
  Slot().columns = RemapColumnState(before.settings, before.flags, ColumnFlagsNow());
  RedrawReportWindow();
  return true;
}

// A hidden window gets no update.
void OutputPage::RedrawReportWindow() const {
  CScriptDoc& doc = Document();
  if (IsViewVisible(Slot()))
    doc.UpdateViews(doc.GetVisibleViewKinds(),
                    itemReport_ ? kHintItemReportChanged : kHintNumericOutputChanged);
}

} // namespace vantrel
