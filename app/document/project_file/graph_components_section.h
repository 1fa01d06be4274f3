// The GraphComps child of a graph settings element (Graph0 .. Graph4): the graph's
// component map, one GraphComp per series style in key order.
#pragma once

#include <map>
#include <pugixml.hpp>
#include <string>

#include "app/document/document/definitions/graph_series_style.h"

namespace vantrel {
class CAppSettings;
}

namespace vantrel::project_file {

// Nothing when the map is empty.
void WriteGraphComps(pugi::xml_node graphElement, const GraphComponentMap& components);

// Adds the components of the first GraphComps child to the map (which is not emptied).
// Within one read only the first component of a name is taken; a later one of an equal key
// and another name replaces the earlier entry.
void ReadGraphComps(pugi::xml_node graphElement, GraphComponentMap& components);

// The component maps of graphs 0 to 4 of another project's definition file, for the graphs
// whose element exists. False (and an empty map) when the file is missing or has no
// Project element.
bool LoadGraphComponentsFromProjectFile(const std::string& path, const CAppSettings& settings,
                                        std::map<int, GraphComponentMap>& maps);

} // namespace vantrel::project_file
