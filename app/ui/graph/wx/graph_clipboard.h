// The graph picture on the clipboard: the picture drawn without a display as a bitmap, and
// the graph drawn again as SVG (through the toolkit's SVG device) for programs that take
// drawings; the program offers both while it runs, until another copy replaces them.
#pragma once

#include <string>

#include "app/ui/graph/graph_canvas.h"
#include "platform/canvas/raster_canvas.h"

namespace vantrel {
class CGraphViewModel;
} // namespace vantrel

namespace vantrel::ui {

// The view's graph laid out and drawn as an SVG document of the size; empty when the
// drawing could not be made.
std::string RenderGraphSvg(CGraphViewModel& view, GraphSize size);

// The picture as a bitmap, and the SVG besides when it is not empty; false when the
// clipboard could not be opened or did not take them.
[[nodiscard]] bool PutGraphOnClipboard(const platform::canvas::RasterCanvas& picture, const std::string& svg);

} // namespace vantrel::ui
