#include "app/ui/graph/graph_picture_source.h"

#include <string>

#include "app/ui/graph/graph_painter.h"
#include "app/ui/graph/graph_view_model.h"
#include "app/ui/graph/raster_graph_canvas.h"
#include "platform/canvas/raster_canvas.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {

SourceResult GraphPictureSource::ShowGraph(CScriptDoc&, int) { return SourceResult::Ready(); }

SourceResult GraphPictureSource::SavePicture(CScriptDoc& doc, int graphKind, int,
                                             const std::filesystem::path& png) {
  platform::canvas::RasterCanvas picture(kReportPictureWidth, kReportPictureHeight);
  if (!picture.IsValid())
    return SourceResult::Refused(platform::GetResourceString(platform::kIdsGraphPictureNoMemory));
  RasterGraphCanvas canvas(picture);
  CGraphViewModel model(graphKind);
  model.Bind(&doc);
  model.ComputeLayout(canvas, {0, 0, kReportPictureWidth, kReportPictureHeight});
  GraphPainter(model, canvas).DrawGraph(false);
  if (!picture.SavePng(png))
    return SourceResult::Refused(
        platform::FormatStringText(platform::kIdsGraphPictureNotWritten, {png.string()}));
  return SourceResult::Ready();
}

std::shared_ptr<ReportPictureSource> MakeGraphPictureSource() {
  return std::make_shared<GraphPictureSource>();
}

void ReleaseGraphPictureCaches() { platform::canvas::ReleaseFontCaches(); }

} // namespace vantrel
