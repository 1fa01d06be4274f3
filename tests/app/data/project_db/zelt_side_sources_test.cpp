// A side-data table read for an update from a data source, on SQLite and PostgreSQL: the
// document's open connection is borrowed and stays open; without it a connection of the
// read's own is opened on the source's connect string.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "tests/app/data/project_db/zelt_input_tables_fixture.h"

namespace vantrel::data {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class ZeltSideSourcesTest : public InputTableTest {
 protected:
  void SetUp() override {
    InputTableTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    MakeTable("ext",
              {"ItemId0 VARCHAR(40)", "ItemId1 VARCHAR(40)", "Description VARCHAR(240)", "Hist_Year INTEGER",
               "Hist_Period INTEGER", "Hist_Value DOUBLE PRECISION"},
              {{std::string("A"), std::string("X"), std::string("Price"), Int(2020), Int(2), 4.5}});
  }
  ZeltInputReads::InputSeriesMap records_;
  std::string name_;
};

TEST_P(ZeltSideSourcesTest, TheDocumentsConnectionIsBorrowedAndStaysOpen) {
  ASSERT_TRUE(
      ZeltInputReads::ReadSideDataTable(&doc_, &Db(), "ODBC;DSN=never-used", 4, "ext", records_, name_));
  EXPECT_THAT(records_.at({"A", "X", "Price"}).values, ElementsAre(Pair(24242, 4.5)));
  EXPECT_TRUE(Db().IsOpen());
  EXPECT_EQ(name_, GetDatabaseFileName(Db()));
}

TEST_P(ZeltSideSourcesTest, WithoutTheDocumentsConnectionTheSourcesOwnIsUsed) {
  platform::OdbcConnection closed;
  ASSERT_TRUE(ZeltInputReads::ReadSideDataTable(&doc_, &closed, connectString_, 4, "ext", records_, name_));
  EXPECT_EQ(records_.size(), 1U);
  EXPECT_FALSE(closed.IsOpen());
  records_.clear();
  EXPECT_FALSE(ZeltInputReads::ReadSideDataTable(&doc_, nullptr, "DRIVER={No Such Driver};", 4, "ext",
                                                 records_, name_));
  EXPECT_TRUE(records_.empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltSideSourcesTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
