#include "app/ui/ribbon/wx/vt_ribbon_bar.h"

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>

#include "app/document/views/view_slot_rules.h"
#include "app/ui/dialogs/wx/menu_adapter.h"
#include "app/ui/dialogs/wx/utf8_text.h"
#include "app/ui/ribbon/ribbon_icons.h"
#include "app/ui/ribbon/wx/ribbon_icon_bitmaps.h"
#include "platform/language/language_texts.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

void ShowToolTip(wxWindow& control, const std::string& help) {
  const wxString text = Wx(help);
  if (control.GetToolTipText() != text) control.SetToolTip(text);
}

bool IsButton(const RibbonElement& element) {
  return element.kind == RibbonKind::Button || element.kind == RibbonKind::SmallButton ||
         element.kind == RibbonKind::Radio;
}

// The radio entries and the buttons that open and close a view show whether they are on:
// pressed while their command is checked.
wxRibbonButtonKind ButtonKind(const RibbonElement& element) {
  if (element.kind == RibbonKind::Radio) return wxRIBBON_BUTTON_TOGGLE;
  if (!element.items.empty()) return wxRIBBON_BUTTON_HYBRID;
  return GetViewKindOfCommand(element.id) >= 0 ? wxRIBBON_BUTTON_TOGGLE : wxRIBBON_BUTTON_NORMAL;
}

// Puts the element's button into the bar at the position (the end when it is the count):
// a large button shows the large picture over its label, an icon button (the layout
// buttons) the small picture alone, its label in its tooltip. (The bar draws nothing for a
// button of its small size class, so an icon button is a medium one without label.) A
// disabled button shows its picture in light grey.
void PutButton(wxRibbonButtonBar& bar, std::size_t position, const RibbonElement& element,
               const std::string& help) {
  const bool small = element.kind == RibbonKind::SmallButton;
  const int large = small ? kRibbonSmallIcon : kRibbonLargeIcon;
  bar.InsertButton(position, element.id, small ? wxString() : Wx(element.label),
                   RibbonCommandBitmap(element.id, large), RibbonCommandBitmap(element.id, kRibbonSmallIcon),
                   RibbonCommandDisabledBitmap(element.id, large),
                   RibbonCommandDisabledBitmap(element.id, kRibbonSmallIcon), ButtonKind(element), Wx(help));
  if (small) {
    bar.SetButtonMinSizeClass(element.id, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);
    bar.SetButtonMaxSizeClass(element.id, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);
  }
}

const char* KindName(RibbonKind kind) {
  switch (kind) {
    case RibbonKind::Button:
      return "button";
    case RibbonKind::SmallButton:
      return "icon";
    case RibbonKind::Radio:
      return "radio";
    case RibbonKind::Combo:
      return "combo";
    case RibbonKind::Spin:
      return "spin";
    case RibbonKind::Label:
      return "label";
    case RibbonKind::Separator:
      break;
  }
  return "separator";
}

} // namespace

void ShowComboFill(wxComboBox& combo, const ComboFill& fill) {
  combo.Clear();
  for (const ListEntry& entry : fill.entries) combo.Append(wxString::FromUTF8(entry.text));
  if (fill.selection >= 0 && fill.selection < static_cast<int>(fill.entries.size()))
    combo.SetSelection(fill.selection);
  if (!fill.description.empty()) combo.SetToolTip(wxString::FromUTF8(fill.description));
}

std::optional<int> ComboChoice(const ComboFill* fill, int selection) {
  if (fill == nullptr || selection < 0 || selection >= static_cast<int>(fill->entries.size()))
    return std::nullopt;
  return fill->entries[static_cast<std::size_t>(selection)].data;
}

MenuModel RibbonElementMenu(RibbonHost& host, const RibbonElement& element) {
  MenuModel menu;
  for (const RibbonElement& item : element.items) {
    if (item.hidden) continue;
    if (item.kind == RibbonKind::Separator) {
      menu.AppendSeparator();
    } else if (!item.items.empty()) {
      menu.AppendPopup(item.label) = RibbonElementMenu(host, item);
    } else {
      menu.AppendCommand(item.id, item.label);
      menu.Entries().back().enabled = RibbonElementEnabled(host, item);
    }
  }
  return menu;
}

std::string RibbonElementReason(RibbonHost& host, const RibbonElement& element) {
  if (RibbonElementEnabled(host, element)) return {};
  std::string reason = host.RibbonCommandState(element.id).reason;
  if (!reason.empty()) return reason;
  for (const RibbonElement& item : element.items) {
    if (item.hidden || item.kind == RibbonKind::Separator) continue;
    const std::string why = RibbonElementReason(host, item);
    if (!why.empty()) reason += (reason.empty() ? "" : " ") + item.label + ": " + why;
  }
  return reason;
}

bool RibbonElementEnabled(RibbonHost& host, const RibbonElement& element) {
  if (element.kind == RibbonKind::Label || element.kind == RibbonKind::Separator) return true;
  if (host.RibbonCommandState(element.id).enabled) return true;
  return std::any_of(element.items.begin(), element.items.end(), [&host](const RibbonElement& item) {
    return !item.hidden && item.kind != RibbonKind::Separator && RibbonElementEnabled(host, item);
  });
}

CVTRibbonBar::CVTRibbonBar(wxWindow* parent, RibbonHost& host, const RibbonSwitches& switches)
    : wxRibbonBar(
          parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
          wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS | wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS),
      host_(host) {
  SetName("ribbon");
  // A disabled button's label in the toolkit's colour of disabled text, as its picture is
  // greyed: the ribbon's own colour hardly differs from an enabled label's.
  GetArtProvider()->SetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_DISABLED_COLOUR,
                              wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  model_.Build(ProgramRibbonTexts(), switches);
  Bind(wxEVT_RIBBONBAR_PAGE_CHANGED, &CVTRibbonBar::OnPageChanged, this);
  Rebuild();
}

void CVTRibbonBar::Rebuild() {
  const int active = GetActivePage();
  Freeze();
  ClearPages();
  buttons_.clear();
  buttonHelp_.clear();
  combos_.clear();
  spins_.clear();
  AddCategory({model_.FileLabel(), {}});
  for (const RibbonCategory& category : model_.Categories()) AddCategory(category);
  Realize();
  SetActivePage(static_cast<size_t>(active > 0 ? active : 1));
  Thaw();
  for (const auto& [id, fill] : comboFills_) FillCombo(id, fill);
  RefreshStates();
}

void CVTRibbonBar::AddCategory(const RibbonCategory& category) {
  auto* page = new wxRibbonPage(this, wxID_ANY, Wx(category.name));
  // The File tab opens the backstage over the window area; its page shows the backstage's
  // entries too, so the tab is never an empty panel.
  const std::vector<RibbonPanel>& panels =
      category.panels.empty() ? model_.Backstage().panels : category.panels;
  bool first = true;
  for (const RibbonPanel& panel : panels) {
    if (panel.hidden) continue;
    AddPanel(page, panel, !first);
    first = false;
  }
}

namespace {

// The shown buttons of the panel, in order.
std::vector<const RibbonElement*> PanelButtons(const RibbonPanel& panel) {
  std::vector<const RibbonElement*> buttons;
  for (const RibbonElement& element : panel.elements)
    if (!element.hidden && IsButton(element)) buttons.push_back(&element);
  return buttons;
}

} // namespace

void CVTRibbonBar::AddPanel(wxWindow* page, const RibbonPanel& model, bool mayCollapse) {
  // A tab too narrow for its panels shows a panel of several buttons (never the tab's first)
  // as one button with its caption and its first button's picture, which opens the panel:
  // every command stays one click away, none behind the page's scroll arrow. A panel of one
  // button would gain nothing.
  const std::vector<const RibbonElement*> buttons = PanelButtons(model);
  const bool collapses = mayCollapse && buttons.size() > 1;
  auto* panel =
      new wxRibbonPanel(page, wxID_ANY, Wx(model.name),
                        collapses ? RibbonCommandBitmap(buttons.front()->id, kRibbonLargeIcon) : wxNullBitmap,
                        wxDefaultPosition, wxDefaultSize,
                        collapses ? wxRIBBON_PANEL_DEFAULT_STYLE : wxRIBBON_PANEL_NO_AUTO_MINIMISE);
  // A panel of buttons alone holds their bar as its only child, so that the tab can step the
  // bar down through its smaller layouts and then collapse the panel; a sizer would hide
  // those steps from it. Labels and boxes stand in a sizer beside the bars.
  const bool onlyButtons = std::all_of(
      model.elements.begin(), model.elements.end(),
      [](const RibbonElement& e) { return e.hidden || e.kind == RibbonKind::Separator || IsButton(e); });
  std::unique_ptr<wxBoxSizer> sizer = onlyButtons ? nullptr : std::make_unique<wxBoxSizer>(wxHORIZONTAL);
  wxRibbonButtonBar* bar = nullptr;
  std::vector<wxWindow*> controls; // the labels and boxes standing one after the other
  for (const RibbonElement& element : model.elements) {
    if (element.hidden || element.kind == RibbonKind::Separator) continue;
    if (!IsButton(element)) {
      bar = nullptr;
      controls.push_back(AddControl(panel, element));
      continue;
    }
    if (sizer) AddControlColumns(*sizer, controls);
    if (bar == nullptr) {
      bar = new wxRibbonButtonBar(panel);
      bar->SetName("buttons" + std::to_string(element.id)); // after its first button's id
      // A disabled button's tooltip says why it is disabled.
      bar->SetShowToolTipsForDisabled(true);
      bar->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &CVTRibbonBar::OnButton, this);
      bar->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &CVTRibbonBar::OnDropDown, this);
      if (sizer) sizer->Add(bar, 0, wxEXPAND);
    }
    const std::string help = ButtonHelp(element);
    PutButton(*bar, bar->GetButtonCount(), element, help);
    buttonHelp_[{bar, element.id}] = help;
    buttons_.emplace(element.id, bar);
  }
  if (!sizer) return;
  AddControlColumns(*sizer, controls);
  panel->SetSizer(sizer.release()); // the panel owns it
}

void CVTRibbonBar::AddControlColumns(wxSizer& sizer, std::vector<wxWindow*>& controls) {
  // A single control stands alone, centred; more stack in columns of three, top to bottom,
  // as the ribbon stacks its small elements (the date range's labels over their boxes).
  if (controls.size() == 1) sizer.Add(controls.front(), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  if (controls.size() > 1) {
    constexpr std::size_t kRows = 3;
    const std::size_t columns = (controls.size() + kRows - 1) / kRows;
    auto* grid = new wxFlexGridSizer(static_cast<int>(kRows), static_cast<int>(columns), 2, 6);
    for (std::size_t row = 0; row < kRows; ++row) {
      for (std::size_t column = 0; column < columns; ++column) {
        const std::size_t index = column * kRows + row;
        if (index < controls.size())
          grid->Add(controls[index], 0, wxALIGN_CENTER_VERTICAL);
        else
          grid->AddSpacer(0);
      }
    }
    sizer.Add(grid, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  }
  controls.clear();
}

wxWindow* CVTRibbonBar::AddControl(wxWindow* panel, const RibbonElement& element) {
  const std::string name = std::to_string(element.id);
  if (element.kind == RibbonKind::Combo) return AddCombo(panel, element);
  if (element.kind == RibbonKind::Spin) return AddSpin(panel, element);
  return new wxStaticText(panel, wxID_ANY, Wx(element.label), wxDefaultPosition, wxDefaultSize, 0, name);
}

wxWindow* CVTRibbonBar::AddCombo(wxWindow* panel, const RibbonElement& element) {
  // The layout selector offers its entries only; the units box also takes a typed name.
  const long style = element.id == 2975 ? wxTE_PROCESS_ENTER : wxCB_READONLY;
  auto* combo = new wxComboBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(element.width, -1),
                               0, nullptr, style, wxDefaultValidator, std::to_string(element.id));
  ShowToolTip(*combo, EditHelp(element));
  const int id = element.id;
  combo->Bind(wxEVT_COMBOBOX, [this, id, combo](wxCommandEvent&) {
    if (const std::optional<int> value = ComboChoice(ComboFillOf(id), combo->GetSelection()))
      host_.RibbonValueChosen(id, *value);
  });
  combo->Bind(wxEVT_TEXT_ENTER, [this, id, combo](wxCommandEvent&) {
    if (id == 2975) CommitUnits(combo->GetValue().utf8_string());
  });
  combos_[id] = combo;
  return combo;
}

wxWindow* CVTRibbonBar::AddSpin(wxWindow* panel, const RibbonElement& element) {
  auto* spin = new wxSpinCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, element.spinMin, element.spinMax,
                              element.spinMin, std::to_string(element.id));
  // Wide enough for the largest value and both of its buttons: a box narrower than the
  // toolkit's own minimum clips its "+" half.
  spin->SetMinSize(spin->GetSizeFromTextSize(spin->GetTextExtent(std::to_string(element.spinMax)).x));
  ShowToolTip(*spin, EditHelp(element));
  const int id = element.id;
  spin->Bind(wxEVT_SPINCTRL,
             [this, id](wxSpinEvent& event) { host_.RibbonValueChosen(id, event.GetPosition()); });
  spin->Bind(wxEVT_TEXT_ENTER,
             [this, id, spin](wxCommandEvent&) { CommitSpin(id, spin->GetTextValue().utf8_string()); });
  spins_[id] = spin;
  return spin;
}

void CVTRibbonBar::CommitSpin(int id, const std::string& text) {
  const RibbonElement* element = model_.FindRibbonElement(id);
  wxSpinCtrl* spin = spins_.at(id);
  if (element == nullptr) return;
  const std::optional<int> value = ParseSpinValue(text, element->spinMin, element->spinMax);
  if (!value) {
    // The box shows the project's value again; nothing changes.
    if (const std::optional<int> current = host_.RibbonSpinValue(id)) spin->SetValue(*current);
    host_.RibbonValueRefused(id, platform::FormatStringText(platform::kIdsSpinValueRefused,
                                                            {text, std::to_string(element->spinMin),
                                                             std::to_string(element->spinMax)}));
    return;
  }
  spin->SetValue(*value);
  host_.RibbonValueChosen(id, *value);
}

void CVTRibbonBar::CommitUnits(const std::string& text) {
  const ComboFill& fill = comboFills_[2975];
  wxComboBox* combo = combos_.at(2975);
  const std::optional<int> chosen = ResolveUnitsText(fill, text);
  if (!chosen) {
    // Back to the current units; nothing changes.
    if (fill.selection >= 0)
      combo->SetSelection(fill.selection);
    else
      combo->SetValue(wxEmptyString);
    host_.RibbonValueRefused(2975, platform::FormatStringText(platform::kIdsUnitRefused, {text}));
    return;
  }
  host_.RibbonValueChosen(2975, *chosen);
}

void CVTRibbonBar::FillCombo(int id, const ComboFill& fill) {
  comboFills_[id] = fill;
  const auto found = combos_.find(id);
  if (found == combos_.end()) return;
  ShowComboFill(*found->second, fill);
  if (const RibbonElement* element = model_.FindRibbonElement(id))
    ShowToolTip(*found->second, EditHelp(*element));
}

const ComboFill* CVTRibbonBar::ComboFillOf(int id) const {
  const auto found = comboFills_.find(id);
  return found == comboFills_.end() ? nullptr : &found->second;
}

bool CVTRibbonBar::Enabled(const RibbonElement& element) { return RibbonElementEnabled(host_, element); }

std::string CVTRibbonBar::ButtonHelp(const RibbonElement& element) {
  std::string reason = RibbonElementReason(host_, element);
  if (!reason.empty()) return reason;
  if (!element.tooltip.empty()) return element.tooltip;
  // An icon button shows no label: its tooltip names it.
  if (element.description.empty() && element.kind == RibbonKind::SmallButton) return element.label;
  return element.description;
}

std::string CVTRibbonBar::EditHelp(const RibbonElement& element) {
  std::string reason = RibbonElementReason(host_, element);
  if (!reason.empty()) return reason;
  const ComboFill* fill = ComboFillOf(element.id);
  if (fill != nullptr && !fill->description.empty()) return fill->description;
  return element.tooltip.empty() ? element.label : element.tooltip;
}

void CVTRibbonBar::ShowButtonHelp(wxRibbonButtonBar& bar, const RibbonElement& element,
                                  const std::string& help) {
  std::string& shown = buttonHelp_[{&bar, element.id}];
  if (shown == help) return;
  shown = help;
  std::size_t position = 0;
  while (position < bar.GetButtonCount() && bar.GetItemId(bar.GetItem(position)) != element.id) ++position;
  if (position == bar.GetButtonCount()) return;
  bar.DeleteButton(element.id);
  PutButton(bar, position, element, help);
  bar.Realize();
}

void CVTRibbonBar::RefreshStates() {
  for (const auto& [id, bar] : buttons_) {
    const RibbonElement* element = model_.FindRibbonElement(id);
    if (element == nullptr) continue;
    const CommandUpdate state = host_.RibbonCommandState(id);
    ShowButtonHelp(*bar, *element, ButtonHelp(*element));
    bar->EnableButton(id, Enabled(*element));
    if (ButtonKind(*element) == wxRIBBON_BUTTON_TOGGLE) {
      bar->ToggleButton(id, state.checked);
      pressed_[id] = state.checked;
    }
  }
  for (const auto& [id, combo] : combos_) {
    combo->Enable(host_.RibbonCommandState(id).enabled);
    if (const RibbonElement* element = model_.FindRibbonElement(id)) ShowToolTip(*combo, EditHelp(*element));
  }
  for (const auto& [id, spin] : spins_) {
    spin->Enable(host_.RibbonCommandState(id).enabled);
    if (const RibbonElement* element = model_.FindRibbonElement(id)) ShowToolTip(*spin, EditHelp(*element));
    if (spin->HasFocus()) continue;
    if (const std::optional<int> value = host_.RibbonSpinValue(id); value && spin->GetValue() != *value)
      spin->SetValue(*value);
  }
}

void CVTRibbonBar::OnButton(wxRibbonButtonBarEvent& event) {
  const RibbonElement* element = model_.FindRibbonElement(event.GetId());
  if (element == nullptr) return;
  // A button that only holds a menu opens it.
  if (!element->items.empty() && !host_.RibbonCommandState(element->id).enabled) {
    OnDropDown(event);
    return;
  }
  host_.RunRibbonCommand(element->id);
  RefreshStates();
}

void CVTRibbonBar::OnDropDown(wxRibbonButtonBarEvent& event) {
  const RibbonElement* element = model_.FindRibbonElement(event.GetId());
  if (element == nullptr || event.GetBar() == nullptr) return;
  ShowMenu(*element, *event.GetBar(), event.GetBar()->ScreenToClient(wxGetMousePosition()));
}

void CVTRibbonBar::ShowMenu(const RibbonElement& element, wxWindow& over, const wxPoint& at) {
  const MenuModel menu = RibbonElementMenu(host_, element);
  const std::unique_ptr<wxMenu> shown = BuildWxMenu(menu);
  const int chosen = over.GetPopupMenuSelectionFromUser(*shown, at);
  if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(&over)) MenuClosed(*bar);
  if (chosen == wxID_NONE) return;
  host_.RunRibbonCommand(chosen);
  RefreshStates();
}

void CVTRibbonBar::MenuClosed(wxRibbonButtonBar& bar) {
  // The menu held the pointer, so the bar never saw it leave: the button it opened from
  // would stay highlighted. The bar sees where the pointer is now.
  const wxPoint pointer = bar.ScreenToClient(wxGetMousePosition());
  const bool inside = bar.GetClientRect().Contains(pointer);
  wxMouseEvent event(inside ? wxEVT_MOTION : wxEVT_LEAVE_WINDOW);
  event.SetEventObject(&bar);
  event.SetPosition(pointer);
  bar.GetEventHandler()->ProcessEvent(event);
}

void CVTRibbonBar::OnPageChanged(wxRibbonBarEvent& event) {
  const bool backstage = GetActivePage() == 0;
  if (backstage != backstageShown_) {
    backstageShown_ = backstage;
    host_.ShowBackstage(backstage);
  }
  event.Skip();
}

bool CVTRibbonBar::SelectCategory(int index) {
  if (index < 0 || index >= static_cast<int>(GetPageCount())) return false;
  SetActivePage(static_cast<size_t>(index));
  const bool backstage = index == 0;
  if (backstage != backstageShown_) {
    backstageShown_ = backstage;
    host_.ShowBackstage(backstage);
  }
  return true;
}

std::optional<std::string> CVTRibbonBar::ClickElement(int id) {
  const RibbonElement* element = model_.FindRibbonElement(id);
  if (element == nullptr) return "ribbon element " + std::to_string(id) + " is absent";
  if (!model_.IsShown(id)) return "ribbon element " + std::to_string(id) + " is hidden";
  if (!Enabled(*element)) return "ribbon element " + std::to_string(id) + " is disabled";
  if (!element->items.empty() && !host_.RibbonCommandState(id).enabled)
    return "ribbon element " + std::to_string(id) + " only opens its menu; click one of its entries";
  host_.RunRibbonCommand(id);
  RefreshStates();
  return std::nullopt;
}

nlohmann::json CVTRibbonBar::Dump() {
  nlohmann::json categories = nlohmann::json::array({model_.FileLabel()});
  for (const RibbonCategory& category : model_.Categories()) categories.push_back(category.name);
  nlohmann::json elements = nlohmann::json::object();
  for (const int id : model_.ElementIds()) {
    const std::string key = std::to_string(id);
    if (elements.contains(key)) continue;
    const RibbonElement& element = *model_.FindRibbonElement(id);
    nlohmann::json entry = {{"label", element.label},
                            {"enabled", Enabled(element)},
                            {"checked", host_.RibbonCommandState(id).checked},
                            {"shown", model_.IsShown(id)},
                            {"reason", RibbonElementReason(host_, element)}};
    // What a button shows when the pointer rests on it.
    const auto button = buttons_.find(id);
    if (button != buttons_.end()) entry["tooltip"] = buttonHelp_[{button->second, id}];
    const auto combo = combos_.find(id);
    if (combo != combos_.end()) entry["tooltip"] = combo->second->GetToolTipText().utf8_string();
    const auto spin = spins_.find(id);
    if (spin != spins_.end()) entry["tooltip"] = spin->second->GetToolTipText().utf8_string();
    // Whether a button that shows its state is drawn pressed.
    if (const auto shown = pressed_.find(id); shown != pressed_.end()) entry["pressed"] = shown->second;
    entry["kind"] = KindName(element.kind);
    // The picture a button shows (its theme name, or the glyph drawn in its place).
    if (IsButton(element))
      entry["icon"] = RibbonCommandIconShown(
          id, element.kind == RibbonKind::SmallButton ? kRibbonSmallIcon : kRibbonLargeIcon);
    elements[key] = std::move(entry);
  }
  // The buttons drawn highlighted (under the pointer or pressed).
  nlohmann::json highlighted = nlohmann::json::array();
  for (const auto& [id, bar] : buttons_) {
    for (wxRibbonButtonBarButtonBase* item : {bar->GetHoveredItem(), bar->GetActiveItem()})
      if (item != nullptr && bar->GetItemId(item) == id) highlighted.push_back(id);
  }
  return {{"categories", std::move(categories)},
          {"elements", std::move(elements)},
          {"highlighted", std::move(highlighted)}};
}

} // namespace vantrel::ui
