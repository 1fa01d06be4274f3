// A document whose project database is the real one, on a SQLite file in the projects
// folder: made empty, or read from a CSV of two-level history. Tests skip, saying why, where
// the SQLite ODBC driver is missing.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/overrides/override_source_readers.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {

// January 2022 as the period of monthly data (12 * year + month).
inline constexpr int kJanuary2022 = 2022 * 12 + 1;

class SqliteProjectTest : public ReadDataTest {
 protected:
  void SetUp() override {
    connect_ = data::BuildSqliteConnectString((projects_ / "Plan.db").string(), "", 2);
    if (connect_.empty()) GTEST_SKIP() << "the SQLite ODBC driver is not installed";
  }

  // A project "Plan" in the projects folder with a horizon of 6, its database on Plan.db.
  std::unique_ptr<CScriptDoc> MakeSqliteDocument() {
    DocumentServices services = OwnRunServices();
    services.makeOverrideSources = MakeDocumentOverrideSources;
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>();
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    services.dispatcher = dispatcher_;
    services.session = NewSession(prompt_);
    AttachRecordingWindow(services);
    services.makeDatabase = [this](CScriptDoc& doc) {
      return std::make_unique<ZeltProjectDatabase>(doc, clock_);
    };
    if (reportWorkbooks_) services.reportWorkbooks = reportWorkbooks_;
    auto doc = std::make_unique<CScriptDoc>(std::move(services));
    doc->Location().NameProject("Plan");
    doc->Location().MoveToFolder(projects_.string() + "/");
    doc->Options().Horizon = 6;
    doc->ProjectSettings().ZELTODBCConnect = connect_;
    return doc;
  }

  // The document with the CSV (kTwoLevelHeader, then the period headings and rows) read as
  // its history.
  std::unique_ptr<CScriptDoc> ReadSqliteProject(const std::string& csvText) {
    auto doc = MakeSqliteDocument();
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("sales.csv", csvText)}).sources;
    doc->SetProjectState(kStateScriptDefined);
    OnDataRead(*doc);
    return doc;
  }

  // The flat and rising project read and forecast by the items' own forecaster.
  std::unique_ptr<CScriptDoc> ReadAndForecastSqliteProject() {
    auto doc = ReadSqliteProject(FlatAndRisingSales());
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
    doc->RunState().RequestBulkForecast();
    RunForecast(*doc);
    return doc;
  }

  // North: P1 holds 10 every month of 2020 and 2021, P2 the month number 1 .. 24.
  static std::string FlatAndRisingSales() {
    std::string text = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
    text += "\nNorth,P1,flat,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) text += ",10";
    text += "\nNorth,P2,rising,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) text += "," + std::to_string(m);
    return text + "\n";
  }

  static data::CZeltDb& Db(CScriptDoc& doc) { return static_cast<ZeltProjectDatabase&>(doc.Database()).Db(); }
  static platform::OdbcConnection& Connection(CScriptDoc& doc) { return Db(doc).Connection(); }
  // The first value of the query as a number; -1 when it fails.
  static double Number(CScriptDoc& doc, const std::string& sql) {
    data::DbValue value;
    return data::QueryScalar(Connection(doc), sql, value) ? data::DBVariantToDouble(value) : -1.0;
  }

  // The clock of the documents' databases, moved by hand: a test lets the trust in the last
  // connection check run out without waiting for it.
  class ManualClock final : public StopwatchClock {
   public:
    std::uint32_t TickCountMilliseconds() const override { return milliseconds_; }
    std::int64_t PerformanceCounter() const override { return milliseconds_; }
    std::int64_t PerformanceFrequency() const override { return 1000; }
    std::chrono::system_clock::time_point Now() const override {
      return std::chrono::system_clock::time_point{} + std::chrono::milliseconds(milliseconds_);
    }
    void Advance(std::uint32_t milliseconds) { milliseconds_ += milliseconds; }

   private:
    std::uint32_t milliseconds_ = 0;
  };
  // Past the span for which the database trusts a good connection check.
  void LetTheConnectionCheckExpire() { clock_.Advance(1100); }

  std::string connect_;
  ManualClock clock_;
  // The report workbook writer of the documents made from here on (none: one that refuses).
  std::shared_ptr<ReportWorkbookWriter> reportWorkbooks_;
};

} // namespace vantrel::testing
