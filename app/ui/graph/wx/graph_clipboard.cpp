/*
 * Makes the two clipboard forms of a graph: SVG text, read back from a temporary file because
 * wxSVGFileDC writes to a file, and a bitmap built from the raster picture's RGB bytes.
 * PutGraphOnClipboard offers both in one composite, with the bitmap as the preferred format.
 */
#include "app/ui/graph/wx/graph_clipboard.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcsvg.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "app/ui/graph/graph_picture.h"
#include "app/ui/graph/wx/wx_graph_canvas.h"

namespace vantrel::ui {

std::string RenderGraphSvg(CGraphViewModel& view, GraphSize size) {
  const std::filesystem::path file(wxFileName::CreateTempFileName("vantrel-graph").utf8_string());
  if (file.empty()) return {};
  {
    // The device writes its file when it is closed, at the end of this block.
    wxSVGFileDC svg(wxString::FromUTF8(file.string()), size.width, size.height);
    WxGraphCanvas canvas(svg);
    DrawGraphAsPicture(view, canvas, size);
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file is closed before it is removed, since Windows does not delete a file that this stream
  // still holds open.
  in.close();
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return text;
}

bool PutGraphOnClipboard(const platform::canvas::RasterCanvas& picture, const std::string& svg) {
  const std::vector<std::uint8_t> bytes = PictureRgbBytes(picture);
  // The false leaves the new pixels uncleared, as the copy below fills them: three bytes a pixel,
  // so a 200 x 100 picture takes 60000.
  wxImage image(picture.Width(), picture.Height(), false);
  if (!image.IsOk()) return false;
  std::memcpy(image.GetData(), bytes.data(), bytes.size());
  // The composite and the clipboard take the objects over once they are handed to them.
  auto data = std::make_unique<wxDataObjectComposite>();
  data->Add(std::make_unique<wxBitmapDataObject>(wxBitmap(image)).release(), true);
  if (!svg.empty()) {
    auto drawing = std::make_unique<wxCustomDataObject>(wxDataFormat("image/svg+xml"));
    drawing->SetData(svg.size(), svg.data());
    data->Add(drawing.release());
  }
  // Ownership stays with data until its release, so returning early here frees the composite.
  const wxClipboardLocker open;
  if (!open) return false;
  return wxTheClipboard->SetData(data.release());
}

} // namespace vantrel::ui
