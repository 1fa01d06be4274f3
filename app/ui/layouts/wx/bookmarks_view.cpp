#include "app/ui/layouts/wx/bookmarks_view.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/commands/layouts/layout_commands.h"
#include "app/commands/layouts/layout_match.h"
#include "app/document/document/document_services.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kNameLabel = 3903;
constexpr int kIdsTitleColumn = 33635, kIdsDisplayColumn = 33445, kIdsSettingsColumn = 33757;
constexpr int kIncludeOptions[] = {kIncludeHotList, kIncludeNavigator, kIncludeSelectedItem,
                                   kIncludeProjectState};
// A ticked cell of the view list.
const wxString kTicked = wxString::FromUTF8("\u2713");

} // namespace

CBookmarksView::CBookmarksView(wxWindow* parent, CBookmarksDlg& logic)
    : CVTDialogEx(kBookmarksDialogId, parent, DialogCaption(kBookmarksDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      logic_(logic) {
  SetName(ControlName(kBookmarksDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  auto* label = new wxStaticText(this, wxID_ANY, DialogLabel(kBookmarksDialogId, kNameLabel));
  label->SetName(ControlName(kNameLabel));
  nameRow->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGapMedium);
  names_ = new wxChoice(this, wxID_ANY);
  names_->SetName(ControlName(kBookmarkNameBox));
  nameRow->Add(names_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGapMedium);
  auto* remove = new wxButton(this, wxID_ANY, DialogLabel(kBookmarksDialogId, kBookmarkDelete));
  remove->SetName(ControlName(kBookmarkDelete));
  nameRow->Add(remove, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(nameRow, 0, wxEXPAND | wxALL, kGapMedium);

  views_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(FromDIP(460), FromDIP(300)),
                          wxLC_REPORT | wxLC_SINGLE_SEL);
  views_->SetName(ControlName(kBookmarkViewList));
  views_->AppendColumn(StringLabel(kIdsTitleColumn), wxLIST_FORMAT_LEFT);
  views_->AppendColumn(StringLabel(kIdsDisplayColumn), wxLIST_FORMAT_CENTRE);
  views_->AppendColumn(StringLabel(kIdsSettingsColumn), wxLIST_FORMAT_CENTRE);
  views_->AppendColumn(wxString(), wxLIST_FORMAT_LEFT);
  sizer->Add(views_, 1, wxEXPAND | wxLEFT | wxRIGHT, kGapMedium);

  auto* options = new wxGridSizer(2, kGapMedium / 2, kGapMedium);
  for (const int id : kIncludeOptions) {
    auto* box = new wxCheckBox(this, wxID_ANY, DialogLabel(kBookmarksDialogId, id));
    box->SetName(ControlName(id));
    box->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent& event) {
      logic_.SetIncludeOption(id, event.IsChecked());
      ShowState();
    });
    options->Add(box, 0, wxALIGN_CENTER_VERTICAL);
  }
  sizer->Add(options, 0, wxEXPAND | wxALL, kGapMedium);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  const auto button = [this, buttons](wxWindowID id, int control) {
    auto* made = new wxButton(this, id, DialogLabel(kBookmarksDialogId, control));
    made->SetName(ControlName(control));
    buttons->Add(made, 0, wxLEFT, kGapMedium);
    return made;
  };
  wxButton* ok = button(wxID_OK, 1);
  button(wxID_CANCEL, 2);
  wxButton* apply = button(wxID_ANY, kBookmarkApply);
  sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGapMedium);
  SetSizerAndFit(sizer);
  ok->SetDefault();

  names_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
    logic_.ChooseNameEntry(event.GetSelection());
    ShowState();
  });
  remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.Delete();
    ShowState();
  });
  apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.Apply();
    ShowState();
  });
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    logic_.Apply();
    EndModal(wxID_OK);
  });
  // A click on a check cell turns it; the driver of the tests activates the cell instead.
  views_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    int flags = 0;
    long column = -1;
    const long row = views_->HitTest(event.GetPosition(), flags, &column);
    if (row >= 0 && (column == kDisplayColumn || column == kSettingsColumn)) {
      OnCell(row, static_cast<int>(column));
      return;
    }
    event.Skip();
  });
  views_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) {
    if (event.GetColumn() == kDisplayColumn || event.GetColumn() == kSettingsColumn)
      OnCell(event.GetIndex(), event.GetColumn());
  });
  ShowState();
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void CBookmarksView::OnCell(long row, int column) {
  logic_.ClickCell(static_cast<int>(row), column);
  ShowState();
}

void CBookmarksView::ShowState() {
  Freeze();
  FillNameBox();
  FillViewList();
  for (const int id : kIncludeOptions)
    if (auto* box = dynamic_cast<wxCheckBox*>(GetDlgItem(id))) box->SetValue(logic_.IncludeOption(id));
  EnableDlgItem(kBookmarkApply, logic_.ApplyEnabled());
  EnableDlgItem(kBookmarkDelete, logic_.DeleteEnabled());
  names_->SetToolTip(wxString::FromUTF8(logic_.Description()));
  Thaw();
}

void CBookmarksView::FillNameBox() {
  names_->Clear();
  for (const NameBoxEntry& entry : logic_.NameEntries()) names_->Append(wxString::FromUTF8(entry.text));
  names_->SetSelection(logic_.NameSelection());
}

void CBookmarksView::FillViewList() {
  views_->Show(logic_.ViewListShown());
  views_->DeleteAllItems();
  long at = 0;
  for (const BookmarkViewRow& row : logic_.ViewRows()) {
    const long item = views_->InsertItem(at++, wxString::FromUTF8(row.title));
    views_->SetItem(item, kDisplayColumn, row.display ? kTicked : wxString());
    views_->SetItem(item, kSettingsColumn, row.settings ? kTicked : wxString());
  }
  views_->SetColumnWidth(0, wxLIST_AUTOSIZE);
  // The title column a fifth wider than its texts, the check columns as wide as their headings.
  views_->SetColumnWidth(0, views_->GetColumnWidth(0) * 6 / 5);
  views_->SetColumnWidth(kDisplayColumn, wxLIST_AUTOSIZE_USEHEADER);
  views_->SetColumnWidth(kSettingsColumn, wxLIST_AUTOSIZE_USEHEADER);
  Layout();
}

void RegisterLayoutManagerCommand(CommandRegistry& registry, std::function<CScriptDoc*()> document,
                                  std::function<wxWindow*()> parent) {
  registry.Register(
      CommandTarget::Frame, ID_LAYOUT_MANAGE,
      [document, parent](const CommandMessage&) {
        CScriptDoc* doc = document();
        if (doc == nullptr) return;
        CBookmarksDlg logic(*doc, CompareWithActiveLayout(*doc));
        // A project without layouts starts on a new one: its name is asked first.
        logic.OnOpen();
        CBookmarksView dialog(parent(), logic);
        dialog.ShowModal();
        logic.OnClosed();
      },
      [document] {
        CScriptDoc* doc = document();
        if (doc == nullptr) return DisabledBecause(platform::GetResourceString(platform::kIdsNoProjectOpen));
        return OnUpdateLayoutManage(*doc);
      });
}

} // namespace vantrel::ui
