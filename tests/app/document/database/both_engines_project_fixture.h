// A document on the real project database, run once on an SQLite file and once on a database
// of the private PostgreSQL server (skipped, saying why, where the server cannot start): the
// flat and rising project read, forecast and exported, so its items and project row are in
// the database.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/document/database/archive_export.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/platform/odbc_test_config.h"
#include "tests/platform/postgres_server.h"

namespace vantrel::testing {

enum class Engine { Sqlite, PostgreSql };

class BothEnginesProjectTest : public SqliteProjectTest, public ::testing::WithParamInterface<Engine> {
 protected:
  void SetUp() override {
    platform::PrivateOdbcConfig::Ensure();
    if (GetParam() == Engine::Sqlite) {
      SqliteProjectTest::SetUp();
      return;
    }
    platform::PrivatePostgresServer* server = platform::PrivatePostgresServer::Shared();
    if (server == nullptr)
      GTEST_SKIP() << "no PostgreSQL server: " << platform::PrivatePostgresServer::SkipReason();
    connect_ = server->ConnectString(server->CreateDatabase("engines"));
  }

  // The project with three override rows, P1 forecast at 10 a month from the origin, which is
  // the holdout's number of months before December 2021.
  std::unique_ptr<CScriptDoc> ReadForecastAndExport(int holdout = 0) {
    auto doc = ReadSqliteProject(FlatAndRisingSales());
    doc->Options().OverrideRows = 3;
    doc->Calendar().Holdout = holdout;
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
    doc->RunState().RequestBulkForecast();
    RunForecast(*doc);
    bool changed = false;
    EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
    return doc;
  }

  // Saves the project to its path, closes it and opens the file again, as a planner would.
  std::unique_ptr<CScriptDoc> SaveAndReopen(std::unique_ptr<CScriptDoc> doc) {
    const std::string path = doc->Location().PathName();
    doc->SetModified(true);
    OnFileSave(*doc);
    EXPECT_FALSE(doc->IsModified()) << ::testing::PrintToString(MessageTexts(*doc));
    doc.reset(); // closes the database and gives the project up
    RunAsBatch(false);
    auto reopened = MakeSqliteDocument();
    EXPECT_TRUE(OnOpenDocument(*reopened, path)) << ::testing::PrintToString(MessageTexts(*reopened));
    return reopened;
  }

 public:
  static std::string EngineName(const ::testing::TestParamInfo<Engine>& engine) {
    return engine.param == Engine::Sqlite ? "Sqlite" : "PostgreSql";
  }
};

} // namespace vantrel::testing
