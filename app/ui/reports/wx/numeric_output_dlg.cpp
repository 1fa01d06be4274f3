/*
 * Lays out a confirmation dialog once, in its constructor, from the file names and folder it is
 * given. It has no handlers of its own here and keeps neither argument; the outcome is read from
 * how the dialog ends.
 */
#include "app/ui/reports/wx/numeric_output_dlg.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/dialogs/wx/ok_cancel_row.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// Each id serves twice: it finds the caption in the dialog's texts and gives the control its name.
constexpr int kFilesLabel = 1695, kFiles = 1451, kFolder = 1680;

} // namespace

CNumericOutputDlg::CNumericOutputDlg(wxWindow* parent, const std::vector<std::string>& files,
                                     const std::string& folder)
    : CVTDialogEx(kNumericOutputDialogId, parent, DialogCaption(kNumericOutputDialogId),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  SetName(ControlName(kNumericOutputDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, DialogLabel(kNumericOutputDialogId, kFilesLabel),
                              wxDefaultPosition, wxDefaultSize, 0, ControlName(kFilesLabel)),
             0, wxLEFT | wxRIGHT | wxTOP, kGapWide);
  // The size is in device-independent pixels; on Windows at 200 % scaling it becomes 920 by 320.
  auto* list = new wxListBox(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(460, 160)), 0, nullptr,
                             wxLB_SINGLE | wxLB_HSCROLL, wxDefaultValidator, ControlName(kFiles));
  for (const std::string& file : files) list->Append(wxString::FromUTF8(file));
  // Only the list has a stretch factor, so it takes all the height gained when the dialog is
  // enlarged.
  sizer->Add(list, 1, wxEXPAND | wxALL, kGapWide);
  sizer->Add(new wxStaticText(this, wxID_ANY, DialogLabel(kNumericOutputDialogId, kFolder)), 0,
             wxLEFT | wxRIGHT, kGapWide);
  // A long path stays readable in the tooltip.
  auto* path = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(folder), wxDefaultPosition, wxDefaultSize,
                              wxTE_READONLY, wxDefaultValidator, ControlName(kFolder));
  path->SetToolTip(wxString::FromUTF8(folder));
  sizer->Add(path, 0, wxEXPAND | wxALL, kGapWide);
  auto* hint = new wxStaticText(this, wxID_ANY, StringLabel(platform::kIdsNumericOutputSettingsHint));
  // Wrapped before the dialog is fitted, since a hint on one long line would set the dialog's
  // width.
  hint->Wrap(FromDIP(460));
  sizer->Add(hint, 0, wxLEFT | wxRIGHT | wxBOTTOM, kGapWide);
  AddOkCancelRow(*this, kNumericOutputDialogId, *sizer);
  SetSizerAndFit(sizer);
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

} // namespace vantrel::ui
