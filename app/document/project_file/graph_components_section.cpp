/*
 * Stores a graph's series styles as GraphComp elements and rebuilds the component map from them.
 * The map key is not saved separately: ReadGraphComps forms it again from each style's type and
 * Order. LoadGraphComponentsFromProjectFile opens another project file and goes through
 * ReadGraphSettings, which calls back into ReadGraphComps, so imported maps get the same
 * corrections as those of a loaded project.
 */
#include "app/document/project_file/graph_components_section.h"

#include <filesystem>
#include <set>

#include "app/core/settings/graph_options.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/definition_file.h"
#include "app/document/project_file/graph_settings_section.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

// Values equal to the defaults are written too, so a saved style does not change if
// ReadComponent's defaults do.
void WriteComponent(pugi::xml_node parent, const CSeriesStyle& style) {
  pugi::xml_node element = parent.append_child("GraphComp");
  AddAttrInt(element, "type", style.type);
  AddAttrInt(element, "Order", style.Order);
  AddAttr(element, "Name", style.Name);
  AddAttr(element, "Description", style.Description);
  AddAttrFlag(element, "Avail", style.Avail);
  AddAttrFlag(element, "Display", style.Display);
  AddAttrInt(element, "GraphPenWidth", style.GraphPenWidth);
  AddAttrInt(element, "Style", style.Style);
  AddAttrFlag(element, "Use3D", style.Use3D);
  AddAttrFlag(element, "ShowPts", style.ShowPts);
  AddAttrInt(element, "ColorType", style.ColorType);
  AddAttrInt(element, "CustomColor", style.CustomColor);
  AddAttrFlag(element, "ShowLegend", style.ShowLegend);
  AddAttrFlag(element, "AutoScale", style.AutoScale);
  AddAttrFlag(element, "Label", style.Label);
  AddAttrInt(element, "Precision", style.Precision);
  AddAttrInt(element, "Format", style.Format);
  AddAttrFlag(element, "Shared", style.Shared);
  AddAttr(element, "CurrencySymbol", style.CurrencySymbol);
  AddAttr(element, "CurrencyDesc", style.CurrencyDesc);
  AddAttrReal(element, "ScaleA", style.ScaleA);
  AddAttrReal(element, "ScaleB", style.ScaleB);
}

// The order of the first reads matters: type decides the default of Avail, and type and the names
// must be in place before SetDefaultNames runs.
CSeriesStyle ReadComponent(pugi::xml_node element) {
  CSeriesStyle style;
  GetAttrInt(element, "type", -1, style.type);
  GetAttrInt(element, "Order", -1, style.Order);
  GetAttrString(element, "Name", {}, style.Name);
  GetAttrString(element, "Description", {}, style.Description);
  // Has to finish before the style is returned, because ReadGraphComps detects duplicates by the
  // resulting Name.
  style.SetDefaultNames();
  // History and forecast are offered unless the file says otherwise.
  GetAttrBool(element, "Avail", style.type == kGraphSeriesHistory || style.type == kGraphSeriesForecast,
              style.Avail);
  GetAttrBool(element, "Display", false, style.Display);
  GetAttrInt(element, "GraphPenWidth", 5, style.GraphPenWidth);
  GetAttrInt(element, "Style", 2, style.Style);
  GetAttrBool(element, "Use3D", false, style.Use3D);
  GetAttrBool(element, "ShowPts", false, style.ShowPts);
  GetAttrInt(element, "ColorType", 0, style.ColorType);
  // GetAttrLong works on a signed 32-bit value, so the colour passes through one, with a cast for
  // the default going in and another for the result coming out.
  std::int32_t colour = 0;
  GetAttrLong(element, "CustomColor", static_cast<std::int32_t>(kGraphSeriesDefaultColour), colour);
  style.CustomColor = static_cast<Colour>(colour);
  GetAttrBool(element, "ShowLegend", true, style.ShowLegend);
  GetAttrBool(element, "AutoScale", true, style.AutoScale);
  GetAttrBool(element, "Label", false, style.Label);
  GetAttrInt(element, "Precision", 0, style.Precision);
  GetAttrInt(element, "Format", 0, style.Format);
  GetAttrBool(element, "Shared", false, style.Shared);
  GetAttrString(element, "CurrencySymbol", {}, style.CurrencySymbol);
  GetAttrString(element, "CurrencyDesc", {}, style.CurrencyDesc);
  GetAttrDouble(element, "ScaleA", 0.0, style.ScaleA);
  GetAttrDouble(element, "ScaleB", 0.0, style.ScaleB);
  return style;
}

} // namespace

void WriteGraphComps(pugi::xml_node graphElement, const GraphComponentMap& components) {
  // With no GraphComps element, a later read returns early and leaves its target map as it was,
  // rather than emptying it.
  if (components.empty()) return;
  pugi::xml_node parent = graphElement.append_child("GraphComps");
  for (const auto& [key, style] : components) WriteComponent(parent, style);
}

void ReadGraphComps(pugi::xml_node graphElement, GraphComponentMap& components) {
  const pugi::xml_node parent = platform::xml::FindChild(graphElement, "GraphComps");
  if (!parent) return;
  int childCount = 0;
  // Only elements are counted, so comments or text between the components do not add reads to the
  // loop below.
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
    childCount += child.type() == pugi::node_element ? 1 : 0;
  std::set<std::string> seenNames;
  for (int i = 0; i < childCount; ++i) {
    CSeriesStyle style = ReadComponent(platform::xml::NthChild(parent, "GraphComp", i));
    // Take A with type 1, B with type 1 and A with type 2, all of Order 0. B replaces the first A
    // under key {1, 0}, and the second A is dropped because its name was seen, although its key is
    // free; only B remains.
    if (seenNames.insert(style.Name).second) components[{style.type, style.Order}] = std::move(style);
  }
}

bool LoadGraphComponentsFromProjectFile(const std::string& path, const CAppSettings& settings,
                                        std::map<int, GraphComponentMap>& maps) {
  maps.clear();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  pugi::xml_document xml;
  if (LoadDefinitionFile(xml, path, settings) != DefinitionRead::Loaded) return false;
  const pugi::xml_node project = platform::xml::FindChild(xml, "Project");
  if (!project) return false;
  // Graphs without an element are skipped and do not cause failure: a project with none of them
  // gives true and an empty result.
  for (int graph = 0; graph < kGraphWindowCount; ++graph) {
    const pugi::xml_node element = platform::xml::FindChild(project, GraphElementName(graph));
    if (!element) continue;
    // ReadGraphSettings needs a record to fill, but these options are discarded; only the
    // components are kept.
    GraphOptions options = GraphOptionsDefaults();
    GraphComponentMap components;
    ReadGraphSettings(element, options, components);
    // A graph whose element holds no components still gets an entry with an empty map, which sets
    // it apart from a graph missing in the file.
    maps[graph] = std::move(components);
  }
  return true;
}

} // namespace vantrel::project_file
