// Where the forecast and tracking report workbooks take each sheet from: the report's table
// as its window shows it for the active item, and the picture of the item's graph window.
// The forecast report's table is the document's sheet and the pictures come from the graph
// painter on a picture without a display (batch_report_sources.h, the program installs the
// painter's source); a table or picture that cannot be drawn is refused by name, so the
// report fails visibly instead of giving an empty workbook.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data/sheet/sheet_table.h"

namespace vantrel {

class CScriptDoc;

// What a source call came to: ready, or refused with the reason (a message for the user).
struct SourceResult {
  bool ready = false;
  std::string refusal;
  static SourceResult Ready() { return {true, {}}; }
  static SourceResult Refused(std::string why) { return {false, std::move(why)}; }
};

class ReportTableSource {
 public:
  virtual ~ReportTableSource() = default;
  // Shows the report window of the kind (0 forecast report, 6 tracking report), ready to
  // follow the active item; refused when the report cannot be drawn at all.
  virtual SourceResult ShowReport(CScriptDoc& doc, int kind) = 0;
  // Copies the report of the active item (the document's ActiveItem is `item`) into the
  // empty table, headings in row 1 from column 1, and its column widths (1/256 character)
  // into `widths`; refused when this item's report cannot be drawn.
  virtual SourceResult CopyReport(CScriptDoc& doc, int kind, int item, app::CSheetTable& table,
                                  std::vector<std::uint16_t>& widths) = 0;
  // The windows go back to what the document's view records say (after the run restored
  // them).
  virtual void RestoreWindows(CScriptDoc& doc) = 0;
  // Why the report of the kind cannot be had at all in this program; empty when it can.
  virtual std::string WhyNoReport(int kind) const = 0;
};

class ReportPictureSource {
 public:
  virtual ~ReportPictureSource() = default;
  // Shows the graph window of the kind (1 with the forecast report, 2 with the tracking
  // report); refused when no graph can be drawn.
  virtual SourceResult ShowGraph(CScriptDoc& doc, int graphKind) = 0;
  // Saves the graph of the active item (`item`) as a PNG picture at the path (a new file in
  // the run's private folder); refused when the picture was not saved.
  virtual SourceResult SavePicture(CScriptDoc& doc, int graphKind, int item,
                                   const std::filesystem::path& png) = 0;
};

} // namespace vantrel
