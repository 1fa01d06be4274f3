/*
 * Builds the window from two framed groups and a closing row, then passes each user action to
 * logic_ and reads the outcome back. The constructor adds controls through local helpers and the
 * base class's Add methods, and records the check boxes in checks_. A check box click runs from
 * its handler into logic_ and on to ShowState, which writes the logic's values into the controls.
 * The flag showing_ is set during that write, so handlers can tell a refresh from the user's own
 * action.
 */
#include "app/ui/collaboration/wx/proj_collab_create_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "app/document/document/proj_collab_set_ops.h"
#include "app/ui/collaboration/wx/collab_control_ids.h"
#include "app/ui/collaboration/wx/collab_create_controls.h"
#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kIdFolderBox = 3104;

} // namespace

CProjCollabCreateView::CProjCollabCreateView(wxWindow* parent, CProjCollabCreateNewDlg& logic)
    : CollabCreateWindow(kProjCollabCreateDialogId, parent, logic) {
  const auto label = [this](wxWindow* owner, int id) {
    auto* text = new wxStaticText(owner, wxID_ANY, Label(id));
    text->SetName(ControlName(id));
    controls_[id] = text;
    return text;
  };
  const auto button = [this](wxWindow* owner, int id, auto run) { return AddButton(owner, id, run); };
  const auto check = [this](wxWindow* owner, int id) {
    auto* box = new wxCheckBox(owner, wxID_ANY, Label(id));
    box->SetName(ControlName(id));
    // The box is refreshed from the logic straight after the click, so a tick the logic did not
    // take over goes back to the logic's value.
    box->Bind(wxEVT_CHECKBOX, [this, box, id](wxCommandEvent&) {
      if (showing_) return;
      logic_.OnScopeClicked(id, box->GetValue());
      ShowState();
    });
    checks_[id] = box;
    controls_[id] = box;
    return box;
  };
  const auto group = [this](int id) {
    auto* made = new wxStaticBoxSizer(wxVERTICAL, this, Label(id));
    made->GetStaticBox()->SetName(ControlName(id));
    return made;
  };
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  // The children: forecasting and the folder they go to.
  auto* children = group(kIdFolderBox);
  // What the frame encloses is created as a child of the static box, not of the window, as
  // wxStaticBoxSizer expects.
  wxWindow* childrenBox = children->GetStaticBox();
  children->Add(check(childrenBox, IDC_CHILD_FORECASTING), 0, wxALL, kGapNarrow);
  auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
  wxTextCtrl* folder = AddText(childrenBox, IDC_CHILD_FOLDER, 0);
  // A text control sends wxEVT_TEXT for SetValue as well as for typing. Without the test of
  // showing_, a refresh would come back to the logic as an edit.
  folder->Bind(wxEVT_TEXT, [this, folder](wxCommandEvent&) {
    if (!showing_) logic_.OnFolderEdited(folder->GetValue().utf8_string());
  });
  folderRow->Add(folder, 1, wxALIGN_CENTRE_VERTICAL);
  folderRow->Add(button(childrenBox, IDC_CHILD_BROWSE_FOLDER, [this] { logic_.OnBrowseExportFolder(); }), 0,
                 wxLEFT, kGapNarrow);
  children->Add(folderRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGapNarrow);
  sizer->Add(children, 0, wxEXPAND | wxALL, kGapNarrow);

  // The items: the level, then each scope with what it needs beside it.
  auto* items = group(kIdItemsBox);
  wxWindow* itemsBox = items->GetStaticBox();
  auto* levelRow = new wxBoxSizer(wxHORIZONTAL);
  levelRow->Add(label(itemsBox, kIdLevelLabel), 0, wxALIGN_CENTRE_VERTICAL);
  levelRow->Add(AddCombo(itemsBox, IDC_CREATE_LEVEL), 1, wxLEFT, kGapNarrow);
  items->Add(levelRow, 0, wxEXPAND | wxALL, kGapNarrow);
  // Two columns, filled in pairs: the radio button, then what belongs beside it. The second column
  // takes the extra width.
  auto* scopes = new wxFlexGridSizer(2, kGapNarrow, kGapNarrow);
  scopes->AddGrowableCol(1);
  for (const int id : {kCollabScopeLevelSingle, kCollabScopeLevelMulti, kCollabScopeFiltered,
                       kCollabScopeFilteredMulti, kCollabScopeHotList, kCollabScopeHotListFile}) {
    scopes->Add(AddScopeRadio(itemsBox, id, id == kCollabScopeLevelSingle), 0, wxALIGN_CENTRE_VERTICAL);
    // The sizer is added for each scope, even when it stays empty as for kCollabScopeHotList.
    // Without it the next radio button would move up into the second column and shift the pairs
    // after it.
    auto* beside = new wxBoxSizer(wxHORIZONTAL);
    if (id == kCollabScopeLevelSingle || id == kCollabScopeLevelMulti) {
      beside->Add(AddCheckCombo(itemsBox, id == kCollabScopeLevelSingle ? IDC_CHILD_LEVEL_VALUES
                                                                        : IDC_CHILD_LEVEL_VALUES_MULTI),
                  1, wxALIGN_CENTRE_VERTICAL);
    } else if (id == kCollabScopeFiltered || id == kCollabScopeFilteredMulti) {
      AddFilterControls(itemsBox, *beside, id == kCollabScopeFiltered,
                        [this] { logic_.OnSelectAllFilterValues(); });
    } else if (id == kCollabScopeHotListFile) {
      AddHotListFileControls(itemsBox, *beside, [this] { logic_.OnBrowseHotListFile(); });
    }
    scopes->Add(beside, 1, wxEXPAND);
  }
  items->Add(scopes, 0, wxEXPAND | wxALL, kGapNarrow);
  sizer->Add(items, 0, wxEXPAND | wxLEFT | wxRIGHT, kGapNarrow);

  auto* closing = new wxBoxSizer(wxHORIZONTAL);
  closing->Add(check(this, IDC_CHILD_AUTO_NAME), 1, wxALIGN_CENTRE_VERTICAL);
  // The result of the call is dropped because Closed() decides: while it answers false the window
  // stays open with the entries kept. It has to be asked after the creation has run.
  AddClosingButtons(*closing, IDC_CHILD_CREATE, [this] {
    (void)logic_.CreateChildProjects();
    if (logic_.Closed()) EndModal(wxID_OK);
  });
  sizer->Add(closing, 0, wxEXPAND | wxALL, kGapNarrow);
  FinishWindow(sizer);
}

// Must not be entered from within itself: the inner call would clear showing_ while the outer one
// is still writing.
void CProjCollabCreateView::ShowState() {
  showing_ = true;
  ShowControls();
  for (const auto& [id, radio] : radios_) radio->SetValue(logic_.IsChecked(id));
  for (const auto& [id, box] : checks_) box->SetValue(logic_.IsChecked(id));
  showing_ = false;
}

} // namespace vantrel::ui
