// What the output design pages of the numeric output (kind 8) and the item report (kind 9)
// add to the page conventions: the report kind and its view record, the activation steps the
// check-row pages share, and the end of an apply that carries the report window's column
// settings over to the new column list and redraws the window.
#pragma once

#include <map>
#include <vector>

#include "app/commands/reports/option_page_conventions.h"
#include "app/document/document/view_state/view_options.h"

namespace vantrel {

struct CViewSlot;

// The update hints the report windows redraw on after their layout changed.
inline constexpr int kHintNumericOutputChanged = 8;
inline constexpr int kHintItemReportChanged = 10;

// A check row of a report section: its check box, column field and decimals field (none for
// a column without decimals).
struct SectionRow {
  int checkId;
  std::int32_t ReportOptions::*field;
  std::int32_t ReportOptions::*precision;
};

// The output pages write only at apply: Cancel has nothing to put back.
class OutputPage : public OptionPageConventions {
 public:
  OutputPage(OptionPageSheet& sheet, int pageId, bool itemReport);

  bool ItemReportMode() const { return itemReport_; }
  int Kind() const { return kind_; }
  CViewSlot& Slot() const;
  // The kind's section of the document's options and of the working copy.
  ReportOptions& DocumentSection() const;
  ReportOptions& WorkingSection() const;

  bool OnSetActive() override;
  // The page's values from the controls and every row read in the current mode.
  bool OnKillActive() override;

 protected:
  // The row bound to the document's section and to the working section given.
  void AddSectionRow(const SectionRow& row, ReportOptions& working);

  // The view's column settings and column list before a change: from the saved document
  // options and the view's attribute columns, or, during an apply of the whole sheet, from
  // the state the apply started from.
  struct ColumnsBefore {
    std::map<int, ViewColumnSettings> settings;
    std::vector<int> flags;
  };
  ColumnsBefore ColumnStateBefore() const;
  std::vector<int> ColumnFlagsNow() const;
  // When this page is the last created one: the view's column settings re-keyed from the
  // columns before to those now, and a visible report window redrawn. True when remapped.
  bool RemapWhenLast(const ColumnsBefore& before);
  void RedrawReportWindow() const;

 private:
  bool itemReport_;
  int kind_;
};

} // namespace vantrel
