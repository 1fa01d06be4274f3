#include "app/ui/collaboration/wx/collab_manager_view.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <optional>

#include "app/ui/collaboration/wx/collab_control_ids.h"
#include "app/ui/collaboration/wx/collab_list_view.h"
#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "platform/language/language_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kIdFilesBox = 3050;
constexpr int kIdUnits = 3101;
constexpr int kIdHierarchy = 3102;
constexpr int kListHeight = 260;

// What both managers' logics answer alike: the same five buttons under the list, and the
// commands of the same name in both.
template <typename Manager>
CollabManagerLogic CommonHooks(Manager& logic, int dialogId, int rowMenuId) {
  CollabManagerLogic hooks;
  hooks.list = &logic;
  hooks.dialogId = dialogId;
  hooks.rowMenuId = rowMenuId;
  hooks.buttons = {IDC_COLLAB_SELECT_ALL, IDC_COLLAB_IMPORT, IDC_COLLAB_UPDATE, IDC_COLLAB_CREATE_NEW,
                   IDC_COLLAB_IMPORT_OTHER};
  hooks.init = [&logic] { logic.OnInitDialog(); };
  hooks.activate = [&logic](bool active) { logic.OnActivate(active); };
  hooks.isEnabled = [&logic](int control) { return logic.IsEnabled(control); };
  hooks.rowMenu = [&logic](int row) { return logic.ContextMenu(row); };
  const auto import = [&logic] { logic.OnImport(); };
  hooks.commands[IDC_COLLAB_SELECT_ALL] = [&logic] { logic.OnSelectAll(); };
  hooks.commands[IDC_COLLAB_IMPORT] = import;
  hooks.commands[ID_COLLAB_MENU_IMPORT] = import;
  hooks.commands[ID_COLLAB_MENU_REMOVE] = [&logic] { logic.OnRemove(); };
  hooks.commands[ID_COLLAB_MENU_EXPLORE] = [&logic] { logic.OnExploreFolder(); };
  return hooks;
}

} // namespace

CollabManagerView::CollabManagerView(wxWindow* parent, CollabManagerLogic logic)
    : CVTDialogEx(static_cast<std::uint32_t>(logic.dialogId), parent, DialogCaption(logic.dialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(std::move(logic)) {
  const int dialog = logic_.dialogId;
  SetName(ControlName(dialog));
  const auto label = [dialog](int id) { return DialogLabel(dialog, id); };
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* files = new wxStaticBoxSizer(wxVERTICAL, this, label(kIdFilesBox));
  wxWindow* filesBox = files->GetStaticBox();
  filesBox->SetName(ControlName(kIdFilesBox));
  list_ = new CollabListView(filesBox, IDC_COLLAB_LIST, *logic_.list,
                             {[this] {
                                logic_.list->OnClickList();
                                ShowState();
                              },
                              [this](int position) {
                                logic_.list->OnColumnClick(position);
                                list_->ShowRows();
                              },
                              [this](int row, const wxPoint& at) {
                                const MenuModel menu = RowMenu(row);
                                if (!menu.Entries().empty()) ShowPopupMenu(*list_, menu, at);
                              }});
  list_->SetMinSize(wxSize(-1, kListHeight));
  list_->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { RunCommand(event.GetId()); });
  files->Add(list_, 1, wxEXPAND | wxALL, kGapMedium);
  auto* commands = new wxBoxSizer(wxHORIZONTAL);
  for (const int id : logic_.buttons) {
    auto* button = new wxButton(filesBox, wxID_ANY, label(id));
    button->SetName(ControlName(id));
    button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { RunCommand(id); });
    buttons_[id] = button;
    commands->Add(button, 0, wxRIGHT, kGapMedium);
  }
  files->Add(commands, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGapMedium);
  sizer->Add(files, 1, wxEXPAND | wxALL, kGapMedium);

  if (logic_.showsDetails) {
    auto* details = new wxStaticBoxSizer(wxHORIZONTAL, this, label(kIdDetailsBox));
    wxWindow* detailsBox = details->GetStaticBox();
    detailsBox->SetName(ControlName(kIdDetailsBox));
    const auto box = [details, detailsBox, &label](int labelId, int boxId) {
      auto* text = new wxStaticText(detailsBox, wxID_ANY, label(labelId));
      text->SetName(ControlName(labelId));
      details->Add(text, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapMedium);
      auto* shown = new wxTextCtrl(detailsBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_READONLY);
      shown->SetName(ControlName(boxId));
      details->Add(shown, 1, wxALIGN_CENTRE_VERTICAL | wxALL, kGapMedium);
      return shown;
    };
    units_ = box(kIdUnitsLabel, kIdUnits);
    hierarchy_ = box(kIdHierarchyLabel, kIdHierarchy);
    sizer->Add(details, 0, wxEXPAND | wxLEFT | wxRIGHT, kGapMedium);
  }

  auto* closing = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, label(1));
  ok->SetName(ControlName(1));
  closing->Add(ok);
  auto* cancel = new wxButton(this, wxID_CANCEL, label(2));
  cancel->SetName(ControlName(2));
  closing->Add(cancel, 0, wxLEFT, kGapMedium);
  sizer->Add(closing, 0, wxALIGN_RIGHT | wxALL, kGapMedium);
  SetSizer(sizer);

  // A workbook or child may have changed outside while another window was in front.
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    event.Skip();
    logic_.activate(event.GetActive());
    if (event.GetActive()) list_->ShowRows();
    ShowState();
  });

  logic_.init();
  list_->ShowRows();
  ShowState();
  Fit();
  SaveInitialRect();
  SetSizeHints(GetSize(), wxSize(-1, GetSize().GetHeight()));
  const std::optional<wxRect>& remembered = RememberedDialogRect(dialog);
  if (remembered && OnSomeScreen(*remembered)) {
    SetSize(*remembered);
  } else if (!CenterOnMainWindow()) {
    CentreOnParent();
  }
  SetInitialised(true);
}

CollabManagerView::~CollabManagerView() { RememberedDialogRect(logic_.dialogId) = GetScreenRect(); }

MenuModel CollabManagerView::RowMenu(int row) const {
  MenuModel menu;
  for (const CollabMenuEntry& entry : logic_.rowMenu(row)) {
    if (entry.command == 0) {
      menu.AppendSeparator();
      continue;
    }
    menu.AppendCommand(entry.command, platform::MenuText(logic_.rowMenuId, entry.command));
    menu.Entries().back().enabled = entry.enabled;
  }
  return menu;
}

void CollabManagerView::RunCommand(int command) {
  const auto found = logic_.commands.find(command);
  if (found == logic_.commands.end()) return;
  {
    wxBusyCursor wait;
    found->second();
  }
  if (command == IDC_COLLAB_SELECT_ALL) list_->SetFocus();
  list_->ShowRows();
  ShowState();
}

void CollabManagerView::ShowState() {
  for (const auto& [id, control] : buttons_) control->Enable(logic_.isEnabled(id));
  if (!logic_.showsDetails) return;
  const std::vector<std::string> details = logic_.details();
  units_->ChangeValue(wxString::FromUTF8(details.at(0)));
  hierarchy_->ChangeValue(wxString::FromUTF8(details.at(1)));
  hierarchy_->SetToolTip(wxString::FromUTF8(details.at(2)));
}

CollabManagerLogic ExcelCollabManagerLogic(CExcelCollabDlg& logic) {
  CollabManagerLogic hooks = CommonHooks(logic, 248, 55);
  hooks.showsDetails = true;
  hooks.details = [&logic] {
    return std::vector<std::string>{logic.UnitsText(), logic.HierarchyText(), logic.HierarchyTooltip()};
  };
  const auto update = [&logic] { logic.OnUpdateWorkbooks(); };
  hooks.commands[IDC_COLLAB_UPDATE] = update;
  hooks.commands[ID_COLLAB_MENU_UPDATE] = update;
  hooks.commands[IDC_COLLAB_CREATE_NEW] = [&logic] { logic.OnCreateNew(); };
  hooks.commands[IDC_COLLAB_IMPORT_OTHER] = [&logic] { logic.OnImportOther(); };
  hooks.commands[ID_COLLAB_MENU_OPEN] = [&logic] { logic.OnOpenInExcel(); };
  return hooks;
}

CollabManagerLogic ProjCollabManagerLogic(CProjCollabDlg& logic) {
  CollabManagerLogic hooks = CommonHooks(logic, 274, 56);
  const auto update = [&logic] { logic.OnUpdateChildProjects(); };
  hooks.commands[IDC_COLLAB_UPDATE] = update;
  hooks.commands[ID_COLLAB_MENU_UPDATE] = update;
  hooks.commands[IDC_COLLAB_CREATE_NEW] = [&logic] { logic.OnCreateChild(); };
  hooks.commands[IDC_COLLAB_IMPORT_OTHER] = [&logic] { logic.OnAddChildProjects(); };
  hooks.commands[ID_PROJ_COLLAB_MENU_OPEN] = [&logic] { logic.OnOpenChildProject(); };
  return hooks;
}

} // namespace vantrel::ui
