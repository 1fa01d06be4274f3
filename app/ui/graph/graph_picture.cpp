/*
 * Paints the view into a raster held in memory and stores it as a PNG. SaveGraphPicture is the
 * outer path: it asks for the file, keeps the folder and calls RenderToPng, which checks path and
 * area, draws through DrawGraphPicture and passes the raster to WritePicturePng. Failures come
 * back as a PictureWrite, whose message SaveGraphPicture shows. The layout is computed anew for
 * the picture's size before the painter runs, since the painter reads its positions from the view.
 */
#include "app/ui/graph/graph_picture.h"

#include <functional>
#include <system_error>

#include "app/core/items/item.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/ui/graph/graph_painter.h"
#include "app/ui/graph/graph_view_model.h"
#include "app/ui/graph/raster_graph_canvas.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel {
namespace {

namespace canvas = platform::canvas;

PictureWrite Failed(int messageId, const std::filesystem::path& path) {
  return {false, platform::FormatStringText(messageId, {path.string()})};
}

// The temporary file beside the target: hidden, and short whatever the target's name.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
  // The hash covers the whole path, so the name has a bounded length even when the target's own
  // name is close to the file system's limit.
  const std::string tag = std::to_string(std::hash<std::string>{}(path.string()));
  return path.parent_path() / ("." + tag + ".png.part");
}

bool FolderExists(const std::filesystem::path& path) {
  std::error_code ignored;
  // A bare name such as "a.png" has an empty parent; "." makes the check look at the current
  // folder.
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  return std::filesystem::is_directory(folder, ignored);
}

} // namespace

std::optional<GraphSize> GraphPictureSize(const GraphRect& area) {
  if (area.Width() <= 0 || area.Height() <= 0) return std::nullopt;
  return GraphSize{area.Width(), area.Height()};
}

void DrawGraphAsPicture(CGraphViewModel& view, GraphCanvas& canvas, GraphSize size) {
  // A picture is a fresh drawing: the period marker of the pointer's hover is not in it.
  const bool hovered = view.TooltipShown();
  view.SetTooltipShown(false);
  view.ComputeLayout(canvas, {0, 0, size.width, size.height});
  GraphPainter(view, canvas).DrawGraph(true);
  view.SetTooltipShown(hovered);
}

std::unique_ptr<canvas::RasterCanvas> DrawGraphPicture(CGraphViewModel& view, GraphSize size) {
  auto picture = std::make_unique<canvas::RasterCanvas>(size.width, size.height);
  // Asked before anything is drawn; RenderToPng turns the null into the out-of-memory message.
  if (!picture->IsValid()) return nullptr;
  RasterGraphCanvas onPicture(*picture);
  DrawGraphAsPicture(view, onPicture, size);
  return picture;
}

std::vector<std::uint8_t> PictureRgbBytes(const canvas::RasterCanvas& picture) {
  std::vector<std::uint8_t> bytes;
  // The factors are widened before multiplying, so a large picture can't overflow int. 894 x 312
  // pixels reserve 836,784 bytes.
  bytes.reserve(static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()) * 3);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const canvas::Rgb pixel = picture.PixelAt(x, y);
      bytes.insert(bytes.end(), {pixel.red, pixel.green, pixel.blue});
    }
  }
  return bytes;
}

PictureWrite WritePicturePng(const canvas::RasterCanvas& picture, const std::filesystem::path& path) {
  // Checked first so that a missing folder gets its own message instead of the general one for a
  // failed save.
  if (!FolderExists(path)) return Failed(platform::kIdsGraphPictureNoFolder, path);
  const std::filesystem::path temporary = TemporaryBeside(path);
  std::error_code failure;
  if (!picture.SavePng(temporary)) {
    std::filesystem::remove(temporary, failure);
    return Failed(platform::kIdsGraphPictureNotSaved, path);
  }
  // Both names lie in the same folder, so the rename stays in one directory and replaces an
  // existing file of that name.
  std::filesystem::rename(temporary, path, failure);
  if (failure) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Failed(platform::kIdsGraphPictureNotSaved, path);
  }
  return {true, {}};
}

PictureWrite RenderToPng(CGraphViewModel& view, const GraphRect& area, const std::filesystem::path& path) {
  const std::optional<GraphSize> size = GraphPictureSize(area);
  if (path.empty() || !size) return {};
  const std::unique_ptr<canvas::RasterCanvas> picture = DrawGraphPicture(view, *size);
  if (!picture) return {false, platform::GetResourceString(platform::kIdsGraphPictureNoMemory)};
  return WritePicturePng(*picture, path);
}

Dialogs::SaveFileRequest GraphPictureSaveRequest(const CScriptDoc& doc) {
  Dialogs::SaveFileRequest request;
  request.filter = platform::GetResourceString(platform::kIdsGraphPictureFilter);
  request.defaultExtension = "png";
  if (const CItem* item = doc.GetActiveItem()) request.fileName = item->line.szName;
  request.initialFolder = doc.Options().OutputDirectory;
  return request;
}

std::optional<std::filesystem::path> SaveGraphPicture(CGraphViewModel& view, const GraphRect& area) {
  CScriptDoc& doc = *view.Document();
  const std::optional<std::string> chosen =
      doc.Services().dialogs->AskSaveFileName(GraphPictureSaveRequest(doc));
  if (!chosen || chosen->empty()) return std::nullopt;
  // Stored before the write, so the folder is remembered even when the picture then fails.
  doc.Options().OutputDirectory = app::GetPathDirectory(*chosen);
  const std::filesystem::path path(*chosen);
  const PictureWrite write = RenderToPng(view, area, path);
  if (!write.written && !write.message.empty())
    doc.Prompt().Ask({write.message, platform::PromptButtons::Ok, platform::PromptIcon::Error,
                      platform::PromptAnswer::Ok});
  if (!write.written) return std::nullopt;
  return path;
}

} // namespace vantrel
