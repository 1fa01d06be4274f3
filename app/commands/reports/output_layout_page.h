// The layout page of the numeric output and item report design sheets (page 165): the
// totals, the redundant-cells and items-without-forecast switches, the four Pareto rows and
// the list of status, attribute, description, comment and units columns. The page works on
// its own copy of the kind's report section, taken when it is built, and writes it at apply.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/commands/reports/output_page.h"

namespace vantrel {

// One entry of the display list 3623. Fixed entries are keyed by their column field, the
// attribute entries by their place in the project's attribute order, never by their text: an
// attribute may be named like a fixed entry.
struct LayoutListEntry {
  int textId = 0;                               // fixed entries: the string shown
  std::int32_t ReportOptions::*field = nullptr; // fixed entries: the column it switches
  int attribute = -1;                           // attribute entries: index in the project's order
  std::string attributeName;
  bool checked = false;
  bool IsAttribute() const { return attribute >= 0; }
  // The entry's text: its string, or for an attribute the filters string followed by
  // " - " and the attribute's name.
  std::string Text() const;
};

struct LayoutPageControls {
  bool redundantCells = false;       // 1153
  bool itemsWithoutForecast = false; // 1171
  bool rowTotals = false;            // 3041 InclItemTotal
  bool columnTotals = false;         // 3026 InclItemsTotal
  bool yearTotals = false;           // 3042 InclItemYearlyTotal
  std::vector<LayoutListEntry> list; // 3623
};

inline constexpr int kLayoutPageId = 165;
inline constexpr int kLayoutItemReportHelp = 159;

class COutputLayoutTab : public OutputPage {
 public:
  COutputLayoutTab(OptionPageSheet& sheet, bool itemReport);

  int HelpContext() const { return ItemReportMode() ? kLayoutItemReportHelp : 0; }
  bool OnInitDialog() override;
  bool OnApply() override;
  void OnPageModified() override;
  void SetModifiedIfReady() override;
  void OnRowsChanged() override;
  void OnSetAsDefault() override;
  // The layout page's controls carry no tips.
  std::vector<ControlTooltip> Tooltips() const override { return {}; }

  LayoutPageControls controls;
  const ReportOptions& SectionCopy() const { return section_; }
  const std::set<std::string>& AttributeSelection() const { return attributes_; }

 protected:
  void LoadControls() override;
  void SaveControls() override;

 private:
  std::vector<LayoutListEntry> ListEntries() const;
  bool EqualsDocument() const;

  ReportOptions section_;
  std::set<std::string> attributes_;
  bool redundantCells_ = false;
  bool itemsWithoutForecast_ = false;
};

} // namespace vantrel
