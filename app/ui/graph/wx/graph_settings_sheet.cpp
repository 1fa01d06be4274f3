/*
 * Builds the modal sheet with its three pages, runs it and reports what became of the title and
 * the components. The page positions follow the order of the AddPage calls (0 layout, 1
 * components, 2 items), and the help lookup, the page-changed handler and the opening selection
 * all rely on that order. The layout logic is a local declared before the sheet, so it outlives
 * the page that refers to it; the other two pages bring their own logic.
 */
#include "app/ui/graph/wx/graph_settings_sheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/sizer.h>

#include "app/document/document/view_placements.h"
#include "app/ui/dialogs/wx/property_sheet.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/graph/wx/graph_components_view.h"
#include "app/ui/graph/wx/graph_items_view.h"
#include "app/ui/graph/wx/graph_layout_view.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr int kGraphSheetName = 2911;
constexpr int kIdsHelp = 39623;
constexpr int kHelpButtonName = 9;

// Help beside OK, Cancel and Apply, and F1 anywhere in the sheet: the topic of the page on top.
void AddHelp(CVTPropertySheetEx& sheet, const std::function<void(int)>& help) {
  // The selection is read when help is asked for, so one closure serves the button and F1 on
  // whichever page is on top.
  const auto showPage = [&sheet, help] { help(GraphSheetPageHelpId(sheet.GetBookCtrl()->GetSelection())); };
  auto* button = new wxButton(&sheet, wxID_HELP, wxString::FromUTF8(platform::GetResourceString(kIdsHelp)));
  button->SetName(ControlName(kHelpButtonName));
  if (wxWindow* ok = sheet.FindWindow(wxID_OK); ok != nullptr && ok->GetContainingSizer() != nullptr)
    ok->GetContainingSizer()->Insert(0, button, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, sheet.FromDIP(10));
  button->Bind(wxEVT_BUTTON, [showPage](wxCommandEvent&) { showPage(); });
  // The hook sees keys before the focused control does, so F1 works from any field. Other keys,
  // and F1 with a modifier, must be skipped or the controls would get no typing.
  sheet.Bind(wxEVT_CHAR_HOOK, [showPage](wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_F1 || event.HasAnyModifiers()) {
      event.Skip();
      return;
    }
    showPage();
  });
}

} // namespace

// Position 2 gives kGraphItemsPageId, for example, while 0 and also wxNOT_FOUND (-1) fall to the
// layout page.
int GraphSheetPageHelpId(int page) {
  switch (page) {
    case 1:
      return kGraphComponentsPageId;
    case 2:
      return kGraphItemsPageId;
    default:
      return kGraphLayoutPageId;
  }
}

GraphSheetOutcome ShowGraphSettingsSheet(wxWindow* parent, CScriptDoc& document, int viewKind, bool debugKeys,
                                         const std::function<void(int helpId)>& help) {
  CGraphLayoutDlg layout(document, viewKind);
  CVTPropertySheetEx sheet(parent, document, {});
  sheet.SetName(ControlName(kGraphSheetName));
  // The pages are children of the book control and are deleted with the sheet, so these pointers
  // hold until the function returns.
  auto* layoutPage = new CGraphLayoutView(sheet.GetBookCtrl(), document, layout);
  sheet.AddPage(layoutPage, DialogCaption(kGraphLayoutPageId));
  auto* components = new CGraphComponentsView(sheet.GetBookCtrl(), document, viewKind);
  sheet.AddPage(components, DialogCaption(kGraphComponentsPageId));
  auto* items = new CGraphItemsView(sheet.GetBookCtrl(), document, viewKind, debugKeys);
  sheet.AddPage(items, DialogCaption(kGraphItemsPageId));
  sheet.SetTitle(wxString::FromUTF8(components->Logic().SheetCaption()));
  AddHelp(sheet, help);
  sheet.GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [&](wxBookCtrlEvent& event) {
    event.Skip();
    if (event.GetSelection() == 1) components->OnSetActive();
    if (event.GetSelection() == 2) items->OnSetActive();
  });
  // A window showing several items opens on the items page.
  if (IsMultiItemGraph(document, viewKind)) {
    sheet.GetBookCtrl()->SetSelection(2);
    // Called directly so that the items page counts as shown from the start, without relying on
    // the page-changed event.
    items->OnSetActive();
  }
  // Wide enough for the layout page's sixteen columns, inside the frame's default 1200x800.
  sheet.SetSize(sheet.FromDIP(wxSize(1100, 600)));
  // Centring uses the current size, so it follows SetSize.
  sheet.CentreOnParent();
  if (sheet.ShowModal() != wxID_OK) {
    layout.OnCancel();
    components->Logic().OnCancel();
  }
  // Read after either way of closing, so what an Apply took before a Cancel can still be reported.
  return {components->Logic().TakeTitleChange(), components->Logic().Applied()};
}

} // namespace vantrel::ui
