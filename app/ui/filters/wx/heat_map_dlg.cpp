/*
 * Lets the user change the low, medium and high colours of a heat map. The dialog edits its own
 * copy of the colours, and the caller reads them through Colours() after OK, so cancelling needs
 * no undoing. Paint shows a colour on its button, both when the dialog is built and after a click.
 */
#include "app/ui/filters/wx/heat_map_dlg.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <utility>

#include "app/ui/dialogs/wx/control_helpers.h"
#include "app/ui/dialogs/wx/spacing.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/dialogs/wx/wx_dialog_controls.h"

namespace vantrel::ui {
namespace {

constexpr int kIdColoursGroup = 4001;
constexpr int kSwatchWidth = 64;
constexpr int kSwatchHeight = 18;

wxColour ToWx(Colour colour) { return {ColourRed(colour), ColourGreen(colour), ColourBlue(colour)}; }

} // namespace

WxHeatMapDlg::WxHeatMapDlg(wxWindow* parent, CScriptDoc& document, HeatMapColours colours)
    : CVTDialogEx(&document, kHeatMapDialogId, parent, DialogCaption(kHeatMapDialogId)), colours_(colours) {
  SetName(ControlName(kHeatMapDialogId));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, DialogLabel(kHeatMapDialogId, kIdColoursGroup));
  group->GetStaticBox()->SetName(ControlName(kIdColoursGroup));
  for (const int id : {kIdHeatMapLow, kIdHeatMapMedium, kIdHeatMapHigh}) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* button =
        Named(new wxButton(group->GetStaticBox(), wxID_ANY, DialogLabel(kHeatMapDialogId, id)), id);
    // Painted before the sizer is fitted, so the button's size allows for the swatch.
    Paint(*button, id);
    // The button and id are captured by value because both change with the loop.
    button->Bind(wxEVT_BUTTON, [this, button, id](wxCommandEvent&) {
      // A reference into colours_, so the assignment below changes the dialog's copy directly.
      Colour& colour = HeatMapColourOf(colours_, id);
      wxColour chosen;
      // The colour is replaced only when the chooser reports a choice; otherwise the old one stays
      // and is painted again.
      if (PickColor(this, ToWx(colour), chosen))
        colour = MakeColour(chosen.Red(), chosen.Green(), chosen.Blue());
      Paint(*button, id);
      if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetFocus();
    });
    column->Add(button, 0, wxEXPAND);
    group->Add(column, 1, wxALL, kGapNarrow);
  }
  sizer->Add(group, 0, wxEXPAND | wxALL, kGapNarrow);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kGapNarrow * 2);
  SetSizerAndFit(sizer);
  for (const auto& [id, name] : {std::pair{wxID_OK, 1}, std::pair{wxID_CANCEL, 2}}) {
    if (wxWindow* found = FindWindow(id)) found->SetName(ControlName(name));
  }
  if (!CenterOnMainWindow()) CentreOnParent();
  SetInitialised(true);
}

void WxHeatMapDlg::Paint(wxButton& button, int id) {
  const Colour colour = HeatMapColourOf(colours_, id);
  wxBitmap swatch(kSwatchWidth, kSwatchHeight);
  {
    // The inner block ends the drawing context, which releases the bitmap before the button takes
    // it.
    wxMemoryDC dc(swatch);
    dc.SetBackground(wxBrush(ToWx(colour)));
    dc.Clear();
  }
  // wxTOP puts the swatch above the button's label.
  button.SetBitmap(swatch, wxTOP);
  button.SetToolTip(wxString::FromUTF8(HeatMapColourName(colour)));
}

} // namespace vantrel::ui
