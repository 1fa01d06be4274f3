// The graph pictures over a real monthly forecast project (P1 flat at 10, forecast flat at
// 10 for six months), drawn without a display: the picture takes the size of the window's
// graph area, an empty area none; the PNG file says that size in its header; the flat
// history is one level line; failed writes name the file and leave none behind; Save as PNG
// asks in the output folder with the item's name and keeps the chosen folder; copy hands the
// picture to the window's clipboard, as a bitmap only when the settings say so.
#include "app/ui/graph/graph_picture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/settings/app_settings.h"
#include "app/ui/graph/graph_commands.h"
#include "app/ui/graph/graph_view_model.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "tests/app/document/exports/flat_forecast_project.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;
using platform::canvas::RasterCanvas;
using platform::canvas::Rgb;

// The width and height a PNG file's header gives (the IHDR chunk after the signature).
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
  const std::string bytes = ReadBytes(file);
  // The length test comes first because everything after it reads up to byte 23: 8 signature
  // bytes, 4 of chunk length, 4 of chunk type, then width and height at 16 and 20. Content shorter
  // than 24 bytes gives nullopt instead of a read past its end.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  // PNG stores its numbers with the high byte first, so each step shifts what has been read and
  // appends the next byte. Width 640 is stored as 0, 0, 2, 128 and comes out as 2 * 256 + 128.
  const auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    // The cast to unsigned char matters where char is signed: the byte 128 would otherwise widen
    // to a negative number and its set high bits would overwrite the bytes already read.
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<int>(value);
  };
  return std::make_pair(word(16), word(20));
}

bool IsWhite(Rgb pixel) { return pixel.red == 255 && pixel.green == 255 && pixel.blue == 255; }
// Black, white and all greys have three equal channels, so only pixels with a hue count, which is
// how the tests tell a data line from grey or black drawing.
bool IsColoured(Rgb pixel) { return pixel.red != pixel.green || pixel.green != pixel.blue; }

// The rows of the column, between top and bottom, whose pixel is coloured (not grey).
std::set<int> ColouredRows(const RasterCanvas& picture, int x, int top, int bottom) {
  // The top row is included and the bottom row is not. The set is ordered, so its first entry is
  // the highest row on the picture and its last the lowest, and two columns can be compared as
  // whole sets.
  std::set<int> rows;
  for (int y = top; y < bottom; ++y)
    if (IsColoured(picture.PixelAt(x, y))) rows.insert(y);
  return rows;
}

// What the commands asked of the window.
class PictureHost final : public GraphCommandHost {
 public:
  void Repaint() override { ++repaints; }
  std::optional<int> ChoosePeriodicity(const std::string&, const std::vector<PeriodicityChoice>&,
                                       int) override {
    // Both choosers answer that nothing was chosen; the tests here run just the save and copy
    // commands through this host.
    return std::nullopt;
  }
  std::optional<std::set<int>> ChooseEventCodes(const std::string&,
                                                const std::vector<std::pair<std::string, int>>&,
                                                const std::set<int>&) override {
    return std::nullopt;
  }
  GraphRect PictureArea() const override { return area; }
  bool PutPictureOnClipboard(const RasterCanvas& picture, bool bitmapOnly) override {
    // The size and the flag are noted before the result is given, so an attempt counts even when
    // the clipboard is set to refuse. The picture itself is not kept.
    copies.emplace_back(picture.Width(), picture.Height(), bitmapOnly);
    return clipboardOpens;
  }
  int repaints = 0;
  // The default area is 300 by 200, the size the save test and the first copy expect back.
  GraphRect area{0, 0, 300, 200};
  bool clipboardOpens = true;
  std::vector<std::tuple<int, int, bool>> copies;
};

TEST(GraphPictureSize, TheGraphAreaGivesTheSizeAndAnEmptyAreaNone) {
  // The size is right minus left by bottom minus top: {10, 20, 110, 70} gives 100 by 50. One side
  // of zero is enough for no size, and crossed edges, 40 - 50 = -10 wide, must give none rather
  // than a negative width.
  const std::vector<std::pair<GraphRect, std::optional<GraphSize>>> cases = {
      {{0, 0, 600, 400}, GraphSize{600, 400}}, {{10, 20, 110, 70}, GraphSize{100, 50}},
      {{0, 0, 1, 1}, GraphSize{1, 1}},         {{0, 0, 0, 400}, std::nullopt},   // a minimised window
      {{0, 0, 600, 0}, std::nullopt},          {{50, 50, 40, 90}, std::nullopt}, // crossed edges
  };
  for (const auto& [area, expected] : cases)
    EXPECT_EQ(GraphPictureSize(area), expected)
        << area.left << "," << area.top << "," << area.right << "," << area.bottom;
}

// Binds a graph view model to the flat project with P1 as the active item, and collects the status
// bar texts next to the prompts and dialogs that the base fixture records.
class GraphPictureTest : public FlatForecastProjectTest {
 protected:
  void SetUp() override {
    FlatForecastProjectTest::SetUp();
    // A skip or a fatal failure in the base SetUp only returns from that function, so it has to be
    // asked for here before the document and the index are used.
    if (IsSkipped() || HasFatalFailure()) return;
    doc_->AssignActiveIndex(index_.at("P1"));
    graph_.Bind(doc_.get());
    frame_ = RecordedFrame(*doc_);
    ASSERT_NE(frame_, nullptr);
    frame_->onStatusText = [this](const std::string& text) { statusTexts_.push_back(text); };
  }
  std::vector<std::string> PromptTexts() const {
    std::vector<std::string> texts;
    for (const platform::PromptMessage& message : prompt_->Messages()) texts.push_back(message.text);
    return texts;
  }

  CGraphViewModel graph_{kGraphKindWindow};
  // A plain pointer to the frame that RecordedFrame finds for the document; the fixture does not
  // delete it.
  RecordingFrame* frame_ = nullptr;
  std::vector<std::string> statusTexts_;
};

TEST_F(GraphPictureTest, ThePngHasTheAreasSizeAndTheFlatHistoryIsOneLevelLine) {
  const fs::path file = output_ / "P1.png";
  const PictureWrite write = RenderToPng(graph_, {0, 0, 640, 480}, file);
  ASSERT_TRUE(write.written) << write.message;
  EXPECT_EQ(PngSize(file), std::make_pair(640, 480));

  // The same graph is drawn a second time without a file, because the pixel checks need the canvas
  // and not the encoded PNG.
  const std::unique_ptr<RasterCanvas> picture = DrawGraphPicture(graph_, {640, 480});
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->Width(), 640);
  ASSERT_EQ(picture->Height(), 480);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {639, 0}, {0, 479}, {639, 479}})
    EXPECT_TRUE(IsWhite(picture->PixelAt(x, y))) << "the corner " << x << "," << y << " is background";
  // Ten every month: in any two columns of the history the line crosses the same rows (its
  // pen is three pixels wide), and the forecast, flat at ten as well, lies at that level.
  const GraphRect plot = graph_.Layout().plot;
  // The layout was computed by the drawing above, so the plot is in that picture's pixels. More
  // than 40 pixels of width keeps the three sampled columns apart and inside the plot: at 41 they
  // lie 6 and 13 from the left and 2 from the right.
  ASSERT_GT(plot.Width(), 40);
  // The first and last rows of the plot are left out, so that its edges cannot be taken for the
  // line.
  const std::set<int> early =
      ColouredRows(*picture, plot.left + plot.Width() / 6, plot.top + 1, plot.bottom - 1);
  const std::set<int> later =
      ColouredRows(*picture, plot.left + plot.Width() / 3, plot.top + 1, plot.bottom - 1);
  ASSERT_FALSE(early.empty()) << "the history is drawn";
  EXPECT_LE(early.size(), 3u);
  // Equal sets mean a level line: a slope would move the crossed rows between a sixth and a third
  // of the width.
  EXPECT_EQ(early, later);
  const std::set<int> forecast =
      ColouredRows(*picture, plot.right - plot.Width() / 20, plot.top + 1, plot.bottom - 1);
  ASSERT_FALSE(forecast.empty()) << "the forecast is drawn";
  // The forecast only has to lie within the history's rows, not fill them, so a thinner line at
  // the same level passes too.
  EXPECT_GE(*forecast.begin(), *early.begin());
  EXPECT_LE(*forecast.rbegin(), *early.rbegin());
}

TEST_F(GraphPictureTest, AnEmptyAreaOrPathWritesNothingAndSaysNothing) {
  const fs::path file = output_ / "none.png";
  for (const GraphRect& area : {GraphRect{0, 0, 0, 0}, GraphRect{0, 0, 600, 0}}) {
    const PictureWrite write = RenderToPng(graph_, area, file);
    EXPECT_FALSE(write.written);
    // An empty message tells a caller that there was nothing to draw, as opposed to a failed
    // write, which carries a text to show.
    EXPECT_TRUE(write.message.empty());
  }
  EXPECT_FALSE(RenderToPng(graph_, {0, 0, 600, 400}, fs::path()).written);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(GraphPictureTest, AFailedWriteNamesTheFileAndLeavesNoFileBehind) {
  const fs::path locked = output_ / "locked";
  fs::create_directories(locked);
  // Read and execute without write: the folder exists and can be entered, but no file can be
  // created in it, so the failure comes from the write and not from a missing folder.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  const bool permissionsHold = geteuid() != 0; // the superuser writes anywhere
  const fs::path missing = output_ / "no such folder" / "P1.png";
  const fs::path slashed = output_ / "North/P1.png"; // a "/" in the name: a folder that does not exist
  // The name is 304 characters long, over the 255 bytes that common file systems allow. Its folder
  // exists, so the expected message is "not saved" rather than "no folder".
  const fs::path tooLong = output_ / (std::string(300, 'x') + ".png");
  std::vector<std::pair<fs::path, int>> cases = {{missing, platform::kIdsGraphPictureNoFolder},
                                                 {slashed, platform::kIdsGraphPictureNoFolder},
                                                 {tooLong, platform::kIdsGraphPictureNotSaved}};
  if (permissionsHold) cases.emplace_back(locked / "P1.png", platform::kIdsGraphPictureNotSaved);
  for (const auto& [path, messageId] : cases) {
    const PictureWrite write = RenderToPng(graph_, {0, 0, 200, 100}, path);
    EXPECT_FALSE(write.written) << path;
    EXPECT_EQ(write.message, platform::FormatStringText(messageId, {path.string()}));
    // The comparison above builds its expected text from the same string resource, so it would
    // still hold if that text had lost its place for the path. This check would not.
    EXPECT_NE(write.message.find(path.string()), std::string::npos) << "the message names the file";
  }
  // The owner's rights come back so that anything left in the folder can be deleted. The loop uses
  // EXPECT, so a failed check cannot return before this line.
  fs::permissions(locked, fs::perms::owner_all);
  std::vector<std::string> left;
  // The walk covers subfolders and takes every regular file whatever its name, so a temporary file
  // under another name or inside the locked folder would be found as well.
  for (const auto& entry : fs::recursive_directory_iterator(output_))
    if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
  EXPECT_TRUE(left.empty()) << "no partial or temporary file: " << (left.empty() ? "" : left.front());
}

TEST_F(GraphPictureTest, SaveAsksInTheOutputFolderWithTheItemsNameAndKeepsTheChosenFolder) {
  const fs::path other = output_ / "pictures";
  fs::create_directories(other);
  // Taken before the command runs, because a save replaces the output folder with the one chosen
  // in the dialog.
  const std::string before = doc_->Options().OutputDirectory;
  dialogs_->saveFileName = (other / "graph one.png").string();
  PictureHost host;
  ASSERT_TRUE(RunGraphCommand(graph_, host, kCmdGraphPictureSave));
  ASSERT_EQ(dialogs_->saveRequests.size(), 1u);
  const Dialogs::SaveFileRequest& asked = dialogs_->saveRequests.front();
  // The proposed name carries no extension; the dialog gets that separately as the default
  // extension.
  EXPECT_EQ(asked.fileName, "P1");
  EXPECT_EQ(asked.defaultExtension, "png");
  EXPECT_EQ(asked.initialFolder, before);
  EXPECT_EQ(asked.filter, "PNG Files (*.png)|*.png||");
  EXPECT_EQ(PngSize(other / "graph one.png"), std::make_pair(300, 200));
  // The folder is kept with a trailing slash, which the path of the chosen file's folder does not
  // have by itself.
  EXPECT_EQ(doc_->Options().OutputDirectory, other.string() + "/");
  EXPECT_GE(host.repaints, 1) << "the window lays the graph out again for the screen";
  ASSERT_FALSE(statusTexts_.empty());
  EXPECT_NE(statusTexts_.back().find("graph one.png"), std::string::npos);

  // The next save starts there; a write that fails is told and naming the file.
  dialogs_->saveFileName = (output_ / "gone" / "P1.png").string();
  // Called without the host, so the result of the save itself is seen: false for a failed write
  // here and false for a cancelled dialog below.
  EXPECT_FALSE(SaveGraphPicture(graph_, {0, 0, 300, 200}));
  EXPECT_EQ(dialogs_->saveRequests.back().initialFolder, other.string() + "/");
  ASSERT_FALSE(PromptTexts().empty());
  EXPECT_NE(PromptTexts().back().find((output_ / "gone" / "P1.png").string()), std::string::npos);

  // Cancel: nothing written, the folder stays.
  dialogs_->saveFileName = std::nullopt;
  EXPECT_FALSE(SaveGraphPicture(graph_, {0, 0, 300, 200}));
  // The folder is "gone", not "pictures": the failed save had already kept the folder chosen for
  // it, and the cancelled one changed nothing after that.
  EXPECT_EQ(doc_->Options().OutputDirectory, (output_ / "gone").string() + "/");
}

TEST_F(GraphPictureTest, CopyHandsTheAreasPictureToTheClipboardAsTheSettingsSay) {
  PictureHost host;
  ASSERT_TRUE(RunGraphCommand(graph_, host, kCmdGraphPictureCopy));
  ASSERT_EQ(host.copies.size(), 1u);
  EXPECT_EQ(host.copies[0], std::make_tuple(300, 200, false)) << "bitmap and drawing";
  ASSERT_NE(doc_->Settings(), nullptr);
  doc_->Settings()->Options.GraphCopyBitmap = 1;
  // A new size makes sure that the second record comes from a fresh picture and not from the first
  // one.
  host.area = {0, 0, 120, 90};
  ASSERT_TRUE(RunGraphCommand(graph_, host, kCmdGraphPictureCopy));
  EXPECT_EQ(host.copies.back(), std::make_tuple(120, 90, true)) << "the bitmap only";
  EXPECT_TRUE(PromptTexts().empty());

  host.area = {};
  // True says that the command was handled, not that a picture was copied: it is also the answer
  // for the empty area here and for the refused clipboard below.
  ASSERT_TRUE(RunGraphCommand(graph_, host, kCmdGraphPictureCopy));
  EXPECT_EQ(host.copies.size(), 2u) << "a minimised window copies nothing";

  host.area = {0, 0, 120, 90};
  host.clipboardOpens = false;
  ASSERT_TRUE(RunGraphCommand(graph_, host, kCmdGraphPictureCopy));
  // The whole list is compared, so this also shows that the copy from the empty area raised no
  // message.
  EXPECT_EQ(PromptTexts(),
            std::vector<std::string>{platform::GetResourceString(platform::kIdsGraphPictureNotCopied)});
}

TEST_F(GraphPictureTest, CopyAndSaveNeedTheProjectsInputData) {
  for (const int command : {kCmdGraphPictureCopy, kCmdGraphPictureSave})
    EXPECT_TRUE(GraphCommandUpdate(graph_, command).enabled) << command;
  // Either data sources or a collaboration type is enough to enable the commands, so both have to
  // go before they are refused.
  doc_->ProjectSettings().dataSources.sources.clear();
  doc_->ProjectSettings().ProjCollabType = 0;
  for (const int command : {kCmdGraphPictureCopy, kCmdGraphPictureSave}) {
    const CommandUpdate update = GraphCommandUpdate(graph_, command);
    EXPECT_FALSE(update.enabled) << command;
    EXPECT_EQ(update.reason, platform::GetResourceString(platform::kIdsGraphPictureNoInputData));
  }
  doc_->ProjectSettings().ProjCollabType = 1;
  // The data sources are still empty here, so the collaboration type alone brings the command
  // back.
  EXPECT_TRUE(GraphCommandUpdate(graph_, kCmdGraphPictureSave).enabled)
      << "a collaboration project has input data";
}

} // namespace
} // namespace vantrel::testing
