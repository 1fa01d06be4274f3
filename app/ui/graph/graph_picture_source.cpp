#include "app/ui/graph/graph_picture_source.h"

#include <string>

#include "app/ui/graph/graph_painter.h"
#include "app/ui/graph/graph_view_model.h"
#include "app/ui/graph/raster_graph_canvas.h"
#include "platform/canvas/raster_canvas.h"

namespace vantrel {

SourceResult GraphPictureSource::ShowGraph(CScriptDoc&, int) { return SourceResult::Ready(); }

SourceResult GraphPictureSource::SavePicture(CScriptDoc& doc, int graphKind, int,
                                             const std::filesystem::path& png) {
  platform::canvas::RasterCanvas picture(kReportPictureWidth, kReportPictureHeight);
  if (!picture.IsValid())
    return SourceResult::Refused("no picture of the graph could be made (out of memory).");
  RasterGraphCanvas canvas(picture);
  CGraphViewModel model(graphKind);
  model.Bind(&doc);
  model.ComputeLayout(canvas, {0, 0, kReportPictureWidth, kReportPictureHeight});
  GraphPainter(model, canvas).DrawGraph(false);
  if (!picture.SavePng(png))
    return SourceResult::Refused("the graph picture could not be written to " + png.string() + ".");
  return SourceResult::Ready();
}

std::shared_ptr<ReportPictureSource> MakeGraphPictureSource() {
  return std::make_shared<GraphPictureSource>();
}

void ReleaseGraphPictureCaches() { platform::canvas::ReleaseFontCaches(); }

} // namespace vantrel
