// A forecast project in its SQLite database with archived origins, for the exception
// reports that compare with the archive. The group NORTH holds P1 (10 every month), P2 (the month
// number 1 .. 24 over 2020 and 2021) and P3 (only zeros). The past is replayed from April
// 2021, so the origins April to December 2021 are archived; then every archived forecast is
// set by hand to a known value of its lead time (target period less origin): adjusted
// 20 + lead, statistical 25 + lead, baseline 30 + lead. The forecast origin is December 2021.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/report_frame.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/waterfall_cache.h"
#include "app/document/forecast/archive_initialisation.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/reports/exception_report.h"
#include "app/document/reports/report_writer_cells.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/reports/report_table_checks.h"

namespace vantrel::testing {

inline constexpr int kDecember2021 = 2021 * 12 + 12;

class ArchivedExceptionProjectTest : public SqliteProjectTest, protected ReportTableChecks {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(Sales() + ExtraSales());
    RegisterExceptionReportWriters(doc_->ReportWriters());
    doc_->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc_->MainHierarchy(), ItemForecaster{}));
    doc_->RunState().RequestBulkForecast();
    int initialised = 0;
    ASSERT_TRUE(InitialiseArchive(*doc_, 8, RunForecast, initialised))
        << ::testing::PrintToString(MessageTexts(*doc_));
    ASSERT_EQ(initialised, 9);
    ASSERT_EQ(GetForecastOriginPeriod(*doc_), kDecember2021);
    SetArchivedForecasts();
    InvalidateWaterfallCache(*doc_);
    for (int i = 0; i < doc_->GetMainItemCount(); ++i) index_[doc_->GetItem(i)->line.szName] = i;
  }

  // Lines a test adds after North's, each ending with a line break.
  virtual std::string ExtraSales() const { return {}; }

  static std::string Sales() {
    std::string text = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
    const auto line = [&text](const std::string& name, const std::string& description, auto value) {
      text += "\nNorth," + name + "," + description + ",2020,1,12,12";
      for (int m = 1; m <= 24; ++m) text += "," + std::to_string(value(m));
    };
    line("P1", "flat", [](int) { return 10; });
    line("P2", "rising", [](int m) { return m; });
    line("P3", "zero", [](int) { return 0; });
    return text + "\n";
  }

  void SetArchivedForecasts() {
    data::CZeltDb& db = Db(*doc_);
    const std::string forecasts = db.SqlTableName(data::zelt::kForecasts);
    const std::string lead = "(" + forecasts + ".Abs_Period - (SELECT e.Abs_Period_Orig FROM " +
                             db.SqlTableName(data::zelt::kStats) + " s, " +
                             db.SqlTableName(data::zelt::kExport) + " e WHERE s.ForecastId = " + forecasts +
                             ".ForecastId AND s.ExportId = e.ExportId))";
    ASSERT_TRUE(db.ExecuteSql("UPDATE " + forecasts + " SET FC_Adjusted = 20 + " + lead +
                                  ", FC_Statistical = 25 + " + lead + ", FC_Baseline = 30 + " + lead,
                              true));
  }

  int Index(const std::string& name) const { return index_.at(name); }
  CItem& Item(const std::string& name) { return *doc_->GetItem(Index(name)); }

  void Write(int kind) {
    kind_ = kind;
    table_.Clear();
    ReportSlot(*doc_, kind).rowItems.clear();
    ReportSlot(*doc_, kind).rowPeriods.clear();
    const ReportResult result = WriteReport(*doc_, kind, kScopeAllItems, table_, true);
    ASSERT_EQ(result.outcome, ReportOutcome::Written) << ReportOutcomeText(result, kind);
  }
  std::vector<int> RowsOf(const std::string& name) {
    return RowsOfItem(ReportSlot(*doc_, kind_).rowItems, Index(name));
  }

  std::unique_ptr<CScriptDoc> doc_;
  std::map<std::string, int> index_;
  int kind_ = 0;
};

} // namespace vantrel::testing
