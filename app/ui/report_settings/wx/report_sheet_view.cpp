/*
 * Describes the pages of the forecast report sheet as data and runs them in one modal sheet.
 * ReportSheetLayouts gives each page's groups and lines, and WxReportSheetPage turns a layout into
 * controls and then attaches the logic object made for that page. RunForecastReportSheet pairs
 * layouts with logic makers by position, so both lists must keep the same order. The logic works
 * on the page through its base class, while the page forwards changes, activation and button
 * presses to it.
 */
#include "app/ui/report_settings/wx/report_sheet_view.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>

#include "app/document/document/script_doc.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/page_groups.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/report_settings/report_page.h"
#include "app/ui/report_settings/report_regression_page.h"
#include "app/ui/report_settings/report_row_pages.h"
#include "app/ui/report_settings/report_statistics_pages.h"

namespace vantrel::ui {
namespace {

using Kind = PageLine::Kind;

constexpr int kPageEditWidth = 48;

// The two zeros are the edit and spin ids, and an edit id of 0 tells Build to add neither.
PageLine Check(int id, int indent = 0) { return {Kind::Check, id, 0, 0, indent}; }
PageLine Radio(int id, int indent = 0) { return {Kind::Radio, id, 0, 0, indent}; }
PageLine FirstRadio(int id, int indent = 0) { return {Kind::FirstRadio, id, 0, 0, indent}; }

// The statistics rows of a page from the row table, from `first` to before `last`.
std::vector<PageLine> StatisticLines(const std::vector<StatisticRow>& rows, std::size_t first,
                                     std::size_t last) {
  std::vector<PageLine> lines;
  // The upper bound is cut to the table's size, so a short table gives fewer lines instead of
  // reading past its end. Asking for 8 to 15 gives rows 8 to 14, or just 8 and 9 if the table has
  // ten rows.
  for (std::size_t i = first; i < std::min(last, rows.size()); ++i)
    lines.push_back({Kind::Check, rows[i].checkId, rows[i].editId, rows[i].spinId, 0});
  return lines;
}

} // namespace

const std::vector<PageLayout>& ReportSheetLayouts() {
  // Built once on the first call and kept, so the returned reference stays valid for later
  // callers.
  static const std::vector<PageLayout> layouts = [] {
    const std::vector<StatisticRow>& within = WithinSampleStatistics();
    const std::vector<StatisticRow>& holdout = HoldoutStatistics();
    // Rows 0 to 5 of the holdout table go in the first group, followed by the cumulative rolling
    // box. The second group takes over at row 6, so the two bounds must move together.
    std::vector<PageLine> rolling = StatisticLines(holdout, 0, 6);
    rolling.push_back(Check(kIdCumulativeRolling));
    // Some control ids, such as 1783, occur on both the historic and the forecast page, so a
    // control has to be looked up within its own page.
    return std::vector<PageLayout>{
        {kReportPageId,
         {{4001,
           0,
           {FirstRadio(kIdStyleForecastOnly), Radio(kIdStyleBasic), Radio(kIdStyleStandard),
            Radio(kIdStyleComplete), Radio(kIdStyleCustom)}},
          {4003, 0, {Check(kIdIncludeGraph)}},
          {4002,
           1,
           {Check(kIdExpertAnalysis), Check(kIdWithinSampleStats), Check(kIdModelDetails),
            FirstRadio(kIdModelDetailsAbbreviated, 1), Radio(kIdModelDetailsComplete, 1),
            Check(kIdHistorySection), Check(kIdForecastSection), Check(kIdConvertedSection),
            Check(kIdExternalRowsSection), Check(kIdSafetyStockSection), Check(kIdOutliersSection),
            Check(kIdOutOfSampleSection), Check(kIdOverridesSection)}}},
         false},
        {kHistoricPageId,
         {{4001, 0, {Check(1467), Check(3165), Check(1454)}},
          {4002, 1, {Check(1783), Check(1754), Check(1769), Check(1767), Check(1702), Check(1008)}}}},
        {kForecastPageId,
         {{4001, 0, {Check(1761), Check(1784), Check(1764), Check(1780), Check(1755)}},
          {4002, 1, {Check(1783), Check(1754), Check(1769), Check(1767), Check(1702), Check(1008)}}}},
        {kWithinSamplePageId,
         {{4001, 0, StatisticLines(within, 0, 8)}, {4002, 1, StatisticLines(within, 8, 15)}}},
        {kHoldoutPageId, {{4001, 0, rolling}, {4002, 1, StatisticLines(holdout, 6, 15)}}},
        {kRegressionPageId,
         {{4001,
           0,
           {Check(1061),
            Check(2800),
            {Kind::Check, 2803, 2804, 2805, 0},
            Check(kIdSignificance),
            {Kind::FirstRadio, kIdSignificancePercentile, 2810, 2811, 1},
            {Kind::Radio, kIdSignificanceLevel, 2813, 2814, 1},
            {Kind::Check, 2815, 2816, 2817, 0},
            {Kind::Check, 2818, 2819, 2820, 0}}},
          {4002, 1, {Check(2821), Check(2824)}},
          {4003, 1, {{Kind::Label, kIdMatricesDecimalsLabel, 2827, 2828, 0}, Check(2756), Check(2757)}}}}};
  }();
  return layouts;
}

WxReportSheetPage::WxReportSheetPage(wxWindow* parent, CScriptDoc& document, const PageLayout& layout,
                                     const MakeLogic& make)
    : CVTPropertyPageEx(parent, document, static_cast<std::uint32_t>(layout.dialogId)) {
  // The controls must exist before the logic is made and initialised on this page. logic_ in turn
  // has to be set before the callbacks below, which dereference it.
  Build(layout);
  logic_ = make(*this);
  FollowChanges([this] { logic_->OnChange(); }, [this] { logic_->OnSetActive(); });
  logic_->Init();
  for (const PageTooltip& tip : logic_->Tooltips()) SetControlTooltip(tip.controlId, tip.stringId);
  BindEveryChange([this] { logic_->SetAsDefault(); });
  // The button is missing on pages whose layout turns toggleAll off, hence the test.
  if (wxWindow* toggle = FindControlById(*this, kIdToggleAll))
    toggle->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { logic_->ToggleAll(); });
}

void WxReportSheetPage::Build(const PageLayout& layout) {
  const int dialog = layout.dialogId;
  PageGroups groups(*this, kGapNarrow);
  for (const PageGroup& group : layout.groups) {
    wxStaticBoxSizer& box = groups.AddGroup(dialog, group.labelId, group.column);
    wxStaticBox* frame = box.GetStaticBox();
    for (const PageLine& line : group.lines) {
      auto* row = new wxBoxSizer(wxHORIZONTAL);
      row->AddSpacer(line.indent * 20);
      wxWindow* control = nullptr;
      switch (line.kind) {
        case Kind::Check:
          control = new wxCheckBox(frame, wxID_ANY, DialogLabel(dialog, line.id));
          break;
        case Kind::FirstRadio:
          // wxRB_GROUP starts a new set of exclusive radios, and the plain Radio lines after it
          // join that set. A page with a second independent set needs another FirstRadio,
          // otherwise its radios would clear those of the first.
          control = new wxRadioButton(frame, wxID_ANY, DialogLabel(dialog, line.id), wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP);
          break;
        case Kind::Radio:
          control = new wxRadioButton(frame, wxID_ANY, DialogLabel(dialog, line.id));
          break;
        // A line with no state of its own, used to put a caption before an edit and spin.
        case Kind::Label:
          control = new wxStaticText(frame, wxID_ANY, DialogLabel(dialog, line.id));
          break;
      }
      // The name carries the id, as the window itself is created with wxID_ANY.
      control->SetName(ControlName(line.id));
      row->Add(control, 1, wxALIGN_CENTRE_VERTICAL);
      // Any kind of line can carry a number: boxes, radios and labels with a nonzero edit id get
      // an edit with a spin beside it.
      if (line.editId != 0) {
        auto* edit =
            new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kPageEditWidth, -1));
        edit->SetName(ControlName(line.editId));
        auto* spin = new wxSpinButton(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
        spin->SetName(ControlName(line.spinId));
        BindSpinToEdit(*spin, *edit);
        row->Add(edit, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapNarrow);
        row->Add(spin, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
      }
      box.Add(row, 0, wxEXPAND | wxALL, 2);
    }
  }
  std::vector<wxWindow*> buttons;
  if (layout.toggleAll) {
    auto* toggle = new wxButton(this, wxID_ANY, StringLabel(kIdsCheckAll));
    toggle->SetName(ControlName(kIdToggleAll));
    buttons.push_back(toggle);
  }
  auto* setAsDefault = new wxButton(this, wxID_ANY, DialogLabel(dialog, kIdSetAsDefault));
  setAsDefault->SetName(ControlName(kIdSetAsDefault));
  buttons.push_back(setAsDefault);
  groups.Finish(buttons);
}

bool RunForecastReportSheet(wxWindow* parent, CScriptDoc& document) {
  CVTPropertySheetEx sheet(parent, document, StringLabel(kIdsReportDesignCaption));
  sheet.SetName(ControlName(kIdsReportDesignCaption));
  // Maker i builds the logic for layout i. The loop below indexes both with the same counter, so a
  // page added to the layouts needs its maker at the same position here.
  const std::vector<WxReportSheetPage::MakeLogic> makers = {
      [](PropertyPageBase& base) { return std::make_unique<CTabSetReport>(base); },
      [](PropertyPageBase& base) { return std::make_unique<CTabSetHistoric>(base); },
      [](PropertyPageBase& base) { return std::make_unique<CTabSetForecast>(base); },
      [](PropertyPageBase& base) { return std::make_unique<CTabSetWithinSample>(base); },
      [](PropertyPageBase& base) { return std::make_unique<CTabSetHoldoutStats>(base); },
      [](PropertyPageBase& base) { return std::make_unique<CTabSetRegression>(base); }};
  std::vector<WxReportSheetPage*> pages;
  const std::vector<PageLayout>& layouts = ReportSheetLayouts();
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    auto* page = new WxReportSheetPage(sheet.GetBookCtrl(), document, layouts[i], makers[i]);
    // The visible view kinds are asked for at each call, not when the page is made. The document
    // is held by reference and must outlive the sheet, which it does because the sheet is modal
    // and local to this function.
    page->Logic().updateViews = [&document](int hint) {
      document.UpdateViews(document.GetVisibleViewKinds(), hint);
    };
    sheet.AddPage(page, DialogCaption(layouts[i].dialogId));
    pages.push_back(page);
  }
  // A page shown again follows what the other pages changed meanwhile.
  sheet.GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [pages](wxBookCtrlEvent& event) {
    const int shown = event.GetSelection();
    // The selection can be -1 when no page is shown, so it's checked before the cast to an
    // unsigned index.
    if (shown >= 0 && static_cast<std::size_t>(shown) < pages.size())
      pages[static_cast<std::size_t>(shown)]->Activate();
    // Lets other handlers of the page change, including the book control's own, run as well.
    event.Skip();
  });
  sheet.CentreOnParent();
  // True only when the sheet was closed with OK; any other way of closing it gives false.
  return sheet.ShowModal() == wxID_OK;
}

} // namespace vantrel::ui
