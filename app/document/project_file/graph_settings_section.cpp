/*
 * Moves the display options and component map of each graph window between the document and its
 * Graph element. WriteProjectGraphs and ReadProjectGraphs loop over the windows and pair each
 * element with its options record and map, while WriteGraphSettings and ReadGraphSettings handle a
 * single element and can be used without a document. The component maps are delegated to
 * WriteGraphComps and ReadGraphComps, and availability of the standard series is corrected after
 * each read. Reading changes the records in place.
 */
#include "app/document/project_file/graph_settings_section.h"

#include "app/document/document/script_doc.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/graph_components_section.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

// Reads an int field; a missing attribute gives the default.
void ReadInt(pugi::xml_node element, const char* name, std::int32_t defaultValue, std::int32_t& field) {
  GetAttrLong(element, name, defaultValue, field);
}

// A missing attribute empties the field; earlier text is not kept.
void ReadText(pugi::xml_node element, const char* name, std::string& field) {
  GetAttrString(element, name, {}, field);
}

// Forecast history, fitted values and forecast stay selectable whatever the file says.
void KeepStandardSeriesAvailable(GraphComponentMap& components) {
  // Looks only at the entry with Order 0 of each type. Styles of these types under another Order
  // keep their flag, and a type absent from the map is not added.
  for (const int type : {kGraphSeriesForecastHistory, kGraphSeriesFitted, kGraphSeriesForecast}) {
    if (const auto found = components.find({type, 0}); found != components.end()) found->second.Avail = true;
  }
}

} // namespace

// The one source of these element names for writing, reading and importing; the number is not
// range-checked.
std::string GraphElementName(int graph) { return "Graph" + std::to_string(graph); }

// Several attributes differ in name from their field: GraphDataOnly holds ShowDataOnly, GraphGrid
// holds ShowGrid and GraphAncestry holds GraphFullPath. ReadGraphSettings repeats the same pairs,
// so a change here has to be matched there.
void WriteGraphSettings(pugi::xml_node element, const GraphOptions& options,
                        const GraphComponentMap& components) {
  AddAttrInt(element, "GraphType", options.GraphType);
  // The file says whether the graph is zoomed; the record whether it shows the whole range.
  AddAttrInt(element, "GraphZoom", options.GraphNoZoom == 0 ? 1 : 0);
  AddAttrInt(element, "GraphDataOnly", options.ShowDataOnly);
  AddAttrInt(element, "GraphGrid", options.ShowGrid);
  AddAttrInt(element, "GraphAncestry", options.GraphFullPath);
  AddAttrInt(element, "TrueScale", options.TrueScale);
  AddAttrInt(element, "InclHistory", options.InclHistory);
  AddAttrInt(element, "InclFitted", options.InclFitted);
  AddAttrInt(element, "InclFCHist", options.InclFCHist);
  AddAttrInt(element, "InclForecasts", options.InclForecasts);
  AddAttr(element, "MIGraphTitle", options.MIGraphTitle);
  AddAttrInt(element, "GraphStackedBars", options.GraphStackedBars);
  AddAttrInt(element, "GraphStackedAreas", options.GraphStackedAreas);
  AddAttrInt(element, "GraphGroupByName", options.GraphGroupByName);
  AddAttrInt(element, "GraphNormalize", options.GraphNormalize);
  AddAttrInt(element, "GraphScale", options.GraphScale);
  AddAttrReal(element, "GraphYAxisMin", options.GraphYAxisMin);
  AddAttrReal(element, "GraphYAxisMax", options.GraphYAxisMax);
  AddAttrInt(element, "PeriodsToDisplay", options.PeriodsToDisplay);
  AddAttrInt(element, "YearsToDisplay", options.YearsToDisplay);
  AddAttr(element, "GraphXAxisLabel", options.GraphXAxisLabel);
  AddAttr(element, "GraphYAxisLabel", options.GraphYAxisLabel);
  AddAttrInt(element, "GraphDefaultTitle", options.GraphDefaultTitle);
  AddAttr(element, "GraphTitle", options.GraphTitle);
  AddAttrInt(element, "GraphHotList", options.GraphHotList);
  AddAttrInt(element, "ShowEvents", options.ShowEvents);
  AddAttrInt(element, "ShowOutliers", options.ShowOutliers);
  AddAttrInt(element, "ShowYOYMonochrome", options.ShowYOYMonochrome);
  AddAttrInt(element, "ShowLegend", options.ShowLegend);
  AddAttrInt(element, "UseGraphGlobalScale", options.UseGraphGlobalScale);
  AddAttrInt(element, "GraphGlobalScale", options.GraphGlobalScale);
  WriteGraphComps(element, components);
}

// The options are overwritten field by field, so whatever the caller had in them is lost even
// where the file is silent, apart from the global scale. The component map, in contrast, is added
// to and not cleared.
void ReadGraphSettings(pugi::xml_node element, GraphOptions& options, GraphComponentMap& components) {
  ReadInt(element, "GraphType", 0, options.GraphType);
  // Undoes the inversion made on writing: GraphNoZoom 1 is saved as GraphZoom 0 and comes back as
  // 1. A missing attribute leaves zoomed at 0, which means the whole range is shown.
  std::int32_t zoomed = 0;
  GetAttrLong(element, "GraphZoom", 0, zoomed);
  options.GraphNoZoom = zoomed == 0 ? 1 : 0;
  ReadInt(element, "GraphDataOnly", 0, options.ShowDataOnly);
  ReadInt(element, "GraphGrid", 1, options.ShowGrid);
  ReadInt(element, "GraphAncestry", 0, options.GraphFullPath);
  ReadInt(element, "TrueScale", 0, options.TrueScale);
  ReadInt(element, "InclHistory", 1, options.InclHistory);
  ReadInt(element, "InclFitted", 1, options.InclFitted);
  ReadInt(element, "InclFCHist", 1, options.InclFCHist);
  ReadInt(element, "InclForecasts", 1, options.InclForecasts);
  ReadText(element, "MIGraphTitle", options.MIGraphTitle);
  ReadInt(element, "GraphStackedBars", 0, options.GraphStackedBars);
  ReadInt(element, "GraphStackedAreas", 0, options.GraphStackedAreas);
  ReadInt(element, "GraphGroupByName", 0, options.GraphGroupByName);
  ReadInt(element, "GraphNormalize", 0, options.GraphNormalize);
  ReadInt(element, "GraphScale", 0, options.GraphScale);
  // The axis limits are real numbers and need the double reader; both become 0.0 when missing.
  GetAttrDouble(element, "GraphYAxisMin", 0.0, options.GraphYAxisMin);
  GetAttrDouble(element, "GraphYAxisMax", 0.0, options.GraphYAxisMax);
  ReadInt(element, "PeriodsToDisplay", 24, options.PeriodsToDisplay);
  ReadInt(element, "YearsToDisplay", 3, options.YearsToDisplay);
  ReadText(element, "GraphXAxisLabel", options.GraphXAxisLabel);
  ReadText(element, "GraphYAxisLabel", options.GraphYAxisLabel);
  ReadInt(element, "GraphDefaultTitle", 1, options.GraphDefaultTitle);
  ReadText(element, "GraphTitle", options.GraphTitle);
  ReadInt(element, "GraphHotList", 0, options.GraphHotList);
  ReadInt(element, "ShowEvents", 1, options.ShowEvents);
  ReadInt(element, "ShowOutliers", 1, options.ShowOutliers);
  ReadInt(element, "ShowYOYMonochrome", 1, options.ShowYOYMonochrome);
  ReadInt(element, "ShowLegend", 1, options.ShowLegend);
  ReadInt(element, "UseGraphGlobalScale", 0, options.UseGraphGlobalScale);
  // The global scale has no default of its own: a missing value keeps the record's.
  ReadInt(element, "GraphGlobalScale", options.GraphGlobalScale, options.GraphGlobalScale);
  // The components must be read before availability is corrected, or an Avail of false from the
  // file would remain. As the map is not emptied, the correction also reaches entries it already
  // held.
  ReadGraphComps(element, components);
  KeepStandardSeriesAvailable(components);
}

// An element is appended for every window, even one with default options and no components, so the
// elements stand in window order.
void WriteProjectGraphs(pugi::xml_node project, const CScriptDoc& document) {
  for (int graph = 0; graph < kGraphWindowCount; ++graph) {
    pugi::xml_node element = project.append_child(GraphElementName(graph).c_str());
    // The options array is offset by one from the window number and the component maps are not:
    // Graph0 uses GraphPanes[1] with map 0, Graph4 uses GraphPanes[5] with map 4. GraphPanes[0] is
    // not written here.
    WriteGraphSettings(element, document.Options().GraphPanes[static_cast<size_t>(graph) + 1],
                       document.Views().GraphComponents()[static_cast<size_t>(graph)]);
  }
}

// The document's component maps are not emptied first, so a style whose key does not occur in the
// file stays beside those read.
void ReadProjectGraphs(pugi::xml_node project, CScriptDoc& document) {
  for (int graph = 0; graph < kGraphWindowCount; ++graph) {
    const pugi::xml_node element = platform::xml::FindChild(project, GraphElementName(graph));
    if (!element) continue;
    // Must use the same offset as WriteProjectGraphs, or options would move to a neighbouring
    // graph on each save and load.
    ReadGraphSettings(element, document.Options().GraphPanes[static_cast<size_t>(graph) + 1],
                      document.Views().GraphComponents()[static_cast<size_t>(graph)]);
  }
}

} // namespace vantrel::project_file
