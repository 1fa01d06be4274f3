/*
 * Builds the page of columns and series from tables of row ids and keeps its remaining controls in
 * step with page_.controls. Fill pushes values, limits, labels and flags to the widgets; Pull
 * brings back only what the user can set. The table rows are created here, but neither Fill nor
 * Pull touches them. Item report mode changes which controls exist and which check box stands for
 * the record type, so the constructor, Fill and Pull all ask for it.
 */
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>

#include "app/ui/dialogs/property_page_base.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/reports/wx/output_page_views.h"

namespace vantrel::ui {
namespace {

// Two check boxes for one setting, recordType: the first serves the ordinary report, the second
// the item report.
constexpr int kIdRecordType = 1169;
constexpr int kIdItemRecordType = 1170;
constexpr int kIdAncestors = 1031;
constexpr int kIdEpochForecast = 1251;
constexpr int kIdEpochHistory = 1252;
constexpr int kIdEpochBoth = 1250;
constexpr int kIdAdditionalRows = 3340;
constexpr int kIdExtTypeEdit = 1579;
constexpr int kIdExtTypeSpin = 1838;
constexpr int kIdRangeOn = 3002;
constexpr int kIdBegin = 3003;
constexpr int kIdBeginSpin = 3004;
constexpr int kIdEnd = 3005;
constexpr int kIdEndSpin = 3006;
constexpr int kIdBeginLabel = 2706;
constexpr int kIdEndLabel = 2707;
constexpr int kIdLabelsGroup = 4001;
constexpr int kIdSeriesGroup = 4002;
constexpr int kIdRangeGroup = 4003;
constexpr int kIdOtherGroup = 4006;
constexpr int kIdEpochLabel = 4007;
constexpr int kIdExtTypeCaption = 4008;
constexpr int kIdBeginCaption = 4004;
constexpr int kIdEndCaption = 4005;

// Rows appear on the page in table order. The first number is the row's check box, which the
// constructor compares to place the dependent checks.
constexpr RowIds kLabelRows[] = {{1038, 1545, 1880}, {1198, 1629, 1892}, {1079, 1574, 1884},
                                 {1282, 1665, 1901}, {1272, 1657, 1898}, {1271, 1656, 1897},
                                 {2725, 2726, 2727}};
constexpr RowIds kSeriesRows[] = {{1229, 1642, 1893}, {3335, 3336, 3337}, {1134, 1581, 1886},
                                  {2641, 2642, 2643}, {3165, 3166, 3167}, {1182, 1615, 1890},
                                  {1284, 1666, 1902}, {1757, 1386, 1830}, {1274, 1660, 1899},
                                  {1048, 1553, 1881}, {1253, 1649, 1895}};

} // namespace

// The mode is read here to decide on the label group, so a page built in item report mode has no
// record type or ancestors check. The item report's own record type check is created in either
// mode, and Fill decides whether it shows.
OutputIncludeView::OutputIncludeView(wxWindow* parent, COutputIncludeTab& page)
    : DesignPageView(parent, page, kIncludePageId), page_(page) {
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  // The item report has none of the data-label columns: their group is left out.
  if (!page.ItemReportMode()) {
    wxSizer& labels = AddGroup(*left, kIdLabelsGroup);
    for (const RowIds& row : kLabelRows) {
      AddRow(labels, row);
      // The record type check goes directly below row 1038 and the ancestors check below row 1198;
      // reordering the table moves them along with their rows.
      if (row.check == 1038) AddCheck(labels, kIdRecordType, 1);
      if (row.check == 1198) AddCheck(labels, kIdAncestors, 1);
    }
  }
  wxSizer& range = AddGroup(*left, kIdRangeGroup);
  AddCheck(range, kIdRangeOn);
  AddNumber(range, kIdBeginCaption, kIdBegin, kIdBeginSpin);
  AddLabel(range, kIdBeginLabel);
  AddNumber(range, kIdEndCaption, kIdEnd, kIdEndSpin);
  AddLabel(range, kIdEndLabel);
  auto* middle = new wxBoxSizer(wxVERTICAL);
  wxSizer& series = AddGroup(*middle, kIdSeriesGroup);
  for (const RowIds& row : kSeriesRows) AddRow(series, row);
  auto* right = new wxBoxSizer(wxVERTICAL);
  wxSizer& other = AddGroup(*right, kIdOtherGroup);
  AddLabel(other, kIdEpochLabel);
  // True goes to the first radio of each set, here and at the mode pair below, so the three epochs
  // and the two modes each have one first member.
  AddRadio(other, kIdEpochForecast, true);
  AddRadio(other, kIdEpochHistory, false);
  AddRadio(other, kIdEpochBoth, false);
  AddButton(other, kIdAdditionalRows);
  AddNumber(other, kIdExtTypeCaption, kIdExtTypeEdit, kIdExtTypeSpin);
  AddCheck(other, kIdItemRecordType);
  // The mode radios and the select-all button go straight into the right column instead of a
  // group, so UngroupedControls is called before they are made.
  UngroupedControls();
  AddLabel(*right, kIdModeRadiosLabel);
  AddRadio(*right, kIdPrecisionMode, true);
  AddRadio(*right, kIdWidthMode, false);
  AddButton(*right, kIdSelectAllRows, kIdsSelectAll);
  body->Add(left, 0, wxEXPAND | wxRIGHT, 8);
  body->Add(middle, 0, wxEXPAND | wxRIGHT, 8);
  body->Add(right, 0, wxEXPAND);
  // Either date or the range switch leads to the same page method, so the page handles the three
  // as one range. The handlers are attached after the controls have been created.
  for (const int id : {kIdRangeOn, kIdBegin, kIdEnd}) OnControl(id, [this] { page_.OnDateRangeChanged(); });
  OnControl(kIdSelectAllRows, [this] { page_.OnSelectAll(); });
  OnControl(kIdAdditionalRows, [this] { (void)page_.OnAdditionalRows(); });
  Finish(*body);
}

void OutputIncludeView::Fill() {
  const IncludePageControls& shown = page_.controls;
  const bool item = page_.ItemReportMode();
  for (const int id : {kIdRecordType, kIdAncestors, kIdPrecisionMode, kIdWidthMode, kIdModeRadiosLabel})
    ShowControl(id, !item);
  ShowControl(kIdItemRecordType, item);
  // The mode picks the box that carries recordType. Pull must make the same choice, or it would
  // read the hidden box.
  SetCheck(item ? kIdItemRecordType : kIdRecordType, shown.recordType);
  EnableControl(item ? kIdItemRecordType : kIdRecordType, shown.recordTypeEnabled);
  SetCheck(kIdAncestors, shown.ancestors);
  EnableControl(kIdAncestors, shown.ancestorsEnabled);
  // A radio is on exactly when its constant equals the stored epoch. With an epoch that matches
  // none, no radio is asked to be on; Pull turns "none checked" into 0.
  for (const auto& [id, epoch] :
       {std::pair{kIdEpochForecast, kEpochForecast}, std::pair{kIdEpochHistory, kEpochHistory},
        std::pair{kIdEpochBoth, kEpochBoth}}) {
    SetCheck(id, shown.epoch == epoch);
    EnableControl(id, shown.epochEnabled);
  }
  SetCheck(kIdRangeOn, shown.rangeOn);
  SetNumber(kIdBegin, shown.begin);
  SetNumber(kIdEnd, shown.end);
  // The boxes, spins and captions of the range follow the range switch; the two labels that
  // describe the dates are not among them.
  for (const int id : {kIdBegin, kIdBeginSpin, kIdEnd, kIdEndSpin, kIdBeginCaption, kIdEndCaption})
    EnableControl(id, shown.rangeOn);
  // The upper limit is raised to the lower one when it falls below it: with a minimum of 5 and a
  // maximum of 3 the spin gets 5 to 5, never a reversed range.
  if (auto* spin = Find<wxSpinButton>(kIdBeginSpin))
    spin->SetRange(shown.beginMin, std::max(shown.beginMin, shown.beginMax));
  if (auto* spin = Find<wxSpinButton>(kIdEndSpin))
    spin->SetRange(shown.endMin, std::max(shown.endMin, shown.endMax));
  if (auto* label = Find<wxStaticText>(kIdBeginLabel)) label->SetLabel(wxString::FromUTF8(shown.beginLabel));
  if (auto* label = Find<wxStaticText>(kIdEndLabel)) label->SetLabel(wxString::FromUTF8(shown.endLabel));
  SetNumber(kIdExtTypeEdit, shown.extTypeEdit);
  EnableControl(kIdExtTypeEdit, shown.extTypeEnabled);
  EnableControl(kIdExtTypeSpin, shown.extTypeEnabled);
  if (auto* spin = Find<wxSpinButton>(kIdExtTypeSpin)) spin->SetRange(0, shown.extTypeMax);
  // The mode is kept on the sheet, not in this page's controls, and the statistics page shows the
  // same value. The two radios are always set to opposite states.
  SetCheck(kIdPrecisionMode, page_.Sheet().precisionMode);
  SetCheck(kIdWidthMode, !page_.Sheet().precisionMode);
  EnableControl(kIdWidthMode, shown.widthModeEnabled);
  if (auto* button = Find<wxButton>(kIdSelectAllRows)) button->SetLabel(StringLabel(shown.selectAllTextId));
}

// Limits, labels and enabling flags flow only from the page to the widgets, so they are not read
// here; nor are the mode radios.
void OutputIncludeView::Pull() {
  IncludePageControls& read = page_.controls;
  read.recordType = Checked(page_.ItemReportMode() ? kIdItemRecordType : kIdRecordType);
  read.ancestors = Checked(kIdAncestors);
  read.epoch = Checked(kIdEpochForecast)  ? kEpochForecast
               : Checked(kIdEpochHistory) ? kEpochHistory
               : Checked(kIdEpochBoth)    ? kEpochBoth
                                          : 0;
  read.rangeOn = Checked(kIdRangeOn);
  read.begin = Number(kIdBegin, read.begin);
  read.end = Number(kIdEnd, read.end);
  read.extTypeEdit = Number(kIdExtTypeEdit, read.extTypeEdit);
}

} // namespace vantrel::ui
