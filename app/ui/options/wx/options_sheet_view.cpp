/*
 * Builds the option pages from static layout tables and runs them in a modal sheet. A layout lists
 * framed groups of control lines; WxOptionsPage::Build turns them into wx controls, and a logic
 * object made by the page's MakeLogic function fills and reads them through the page's interfaces.
 * The page keeps maps from combo ids to controls, so the logic works with ids and numbers and not
 * with wx types. WxOptionsSheet::Edit assembles the pages, holds the user on a page whose input is
 * refused, and applies the pages only after OK. RunOutlierSettingsSheet shows the Outliers page
 * alone and hands its values back to the caller.
 */
#include "app/ui/options/wx/options_sheet_view.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "app/ui/dialogs/dir_dialog.h"
#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/dir_dialog_view.h"
#include "app/ui/dialogs/wx/page_groups.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/options/advanced_page.h"
#include "app/ui/options/basic_page.h"
#include "app/ui/options/command_line_page.h"
#include "app/ui/options/formats_page.h"
#include "app/ui/options/outliers_page.h"
#include "app/ui/options/overrides_page.h"
#include "app/ui/options/pareto_page.h"
#include "app/ui/options/performance_page.h"
#include "app/ui/options/wx/item_status_page_view.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

using Kind = OptionLine::Kind;

// Widths in pixels for edits of numbers, edits of folders, drop-down lists and the labels before
// folders.
constexpr int kNumberWidth = 72;
constexpr int kFolderWidth = 420;
constexpr int kComboWidth = 220;
constexpr int kLabelWidth = 200;

OptionLine Check(int id, int indent = 0) { return {Kind::Check, id, 0, 0, indent}; }
// The helpers take ids in the order they appear on the line, label first, while OptionLine stores
// the edit's id first. Number(kIdLowerLabel, kIdLower) becomes id kIdLower, labelId kIdLowerLabel
// and extraId 0, and an extraId of 0 makes Build leave out the spin button.
OptionLine Number(int labelId, int editId, int spinId = 0) {
  return {Kind::Number, editId, labelId, spinId, 0};
}
OptionLine Folder(int labelId, int editId, int browseId) {
  return {Kind::Folder, editId, labelId, browseId, 0};
}
OptionLine Combo(int labelId, int comboId) { return {Kind::Combo, comboId, labelId, 0, 0}; }
OptionLine Shown(int labelId, int editId) { return {Kind::Shown, editId, labelId, 0, 0}; }
OptionLine FirstRadio(int id) { return {Kind::FirstRadio, id, 0, 0, 0}; }
OptionLine Radio(int id) { return {Kind::Radio, id, 0, 0, 0}; }

// The caption is looked up by dialog and id together, so the layouts can use the same number, such
// as 4011, for different labels on different pages.
wxStaticText* Label(wxWindow* parent, int dialog, int id) {
  auto* label = new wxStaticText(parent, wxID_ANY, DialogLabel(dialog, id));
  label->SetName(ControlName(id));
  return label;
}

} // namespace

// Each layout is a function-local static, built on the first call and kept until the program ends.
// Edit relies on that when it stores pointers to the layouts. The first two values of a group are
// its caption id and its column.
const OptionPageLayout& BasicPageLayout() {
  static const OptionPageLayout layout{
      kBasicPageId,
      {{4001,
        0,
        {Folder(4011, kIdInputFolder, kIdBrowseInputFolder),
         Folder(4012, kIdProjectFolder, kIdBrowseProjectFolder),
         Folder(4013, kIdOutputFolder, kIdBrowseOutputFolder)}},
       {4002,
        0,
        {Number(kIdHorizonLabel, kIdHorizon, kIdHorizonSpin), Number(kIdLowerLabel, kIdLower),
         Number(kIdUpperLabel, kIdUpper), Check(kIdNegativeForecasts),
         Number(kIdLeadTimeLabel, kIdLeadTime)}}}};
  return layout;
}

// The groups of column 0 come before those of column 1, and within a column they stand in the
// order given here.
const OptionPageLayout& FormatsPageLayout() {
  static const OptionPageLayout layout{
      kFormatsPageId,
      {{4001,
        0,
        {Combo(kIdDecimalLabel, kIdDecimalChar), Combo(kIdThousandsLabel, kIdThousandsChar),
         Combo(kIdDelimiterLabel, kIdDelimiterChar), Check(kIdGroupTotals), Check(kIdSortInput),
         Check(kIdSparseConversion)}},
       {4002,
        0,
        {Check(kIdLeadingZeroMissing), Check(kIdTrailingZeroMissing), Combo(kIdMissingLabel, kIdMissing),
         Check(kIdPadOutDeadItems)}},
       {4003,
        1,
        {Check(kIdZeroDemand), Number(kIdZeroDemandLabel, kIdZeroDemandPeriods, kIdZeroDemandSpin),
         Check(kIdZeroDemandDiscontinue)}},
       {4004, 1, {Combo(kIdEncodingLabel, kIdTextEncoding), Combo(kIdCodePageLabel, kIdCodePage)}}}};
  return layout;
}

// One FirstRadio followed by plain Radio lines forms a set in which one button is on. The same
// layout serves the full sheet and RunOutlierSettingsSheet.
const OptionPageLayout& OutliersPageLayout() {
  static const OptionPageLayout layout{
      kOutliersPageId,
      {{4001, 0, {FirstRadio(kIdOutliersNone), Radio(kIdOutliersDetect), Radio(kIdOutliersCorrect)}},
       {4002,
        0,
        {Number(kIdMaxOutliersLabel, kIdMaxOutliers, kIdMaxOutliersSpin), Number(kIdSigmaLabel, kIdSigma)}},
       {4003,
        1,
        {Check(kIdKeepEnds), Number(kIdKeepFirstLabel, kIdKeepFirst, kIdKeepFirstSpin),
         Number(kIdKeepLastLabel, kIdKeepLast, kIdKeepLastSpin)}},
       {4004,
        1,
        {Check(kIdZeroHistory), Number(kIdZeroFiniteLabel, kIdZeroFinite, kIdZeroFiniteSpin),
         Number(kIdZeroTotalLabel, kIdZeroTotal, kIdZeroTotalSpin)}}}};
  return layout;
}

// The three modes form one radio set, so their order with FirstRadio in front must be kept when a
// mode is added.
const OptionPageLayout& OverridesPageLayout() {
  static const OptionPageLayout layout{
      kOverridesPageId,
      {{4001, 0, {FirstRadio(kIdStandardMode), Radio(kIdOverrideMode), Radio(kIdIncrementalMode)}},
       {4002,
        0,
        {Number(kIdOverrideRowsLabel, kIdOverrideRows, kIdOverrideRowsSpin), Check(kIdAllowDisaggregate)}},
       {4003,
        1,
        {Number(kIdHistoryPeriodsLabel, kIdHistoryPeriods, kIdHistoryPeriodsSpin),
         Check(kIdYearOverYearHistory)}},
       {kIdTimeFenceGroup, 1, {Number(kIdTimeFenceLabel, kIdTimeFence, kIdTimeFenceSpin)}}}};
  return layout;
}

// The hot list boxes have indent 1, which sets them 20 pixels in beneath the report they go with.
// The exceptions line is written out in full because there is no helper for a check combo.
const OptionPageLayout& CommandLinePageLayout() {
  static const OptionPageLayout layout{
      kCommandLinePageId,
      {{4001,
        0,
        {Check(kIdRestoreSettings), Combo(4011, kIdModifiersSource), Combo(4012, kIdOverridesSource),
         Check(kIdSaveProject)}},
       {4002,
        0,
        {Check(kIdOutputNumeric), Check(kIdOutputNumericHotList, 1), Check(kIdOutputForecastReport),
         Check(kIdOutputForecastReportHotList, 1), Check(kIdOutputWaterfall),
         Check(kIdOutputWaterfallHotList, 1)}},
       {4003,
        1,
        {Check(kIdOutputItemReport),
         Check(kIdOutputOutlierReport),
         Check(kIdOutputOverrideReport),
         Check(kIdOutputQueryReport),
         {Kind::CheckCombo, kIdOutputExceptions, 4013, 0, 0},
         Check(kIdOutputArchive)}}}};
  return layout;
}

// The layout only places controls; the lists of its two drop-downs start empty and get their
// entries through Fill.
const OptionPageLayout& PerformancePageLayout() {
  static const OptionPageLayout layout{
      kPerformancePageId,
      {{4001,
        0,
        {Check(kIdLeaveOutArima), Check(kIdLeaveOutSeasonalSimplification), Check(kIdLeaveOutConstantLevel),
         Check(kIdLeaveOutMachineLearning)}},
       {4002, 0, {Check(kIdManualForecastMode), Check(kIdManualOverrideMode)}},
       {4003,
        1,
        {Check(kIdLoadArchiveAtOpen), Check(kIdRetainOrigins),
         Number(4011, kIdRetainedOrigins, kIdRetainedOriginsSpin)}},
       {4004, 1, {Combo(4012, kIdDefaultScoping), Combo(kIdPreferredLevelLabel, kIdPreferredLevel)}}}};
  return layout;
}

// The two mapping buttons have a group to themselves and start with FirstRadio, which keeps them a
// set of their own.
const OptionPageLayout& AdvancedPageLayout() {
  static const OptionPageLayout layout{
      kAdvancedPageId,
      {{4001,
        0,
        {Number(kIdRoundingValueLabel, kIdRoundingValue, kIdRoundingValueSpin),
         Combo(kIdRoundingMethodLabel, kIdRoundingMethod), Check(kIdAccumulateHistory),
         Check(kIdArchiveIntegerForecasts)}},
       {4002, 0, {Check(kIdGenericDates), Check(kIdImportDateLabels)}},
       {4003,
        1,
        {Check(kIdCheckUpdates), Number(kIdCheckDaysLabel, kIdCheckDays, kIdCheckDaysSpin),
         Check(kIdAutomaticUpdates)}},
       {kIdMappingGroup, 1, {FirstRadio(kIdMapEndItemsOnly), Radio(kIdMapAllLevels)}}}};
  return layout;
}

const OptionPageLayout& ParetoPageLayout() {
  // Makes the three lines of one Pareto group: A and B can be edited and have spins, C is only
  // shown. The group number picks a row of three label ids, so column(1, ...) takes its labels
  // from kIdParetoGroupLabels[1]. The reference to an array of 3 stops the build if a row has
  // another length.
  const auto column = [](int group, int a, int aSpin, int b, int bSpin, int c) {
    const int(&labels)[3] = kIdParetoGroupLabels[group];
    return std::vector<OptionLine>{Number(labels[0], a, aSpin), Number(labels[1], b, bSpin),
                                   Shown(labels[2], c)};
  };
  // The left column holds the general settings and the choice between volume, number and percent;
  // the right column holds one A, B, C group for each of these, in the same order.
  static const OptionPageLayout layout{
      kParetoPageId,
      {{4001,
        0,
        {Check(kIdParetoUseHistory),
         Number(kIdParetoHistoryPeriodsLabel, kIdParetoHistoryPeriods, kIdParetoHistoryPeriodsSpin),
         Check(kIdParetoUseForecast),
         Number(kIdParetoFirstForecastLabel, kIdParetoFirstForecast, kIdParetoFirstForecastSpin),
         Number(kIdParetoLastForecastLabel, kIdParetoLastForecast, kIdParetoLastForecastSpin)}},
       {4002,
        0,
        {Combo(kIdParetoLevelLabel, kIdParetoLevel), Combo(kIdParetoUnitsLabel, kIdParetoUnits),
         Shown(kIdParetoSeriesCountLabel, kIdParetoSeriesCount), Check(kIdParetoZeroGroup)}},
       {4003, 0, {FirstRadio(kIdParetoByVolume), Radio(kIdParetoByNumber), Radio(kIdParetoByPercent)}},
       {4004, 1,
        column(0, kIdParetoAVolume, kIdParetoAVolumeSpin, kIdParetoBVolume, kIdParetoBVolumeSpin,
               kIdParetoCVolume)},
       {4005, 1,
        column(1, kIdParetoACount, kIdParetoACountSpin, kIdParetoBCount, kIdParetoBCountSpin,
               kIdParetoCCount)},
       {4006, 1,
        column(2, kIdParetoAPercent, kIdParetoAPercentSpin, kIdParetoBPercent, kIdParetoBPercentSpin,
               kIdParetoCPercent)}}};
  return layout;
}

// The values reach the document through the logic's ApplyToDocument after the sheet's OK.
WxOptionsPage::WxOptionsPage(wxWindow* parent, CScriptDoc& document, const OptionPageLayout& layout,
                             const MakeLogic& make)
    : CVTPropertyPageEx(parent, document, static_cast<std::uint32_t>(layout.dialogId),
                        PageApply::kAfterTheSheet) {
  // Controls come first: the logic receives the page as its property page, its combos and its
  // tips, and Fill ignores a combo that Build has not yet registered.
  Build(layout);
  logic_ = make(*this, *this, *this);
  // The handler uses logic_ unchecked, so it can be attached only once logic_ is set. It is in
  // place before Init, unlike on the item status page.
  FollowChanges([this] { logic_->OnChange(); }, nullptr);
  logic_->Init();
  // The logic names its tooltips by control id and string id, so the controls must already be
  // there.
  for (const PageTooltip& tip : logic_->Tooltips()) SetControlTooltip(tip.controlId, tip.stringId);
  BindEveryChange([this] { logic_->SetAsDefault(); });
}

void WxOptionsPage::Build(const OptionPageLayout& layout) {
  const int dialog = layout.dialogId;
  // PageGroups arranges the frames in columns; Finish at the end completes the page with its
  // button.
  PageGroups groups(*this, kGapNarrow);
  for (const OptionGroup& group : layout.groups) {
    wxStaticBoxSizer& box = groups.AddGroup(dialog, group.labelId, group.column);
    // The controls are children of the frame and not of the page, as wxWidgets advises for
    // controls inside a static box.
    wxStaticBox* frame = box.GetStaticBox();
    for (const OptionLine& line : group.lines) {
      auto* row = new wxBoxSizer(wxHORIZONTAL);
      row->AddSpacer(line.indent * 20);
      switch (line.kind) {
        case Kind::Check: {
          auto* check = new wxCheckBox(frame, wxID_ANY, DialogLabel(dialog, line.id));
          check->SetName(ControlName(line.id));
          row->Add(check, 1, wxALIGN_CENTRE_VERTICAL);
          break;
        }
        case Kind::FirstRadio:
        case Kind::Radio: {
          // wxRB_GROUP opens a new set, and the radio buttons created after it join that set until
          // the next one with the style. Creation order therefore decides which buttons exclude
          // each other.
          const long style = line.kind == Kind::FirstRadio ? wxRB_GROUP : 0;
          auto* radio = new wxRadioButton(frame, wxID_ANY, DialogLabel(dialog, line.id), wxDefaultPosition,
                                          wxDefaultSize, style);
          radio->SetName(ControlName(line.id));
          row->Add(radio, 1, wxALIGN_CENTRE_VERTICAL);
          break;
        }
        case Kind::Number: {
          row->Add(Label(frame, dialog, line.labelId), 1, wxALIGN_CENTRE_VERTICAL);
          auto* edit =
              new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kNumberWidth, -1));
          edit->SetName(ControlName(line.id));
          row->Add(edit, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapNarrow);
          // The spin is tied to the edit, so the value has one place to be read from: the edit's
          // text.
          if (line.extraId != 0) {
            auto* spin = new wxSpinButton(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
            spin->SetName(ControlName(line.extraId));
            BindSpinToEdit(*spin, *edit);
            row->Add(spin, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, 2);
          }
          break;
        }
        // Looks like a number line without a spin, but the user cannot type in it; code can still
        // set its text.
        case Kind::Shown: {
          row->Add(Label(frame, dialog, line.labelId), 1, wxALIGN_CENTRE_VERTICAL);
          auto* edit = new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                      wxSize(kNumberWidth, -1), wxTE_READONLY);
          edit->SetName(ControlName(line.id));
          row->Add(edit, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapNarrow);
          break;
        }
        case Kind::Folder: {
          auto* label = Label(frame, dialog, line.labelId);
          // A common minimum width lines up the folder edits. Here the edit takes the spare width,
          // whereas on the other labelled lines the label does.
          label->SetMinSize(wxSize(kLabelWidth, -1));
          row->Add(label, 0, wxALIGN_CENTRE_VERTICAL);
          auto* edit =
              new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kFolderWidth, -1));
          edit->SetName(ControlName(line.id));
          row->Add(edit, 1, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapNarrow);
          auto* browse = new wxButton(frame, wxID_ANY, DialogLabel(dialog, line.extraId));
          browse->SetName(ControlName(line.extraId));
          // The id is copied into the handler, so it does not depend on the layout line after
          // Build has returned.
          browse->Bind(wxEVT_BUTTON, [this, id = line.extraId](wxCommandEvent&) { Browse(id); });
          row->Add(browse, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapNarrow);
          break;
        }
        case Kind::Combo: {
          row->Add(Label(frame, dialog, line.labelId), 1, wxALIGN_CENTRE_VERTICAL);
          auto* choice = new wxChoice(frame, wxID_ANY, wxDefaultPosition, wxSize(kComboWidth, -1));
          choice->SetName(ControlName(line.id));
          // Registers the drop-down under its id for Fill, SelectData and SelectedData. The
          // pointer is borrowed, as the parent window owns the control.
          choices_[line.id] = choice;
          row->Add(choice, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapNarrow);
          break;
        }
        case Kind::CheckCombo: {
          row->Add(Label(frame, dialog, line.labelId), 1, wxALIGN_CENTRE_VERTICAL);
          auto* combo = new CCheckComboBox(frame, line.id);
          combo->SetName(ControlName(line.id));
          combo->SetMinSize(wxSize(kComboWidth, -1));
          // A check combo has a map of its own, because its entries live in its CheckComboModel
          // and not in choiceData_.
          checkCombos_[line.id] = combo;
          row->Add(combo, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapNarrow);
          break;
        }
      }
      // The row is stretched to the frame's width; without that, the parts with proportion 1 would
      // have no spare room to fill.
      box.Add(row, 0, wxEXPAND | wxALL, 2);
    }
  }
  // The button belongs to the whole page, so its parent is the page and not one of the frames.
  auto* setAsDefault = new wxButton(this, wxID_ANY, DialogLabel(dialog, kIdSetAsDefault));
  setAsDefault->SetName(ControlName(kIdSetAsDefault));
  groups.Finish({setAsDefault});
}

void WxOptionsPage::Browse(int buttonId) {
  auto* basic = dynamic_cast<CTabBasic*>(logic_.get());
  const std::optional<CTabBasic::Browse> browse = CTabBasic::BrowseOf(buttonId);
  // Folder buttons work only with the CTabBasic logic. With another logic, or a button that
  // BrowseOf does not know, nothing happens.
  if (basic == nullptr || !browse) return;
  CDirDialog chooser;
  chooser.windowTitle = platform::GetResourceString(browse->titleId);
  // The chooser opens at the folder now typed in the edit, which need not be stored yet.
  chooser.initialFolder = Controls().Text(browse->editId);
  // The logic receives the folder together with the button's id, from which it can tell which edit
  // is meant. If the chooser is cancelled, the edit keeps its text.
  if (RunFolderChooser(chooser, this)) basic->FolderChosen(buttonId, chooser.selectedFolder);
}

// Replaces a drop-down's entries and keeps the number of each in choiceData_ at the same index.
// Entries with numbers 5 and 9 give the list {5, 9}, so row 1 stands for 9. No row is selected
// afterwards, so SelectData has to follow if one should be.
void WxOptionsPage::Fill(int comboId, const std::vector<std::pair<std::string, int>>& entries) {
  const auto found = choices_.find(comboId);
  if (found == choices_.end()) return;
  found->second->Clear();
  std::vector<int>& data = choiceData_[comboId];
  // Control and numbers must be emptied together, or the rows would point at numbers from the
  // former list.
  data.clear();
  for (const auto& [text, number] : entries) {
    found->second->Append(wxString::FromUTF8(text));
    data.push_back(number);
  }
}

// Selects the row by its number: with {5, 9}, data 9 selects row 1, and data 7 clears the
// selection. If a number occurs twice, the first row wins. A drop-down that was never filled gets
// an empty list here and so shows no selection.
void WxOptionsPage::SelectData(int comboId, int data) {
  const auto found = choices_.find(comboId);
  if (found == choices_.end()) return;
  const std::vector<int>& numbers = choiceData_[comboId];
  const auto at = std::find(numbers.begin(), numbers.end(), data);
  found->second->SetSelection(at == numbers.end() ? wxNOT_FOUND : static_cast<int>(at - numbers.begin()));
}

// The reverse of SelectData: row 1 of {5, 9} gives 9. The result is -1 for an unknown or never
// filled drop-down and when no row is selected, so -1 should not be used as an entry's number.
int WxOptionsPage::SelectedData(int comboId) const {
  const auto found = choices_.find(comboId);
  const auto data = choiceData_.find(comboId);
  if (found == choices_.end() || data == choiceData_.end()) return -1;
  const int selected = found->second->GetSelection();
  if (selected < 0 || static_cast<std::size_t>(selected) >= data->second.size()) return -1;
  return data->second[static_cast<std::size_t>(selected)];
}

// An unknown id throws std::out_of_range here, since a reference has to be returned; the other
// combo methods ignore such an id.
CheckComboModel& WxOptionsPage::CheckCombo(int comboId) { return checkCombos_.at(comboId)->Model(); }

void WxOptionsPage::ShowCheckCombo(int comboId) {
  // A change to the model appears on screen only through this refresh, so callers of CheckCombo
  // that alter entries follow with ShowCheckCombo.
  if (const auto found = checkCombos_.find(comboId); found != checkCombos_.end())
    found->second->RefreshFromModel();
}

void WxOptionsPage::SetTooltipText(int controlId, const std::string& text) {
  wxWindow* control = FindControlById(*this, controlId);
  if (control == nullptr) return;
  // Empty text removes the tip altogether.
  if (text.empty()) {
    control->UnsetToolTip();
  } else {
    control->SetToolTip(wxString::FromUTF8(text));
  }
}

bool RunOutlierSettingsSheet(wxWindow* parent, CScriptDoc& document, int captionId,
                             OutlierOptions& detection) {
  CVTPropertySheetEx sheet(parent, document, StringLabel(captionId), false);
  sheet.SetName(ControlName(captionId));
  // The page is created with new but belongs to the sheet's book and is destroyed with the sheet.
  auto* page = new WxOptionsPage(sheet.GetBookCtrl(), document, OutliersPageLayout(),
                                 [](PropertyPageBase& base, OptionCombos&, ControlTips&) {
                                   // CTabOutliers needs neither the combos nor the tips, so the
                                   // two parameters stay unnamed.
                                   return std::make_unique<CTabOutliers>(base);
                                 });
  sheet.AddPage(page, DialogCaption(kOutliersPageId));
  sheet.CentreOnParent();
  // On any result other than OK, detection keeps the values the caller passed in.
  if (sheet.ShowModal() != wxID_OK) return false;
  // The values are copied while the sheet still exists, as it takes the page along when the
  // function returns. The cast to a reference holds because the function above makes a
  // CTabOutliers; another logic would make it throw.
  detection = dynamic_cast<const CTabOutliers&>(page->Logic()).Stored();
  return true;
}

// A function is kept instead of a window, so the parent is asked for anew each time Edit runs.
WxOptionsSheet::WxOptionsSheet(std::function<wxWindow*()> parent) : parent_(std::move(parent)) {}

bool WxOptionsSheet::Edit(CScriptDoc& document, bool commandLinePage) {
  CVTPropertySheetEx sheet(parent_(), document, StringLabel(kIdsOptionsSheetCaption), false);
  sheet.SetName(ControlName(kIdsOptionsSheetCaption));
  struct PageOf {
    const OptionPageLayout* layout;
    WxOptionsPage::MakeLogic make;
  };
  // The order in this list is the order of the tabs. Each entry pairs a layout with a function
  // that brings the logic's constructor to the common three-argument form, so the loop below can
  // treat the pages alike.
  std::vector<PageOf> offered = {
      {&BasicPageLayout(), [](PropertyPageBase& base, OptionCombos&, ControlTips&) {
         return std::make_unique<CTabBasic>(base);
       }}};
  offered.push_back({&FormatsPageLayout(), [](PropertyPageBase& base, OptionCombos& combos, ControlTips&) {
                       return std::make_unique<CTabFormats>(base, combos);
                     }});
  offered.push_back({&OutliersPageLayout(), [](PropertyPageBase& base, OptionCombos&, ControlTips&) {
                       return std::make_unique<CTabOutliers>(base);
                     }});
  offered.push_back({&OverridesPageLayout(), [](PropertyPageBase& base, OptionCombos&, ControlTips&) {
                       return std::make_unique<CTabOverrides>(base);
                     }});
  // The optional page goes between Overrides and Pareto and moves the positions of the later pages
  // up by one.
  if (commandLinePage) {
    offered.push_back(
        {&CommandLinePageLayout(), [](PropertyPageBase& base, OptionCombos& combos, ControlTips&) {
           return std::make_unique<CTabCmdLine>(base, combos);
         }});
  }
  // Pareto is the one page here whose logic takes the tips interface, through which it can set
  // tooltip texts while the sheet is open.
  offered.push_back(
      {&ParetoPageLayout(), [](PropertyPageBase& base, OptionCombos& combos, ControlTips& tips) {
         return std::make_unique<CTabPareto>(base, combos, tips);
       }});
  offered.push_back(
      {&PerformancePageLayout(), [](PropertyPageBase& base, OptionCombos& combos, ControlTips&) {
         return std::make_unique<CTabPerformance>(base, combos);
       }});
  offered.push_back({&AdvancedPageLayout(), [](PropertyPageBase& base, OptionCombos& combos, ControlTips&) {
                       return std::make_unique<CTabAdvanced>(base, combos);
                     }});
  // Each page's panel and logic in the sheet's order; the Item status page follows Pareto.
  struct Shown {
    wxWindow* window;
    // Borrowed from the page, which owns its logic.
    OptionsPage* logic;
  };
  // An index in this list must equal the page's position in the book, because the handler below
  // uses the book's index to look pages up. Each AddPage is therefore paired with one push_back.
  // Without the command-line page, Pareto is 4 and Item status is 5; with it they are 5 and 6.
  std::vector<Shown> pages;
  for (const PageOf& page : offered) {
    auto* made = new WxOptionsPage(sheet.GetBookCtrl(), document, *page.layout, page.make);
    sheet.AddPage(made, DialogCaption(page.layout->dialogId));
    pages.push_back({made, &made->Logic()});
    // The item status page has its own class and no layout table, so it is inserted here and not
    // through the list above.
    if (page.layout->dialogId != kParetoPageId) continue;
    auto* statuses = new WxItemStatusPage(sheet.GetBookCtrl(), document);
    sheet.AddPage(statuses, DialogCaption(kItemStatusPageId));
    pages.push_back({statuses, &statuses->Logic()});
  }
  // A page that cannot store what it shows stays chosen, with its message and the focus on
  // the field. The book is put back on the page afterwards as well, since GTK's book does not
  // always keep a page whose change was vetoed.
  sheet.GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, [&sheet, &pages](wxBookCtrlEvent& event) {
    const int left = event.GetOldSelection();
    // The book reports -1 when no page was chosen before, and then there is nothing to check.
    if (left < 0 || static_cast<std::size_t>(left) >= pages.size()) return;
    wxWindow* page = pages[static_cast<std::size_t>(left)].window;
    const std::optional<PageRefusal> refused = pages[static_cast<std::size_t>(left)].logic->RefusedOnLeave();
    if (!refused) return;
    event.Veto();
    // The message waits until the book has finished with the event. Page, index and refusal are
    // copied, as the handler's locals are gone by then.
    sheet.CallAfter([&sheet, page, left, refusal = *refused] {
      // ChangeSelection, unlike SetSelection, sends no page events, so this handler does not run
      // again.
      sheet.GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(left));
      ShowDialogMessage(&sheet, refusal.message);
      // The focus is set after the message has closed, so that closing it cannot move the focus
      // away again.
      if (wxWindow* control = FindControlById(*page, refusal.controlId)) control->SetFocus();
    });
  });
  sheet.CentreOnParent();
  // Leaving without OK returns before any page is applied.
  if (sheet.ShowModal() != wxID_OK) return false;
  // The pages apply in the sheet's order, but the item statuses before the Pareto block.
  const auto pareto = std::find_if(pages.begin(), pages.end(), [](const Shown& page) {
    return dynamic_cast<const CTabPareto*>(page.logic) != nullptr;
  });
  // Item status directly follows Pareto, so swapping the two neighbours is enough: positions 4 and
  // 5 become 5 and 4 and the rest stay. A page put between them would break this. The list no
  // longer matches the book afterwards, so the swap must wait until the sheet has closed.
  if (pareto != pages.end() && std::next(pareto) != pages.end()) std::iter_swap(pareto, std::next(pareto));
  // Every page is applied, including those the user never opened.
  for (const Shown& page : pages) page.logic->ApplyToDocument();
  return true;
}

} // namespace vantrel::ui
