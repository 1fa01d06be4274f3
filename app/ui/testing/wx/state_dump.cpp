#include "app/ui/testing/wx/state_dump.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <string>

#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "app/ui/graph/graph_painter.h"
#include "app/ui/graph/wx/graph_view.h"
#include "app/ui/grid/wx/report_grid_window.h"
#include "app/ui/navigator/wx/vt_list_box_ex.h"
#include "app/ui/ribbon/wx/vt_ribbon_bar.h"
#include "app/ui/shell/wx/main_frame.h"
#include "app/ui/start_page/wx/backstage_page.h"
#include "app/ui/start_page/wx/start_project_list.h"
#include "app/ui/status_bar/wx/vt_status_bar.h"
#include "app/ui/testing/wx/view_grids.h"
#include "app/ui/windows/wx/child_frame.h"
#include "app/ui/windows/wx/mdi_area.h"

namespace vantrel::ui {
namespace {

nlohmann::json RectJson(const wxRect& rect) {
  return {{"x", rect.x}, {"y", rect.y}, {"w", rect.width}, {"h", rect.height}};
}

nlohmann::json RectJson(const app::Rect& rect) { return RectJson(ToWxRect(rect)); }

// A list control's rows one a line, the cells of a row separated by tabs (a row of a list
// with check boxes after "[x] " or "[ ] ").
std::string ListControlText(const wxListCtrl& list) {
  const int columns = std::max(list.GetColumnCount(), 1);
  std::string text;
  for (long row = 0; row < list.GetItemCount(); ++row) {
    if (row > 0) text += '\n';
    if (list.HasCheckBoxes()) text += list.IsItemChecked(row) ? "[x] " : "[ ] ";
    for (int column = 0; column < columns; ++column)
      text += (column == 0 ? "" : "\t") + list.GetItemText(row, column).utf8_string();
  }
  return text;
}

// A grid control's rows one a line, the cells of a row separated by tabs.
std::string GridControlText(const wxGrid& grid) {
  std::string text;
  for (int row = 0; row < grid.GetNumberRows(); ++row) {
    if (row > 0) text += '\n';
    for (int column = 0; column < grid.GetNumberCols(); ++column)
      text += (column == 0 ? "" : "\t") + grid.GetCellValue(row, column).utf8_string();
  }
  return text;
}

// What the control holds: an edit's or combo box's text (a check combo's checked texts), a
// check's "0"/"1", a choice's selected text, a static text's label, a list's entries joined by line feeds (a
// check list's each after
// "[x] " or
// "[ ] "), a list control's or a grid's rows, the hot list's entries one a line.
std::string ValueOf(const wxWindow& window) {
  if (const auto* text = dynamic_cast<const wxTextCtrl*>(&window)) return text->GetValue().utf8_string();
  if (const auto* check = dynamic_cast<const wxCheckBox*>(&window)) return check->GetValue() ? "1" : "0";
  if (const auto* radio = dynamic_cast<const wxRadioButton*>(&window)) return radio->GetValue() ? "1" : "0";
  // A combo box is a choice too: its text is what it shows, chosen or typed.
  if (const auto* combo = dynamic_cast<const wxComboBox*>(&window)) return combo->GetValue().utf8_string();
  if (const auto* choice = dynamic_cast<const wxChoice*>(&window))
    return choice->GetStringSelection().utf8_string();
  // A drop-down of our own (the check combo): the text its closed control shows.
  if (const auto* combo = dynamic_cast<const wxComboCtrl*>(&window)) return combo->GetValue().utf8_string();
  if (const auto* list = dynamic_cast<const wxListBox*>(&window)) {
    const auto* ticks = dynamic_cast<const wxCheckListBox*>(list);
    std::string joined;
    for (unsigned i = 0; i < list->GetCount(); ++i) {
      joined += i == 0 ? "" : "\n";
      if (ticks != nullptr) joined += ticks->IsChecked(i) ? "[x] " : "[ ] ";
      joined += list->GetString(i).utf8_string();
    }
    return joined;
  }
  if (const auto* list = dynamic_cast<const wxListCtrl*>(&window)) return ListControlText(*list);
  if (const auto* grid = dynamic_cast<const wxGrid*>(&window)) return GridControlText(*grid);
  if (const auto* projects = dynamic_cast<const StartProjectList*>(&window)) return projects->DumpText();
  // A static text: what it says (a status line the window sets).
  if (const auto* label = dynamic_cast<const wxStaticText*>(&window)) return label->GetLabel().utf8_string();
  if (const auto* hotList = dynamic_cast<const CVTListBoxEx*>(&window)) {
    std::string joined;
    for (int i = 0; i < hotList->Count(); ++i) joined += (i == 0 ? "" : "\n") + hotList->Entry(i).text;
    return joined;
  }
  return {};
}

// What a graph view drew at its last paint: its titles, the items it shows in place of the
// active item, and its shown series by code and order with their present values.
nlohmann::json DumpGraph(const CGraphViewModel& graph) {
  nlohmann::json items = nlohmann::json::array();
  for (const int index : graph.MultiItems()) {
    const CItem* item = graph.Document() != nullptr ? graph.Document()->GetItem(index) : nullptr;
    items.push_back(item != nullptr ? item->line.szName : std::to_string(index));
  }
  nlohmann::json series = nlohmann::json::array();
  for (const auto& [key, style] : graph.Series()) {
    if (!style.Display) continue;
    const auto points = std::count_if(style.Values.begin(), style.Values.end(),
                                      [](const auto& entry) { return entry.second != kGraphMissingValue; });
    series.push_back({{"code", key.first}, {"order", key.second}, {"name", style.Name}, {"points", points}});
  }
  const bool bound = graph.Document() != nullptr;
  return {{"canShow", graph.CanShowGraph()},
          {"title", bound ? graph.GetGraphOptions().GraphTitle : std::string()},
          {"subtitle", bound && graph.CanShowGraph() ? BuildDefaultTitle(graph) : std::string()},
          {"firstPeriod", graph.Layout().firstPeriod},
          {"lastPeriod", graph.Layout().lastPeriod},
          {"scrollBar", graph.ScrollBarShown()},
          {"items", std::move(items)},
          {"series", std::move(series)}};
}

// Each pane of the status bar: its text, its field, the boxes that draw its text and icon,
// and how many places draw its text.
nlohmann::json DumpStatusPanes(const CVTBCGStatusBar& bar) {
  nlohmann::json panes = nlohmann::json::array();
  for (const StatusPaneGeometry& pane : bar.PaneGeometry()) {
    panes.push_back({{"index", pane.index},
                     {"text", pane.text},
                     {"rect", RectJson(pane.field)},
                     {"textRect", RectJson(pane.textBox)},
                     {"iconRect", RectJson(pane.iconBox)},
                     {"textDrawings", pane.textDrawings}});
  }
  return panes;
}

} // namespace

nlohmann::json DumpWindow(const wxWindow& window) {
  nlohmann::json node = {{"class", wxString(window.GetClassInfo()->GetClassName()).utf8_string()},
                         {"name", window.GetName().utf8_string()},
                         {"label", window.GetLabel().utf8_string()},
                         {"value", ValueOf(window)},
                         {"shown", window.IsShown()},
                         {"enabled", window.IsEnabled()},
                         {"rect", RectJson(window.GetRect())}};
  if (const auto* top = dynamic_cast<const wxTopLevelWindow*>(&window))
    node["title"] = top->GetTitle().utf8_string();
  nlohmann::json children = nlohmann::json::array();
  for (const wxWindow* child : window.GetChildren()) {
    // Top-level children (dialogs) are listed at the top level.
    if (!child->IsTopLevel()) children.push_back(DumpWindow(*child));
  }
  node["children"] = std::move(children);
  return node;
}

nlohmann::json DumpState(const CMainFrame* frame, const std::vector<std::string>& boxes) {
  nlohmann::json state;
  nlohmann::json windows = nlohmann::json::array();
  for (const wxWindow* top : wxTopLevelWindows) windows.push_back(DumpWindow(*top));
  state["windows"] = std::move(windows);
  state["messages"] = boxes;
  nlohmann::json views = nlohmann::json::array();
  nlohmann::json document = nullptr;
  nlohmann::json statusbar = nlohmann::json::array();
  if (frame != nullptr) {
    for (const auto& [kind, id] : frame->ViewWindows()) {
      const ChildWindowState* window = frame->Area().Model().Find(id);
      if (window == nullptr) continue;
      nlohmann::json view = {{"kind", kind},
                             {"title", window->title},
                             {"shown", !window->hidden},
                             {"zoomed", window->zoomed},
                             {"active", frame->Area().Model().Active() == id},
                             {"rect", RectJson(window->rect)}};
      if (const CGraphView* graph = frame->GraphView(kind)) {
        view["graph"] = DumpGraph(graph->Model());
        // The area the graph draws in, the size of its pictures.
        const GraphRect area = graph->GraphArea();
        view["graph"]["area"] = {{"w", area.Width()}, {"h", area.Height()}};
      }
      AddGridsToViewDump(GridsOfView(*frame, kind), view);
      // The first row a report window shows whole, and where its model details begin.
      if (CVTGridWindow* report = frame->ReportWindow(kind)) {
        view["grid"]["topRow"] = report->GetFirstFullyVisibleRow() + 1;
        view["grid"]["modelDetailsRow"] = report->View().ModelDetailsRow();
      }
      views.push_back(std::move(view));
    }
    if (const CScriptDoc* doc = frame->Document()) {
      document = {{"path", doc->Location().PathName()},
                  {"state", doc->GetProjectState()},
                  {"modified", doc->IsModified()},
                  {"activeItem", doc->GetActiveIndex() >= 0
                                     ? doc->MainItems().GetItemPathText(doc->GetActiveIndex(), -1)
                                     : std::string()},
                  {"itemCount", doc->MainItems().GetItemCount()}};
    }
    if (const wxStatusBar* bar = frame->GetStatusBar()) {
      for (int i = 0; i < bar->GetFieldsCount(); ++i)
        statusbar.push_back(bar->GetStatusText(i).utf8_string());
    }
    state["statusPanes"] = DumpStatusPanes(frame->StatusBar());
  }
  state["views"] = std::move(views);
  // Where the views may go (the window area less its margin), and the main window's size.
  if (frame != nullptr) {
    state["windowArea"] = RectJson(frame->Area().Model().ZoomedRect());
    state["frame"] = {{"w", frame->GetSize().GetWidth()},
                      {"h", frame->GetSize().GetHeight()},
                      {"maximized", frame->IsMaximized()}};
  }
  state["document"] = std::move(document);
  state["statusbar"] = std::move(statusbar);
  state["ribbon"] = frame != nullptr ? frame->Ribbon().Dump() : nlohmann::json(nullptr);
  // The start page's list: each entry's text (file name, line feed, folder), "" for the
  // separator, with its tooltip.
  nlohmann::json startPage = nlohmann::json::array();
  if (frame != nullptr) {
    for (const StartListEntry& entry : frame->Backstage().ProjectList().Entries())
      startPage.push_back({{"text", entry.separator ? std::string() : entry.fileName + "\n" + entry.folder},
                           {"path", entry.path},
                           {"tooltip", entry.description}});
  }
  state["startPage"] = std::move(startPage);
  return state;
}

} // namespace vantrel::ui
