#include "app/data/sources/data_source_def.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/temp_dir.h"

namespace vantrel {
namespace {

TEST(DataSourceDef, AvailabilityOfFileAndOdbcSources) {
  platform::TempDir dir;
  const auto file = dir.path() / "sales.csv";
  std::ofstream(file) << "x\n";
  DataSourceDef source;
  EXPECT_FALSE(source.IsAvailable()) << "empty path";
  source.path = file.string();
  EXPECT_TRUE(source.IsAvailable());
  source.path = dir.path().string();
  EXPECT_FALSE(source.IsAvailable()) << "a folder is no input file";
  source.path = (dir.path() / "missing.csv").string();
  EXPECT_FALSE(source.IsAvailable());

  DataSourceDef odbc;
  odbc.odbc = true;
  odbc.path = "Sales";
  EXPECT_FALSE(odbc.IsAvailable()) << "no database layer to ask";
  EXPECT_TRUE(odbc.IsAvailable([](const DataSourceDef& s) { return s.path == "Sales"; }));
}

TEST(DataSourceList, SlotsAndActiveSources) {
  DataSourceList list;
  DataSourceDef history;
  DataSourceDef inactive;
  inactive.active = false;
  DataSourceDef helpers;
  helpers.slot = static_cast<int>(DataSlot::Helpers);
  list.sources = {history, inactive, helpers};
  EXPECT_EQ(list.GetSlotSources(DataSlot::History, false).size(), 2u);
  EXPECT_EQ(list.GetSlotSources(DataSlot::History, true).size(), 1u);
  EXPECT_TRUE(list.HasSlot(DataSlot::Helpers));
  EXPECT_FALSE(list.HasSlot(DataSlot::Overrides));
}

} // namespace
} // namespace vantrel
