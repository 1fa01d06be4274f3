// The graph pictures of the report workbooks, drawn by the graph painter on a picture without
// a display, in a batch run as in the desktop: the graph window's kind for the active item at
// the size the workbook places it (894 x 312 pixels), saved as PNG. The program installs it
// as the report workbooks' picture source (main.cpp).
#pragma once

#include <memory>

#include "app/commands/reports/report_workbook_sources.h"

namespace vantrel {

inline constexpr int kReportPictureWidth = 894;
inline constexpr int kReportPictureHeight = 312;

class GraphPictureSource final : public ReportPictureSource {
 public:
  // Nothing to show: the picture is drawn without a window.
  SourceResult ShowGraph(CScriptDoc& doc, int graphKind) override;
  SourceResult SavePicture(CScriptDoc& doc, int graphKind, int item,
                           const std::filesystem::path& png) override;
};

std::shared_ptr<ReportPictureSource> MakeGraphPictureSource();
// At the program's end: the font caches the pictures filled given back.
void ReleaseGraphPictureCaches();

} // namespace vantrel
