/*
 * Presents the statistics, model and stock rows together with a checkable list of model
 * properties. The rows come from tables and are only created here. Fill sends the property marks,
 * the one width for the list, and the visibility and enabling flags to the widgets; Pull returns
 * just the marks and that width. Marks are matched by position, so list lines and
 * page_.controls.properties must keep the same order.
 */
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>

#include <algorithm>

#include "app/ui/dialogs/property_page_base.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/reports/wx/output_page_views.h"

namespace vantrel::ui {
namespace {

constexpr int kIdProperties = 1350;
constexpr int kIdPropertyWidth = 1626;
constexpr int kIdPropertyWidthSpin = 1891;
// The group and caption numbers belong to this page's dialog; other pages use the same ones for
// different texts.
constexpr int kIdStatisticsGroup = 4001;
constexpr int kIdModelGroup = 4002;
constexpr int kIdStockGroup = 4003;
constexpr int kIdWidthCaption = 4004;
constexpr int kPropertyListHeight = 150;

// One table per group, each listing its rows from top to bottom. A row added to a table gets its
// controls without any change to the constructor.
constexpr RowIds kStatisticRows[] = {
    {1771, 1418, 1878}, {1772, 1420, 1879}, {1768, 1410, 1867}, {1781, 1435, 1935},
    {1776, 1431, 1923}, {1753, 1382, 1808}, {1759, 1399, 1835}, {1762, 1405, 1856},
    {1177, 1613, 1889}, {1760, 1400, 1839}, {1756, 1384, 1822}, {1766, 1408, 1862},
    {1778, 1433, 1929}, {1775, 1430, 1921}, {1765, 1407, 1859}, {1770, 1411, 1868}};
constexpr RowIds kModelRows[] = {{1230, 1643, 1894}, {1304, 1669, 1903}};
constexpr RowIds kStockRows[] = {
    {1763, 1406, 1857}, {1758, 1387, 1832}, {1777, 1432, 1924}, {1774, 1428, 1920}};

// A non-zero textId takes precedence and is resolved through the string table; with 0 the entry's
// own text is used. Both ways give UTF-8, which Fill expects when it converts the result.
std::string EntryText(const ModelPropertyEntry& entry) {
  return entry.textId != 0 ? StringLabel(entry.textId).utf8_string() : entry.text;
}

} // namespace

OutputStatisticsView::OutputStatisticsView(wxWindow* parent, COutputWSSTab& page)
    : DesignPageView(parent, page, kStatisticsPageId), page_(page) {
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  wxSizer& statistics = AddGroup(*left, kIdStatisticsGroup);
  for (const RowIds& row : kStatisticRows) AddRow(statistics, row);
  auto* right = new wxBoxSizer(wxVERTICAL);
  wxSizer& model = AddGroup(*right, kIdModelGroup);
  list_ = new wxCheckListBox(Host(), wxID_ANY, wxDefaultPosition, wxSize(-1, kPropertyListHeight));
  Remember(kIdProperties, list_);
  model.Add(list_, 0, wxEXPAND | wxALL, 4);
  list_->Bind(wxEVT_CHECKLISTBOX,
              [this](wxCommandEvent&) { Change([this] { page_.SetModifiedIfReady(); }); });
  // The width is a single number for all the listed properties, so it stands beside the list and
  // not on each line.
  AddNumber(model, kIdWidthCaption, kIdPropertyWidth, kIdPropertyWidthSpin);
  for (const RowIds& row : kModelRows) AddRow(model, row);
  wxSizer& stock = AddGroup(*right, kIdStockGroup);
  for (const RowIds& row : kStockRows) AddRow(stock, row);
  // What follows is placed in the column itself, below the groups, so UngroupedControls is called
  // first.
  UngroupedControls();
  AddLabel(*right, kIdModeRadiosLabel);
  AddRadio(*right, kIdPrecisionMode, true);
  AddRadio(*right, kIdWidthMode, false);
  AddButton(*right, kIdSelectAllRows, kIdsSelectAll);
  body->Add(left, 0, wxEXPAND | wxRIGHT, 8);
  body->Add(right, 0, wxEXPAND);
  OnControl(kIdSelectAllRows, [this] { page_.OnSelectAll(); });
  Finish(*body);
}

void OutputStatisticsView::Fill() {
  const StatisticsPageControls& shown = page_.controls;
  // An unchanged number of properties keeps the existing lines and their texts. Otherwise all are
  // replaced, so that line i shows property i.
  if (list_->GetCount() != shown.properties.size()) {
    list_->Clear();
    for (const ModelPropertyEntry& entry : shown.properties)
      list_->Append(wxString::FromUTF8(EntryText(entry)));
  }
  for (std::size_t i = 0; i < shown.properties.size(); ++i)
    list_->Check(static_cast<unsigned>(i), shown.properties[i].checked);
  // The whole list is switched at once; its marks are set even while it is disabled, and Pull
  // reads them in that state too.
  list_->Enable(shown.listEnabled);
  SetNumber(kIdPropertyWidth, shown.propertyWidth);
  if (auto* spin = Find<wxSpinButton>(kIdPropertyWidthSpin)) spin->SetRange(0, kModelWidthMax);
  // Caption, box and spin are treated as one unit, so no caption is left standing without its
  // number. Hidden and disabled are separate flags here.
  for (const int id : {kIdPropertyWidth, kIdPropertyWidthSpin, kIdWidthCaption}) {
    ShowControl(id, shown.propertyWidthShown);
    EnableControl(id, shown.propertyWidthEnabled);
  }
  // Here the page's own flag decides whether the mode radios show, where the include page goes by
  // item report mode.
  for (const int id : {kIdPrecisionMode, kIdWidthMode, kIdModeRadiosLabel})
    ShowControl(id, shown.modeRadiosShown);
  // The mode belongs to the sheet, so Fill takes it from there and Pull does not write it.
  SetCheck(kIdPrecisionMode, page_.Sheet().precisionMode);
  SetCheck(kIdWidthMode, !page_.Sheet().precisionMode);
  EnableControl(kIdPrecisionMode, shown.precisionModeEnabled);
  EnableControl(kIdWidthMode, shown.widthModeEnabled);
  EnableControl(kIdSelectAllRows, shown.selectAllEnabled);
  if (auto* button = Find<wxButton>(kIdSelectAllRows)) button->SetLabel(StringLabel(shown.selectAllTextId));
}

void OutputStatisticsView::Pull() {
  StatisticsPageControls& read = page_.controls;
  // If the list and the properties differ in length, only the common part is read and further
  // properties keep their marks.
  const std::size_t count = std::min<std::size_t>(read.properties.size(), list_->GetCount());
  for (std::size_t i = 0; i < count; ++i)
    read.properties[i].checked = list_->IsChecked(static_cast<unsigned>(i));
  read.propertyWidth = Number(kIdPropertyWidth, read.propertyWidth);
}

} // namespace vantrel::ui
