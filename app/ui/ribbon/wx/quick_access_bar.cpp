/*
 * Draws the quick-access commands as tools and combo boxes and passes what the user does with them
 * to the ribbon's host. Rebuild lays the whole bar out from the command order and the model, then
 * puts the remembered fills back into the new boxes and refreshes the enabled states. Fills are
 * kept apart from the boxes, so they outlive a rebuild and may arrive before a box exists. A click
 * goes through Run, which either runs the command or opens the tool's menu.
 */
#include "app/ui/ribbon/wx/quick_access_bar.h"

#include <wx/combobox.h>
#include <wx/menu.h>

#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/utf8_text.h"
#include "app/ui/ribbon/ribbon_icons.h"
#include "app/ui/ribbon/wx/ribbon_icon_bitmaps.h"

namespace vantrel::ui {

// Host and model are kept by reference, so both must outlive the bar.
CVTQuickAccessBar::CVTQuickAccessBar(wxWindow* parent, RibbonHost& host, const RibbonModel& model)
    : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                   wxAUI_TB_HORZ_TEXT | wxAUI_TB_PLAIN_BACKGROUND | wxAUI_TB_HORIZONTAL),
      host_(host),
      model_(model) {
  SetName("quickAccess");
  Bind(wxEVT_TOOL, &CVTQuickAccessBar::OnTool, this);
  Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &CVTQuickAccessBar::OnDropDown, this);
  Rebuild();
}

void CVTQuickAccessBar::Rebuild() {
  Clear();
  // Clear drops the toolbar's items, but the combo boxes are child windows of the bar and have to
  // be destroyed separately, or old ones would stay behind the new layout.
  for (const auto& [id, combo] : combos_) combo->Destroy();
  combos_.clear();
  for (const int id : commands_.Commands()) {
    const RibbonElement* element = model_.FindRibbonElement(id);
    if (element == nullptr || element->hidden) continue; // a command the settings switch off
    const wxString help = Wx(element->tooltip.empty() ? element->description : element->tooltip);
    if (element->kind == RibbonKind::Combo) {
      // The toolbar's boxes offer their entries only.
      auto* combo =
          new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(element->width, -1), 0,
                         nullptr, wxCB_READONLY, wxDefaultValidator, "quick" + std::to_string(id));
      combo->Bind(wxEVT_COMBOBOX, [this, id, combo](wxCommandEvent&) {
        // The fill is looked up when the choice is made, not captured, because FillCombo may have
        // replaced it since the box was created.
        const auto fill = fills_.find(id);
        if (const std::optional<int> value =
                ComboChoice(fill == fills_.end() ? nullptr : &fill->second, combo->GetSelection()))
          host_.RibbonValueChosen(id, *value);
      });
      combos_[id] = combo;
      const auto fill = fills_.find(id);
      const std::string caption = fill != fills_.end() && !fill->second.caption.empty()
                                      ? fill->second.caption
                                      : QuickAccessBar::Caption(id, ProgramRibbonTexts());
      // The caption is an item of its own without the command's id, so RefreshStates reaches a
      // combo through combos_ and not through FindTool.
      AddLabel(wxID_ANY, Wx(caption.empty() ? element->label : caption));
      AddControl(combo, Wx(element->label));
      continue;
    }
    // The tool carries the command id, which lets the event handlers find its element directly
    // from the event.
    AddTool(id, Wx(element->label), RibbonCommandBitmap(id, kRibbonSmallIcon), help);
    if (!element->items.empty()) SetToolDropDown(id, true);
  }
  Realize();
  // Loops over a copy because FillCombo writes to fills_ itself. The captions already match there,
  // so these calls do not start another rebuild.
  for (const auto& [id, fill] : std::map<int, ComboFill>(fills_)) FillCombo(id, fill);
  RefreshStates();
}

void CVTQuickAccessBar::RefreshStates() {
  for (const int id : commands_.Commands()) {
    const RibbonElement* element = model_.FindRibbonElement(id);
    if (element == nullptr) continue;
    const bool enabled = RibbonElementEnabled(host_, *element);
    if (const auto combo = combos_.find(id); combo != combos_.end()) {
      // A tool is touched and repainted only when its state really changes.
      combo->second->Enable(enabled);
    } else if (FindTool(id) != nullptr && GetToolEnabled(id) != enabled) {
      EnableTool(id, enabled);
      Refresh(false);
    }
  }
}

void CVTQuickAccessBar::FillCombo(int id, const ComboFill& fill) {
  // Must be worked out before the new fill is stored, since it compares with the old caption. When
  // Rebuild then calls back with the stored fill, the captions are equal and the box is simply
  // filled.
  const bool newCaption = !fill.caption.empty() && fills_[id].caption != fill.caption;
  fills_[id] = fill;
  const auto found = combos_.find(id);
  if (found == combos_.end()) return;
  if (newCaption) {
    Rebuild(); // the caption stands before the box: the bar is laid out again
    return;
  }
  ShowComboFill(*found->second, fill);
}

void CVTQuickAccessBar::RestoreDefaultOrder() {
  if (commands_.RestoreDefaultOrder()) Rebuild();
}

// A tool counts as enabled when one of its menu entries is, even if its own command is not; such a
// tool must not run its own command.
void CVTQuickAccessBar::Run(const RibbonElement& element) {
  // A tool that only holds a menu opens it.
  if (!element.items.empty() && !host_.RibbonCommandState(element.id).enabled) {
    ShowMenu(element);
    return;
  }
  host_.RunRibbonCommand(element.id);
  RefreshStates();
}

void CVTQuickAccessBar::OnTool(wxCommandEvent& event) {
  if (const RibbonElement* element = model_.FindRibbonElement(event.GetId())) Run(*element);
}

void CVTQuickAccessBar::OnDropDown(wxAuiToolBarEvent& event) {
  const RibbonElement* element = model_.FindRibbonElement(event.GetId());
  if (element == nullptr) return;
  // This event also arrives for a press beside the arrow, which is handled like a plain click.
  if (!event.IsDropDownClicked()) {
    Run(*element);
    return;
  }
  ShowMenu(*element);
}

void CVTQuickAccessBar::ShowMenu(const RibbonElement& element) {
  const std::unique_ptr<wxMenu> shown = BuildWxMenu(RibbonElementMenu(host_, element));
  // Blocks until the menu closes and gives the chosen command id, or wxID_NONE when it was
  // dismissed.
  const int chosen = GetPopupMenuSelectionFromUser(*shown, ScreenToClient(wxGetMousePosition()));
  if (chosen == wxID_NONE) return;
  host_.RunRibbonCommand(chosen);
  RefreshStates();
}

// Returns nullopt once the tool has run. Menu-only tools are refused before Run, which would
// otherwise open a popup and wait for a user to answer it.
std::optional<std::string> CVTQuickAccessBar::ClickTool(int id) {
  const auto& commands = commands_.Commands();
  const RibbonElement* element = model_.FindRibbonElement(id);
  if (element == nullptr || std::find(commands.begin(), commands.end(), id) == commands.end() ||
      element->hidden)
    return "quick-access tool " + std::to_string(id) + " is absent";
  if (!RibbonElementEnabled(host_, *element))
    return "quick-access tool " + std::to_string(id) + " is disabled";
  if (element->kind == RibbonKind::Combo)
    return "quick-access tool " + std::to_string(id) + " is a combo box";
  if (!element->items.empty() && !host_.RibbonCommandState(id).enabled)
    return "quick-access tool " + std::to_string(id) + " only opens its menu; click one of its entries";
  Run(*element);
  return std::nullopt;
}

nlohmann::json CVTQuickAccessBar::Dump() {
  nlohmann::json tools = nlohmann::json::array();
  for (const int id : commands_.Commands()) {
    const RibbonElement* element = model_.FindRibbonElement(id);
    if (element == nullptr || element->hidden) continue;
    const auto fill = fills_.find(id);
    // The caption is the one from the last fill, so it is empty until a fill brings one, even
    // where the bar shows a fallback.
    tools.push_back({{"id", id},
                     {"label", element->label},
                     {"caption", fill == fills_.end() ? std::string() : fill->second.caption},
                     {"enabled", RibbonElementEnabled(host_, *element)}});
  }
  return tools;
}

} // namespace vantrel::ui
