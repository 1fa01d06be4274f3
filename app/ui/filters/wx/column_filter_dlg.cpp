/*
 * Shows the filter dialog of one report column and ties its controls to a CFilterDlg, which holds
 * the state and takes the decisions. Build creates the controls from that state; afterwards most
 * handlers call Pull to copy the controls into the logic, call one logic method, and call Push to
 * show the result. A date column replaces the check list with a tree, which is driven from the
 * logic's date tree instead of through Pull. The numeric and colour lists can open further dialogs
 * on top of this one, while the top/bottom entry closes it so that the caller can open the next.
 */
#include "app/ui/filters/wx/column_filter_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <utility>

#include "app/document/document/window_document.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"
#include "app/ui/filters/wx/custom_filter_dlg.h"
#include "app/ui/filters/wx/heat_map_dlg.h"

namespace vantrel::ui {
namespace {

constexpr int kListWidth = 240;
constexpr int kListHeight = 220;
constexpr int kIdsClearAllTip = 33891;
constexpr int kIdsColourTip = 34493;

// Any state other than ticked or partly ticked is shown as a clear box.
wxCheckBoxState SelectAllState(int state) {
  return state == kSelectAllTicked   ? wxCHK_CHECKED
         : state == kSelectAllPartly ? wxCHK_UNDETERMINED
                                     : wxCHK_UNCHECKED;
}

constexpr int kIdFilterDateTree = 3007;
// Used for the image list and for the bitmaps added to it, which have to agree in size.
constexpr int kCheckImageSize = 16;

// A tree node's number in the tree model.
class NodeData final : public wxTreeItemData {
 public:
  // The tree control owns this object once it is appended with an item, and deletes it together
  // with the item.
  explicit NodeData(int node) : node_(node) {}
  int Node() const { return node_; }

 private:
  // The same index serves the tree model's Nodes() and the dialog's dateItems_.
  int node_;
};

// The state images of the date tree: 0 a clear box, 1 a ticked one, as the theme draws them.
wxImageList* CheckImages(wxWindow& window) {
  auto* images = new wxImageList(kCheckImageSize, kCheckImageSize, true, 2);
  for (const int flags : {0, static_cast<int>(wxCONTROL_CHECKED)}) {
    wxBitmap bitmap(kCheckImageSize, kCheckImageSize);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxRendererNative::Get().DrawCheckBox(&window, dc, wxRect(0, 0, kCheckImageSize, kCheckImageSize), flags);
    // The bitmap has to be released from the drawing context before it is used elsewhere, here by
    // the image list.
    dc.SelectObject(wxNullBitmap);
    images->Add(bitmap);
  }
  return images;
}

// Gives -1 for an invalid item and for one without NodeData, such as the hidden root, so callers
// can pass an event's item without testing it first.
int NodeOf(const wxTreeCtrl& tree, const wxTreeItemId& item) {
  const auto* data = item.IsOk() ? dynamic_cast<const NodeData*>(tree.GetItemData(item)) : nullptr;
  return data != nullptr ? data->Node() : -1;
}

// Replaces the entries already there. A negative selection leaves the list with nothing chosen.
void FillChoice(wxChoice& choice, const ComboList& list) {
  choice.Clear();
  for (const ListEntry& entry : list.entries) choice.Append(wxString::FromUTF8(entry.text));
  if (list.selection >= 0) choice.SetSelection(list.selection);
}

} // namespace

WxColumnFilterDlg::WxColumnFilterDlg(wxWindow* parent, CScriptDoc& document, int viewKind, int column,
                                     std::optional<app::ColumnProfile> values, const wxPoint& at)
    : CVTDialogEx(&document, kColumnFilterDialogId, parent, DialogCaption(kColumnFilterDialogId)),
      logic_(WindowSide(document), viewKind, column, std::move(values)),
      document_(document) {
  SetName(ControlName(kColumnFilterDialogId));
  // The logic is initialised before Build, which reads its labels, lists and flags to decide which
  // controls to create. The handlers bound further down use the control pointers and so have to
  // come after Build.
  logic_.OnInitDialog();
  Build();
  OwnTexts();
  // The language's texts are applied again when the dialog opens; the column's title and the
  // numeric column's sort labels go over them.
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) {
    ApplyLanguageTexts();
    OwnTexts();
    // The event is not skipped, so the transfer that wx's own handler would make is called here.
    TransferDataToWindow();
  });
  // Check box events travel up to the dialog, so this one handler serves the boxes placed directly
  // on it and Select All inside the panel. Select All is recognised by its pointer because it is
  // given no control name; the others are told apart by name.
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    const auto* box = dynamic_cast<const wxWindow*>(event.GetEventObject());
    // The logic has to see the state after the click, so the controls are read before any of its
    // methods run.
    Pull();
    if (box == selectAll_) {
      logic_.OnValueChecked(0);
    } else if (box != nullptr && box->GetName() == ControlName(kIdFilterHide)) {
      logic_.OnHide();
    } else if (box != nullptr && box->GetName() == ControlName(kIdFilterSortDescending)) {
      logic_.OnSortBox(kIdFilterSortDescending);
    } else {
      logic_.OnSortBox(kIdFilterSortAscending);
    }
    Push();
  });
  values_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
    Pull();
    // Entry 0 of the logic's values is Select All, which is not a row of the check list. A click
    // on row 2 therefore concerns entry 3.
    logic_.OnValueChecked(event.GetInt() + 1);
    Push();
  });
  if (numeric_ != nullptr) {
    numeric_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      Pull();
      switch (logic_.OnNumericFilter()) {
        case NumericFilterAction::Custom: {
          // An empty profile stands in when the column has no values. It is declared ahead of the
          // custom dialog, which receives it by reference, and so outlives it.
          const app::ColumnProfile none;
          const std::optional<app::ColumnProfile>& columnValues = logic_.ColumnValues();
          WxFilterCustomDlg custom(this, document_, columnValues ? *columnValues : none,
                                   logic_.WorkingCopy());
          // The logic is told of a cancelled dialog too, and the Push below then shows the list
          // selection it has settled on.
          logic_.OnCustomFilterDone(custom.ShowModal() == wxID_OK);
          break;
        }
        case NumericFilterAction::TopBottom:
          // Ends the dialog without calling Apply or OnOK. OpenColumnFilterDialog asks the logic's
          // TopRequested after ShowModal and then opens the top/bottom dialog, so the two are
          // never open together.
          EndModal(wxID_OK);
          return;
        case NumericFilterAction::None:
          break;
      }
      Push();
    });
  }
  if (colours_ != nullptr) {
    colours_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      Pull();
      // When the logic asks for colours, the chooser starts from those of the options.
      // OnHeatMapChosen is called whatever the answer: with the edited colours after OK, with the
      // unchanged option colours after Cancel.
      if (logic_.OnColourScheme()) {
        WxHeatMapDlg colours(this, document_, logic_.OptionsHeatMap());
        if (colours.ShowModal() == wxID_OK) {
          logic_.OnHeatMapChosen(colours.Colours());
        } else {
          logic_.OnHeatMapChosen(logic_.OptionsHeatMap());
        }
      }
      // The tooltip follows the chosen scheme, so it is set again once the logic has handled the
      // choice.
      colours_->SetToolTip(wxString::FromUTF8(logic_.colourTip));
      Push();
    });
  }
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        Pull();
        logic_.Apply();
        Push();
      },
      wxID_APPLY);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // The boxes are read a last time so that OnOK works on what the user sees.
        Pull();
        logic_.OnOK();
        EndModal(wxID_OK);
      },
      wxID_OK);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        // There is no Pull here: clearing does not depend on what the boxes show. The Cancel
        // result does not undo ClearAll, and OpenColumnFilterDialog does not look at the result.
        logic_.ClearAll();
        EndModal(wxID_CANCEL);
      },
      kIdFilterClearAll);
  Push();
  PlaceAt(at);
  SetInitialised(true);
}

// Creates the controls from top to bottom in the order of the dialog. numeric_, colours_ and
// dates_ stay null when the column has no use for them, which is why the other methods test them;
// selectAll_ and values_ are always created.
void WxColumnFilterDlg::Build() {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // A label id of 0 takes the text from the dialog's own resource; any other id names a string
  // that replaces it, as for the sort boxes of a numeric column.
  const auto box = [this, sizer](int id, bool value, int labelId) {
    auto* check =
        Named(new wxCheckBox(this, wxID_ANY,
                             labelId != 0 ? StringLabel(labelId) : DialogLabel(kColumnFilterDialogId, id)),
              id);
    check->SetValue(value);
    sizer->Add(check, 0, wxLEFT | wxRIGHT | wxTOP, kGapNarrow);
    return check;
  };
  box(kIdFilterSortAscending, logic_.sortAscending, logic_.sortAscendingLabel)->Enable(logic_.sortEnabled);
  box(kIdFilterSortDescending, logic_.sortDescending, logic_.sortDescendingLabel)->Enable(logic_.sortEnabled);
  // The box is created even when it stays hidden, because Pull and Push address it for any column.
  box(kIdFilterAbsoluteValue, logic_.absoluteValue, 0)->Show(logic_.absoluteShown);
  if (!logic_.numericFilters.entries.empty()) {
    numeric_ = Named(new wxChoice(this, wxID_ANY), kIdFilterNumericList);
    FillChoice(*numeric_, logic_.numericFilters);
    numeric_->Enable(logic_.sortEnabled);
    sizer->Add(numeric_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGapNarrow);
  }
  box(kIdFilterHide, logic_.hide, 0);
  if (logic_.colourShown) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    auto* label =
        Named(new wxStaticText(this, wxID_ANY, DialogLabel(kColumnFilterDialogId, kIdFilterColourLabel)),
              kIdFilterColourLabel);
    label->SetToolTip(StringLabel(kIdsColourTip));
    colours_ = Named(new wxChoice(this, wxID_ANY), kIdFilterColourList);
    colours_->SetToolTip(wxString::FromUTF8(logic_.colourTip));
    FillChoice(*colours_, logic_.colours);
    line->Add(label, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, kGapNarrow);
    line->Add(colours_, 1, wxALIGN_CENTRE_VERTICAL);
    sizer->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGapNarrow);
  }
  auto* panel = Named(new wxPanel(this, wxID_ANY), kIdFilterValueList);
  auto* panelSizer = new wxBoxSizer(wxVERTICAL);
  const std::string selectAllText = logic_.values.empty() ? std::string() : logic_.values.front().text;
  // The three-state style without the user flag lets the code show a partly ticked box, while a
  // click cannot choose that state.
  selectAll_ = new wxCheckBox(panel, wxID_ANY, wxString::FromUTF8(selectAllText), wxDefaultPosition,
                              wxDefaultSize, wxCHK_3STATE);
  selectAll_->Show(!logic_.values.empty());
  wxArrayString texts;
  // Starts at 1 since entry 0 has become the Select All box, so row n of the list is entry n + 1.
  for (std::size_t i = 1; i < logic_.values.size(); ++i) texts.Add(wxString::FromUTF8(logic_.values[i].text));
  values_ = new wxCheckListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(kListWidth, kListHeight), texts);
  panelSizer->Add(selectAll_, 0, wxBOTTOM, 2);
  panelSizer->Add(values_, 1, wxEXPAND);
  if (logic_.IsDateColumn()) {
    // The box and list are hidden but not left out, so Pull and Push can keep using them without a
    // null test.
    selectAll_->Hide();
    values_->Hide();
    dates_ = Named(new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(kListWidth, kListHeight),
                                  wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_NO_LINES),
                   kIdFilterDateTree);
    BuildDateTree();
  }
  panel->SetSizer(panelSizer);
  // The spare height goes to whichever control shows the values: the panel normally, the tree for
  // a date column. dates_ has to be set before this point.
  sizer->Add(panel, dates_ == nullptr ? 1 : 0, wxEXPAND | wxALL, kGapNarrow);
  if (dates_ != nullptr) sizer->Add(dates_, 1, wxEXPAND | wxLEFT | wxRIGHT, kGapNarrow);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* clear =
      Named(new wxButton(this, kIdFilterClearAll, DialogLabel(kColumnFilterDialogId, kIdFilterClearAll)),
            kIdFilterClearAll);
  clear->SetToolTip(StringLabel(kIdsClearAllTip));
  buttons->Add(clear, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapNarrow);
  buttons->AddStretchSpacer();
  buttons->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxAPPLY), 0, wxALIGN_CENTRE_VERTICAL);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, kGapNarrow);
  SetSizerAndFit(sizer);
  // The standard buttons are created with wx ids, so they are found by those and then named by the
  // dialog's numbers. Push addresses the Apply button as kIdFilterApply.
  for (const auto& [id, name] :
       {std::pair{wxID_OK, 1}, std::pair{wxID_CANCEL, 2}, std::pair{wxID_APPLY, kIdFilterApply}}) {
    if (wxWindow* button = FindWindow(id)) button->SetName(ControlName(name));
  }
}

void WxColumnFilterDlg::BuildDateTree() {
  // Assign, unlike Set, hands the image list to the tree, which deletes it.
  dates_->AssignStateImageList(CheckImages(*dates_));
  const std::vector<DateTreeNode>& nodes = logic_.dateTree.Nodes();
  dateItems_.assign(nodes.size(), wxTreeItemId());
  // A hidden root holds the Select All node, so that it takes a check box like the others.
  const wxTreeItemId hidden = dates_->AddRoot(wxString());
  // A parent has to come before its children in the model: its item is looked up in dateItems_,
  // where entries not yet reached are still invalid.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const wxTreeItemId parent =
        nodes[i].parent < 0 ? hidden : dateItems_[static_cast<std::size_t>(nodes[i].parent)];
    dateItems_[i] = dates_->AppendItem(parent, wxString::FromUTF8(nodes[i].text), -1, -1,
                                       new NodeData(static_cast<int>(i)));
  }
  // Runs before the expand and collapse handlers are bound, so putting up the initial state does
  // not report back to the model.
  PushDateTree();
  dates_->Bind(wxEVT_TREE_STATE_IMAGE_CLICK, [this](wxTreeEvent& event) {
    logic_.OnDateNodeClicked(NodeOf(*dates_, event.GetItem()));
    Push();
  });
  // Builds the handler for either direction, recording in the model what the user opens or closes.
  // Without it the next PushDateTree would put the node back to its old state.
  const auto expanded = [this](bool open) {
    return [this, open](wxTreeEvent& event) {
      logic_.dateTree.SetExpanded(NodeOf(*dates_, event.GetItem()), open);
    };
  };
  dates_->Bind(wxEVT_TREE_ITEM_EXPANDED, expanded(true));
  dates_->Bind(wxEVT_TREE_ITEM_COLLAPSED, expanded(false));
}

void WxColumnFilterDlg::PushDateTree() {
  const std::vector<DateTreeNode>& nodes = logic_.dateTree.Nodes();
  for (std::size_t i = 0; i < nodes.size() && i < dateItems_.size(); ++i) {
    // The state numbers are the positions of the pictures in CheckImages.
    dates_->SetItemState(dateItems_[i], nodes[i].checked ? 1 : 0);
    // Nodes already in the right state are left alone, and leaves have nothing to open.
    if (!nodes[i].leaf && nodes[i].expanded != dates_->IsExpanded(dateItems_[i])) {
      if (nodes[i].expanded) {
        dates_->Expand(dateItems_[i]);
      } else {
        dates_->Collapse(dateItems_[i]);
      }
    }
  }
}

// An empty title or a label id of 0 means that the dialog's own text stays.
void WxColumnFilterDlg::OwnTexts() {
  if (!logic_.title.empty()) SetTitle(wxString::FromUTF8(logic_.title));
  if (logic_.sortAscendingLabel != 0)
    SetDlgItemText(kIdFilterSortAscending, platform::GetResourceString(logic_.sortAscendingLabel));
  if (logic_.sortDescendingLabel != 0)
    SetDlgItemText(kIdFilterSortDescending, platform::GetResourceString(logic_.sortDescendingLabel));
}

// Copies what the user can change into the logic. Ticks in the date tree are not read here, since
// OnDateNodeClicked has already recorded them in the model.
void WxColumnFilterDlg::Pull() {
  logic_.sortAscending = Controls().IsChecked(kIdFilterSortAscending);
  logic_.sortDescending = Controls().IsChecked(kIdFilterSortDescending);
  logic_.absoluteValue = Controls().IsChecked(kIdFilterAbsoluteValue);
  logic_.hide = Controls().IsChecked(kIdFilterHide);
  // The user's click never leaves Select All partly ticked: it ticks or clears every entry.
  logic_.selectAll = selectAll_->Get3StateValue() == wxCHK_UNCHECKED ? kSelectAllClear : kSelectAllTicked;
  // The check list keeps the rows it got in Build, so the logic's values have to keep their number
  // and order while the dialog is open.
  for (std::size_t i = 1; i < logic_.values.size(); ++i)
    logic_.values[i].checked = values_->IsChecked(static_cast<unsigned>(i - 1));
  if (numeric_ != nullptr) logic_.numericFilters.selection = numeric_->GetSelection();
  if (colours_ != nullptr) logic_.colours.selection = colours_->GetSelection();
}

// Shows the logic's answer after an event, for example the ticks changed by Select All or the
// Apply button becoming available.
void WxColumnFilterDlg::Push() {
  Controls().SetChecked(kIdFilterSortAscending, logic_.sortAscending);
  Controls().SetChecked(kIdFilterSortDescending, logic_.sortDescending);
  EnableDlgItem(kIdFilterAbsoluteValue, logic_.absoluteEnabled);
  selectAll_->Set3StateValue(SelectAllState(logic_.selectAll));
  for (std::size_t i = 1; i < logic_.values.size(); ++i) {
    const auto at = static_cast<unsigned>(i - 1);
    // Rows that already match are skipped, which spares a long list needless updates.
    if (values_->IsChecked(at) != logic_.values[i].checked) values_->Check(at, logic_.values[i].checked);
  }
  if (numeric_ != nullptr) numeric_->SetSelection(logic_.numericFilters.selection);
  if (dates_ != nullptr) PushDateTree();
  EnableDlgItem(kIdFilterApply, logic_.applyEnabled);
}

// Needs the final size, so it is called after Build has fitted the dialog.
void WxColumnFilterDlg::PlaceAt(const wxPoint& at) {
  // The top-left corner at the point, the whole dialog on the display that holds it.
  const int shown = wxDisplay::GetFromPoint(at);
  // A point outside all displays falls back to the first one.
  const wxRect area = wxDisplay(shown == wxNOT_FOUND ? 0U : static_cast<unsigned>(shown)).GetClientArea();
  const wxSize size = GetSize();
  // With an area from 0 to 1919, a dialog 300 wide and a point at 1800, the limit is 1619 and the
  // dialog moves left to it. If the dialog is wider than the area, the inner max raises the limit
  // to the left edge, as std::clamp requires a lower bound no greater than the upper.
  const int x = std::clamp(at.x, area.GetLeft(), std::max(area.GetLeft(), area.GetRight() - size.x));
  const int y = std::clamp(at.y, area.GetTop(), std::max(area.GetTop(), area.GetBottom() - size.y));
  Move(x, y);
}

} // namespace vantrel::ui
