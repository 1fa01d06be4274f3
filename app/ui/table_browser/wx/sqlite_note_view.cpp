/*
 * Lays out a small information dialog with an icon, two wrapped texts and two buttons, then sizes
 * and centres it. The logic object is read while the window is being built and is not kept; the
 * driver button's handler calls a static function of its class instead, so it does not depend on
 * that object still existing.
 */
#include "app/ui/table_browser/wx/sqlite_note_view.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

// The generic box is declared over the base the toolkit's message box header declares.
#include <wx/generic/msgdlgg.h>

#include "app/ui/dialogs/wx/window_texts.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kIdMessage = 2005;
constexpr int kIdDriverHint = 2006;
constexpr int kIdDriver = 1673;
constexpr int kNoteGap = 10;
constexpr int kNoteWidth = 420;

} // namespace

CSQLiteView::CSQLiteView(wxWindow* parent, const CSQLiteDlg& logic)
    : CVTDialogEx(kSqliteNoteDialogId, parent, StringLabel(platform::kIdsProgramCaption)) {
  SetName(ControlName(kSqliteNoteDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(
      new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)), 0,
      wxRIGHT, kNoteGap);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  auto* message = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(logic.Message()));
  message->SetName(ControlName(kIdMessage));
  // Wrapping comes before SetSizerAndFit, so that the window's height is worked out from the
  // wrapped lines and a long message does not stretch the window sideways.
  message->Wrap(kNoteWidth);
  texts->Add(message, 0, wxBOTTOM, kNoteGap);
  auto* hint = new wxStaticText(this, wxID_ANY, DialogLabel(kSqliteNoteDialogId, kIdDriverHint));
  hint->SetName(ControlName(kIdDriverHint));
  hint->Wrap(kNoteWidth);
  texts->Add(hint);
  body->Add(texts, 1);
  sizer->Add(body, 1, wxEXPAND | wxALL, kNoteGap);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* driver = new wxButton(this, wxID_ANY, DialogLabel(kSqliteNoteDialogId, kIdDriver));
  driver->SetName(ControlName(kIdDriver));
  auto* ok = new wxButton(this, wxID_OK, DialogLabel(kSqliteNoteDialogId, 1));
  ok->SetName(ControlName(1));
  buttons->Add(driver, 0, wxRIGHT, kNoteGap / 2);
  buttons->Add(ok);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, kNoteGap);
  SetSizerAndFit(sizer);
  // The button has no standard id, so pressing it does not end the dialog: the second box opens on
  // top, and closing that returns to this note.
  driver->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    wxGenericMessageDialog note(this, wxString::FromUTF8(CSQLiteDlg::OnDriverPage()), GetTitle(),
                                wxOK | wxICON_INFORMATION);
    note.ShowModal();
  });
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

} // namespace vantrel::ui
