/*
 * Shows the items page and keeps its controls in step with logic_, which holds the entries, the
 * selection and the include choice. User events go to the logic first, and ShowState then sets the
 * list, its selection, the include choice and the modified mark from what the logic holds. The
 * constructor builds the controls, has the logic fill them and binds the events last.
 * FollowPointer works apart from this and gives the list a tooltip for the row under the pointer.
 */
#include "app/ui/graph/wx/graph_items_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <vector>

#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kPage = kGraphItemsPageId;
constexpr int kFiltersGroup = 3094;
constexpr int kTitleLabel = 2913;
constexpr int kListTextMargin = 6; // a list row's space before its text

wxString Label(int id) { return DialogLabel(kPage, id); }

} // namespace

CGraphItemsView::CGraphItemsView(wxWindow* parent, CScriptDoc& document, int viewKind, bool debugKeys)
    : CVTPropertyPageEx(parent, document, kPage), logic_(*this, viewKind, debugKeys) {
  Build();
  for (const GraphPageTooltip& tip : kGraphItemsTooltips) SetControlTooltip(tip.controlId, tip.stringId);
  logic_.OnInitDialog();
  include_->Clear();
  // Entries are appended in order, so a position in the choice is also the index into
  // IncludeEntries; the choice's handler and ShowState both rely on that.
  for (const ListEntry& entry : logic_.IncludeEntries()) include_->Append(wxString::FromUTF8(entry.text));
  ShowState();
  BindControls();
}

void CGraphItemsView::Build() {
  const auto check = [](wxWindow* parent, int id) {
    return new wxCheckBox(parent, wxID_ANY, Label(id), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, ControlName(id));
  };
  const auto button = [](wxWindow* parent, int id) {
    auto* made = new wxButton(parent, wxID_ANY, Label(id));
    made->SetName(ControlName(id));
    return made;
  };
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  // wxLB_EXTENDED lets several rows be selected with Shift and Ctrl, hence GetSelections in the
  // list's handler.
  list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(420), FromDIP(380)), 0, nullptr,
                        wxLB_EXTENDED, wxDefaultValidator, ControlName(kIdGiList));
  left->Add(list_, 1, wxEXPAND | wxBOTTOM, kGapMedium);
  auto* selection = new wxBoxSizer(wxHORIZONTAL);
  selection->Add(button(this, kIdGiSelectAll), 0, wxRIGHT, kGapMedium);
  selection->Add(button(this, kIdGiClear));
  left->Add(selection);
  auto* right = new wxBoxSizer(wxVERTICAL);
  include_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                          ControlName(kIdGiInclude));
  right->Add(include_, 0, wxEXPAND | wxBOTTOM, kGapMedium);
  for (const int id : {kIdGiForecasts, kIdGiRelative, kIdGiStackedBars, kIdGiStackedAreas})
    right->Add(check(this, id), 0, wxBOTTOM, 4);
  right->Add(new wxStaticText(this, wxID_ANY, Label(kTitleLabel), wxDefaultPosition, wxDefaultSize, 0,
                              ControlName(kTitleLabel)),
             0, wxTOP, kGapMedium);
  right->Add(new wxTextCtrl(this, wxID_ANY, {}, wxDefaultPosition, wxSize(FromDIP(260), -1), 0,
                            wxDefaultValidator, ControlName(kIdGiTitle)),
             0, wxEXPAND | wxBOTTOM, kGapMedium);
  auto* filters = new wxStaticBoxSizer(wxVERTICAL, this, Label(kFiltersGroup));
  filters->GetStaticBox()->SetName(ControlName(kFiltersGroup));
  for (const int id :
       {kIdGiSingleLevel, kIdGiNormalize, kIdGiGroupByName, kIdGiSort, kIdGiAncestry, kIdGiHotList})
    filters->Add(check(filters->GetStaticBox(), id), 0, wxALL, 3);
  right->Add(filters, 0, wxEXPAND | wxBOTTOM, kGapMedium);
  right->Add(button(this, kIdGiLeave));
  columns->Add(left, 1, wxEXPAND | wxALL, kGapMedium);
  columns->Add(right, 0, wxALL, kGapMedium);
  SetSizer(columns);
}

void CGraphItemsView::BindControls() {
  const auto changed = [this](wxCommandEvent&) {
    logic_.OnChange();
    ShowState();
  };
  for (const int id : {kIdGiForecasts, kIdGiRelative, kIdGiStackedBars, kIdGiStackedAreas, kIdGiSingleLevel,
                       kIdGiNormalize, kIdGiGroupByName, kIdGiSort, kIdGiAncestry, kIdGiHotList})
    FindControlById(*this, id)->Bind(wxEVT_CHECKBOX, changed);
  FindControlById(*this, kIdGiTitle)->Bind(wxEVT_TEXT, changed);
  include_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    const int chosen = include_->GetSelection();
    // GetSelection gives -1 when nothing is chosen, so the position is checked before it indexes
    // the entries. The logic receives the entry's data, not its position.
    if (chosen >= 0 && chosen < static_cast<int>(logic_.IncludeEntries().size()))
      logic_.OnIncludeChosen(logic_.IncludeEntries()[static_cast<std::size_t>(chosen)].data);
    ShowState();
  });
  list_->Bind(wxEVT_MOTION, &CGraphItemsView::FollowPointer, this);
  list_->Bind(wxEVT_LEAVE_WINDOW, &CGraphItemsView::FollowPointer, this);
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
    wxArrayInt selections;
    list_->GetSelections(selections);
    // The whole selection is passed each time, not only the row that changed.
    logic_.OnSelectionChanged(std::vector<int>(selections.begin(), selections.end()));
    ShowState();
  });
  FindControlById(*this, kIdGiSelectAll)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnSelectAll();
    ShowState();
  });
  FindControlById(*this, kIdGiClear)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.OnClearSelection();
    ShowState();
  });
  FindControlById(*this, kIdGiLeave)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (!logic_.OnLeaveMultiItemGraph()) return;
    // The sheet closes as its Cancel closes it: what no Apply took goes back.
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    // Sending the event is the handler's last step, so the page is not touched after the sheet has
    // acted on it.
    if (wxWindow* sheet = wxGetTopLevelParent(this)) sheet->ProcessWindowEvent(cancel);
  });
}

void CGraphItemsView::FollowPointer(wxMouseEvent& event) {
  // Skipped first, so the list still does its own mouse handling.
  event.Skip();
  // A pointer leaving the list counts as being on no row, so the last row's tooltip does not have
  // to stay.
  const int position = event.Leaving() ? wxNOT_FOUND : list_->HitTest(event.GetPosition());
  bool overText = false;
  if (position != wxNOT_FOUND) {
    // The entry's text begins after the row's inner margin.
    const int textEnd =
        FromDIP(kListTextMargin) + list_->GetTextExtent(list_->GetString(position)).GetWidth();
    // At 100% scaling a text 80 pixels wide ends at 6 + 80 = 86: an x of 85 is over the text, 86
    // is beside it.
    overText = event.GetX() < textEnd;
  }
  const std::string tip = logic_.EntryTooltip(position, overText);
  // Motion events come in a stream, and setting the same tooltip again on each one could hide or
  // restart it.
  if (tip == listTip_) return;
  listTip_ = tip;
  if (tip.empty())
    list_->UnsetToolTip();
  else
    list_->SetToolTip(wxString::FromUTF8(tip));
}

void CGraphItemsView::ShowState() {
  wxArrayString texts;
  for (const ListEntry& entry : logic_.Entries()) texts.Add(wxString::FromUTF8(entry.text));
  // Set rebuilds the rows and can lose the scroll position, so it runs only when the texts differ.
  if (list_->GetStrings() != texts) list_->Set(texts);
  // Rows kept from before may still be selected, so the selection is cleared and set anew.
  // wxListBox sends no selection event for changes made in code, so this does not call the list's
  // handler again.
  list_->DeselectAll();
  for (const int position : logic_.Selected()) list_->SetSelection(position);
  for (std::size_t i = 0; i < logic_.IncludeEntries().size(); ++i) {
    if (logic_.IncludeEntries()[i].data == logic_.Include()) include_->SetSelection(static_cast<int>(i));
  }
  // While shown_ is false the page reports no change, just as RefusedInput then reports no
  // refusal.
  SetModified(shown_ && logic_.IsModified());
}

std::optional<PageRefusal> CGraphItemsView::RefusedInput() const {
  return shown_ ? logic_.RefusedInput() : std::nullopt;
}

void CGraphItemsView::OnSetActive() {
  // Set before ShowState, which reads it for the modified mark.
  shown_ = true;
  ShowState();
}

void CGraphItemsView::OnApply() {
  (void)logic_.OnApply();
  ShowState();
}

} // namespace vantrel::ui
