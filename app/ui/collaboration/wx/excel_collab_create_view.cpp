#include "app/ui/collaboration/wx/excel_collab_create_view.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "app/ui/collaboration/wx/collab_control_ids.h"
#include "app/ui/collaboration/wx/collab_create_controls.h"
#include "app/ui/dialogs/wx/check_combo_box.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"

namespace vantrel::ui {
namespace {

constexpr int kIdFileBox = 3104;
constexpr int kIdDataBox = 3051;
constexpr int kIdExtraRowsLabel = 1983;
constexpr int kIdTo = 2995;
constexpr int kIdTotalLabel = 1663;

constexpr int kRadios[] = {IDC_CREATE_ALL_ITEMS, IDC_CREATE_FILTERED, IDC_CREATE_PER_VALUE,
                           IDC_CREATE_HOT_LIST, IDC_CREATE_HOT_LIST_FILE};

} // namespace

CExcelCollabCreateView::CExcelCollabCreateView(wxWindow* parent, CExcelCollabCreateNewDlg& logic)
    : CollabCreateWindow(kExcelCollabCreateDialogId, parent, logic) {
  const auto label = [this](wxWindow* owner, int id) {
    auto* text = new wxStaticText(owner, wxID_ANY, Label(id));
    text->SetName(ControlName(id));
    return text;
  };
  const auto text = [this](wxWindow* owner, int id, long style) { return AddText(owner, id, style); };
  const auto button = [this](wxWindow* owner, int id, auto run) { return AddButton(owner, id, run); };
  const auto box = [this](int id, int orient) {
    auto* made = new wxStaticBoxSizer(orient, this, Label(id));
    made->GetStaticBox()->SetName(ControlName(id));
    return made;
  };
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  // The file: the target folder and its browser.
  auto* file = box(kIdFileBox, wxHORIZONTAL);
  wxWindow* fileBox = file->GetStaticBox();
  wxTextCtrl* folder = text(fileBox, IDC_CREATE_FOLDER, 0);
  folder->Bind(wxEVT_TEXT, [this, folder](wxCommandEvent&) {
    if (!showing_) logic_.OnFolderEdited(folder->GetValue().utf8_string());
  });
  file->Add(folder, 1, wxALIGN_CENTRE_VERTICAL | wxALL, kGapNarrow);
  file->Add(button(fileBox, IDC_CREATE_BROWSE_FOLDER, [this] { logic_.OnBrowseFolder(); }), 0, wxALL,
            kGapNarrow);
  sizer->Add(file, 0, wxEXPAND | wxALL, kGapNarrow);

  // The data: level, override row, extra rows and the periods.
  auto* data = box(kIdDataBox, wxVERTICAL);
  wxWindow* dataBox = data->GetStaticBox();
  auto* rows = new wxFlexGridSizer(2, kGapNarrow, kGapNarrow);
  rows->AddGrowableCol(1);
  rows->Add(label(dataBox, kIdLevelLabel), 0, wxALIGN_CENTRE_VERTICAL);
  rows->Add(AddCombo(dataBox, IDC_CREATE_LEVEL), 1, wxEXPAND);
  rows->Add(label(dataBox, IDC_CREATE_OVERRIDE_ROW_LABEL), 0, wxALIGN_CENTRE_VERTICAL);
  controls_[IDC_CREATE_OVERRIDE_ROW_LABEL] =
      FindWindowByName(ControlName(IDC_CREATE_OVERRIDE_ROW_LABEL), dataBox);
  rows->Add(AddCombo(dataBox, IDC_CREATE_OVERRIDE_ROW), 1, wxEXPAND);
  rows->Add(label(dataBox, kIdExtraRowsLabel), 0, wxALIGN_CENTRE_VERTICAL);
  rows->Add(AddCheckCombo(dataBox, IDC_CREATE_EXTRA_ROWS), 1, wxEXPAND);
  data->Add(rows, 0, wxEXPAND | wxALL, kGapNarrow);
  auto* periods = new wxBoxSizer(wxHORIZONTAL);
  const auto offset = [this, dataBox, periods](int id) {
    auto* spin =
        new wxSpinCtrl(dataBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS);
    spin->SetName(ControlName(id));
    // Room for a signed three-digit offset beside the toolkit's own buttons.
    spin->SetMinSize(spin->GetSizeFromTextSize(spin->GetTextExtent(wxS("-0000")).GetWidth()));
    spin->Bind(wxEVT_SPINCTRL, [this, spin, id](wxSpinEvent&) {
      if (showing_) return;
      logic_.OnOffsetEdited(id, spin->GetValue());
      ShowState();
    });
    offsets_[id] = spin;
    controls_[id] = spin;
    periods->Add(spin, 0, wxALIGN_CENTRE_VERTICAL | wxLEFT | wxRIGHT, kGapNarrow);
  };
  periods->Add(text(dataBox, IDC_CREATE_FIRST_LABEL, wxTE_READONLY), 1, wxALIGN_CENTRE_VERTICAL);
  offset(IDC_CREATE_FIRST);
  periods->Add(label(dataBox, kIdTo), 0, wxALIGN_CENTRE_VERTICAL);
  offset(IDC_CREATE_LAST);
  periods->Add(text(dataBox, IDC_CREATE_LAST_LABEL, wxTE_READONLY), 1, wxALIGN_CENTRE_VERTICAL);
  data->Add(periods, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGapNarrow);
  sizer->Add(data, 0, wxEXPAND | wxLEFT | wxRIGHT, kGapNarrow);

  // The items: five scopes, the filters beside their radio buttons.
  auto* items = box(kIdItemsBox, wxVERTICAL);
  wxWindow* itemsBox = items->GetStaticBox();
  auto* scopes = new wxFlexGridSizer(2, kGapNarrow, kGapNarrow);
  scopes->AddGrowableCol(1);
  for (const int id : kRadios) {
    scopes->Add(AddScopeRadio(itemsBox, id, id == kRadios[0]), 0, wxALIGN_CENTRE_VERTICAL);
    auto* beside = new wxBoxSizer(wxHORIZONTAL);
    if (id == IDC_CREATE_FILTERED || id == IDC_CREATE_PER_VALUE) {
      AddFilterControls(itemsBox, *beside, id == IDC_CREATE_FILTERED, [this] { logic_.OnSelectAllValues(); });
    } else if (id == IDC_CREATE_HOT_LIST_FILE) {
      AddHotListFileControls(itemsBox, *beside, [this] { logic_.OnBrowseHotListFile(); });
    }
    scopes->Add(beside, 1, wxEXPAND);
  }
  items->Add(scopes, 0, wxEXPAND | wxALL, kGapNarrow);
  sizer->Add(items, 0, wxEXPAND | wxALL, kGapNarrow);

  // The details and the buttons.
  auto* details = box(kIdDetailsBox, wxHORIZONTAL);
  wxWindow* detailsBox = details->GetStaticBox();
  for (const auto& [labelId, id] :
       {std::pair{kIdTotalLabel, IDC_CREATE_TOTAL}, std::pair{kIdUnitsLabel, IDC_CREATE_UNITS},
        std::pair{kIdHierarchyLabel, IDC_CREATE_HIERARCHY}}) {
    details->Add(label(detailsBox, labelId), 0, wxALIGN_CENTRE_VERTICAL | wxLEFT, kGapNarrow);
    details->Add(text(detailsBox, id, wxTE_READONLY), 1, wxALIGN_CENTRE_VERTICAL | wxALL, kGapNarrow);
  }
  sizer->Add(details, 0, wxEXPAND | wxLEFT | wxRIGHT, kGapNarrow);
  auto* closing = new wxBoxSizer(wxHORIZONTAL);
  AddClosingButtons(*closing, IDC_CREATE_CREATE, [this] { logic_.CreateWorkbooks(); });
  sizer->Add(closing, 0, wxALIGN_RIGHT | wxALL, kGapNarrow);
  FinishWindow(sizer);
}

void CExcelCollabCreateView::ShowState() {
  showing_ = true;
  ShowControls();
  for (const auto& [id, radio] : radios_) radio->SetValue(logic_.CheckedScope() == id);
  for (const auto& [id, spin] : offsets_) {
    const auto [low, high] =
        logic_.SpinRange(id == IDC_CREATE_FIRST ? IDC_CREATE_FIRST_SPIN : IDC_CREATE_LAST_SPIN);
    spin->SetRange(low, high);
    spin->SetValue(std::stoi(logic_.Text(id)));
  }
  showing_ = false;
}

} // namespace vantrel::ui
