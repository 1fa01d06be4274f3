/*
 * Shows the totals options, the Pareto rows and a checkable list of columns, and reads the options
 * and check marks back. List lines and entries of page_.controls.list are matched by position
 * alone, so their order must stay the same between Fill and Pull. The Pareto rows are created here
 * but not handled by Fill or Pull.
 */
#include <wx/checklst.h>
#include <wx/sizer.h>

#include <algorithm>

#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "app/ui/reports/wx/output_page_views.h"

namespace vantrel::ui {
namespace {

constexpr int kIdRedundantCells = 1153;
constexpr int kIdItemsWithoutForecast = 1171;
constexpr int kIdRowTotals = 3041;
constexpr int kIdColumnTotals = 3026;
constexpr int kIdYearTotals = 3042;
constexpr int kIdDisplayList = 3623;
constexpr int kIdTotalsGroup = 4001;
constexpr int kIdParetoGroup = 4002;
constexpr int kIdDisplayGroup = 4003;
constexpr int kDisplayListHeight = 320;

} // namespace

OutputLayoutView::OutputLayoutView(wxWindow* parent, COutputLayoutTab& page)
    : DesignPageView(parent, page, kLayoutPageId), page_(page) {
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  wxSizer& totals = AddGroup(*left, kIdTotalsGroup);
  for (const int id :
       {kIdRedundantCells, kIdItemsWithoutForecast, kIdRowTotals, kIdColumnTotals, kIdYearTotals})
    AddCheck(totals, id);
  wxSizer& pareto = AddGroup(*left, kIdParetoGroup);
  // Rows stand in the order of these calls, not of their numbers. Rows 1223 and 1224 pass two
  // further ids, while 1222 and 1225 have only their own.
  AddRow(pareto, 1222);
  AddRow(pareto, 1223, 1633, 1908);
  AddRow(pareto, 1225);
  AddRow(pareto, 1224, 1634, 1909);
  auto* right = new wxBoxSizer(wxVERTICAL);
  wxSizer& display = AddGroup(*right, kIdDisplayGroup);
  // The wx parent owns the list box; list_ only refers to it. A width of -1 leaves the width to
  // wx, while the height is fixed.
  list_ = new wxCheckListBox(Host(), wxID_ANY, wxDefaultPosition, wxSize(-1, kDisplayListHeight));
  Remember(kIdDisplayList, list_);
  display.Add(list_, 1, wxEXPAND | wxALL, 4);
  // This event reports a box being ticked or cleared by the user, not a line merely being
  // selected.
  list_->Bind(wxEVT_CHECKLISTBOX,
              [this](wxCommandEvent&) { Change([this] { page_.SetModifiedIfReady(); }); });
  body->Add(left, 0, wxEXPAND | wxRIGHT, 8);
  body->Add(right, 0, wxEXPAND);
  Finish(*body);
}

void OutputLayoutView::Fill() {
  const LayoutPageControls& shown = page_.controls;
  SetCheck(kIdRedundantCells, shown.redundantCells);
  SetCheck(kIdItemsWithoutForecast, shown.itemsWithoutForecast);
  SetCheck(kIdRowTotals, shown.rowTotals);
  SetCheck(kIdColumnTotals, shown.columnTotals);
  SetCheck(kIdYearTotals, shown.yearTotals);
  // Lines are rebuilt only when their number changes. After this step both sides have the same
  // length, so each index in the loop below is valid.
  if (list_->GetCount() != shown.list.size()) {
    list_->Clear();
    for (const LayoutListEntry& entry : shown.list) list_->Append(wxString::FromUTF8(entry.Text()));
  }
  // Check sends no event, so filling the list does not run the handler bound in the constructor.
  for (std::size_t i = 0; i < shown.list.size(); ++i)
    list_->Check(static_cast<unsigned>(i), shown.list[i].checked);
}

void OutputLayoutView::Pull() {
  LayoutPageControls& read = page_.controls;
  read.redundantCells = Checked(kIdRedundantCells);
  read.itemsWithoutForecast = Checked(kIdItemsWithoutForecast);
  read.rowTotals = Checked(kIdRowTotals);
  read.columnTotals = Checked(kIdColumnTotals);
  read.yearTotals = Checked(kIdYearTotals);
  // The shorter side sets the limit: with 12 entries and 10 lines, the first 10 are read and the
  // last 2 keep their marks.
  const std::size_t count = std::min<std::size_t>(read.list.size(), list_->GetCount());
  for (std::size_t i = 0; i < count; ++i) read.list[i].checked = list_->IsChecked(static_cast<unsigned>(i));
}

} // namespace vantrel::ui
