// The flat and rising project (North: P1 holds 10 every month of 2020 and 2021, P2 the month
// number 1 .. 24) read and forecast in its SQLite database, with its items by name, for tests
// that place outliers on the forecast items by hand, as the forecast run leaves them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/core/items/item.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {

class FlatProjectOutliersTest : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadAndForecastSqliteProject();
    for (int i = 0; i < doc_->GetMainItemCount(); ++i) index_[doc_->GetItem(i)->line.szName] = i;
    ASSERT_TRUE(index_.contains("P1") && index_.contains("P2") && index_.contains("NORTH"));
    ASSERT_TRUE(Item("P1").HasForecast());
  }
  void SetLogic(int logic) {
    doc_->Options().Outliers.Logic = logic;
    OutlierOptions effective = doc_->SideTables().EffectiveOutliers();
    effective.Logic = logic;
    doc_->SideTables().RecordEffectiveOutliers(effective);
  }
  CItem& Item(const std::string& name) { return *doc_->GetItem(index_.at(name)); }
  // Flags the history value at the offset from the item's first period (January 2020),
  // corrected to `corrected`.
  void Flag(const std::string& name, int offset, double corrected) {
    CItem& item = Item(name);
    item.outlierValues.Write()[item.GetBasePeriod() + offset] = corrected;
  }

  std::unique_ptr<CScriptDoc> doc_;
  std::map<std::string, int> index_;
};

} // namespace vantrel::testing
