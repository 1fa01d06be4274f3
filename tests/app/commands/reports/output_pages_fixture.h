// A document over fakes for the output design pages: a quarterly calendar from 2020-Q1 to
// 2022-Q2 (origin 2022-Q2, four forecast quarters), two attributes, the second named like the
// fixed "Status" entry of the layout list, and layouts whose columns start hidden with width 10
// except those a test turns on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/commands/reports/output_design_sheet.h"
#include "app/commands/reports/output_format_page.h"
#include "app/commands/reports/output_include_page.h"
#include "app/commands/reports/output_layout_page.h"
#include "app/commands/reports/output_statistics_page.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {

// Every column hidden with width 10 (-11), decimals 2.
inline ReportOptions HiddenColumns() {
  ReportOptions options;
  std::int32_t* field = reinterpret_cast<std::int32_t*>(&options);
  std::fill(field, field + sizeof(ReportOptions) / sizeof(std::int32_t), -11);
  for (auto precision : {&ReportOptions::PrecisionForecast, &ReportOptions::PrecisionMean,
                         &ReportOptions::PrecisionParetoPercentage, &ReportOptions::PrecisionParetoPercentile,
                         &ReportOptions::PrecisionExtType, &ReportOptions::PrecisionSeasIndexes})
    options.*precision = 2;
  options.InclRecType = options.InclNameAncestry = options.DateRangeUse = 0;
  options.InclItemTotal = options.InclItemsTotal = options.InclItemYearlyTotal = 0;
  options.SeasIndexesEpoch = 3;
  return options;
}

class OutputPagesTest : public DocumentTest {
 protected:
  void SetUp() override {
    doc_ = MakeDocument();
    doc_->Calendar().firstYear = 2020;
    doc_->Calendar().firstPeriod = 1;
    doc_->Calendar().lastYear = 2022;
    doc_->Calendar().lastPeriod = 2;
    doc_->Calendar().periodsPerYear = 4;
    doc_->Options().Horizon = 4;
    doc_->Definition().ReplaceFilterTypes({"Colour", "status"});
    for (_inivalex* options : {&doc_->Options(), &Defaults()}) {
      options->NumericOutputSettings = HiddenColumns();
      options->ItemReportSettings = HiddenColumns();
      options->ReportDataMode = kDataModeCsv;
      options->FieldDelimiter = 44;
      options->RecordDelimiter = 8;
      options->OutputDecimal = 46;
    }
    doc_->ProjectSettings().views[kViewKindNumericOutput].kind = kViewKindNumericOutput;
    doc_->ProjectSettings().views[kViewKindItemReport].kind = kViewKindItemReport;
  }
  _inivalex& Defaults() const { return AppSettings().Options; }
  ReportOptions& Numeric() { return doc_->Options().NumericOutputSettings; }
  CViewSlot& NumericSlot() { return doc_->ProjectSettings().views[kViewKindNumericOutput]; }

  std::unique_ptr<CScriptDoc> doc_;
};

} // namespace vantrel::testing
