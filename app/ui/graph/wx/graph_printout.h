// The graph printed on one page: the printout draws the graph as a picture shows it (its
// background painted, without the hover's period marker) at the size of the window's graph
// area, scaled to fill nine tenths of the paper's width or height and centred across it.
#pragma once

#include <wx/print.h>

#include "app/ui/graph/graph_canvas.h"

namespace vantrel {
class CGraphViewModel;
} // namespace vantrel

namespace vantrel::ui {

class GraphPrintout final : public wxPrintout {
 public:
  GraphPrintout(CGraphViewModel& view, GraphSize size, const wxString& title);

  bool HasPage(int page) override { return page == 1; }
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool OnPrintPage(int page) override;

 private:
  CGraphViewModel& view_;
  GraphSize size_;
};

} // namespace vantrel::ui
