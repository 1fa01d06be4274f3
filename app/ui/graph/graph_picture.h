// The graph as a picture without a display: the graph painter draws the view on a picture of
// the size of the window's graph area, its background painted first, as the report
// workbooks' pictures are drawn. The PNG is written through a temporary file beside the
// chosen one, renamed at the end, so that a failed write leaves no partial file and an older
// file of that name stays as it was. Save as PNG asks for the file in the project's output
// folder with the active item's name, remembers the chosen folder as that output folder, and
// tells the planner when the picture could not be written, naming the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/document/document/document_services.h"
#include "app/ui/graph/graph_canvas.h"
#include "platform/canvas/raster_canvas.h"

namespace vantrel {

class CGraphViewModel;
class CScriptDoc;

// The picture's size for the window's graph area; nullopt when the area is empty (a
// minimised or zero-size window has no picture).
std::optional<GraphSize> GraphPictureSize(const GraphRect& area);

// The view's graph laid out at the size and drawn on the canvas as a picture shows it: its
// background painted first, without the period marker of the pointer's hover.
void DrawGraphAsPicture(CGraphViewModel& view, GraphCanvas& canvas, GraphSize size);

// The view's graph laid out and drawn on a new white picture of the size; null when no
// picture could be made.
std::unique_ptr<platform::canvas::RasterCanvas> DrawGraphPicture(CGraphViewModel& view, GraphSize size);

// The picture's pixels, row by row from the top, three bytes (red, green, blue) each.
std::vector<std::uint8_t> PictureRgbBytes(const platform::canvas::RasterCanvas& picture);

// What a write did: written, or the message that says why not and names the file.
struct PictureWrite {
  bool written = false;
  std::string message;
};

// Writes the picture as PNG at the path (through a temporary file in its folder).
[[nodiscard]] PictureWrite WritePicturePng(const platform::canvas::RasterCanvas& picture,
                                           const std::filesystem::path& path);

// The view's graph at the size of the area written as PNG at the path. An empty path or an
// empty area writes nothing and is not written, without a message.
[[nodiscard]] PictureWrite RenderToPng(CGraphViewModel& view, const GraphRect& area,
                                       const std::filesystem::path& path);

// The save dialog's request of Save as PNG: PNG files, the extension "png", the active item's
// name (none without an active item), starting in the project's output folder.
Dialogs::SaveFileRequest GraphPictureSaveRequest(const CScriptDoc& doc);

// Save as PNG: the dialog, the chosen folder kept as the project's output folder, then the
// picture written; a failed write is told through the document's prompt. The file written;
// nullopt when the dialog was cancelled, the area is empty or the write failed.
[[nodiscard]] std::optional<std::filesystem::path> SaveGraphPicture(CGraphViewModel& view,
                                                                    const GraphRect& area);

} // namespace vantrel
