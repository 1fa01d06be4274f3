#include "app/ui/graph/wx/graph_settings_sheet.h"

#include <wx/bookctrl.h>

#include "app/document/document/view_placements.h"
#include "app/ui/dialogs/wx/property_sheet.h"
#include "app/ui/dialogs/wx/window_texts.h"
#include "app/ui/graph/wx/graph_components_view.h"
#include "app/ui/graph/wx/graph_items_view.h"
#include "app/ui/graph/wx/graph_layout_view.h"

namespace vantrel::ui {
namespace {

constexpr int kGraphSheetName = 2911;

} // namespace

GraphSheetOutcome ShowGraphSettingsSheet(wxWindow* parent, CScriptDoc& document, int viewKind) {
  CGraphLayoutDlg layout(document, viewKind);
  CVTPropertySheetEx sheet(parent, document, {});
  sheet.SetName(ControlName(kGraphSheetName));
  auto* layoutPage = new CGraphLayoutView(sheet.GetBookCtrl(), document, layout);
  sheet.AddPage(layoutPage, DialogCaption(kGraphLayoutPageId));
  auto* components = new CGraphComponentsView(sheet.GetBookCtrl(), document, viewKind);
  sheet.AddPage(components, DialogCaption(kGraphComponentsPageId));
  auto* items = new CGraphItemsView(sheet.GetBookCtrl(), document, viewKind, false);
  sheet.AddPage(items, DialogCaption(kGraphItemsPageId));
  sheet.SetTitle(wxString::FromUTF8(components->Logic().SheetCaption()));
  sheet.GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [&](wxBookCtrlEvent& event) {
    event.Skip();
    if (event.GetSelection() == 1) components->OnSetActive();
    if (event.GetSelection() == 2) items->OnSetActive();
  });
  // A window showing several items opens on the items page.
  if (IsMultiItemGraph(document, viewKind)) {
    sheet.GetBookCtrl()->SetSelection(2);
    items->OnSetActive();
  }
  // Wide enough for the layout page's sixteen columns, inside the frame's default 1200x800.
  sheet.SetSize(sheet.FromDIP(wxSize(1100, 600)));
  sheet.CentreOnParent();
  if (sheet.ShowModal() != wxID_OK) {
    layout.OnCancel();
    components->Logic().OnCancel();
  }
  return {components->Logic().TakeTitleChange(), components->Logic().Applied()};
}

} // namespace vantrel::ui
