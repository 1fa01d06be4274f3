// The writer behind FillAnalysisBlock: one object per block, its row cursor the caller's. The
// item's own facts are written in analysis_block_fill.cpp, what the project's sources and
// database record of it in analysis_block_records.cpp.
#pragma once

#include <initializer_list>
#include <string>

#include "app/document/reports/report_sheet_pen.h"

namespace vantrel {

class CItem;
class CScriptDoc;

namespace details {

// The string with each "%s" replaced by the next text and "%%" by "%"; a text put in is not
// read again.
std::string FormattedText(int id, std::initializer_list<std::string> texts);
// The number with that many decimals.
std::string FixedText(double value, int decimals);

class AnalysisBlockWriter {
 public:
  AnalysisBlockWriter(ReportSheetPen& pen, int& row, int index, const CItem& item);

  void Write();

 private:
  void Line(const std::string& text, const SheetLook& look, int column = kReportLabelCol) {
    pen_.Text(row_, column, text, look);
    ++row_;
  }
  // analysis_block_fill.cpp
  void WriteHistoryRange();
  void WriteIdentity();
  void WriteDescendants();
  void WriteMappedHistory();
  void WriteConversions();
  void WriteOutliersAndFixedValue();
  // analysis_block_records.cpp
  void WriteDataSources();
  void WriteBaselineSource();
  void WriteCustomAllocation();
  void WriteSourceInformation();
  void WriteDatabaseInformation();
  void WriteArchiveEntries();

  ReportSheetPen& pen_;
  CScriptDoc& doc_;
  int& row_;
  int index_;
  const CItem& item_;
  bool main_;
};

} // namespace details
} // namespace vantrel
