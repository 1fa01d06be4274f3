/*
 * Draws a report's picture with a view model that lives for one SavePicture call and is bound to
 * the document passed in. The steps run in order: bind, drop the chosen items, draw at the fixed
 * report size, save; a failed drawing or save ends the call with a Refused result that carries its
 * text.
 */
#include "app/ui/graph/graph_picture_source.h"

#include <string>

#include "app/ui/graph/graph_picture.h"
#include "app/ui/graph/graph_view_model.h"
#include "platform/canvas/raster_canvas.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {

SourceResult GraphPictureSource::ShowGraph(CScriptDoc&, int) { return SourceResult::Ready(); }

SourceResult GraphPictureSource::SavePicture(CScriptDoc& doc, int graphKind, int,
                                             const std::filesystem::path& png) {
  CGraphViewModel model(graphKind);
  model.Bind(&doc);
  model.MultiItems().clear(); // a report's picture is of its item, not of the window's chosen items
  const std::unique_ptr<platform::canvas::RasterCanvas> picture =
      DrawGraphPicture(model, {kReportPictureWidth, kReportPictureHeight});
  if (!picture) return SourceResult::Refused(platform::GetResourceString(platform::kIdsGraphPictureNoMemory));
  // Saved straight at the given path, without the temporary file that WritePicturePng uses.
  if (!picture->SavePng(png))
    return SourceResult::Refused(
        platform::FormatStringText(platform::kIdsGraphPictureNotWritten, {png.string()}));
  return SourceResult::Ready();
}

std::shared_ptr<ReportPictureSource> MakeGraphPictureSource() {
  return std::make_shared<GraphPictureSource>();
}

void ReleaseGraphPictureCaches() { platform::canvas::ReleaseFontCaches(); }

} // namespace vantrel
