// Graph settings elements: one element per graph window, named "Graph" followed by the
// window number (Graph0 .. Graph4), carrying the window's display options as attributes and
// its component map as a GraphComps child. The project element has all five; a saved
// layout has those of the graphs whose settings it keeps.
#pragma once

#include <pugixml.hpp>
#include <string>

#include "app/core/settings/graph_options.h"
#include "app/document/document/definitions/graph_series_style.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::project_file {

// "Graph0" .. "Graph4".
std::string GraphElementName(int graph);

// Every attribute is written, in a fixed order, then the component map.
void WriteGraphSettings(pugi::xml_node element, const GraphOptions& options,
                        const GraphComponentMap& components);
// Missing attributes take the element's defaults (the global scale keeps its value); the
// component map gets the components of the element, after which forecast history, fitted
// values and forecast are available whenever the map holds them.
void ReadGraphSettings(pugi::xml_node element, GraphOptions& options, GraphComponentMap& components);

// The project's five graphs: graph n is the options' GraphPanes[n + 1] with the document's
// component map n.
void WriteProjectGraphs(pugi::xml_node project, const CScriptDoc& document);
// Reads each Graph<n> element present; a graph whose element is missing stays as it was.
void ReadProjectGraphs(pugi::xml_node project, CScriptDoc& document);

} // namespace vantrel::project_file
