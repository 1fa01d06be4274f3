// The four texts around the plot area (main title, generated subtitle, y- and x-axis
// labels) and the legend below it, which shrinks its font until its entries fit in two
// lines.
#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/ui/graph/graph_painter.h"
#include "platform/strings/common_string_ids.h"
#include "platform/strings/graph_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kHotListIndex = -2;
constexpr int kCumulativeDiagnostics = 40;
constexpr int kStyle3D = 1;
constexpr int kStyleNoGrid = 3;

std::string Text(int id) { return platform::GetResourceString(id); }

// An index without an item gives an empty text. The full path is asked of the item's collection,
// which needs the index inside that collection and not the document's.
std::string ItemTitle(CScriptDoc& doc, int index, bool fullPath) {
  const CItem* item = doc.GetItem(index);
  if (item == nullptr) return {};
  if (!fullPath) return item->line.szName;
  return doc.GetItemCollection(index).GetItemPathText(doc.GetIndexInCollection(index), -1);
}

// Changes only size and weight of the canvas's current font; the typeface stays the one the layout
// has set.
GraphFont TextFont(const GraphCanvas& canvas, int points, int weight) {
  GraphFont font = canvas.Font();
  font.pointSize = points;
  font.weight = weight;
  return font;
}

} // namespace

// Falls through from the most specific case to the most general. The accuracy graph names the
// first shown item and leaves the path option aside.
std::string BuildDefaultTitle(const CGraphViewModel& view) {
  CScriptDoc& doc = *view.Document();
  const std::set<int> shown = view.GetShownItems();
  const GraphOptions& options = view.GetGraphOptions();
  // The set is sorted, so this is the smallest index. A negative one standing alone is taken as
  // the hot list in the test below.
  const int first = shown.empty() ? -1 : *shown.begin();
  if (view.IsAccuracyGraph()) return ItemTitle(doc, first, false);
  if (shown.size() == 1 && first < 0) return Text(platform::kIdsWordHotList);
  if (shown.size() == 1) return ItemTitle(doc, first, options.GraphFullPath != 0);
  // From here on several items are shown, and a title set for that case goes before any generated
  // one.
  if (!options.MIGraphTitle.empty()) return options.MIGraphTitle;
  if (options.GraphGroupByName != 0) return Text(platform::kIdsGraphGroupByName);
  std::string title = Text(platform::kIdsWordVarious);
  // At most one of these three parts is added: forecast history wins over fitted values, and those
  // win over plain history. The forecast part is independent and follows.
  if (options.InclFCHist != 0)
    title += " - " + Text(platform::kIdsRowForecastHistory);
  else if (options.InclFitted != 0)
    title += " - " + Text(platform::kIdsWordFittedValues);
  else if (options.InclHistory != 0)
    title += " - " + Text(platform::kIdsWordHistory);
  if (options.InclForecasts != 0) title += " - " + Text(platform::kIdsRowFinalForecast);
  return title;
}

void GraphPainter::DrawTitles() {
  CScriptDoc& doc = *view_.Document();
  const GraphOptions& g = view_.GetGraphOptions();
  const GraphLayout& l = L();
  std::string subtitle = g.GraphDefaultTitle != 0 ? BuildDefaultTitle(view_) : std::string();
  const std::set<int> shown = view_.GetShownItems();
  if (!view_.IsAccuracyGraph() && g.GraphDefaultTitle != 0 && shown.size() == 1) {
    if (*shown.begin() == kHotListIndex) subtitle = Text(platform::kIdsWordHotList);
  }
  std::string yLabel = g.GraphYAxisLabel;
  // Values shown in other units than the default say which units on the value axis.
  if (yLabel.empty() && !doc.ProjectSettings().HasDefaultUnits())
    yLabel = doc.ProjectSettings().GetUnitsName();
  const std::string xLabel = g.GraphXAxisLabel;
  std::string title = g.GraphTitle;
  // In modes 36 to 40 the generated title replaces the user's own; any other mode keeps
  // GraphTitle.
  if (view_.IsDiagnosticsGraph()) {
    switch (doc.Options().AdvDiagsGraph) {
      case 36:
        title = Text(platform::kIdsGraphFittedErrors);
        break;
      case 37:
        title = Text(platform::kIdsGraphErrorAcf);
        break;
      case 38:
        title = Text(platform::kIdsGraphAcf);
        break;
      case 39:
        title = Text(platform::kIdsGraphPacf);
        break;
      case kCumulativeDiagnostics: {
        const CItem* item = doc.GetActiveItem();
        title = app::FillFormatMarkers(Text(platform::kIdsGraphCumulative),
                                       {item ? item->line.szName : std::string()});
        break;
      }
      default:
        break;
    }
  }
  // Measured before the font changes below. The offsets are multiples of this size, and
  // GetPlotArea passes on the same sample text when it reserves the margins.
  const GraphSize number = canvas_.TextExtent("9999.99");
  const GraphFont before = canvas_.Font();
  canvas_.SetTextColour(0);
  canvas_.SetClip(l.graph); // long texts stay inside the window
  const int centre = (l.plot.left + l.plot.right) / 2;
  const int top = l.graph.top + static_cast<int>(0.04 * l.graph.Height());
  if (!title.empty()) {
    canvas_.SetFont(TextFont(canvas_, 12, 700));
    canvas_.DrawText(title, {centre, top}, GraphTextAlign::Centre, GraphTextBaseline::Top);
  }
  if (!subtitle.empty()) {
    canvas_.SetFont(TextFont(canvas_, 10, 400));
    // The subtitle moves down by one and a half text heights when a title stands above it, 21
    // pixels for a height of 14. Otherwise it takes the title's place.
    const int y = !g.GraphTitle.empty() || view_.IsDiagnosticsGraph()
                      ? top + static_cast<int>(1.5 * number.height)
                      : top;
    canvas_.DrawText(subtitle, {centre, y}, GraphTextAlign::Centre, GraphTextBaseline::Top);
  }
  if (!yLabel.empty()) {
    canvas_.SetFont(TextFont(canvas_, 10, 400));
    // Centred on the plot's height and set left of it by a number's width plus one text height,
    // which leaves room for the axis numbers.
    canvas_.DrawRotatedText(
        yLabel, {l.plot.left - number.height - number.width, (l.plot.top + l.plot.bottom) / 2}, 90.0);
  }
  if (!xLabel.empty()) {
    canvas_.SetFont(TextFont(canvas_, 10, 400));
    canvas_.DrawText(xLabel, {centre, l.plot.bottom + number.height}, GraphTextAlign::Centre,
                     GraphTextBaseline::Top);
  }
  // The clip and the font belong to the shared canvas, so both are put back for whatever is drawn
  // next.
  canvas_.ResetClip();
  canvas_.SetFont(before);
}

// The swatch follows the look of the graph: raised for the accuracy graph and for styles 1 and 3,
// flat otherwise.
void GraphPainter::DrawLegendSwatch(Colour colour, int x, int y) {
  const int style = view_.GetGraphOptions().GraphStyle;
  const GraphRect box{x, y, x + 20, y + 12};
  if (view_.IsAccuracyGraph() || style == kStyle3D || style == kStyleNoGrid) {
    DrawRaisedBar(canvas_, box, colour);
  } else {
    DrawFilledBox(canvas_, colour, box);
  }
}

// Collects the entries, lets FitLegend choose a font size and the split into lines, then draws the
// lines centred.
void GraphPainter::DrawLegend() {
  if (!view_.HasLegendEntries()) return;
  struct Entry {
    std::string text;
    Colour colour;
  };
  std::vector<Entry> entries;
  const bool yearLayout = view_.IsYearOverYearGraph();
  if (yearLayout) {
    // The window label is both the key of the line and its legend text.
    for (const auto& [key, style] : yearLines_)
      if (!key.empty() && style.ShowLegend) entries.push_back({key, style.GetColor()});
  } else {
    const SeriesStyleMap& series = view_.Series();
    // These three lead the legend in a fixed order and the rest follow in map order. The search
    // keeps them from being listed twice, and the loop after it drops those that are absent or
    // hidden.
    std::vector<SeriesKey> keys{
        {kGraphSeriesHistory, 0}, {kGraphSeriesForecastHistory, 0}, {kGraphSeriesFitted, 0}};
    for (const auto& [key, style] : series)
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    for (const SeriesKey& key : keys) {
      const auto found = series.find(key);
      if (found == series.end() || !found->second.Display || !found->second.ShowLegend) continue;
      entries.push_back({found->second.Name, found->second.GetColor()});
    }
  }
  const GraphLayout& l = L();
  const GraphFont before = canvas_.Font();
  // The 20 pixels taken off here come back as the left offset in drawLine.
  const int available = l.data.right - 20;
  // Measuring sets the font for each size tried and so leaves the canvas on the last one. That is
  // why the font is restored when nothing fits and set again when something does.
  const LegendFit fit = FitLegend(entries.size(), available, [&](std::size_t i, int size) {
    canvas_.SetFont(TextFont(canvas_, size, 400));
    return canvas_.TextExtent(entries[i].text).width;
  });
  if (!fit.shown) {
    canvas_.SetFont(before);
    return;
  }
  canvas_.SetFont(TextFont(canvas_, fit.pointSize, 400));
  const int lineHeight = l.lineHeight;
  const int bottom = l.data.bottom;
  // Height left below the data area after one text line. With graph bottom 400, data bottom 340
  // and line height 15 it is 45.
  const int r = l.graph.bottom - bottom - lineHeight;
  const int h = canvas_.TextExtent("Forecast").height;
  const bool twoLines = !fit.secondLine.empty();
  // Continuing those numbers with h = 14, a single line starts at 370. Two lines start at 363 and
  // 385, moved apart around the same middle.
  int y = lineHeight + r / 2 + bottom - h / 2 - (twoLines ? r / 6 : 0);
  const int gap = LegendGap(available, fit.firstWidth);
  canvas_.SetTextColour(0);
  canvas_.SetClip(l.graph);
  const auto drawLine = [&](const std::vector<std::size_t>& line, int width, int lineY) {
    int x = (available - width) / 2 + 20;
    for (std::size_t i : line) {
      DrawLegendSwatch(entries[i].colour, x, lineY);
      canvas_.DrawText(entries[i].text, {x + 30, lineY}, GraphTextAlign::Left, GraphTextBaseline::Top);
      // 30 pixels cover the swatch and the space before its text. The gap is worked out from the
      // first line's width and serves both lines.
      x += canvas_.TextExtent(entries[i].text).width + gap + 30;
    }
  };
  drawLine(fit.firstLine, fit.firstWidth, y);
  if (twoLines) {
    y += r / 3 + h / 2;
    drawLine(fit.secondLine, fit.secondWidth, y);
  }
  canvas_.ResetClip();
  canvas_.SetFont(before);
}

} // namespace vantrel
