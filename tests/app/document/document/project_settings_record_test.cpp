#include "app/document/document/state/project_settings_record.h"

#include <gtest/gtest.h>

#include "app/core/utilities/colour_text.h"
#include "app/core/version/product_version.h"
#include "app/document/document/state/document_save_state.h"
#include "app/document/document/state/program_stamp.h"

namespace vantrel {
namespace {

ExtType RecordRowType(int kind, std::string name, int display = 1) {
  ExtType row;
  row.kind = kind;
  row.name = std::move(name);
  row.Display = display;
  return row;
}

TEST(ProjectSettingsRecord, ConstructedRows) {
  const ProjectSettingsRecord record;
  struct Fixed {
    int category;
    const char* name;
    int showRowTotal;
  };
  const Fixed table[] = {{1, "Statistical Forecast", 1},
                         {6, "Integer Forecast", 1},
                         {7, "Integer Statistical Forecast", 1},
                         {14, "Forecast History", 0},
                         {16, "Mapped History", 0}};
  for (const Fixed& fixed : table) {
    SCOPED_TRACE(fixed.category);
    const ExtType* row = record.FixedRow(fixed.category);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->kind, fixed.category);
    EXPECT_EQ(row->name, fixed.name);
    EXPECT_EQ(row->backgroundColour, 0xE0E0E0u);
    EXPECT_EQ(row->Display + row->ForecastEquivalent + row->Aggregable + row->Export, 4);
    EXPECT_EQ(row->ShowRowTotal, fixed.showRowTotal);
    EXPECT_EQ(row->integerFormat, fixed.category == 7);
  }
  for (int category : {2, 3, 4, 5, 8, 9, 11, 13, 15})
    EXPECT_TRUE(record.Rows(category).rows.empty()) << category;
  EXPECT_EQ(record.DefaultBaselineType, 1);
  EXPECT_EQ(record.importSwitches, ImportSwitches{});
  EXPECT_EQ(record.importSwitches.bImportBookmarks, 1);
  EXPECT_EQ(record.ProductMappingSettings.UseTopdownForGrpFcast, 1);
  EXPECT_EQ(record.ItemCommentsSettings.InclModified, 1);
  EXPECT_EQ(record.ItemCommentsSettings.InclOrigin, 0);
}

TEST(ProjectSettingsRecord, UnitsNames) {
  ProjectSettingsRecord record;
  EXPECT_EQ(record.GetUnitsName(), "Default");
  EXPECT_EQ(record.GetUnitsName(3), "Default") << "index past the definitions, no project term";
  record.information.ProjectTermDefault = "Standard";
  EXPECT_EQ(record.GetUnitsName(3), "Standard");
  record.Rows(kRowUnits).rows = {RecordRowType(2, "Cases"), RecordRowType(2, "Pallets")};
  EXPECT_EQ(record.GetUnitsName(1), "Pallets");
  EXPECT_EQ(record.FindUnits("Pallets"), 1);
  EXPECT_EQ(record.FindUnits("pallets"), -1) << "exact names only";
  EXPECT_TRUE(record.HasDefaultUnits());
  record.UnitsIndex = 1;
  EXPECT_EQ(record.GetUnitsName(), "Pallets");
  EXPECT_FALSE(record.IsDefaultHierarchyAndUnits());
}

TEST(ProjectSettingsRecord, AttributeMap) {
  ProjectSettingsRecord record;
  EXPECT_EQ(record.GetAttributeMapText(), "");
  record.RawAttributes = 3;
  EXPECT_EQ(record.GetAttributeMapText(), "1-2-3");
  EXPECT_TRUE(record.IsIdentityAttributeMap());
  record.AttributeMaps = {0, 1, 2};
  EXPECT_TRUE(record.IsIdentityAttributeMap());
  record.AttributeMaps = {2, 0, 1};
  EXPECT_FALSE(record.IsIdentityAttributeMap());
  EXPECT_EQ(record.GetAttributeMapText(), "3-1-2");
}

TEST(ProjectSettingsRecord, RowSettingsByCategory) {
  ProjectSettingsRecord record;
  record.Rows(kRowExternal).rows = {RecordRowType(3, "Promo")};
  record.Rows(kRowOverride).rows = {RecordRowType(9, "child project", 0)};
  EXPECT_EQ(record.GetRowSettings(RecordRowType(1, "anything")), record.FixedRow(1));
  EXPECT_EQ(record.GetRowSettings(RecordRowType(3, "PROMO")), record.Rows(kRowExternal).rows.data());
  EXPECT_EQ(record.GetRowSettings(RecordRowType(3, "Other")), nullptr);
  for (int code : {0, 10, 12, 17})
    EXPECT_EQ(record.GetRowSettings(RecordRowType(code, "Promo")), nullptr) << code;
  EXPECT_TRUE(record.HasChildProjectRow());
}

TEST(ProjectSettingsRecord, FvaSettingsValidatedAgainstShownOverrideRows) {
  ProjectSettingsRecord record;
  record.Rows(kRowOverride).rows = {RecordRowType(9, "Adjusted", 1), RecordRowType(9, "Hidden", 0)};
  record.FVASettings.rowNames = {"adjusted", "Hidden", "Gone"};
  record.FVASettings.FVAIncl = {"Adjusted", "Hidden"};
  record.FVASettings.FVALeadTime = 3;
  EXPECT_EQ(record.GetFvaSettings(false), record.FVASettings);
  const FVAReportSettings valid = record.GetFvaSettings(true);
  EXPECT_EQ(valid.rowNames, std::vector<std::string>{"adjusted"});
  EXPECT_EQ(valid.FVAIncl, std::set<std::string>{"Adjusted"});
  EXPECT_EQ(valid.FVALeadTime, 3);
}

TEST(ProjectSettingsRecord, UsersGetGoldenStepColours) {
  ProjectSettingsRecord record;
  EXPECT_EQ(record.GetAuthorColour("  ann "), 0xBA520Fu);
  const Colour bob = record.GetAuthorColour("Bob");
  EXPECT_EQ(bob, RotateHueGolden(0xBA520F));
  EXPECT_EQ(record.GetAuthorColour("ANN"), 0xBA520Fu) << "same user in other letter case";
  EXPECT_EQ(record.GetAuthorColour("bob"), bob);
  ASSERT_EQ(record.users.size(), 2u);
  EXPECT_EQ(record.users[0].first, "ann");
}

TEST(ProjectVersion, ComparisonsAndAdjustment) {
  using V = std::vector<unsigned>;
  EXPECT_EQ(ParseVersionNumbers("8.3, 1 0"), (V{8, 3, 1, 0}));
  EXPECT_FALSE(IsProjectVersionNewer({9, 1}, {8, 12})) << "8 + 1.2 is larger than 9.1";
  EXPECT_TRUE(IsProjectVersionNewer({9, 3}, {8, 12}));
  EXPECT_TRUE(IsProjectVersionNewer({1}, {}));
  EXPECT_TRUE(IsProjectVersionGreater({8, 3}, {8, 2, 9}));
  EXPECT_TRUE(IsProjectVersionGreater({8, 3, 0}, {8, 3}));
  EXPECT_FALSE(IsProjectVersionGreater({8, 3}, {8, 3, 0}));
  EXPECT_FALSE(IsProjectVersionGreater({8, 3}, {8, 3}));

  ProjectSettingsRecord record;
  record.information.ProductCode = 0; // a file that records no product
  record.information.Version = "8.3.1";
  EXPECT_EQ(GetProjectVersionNumbers(record), (V{14, 3, 1}));
  record.information.Version = "7.2";
  EXPECT_EQ(GetProjectVersionNumbers(record), (V{12, 2}));
  record.information.ProductCode = 11;
  EXPECT_EQ(GetProjectVersionNumbers(record), (V{7, 2}));
}

TEST(ProjectSettingsRecord, ANewRecordCarriesTheRunningProgramsStampAndACopyKeepsIt) {
  const ProjectSettingsRecord record;
  EXPECT_EQ(record.information.ProductCode, kProductCode);
  EXPECT_EQ(record.information.Product, "Vantrel");
  EXPECT_EQ(record.information.Version, GetProductVersionString());
  EXPECT_EQ(record.information.VsnVersion, kSnapshotVersion);
  EXPECT_FALSE(record.information.ClientWinVer.empty());
  EXPECT_EQ(record.information, CurrentProgramStamp());
  // The running program's numbers, as the newer-project check compares them.
  EXPECT_EQ(GetProjectVersionNumbers(record), ParseVersionNumbers(GetProductVersionString()));
  ProjectSettingsRecord copy;
  copy.information.Version = "9.1";
  copy.information.ClientCPU = "other";
  copy = record;
  EXPECT_EQ(copy.information, record.information);
}

TEST(ProjectSettingsRecord, ModelDefinitionsByNameWithoutCase) {
  ProjectSettingsRecord record;
  record.compModels["Trend"] = CompModelDef{};
  EXPECT_EQ(FindByNameNoCase(record.compModels, "TREND"), &record.compModels["Trend"]);
  EXPECT_EQ(FindByNameNoCase(record.compModels, "Season"), nullptr);
  const CompModelDef model;
  EXPECT_EQ(model.StartingPointType, 1);
  EXPECT_EQ(model.TrendValue, -9999.0);
  EXPECT_EQ(model.TrendPercent, 100.0);
  EXPECT_EQ(model.SeasIndices, 1);
  EXPECT_EQ(DynRegrModelDef{}.Optimize, 1);
  EXPECT_EQ(MachLearnModelDef{}.AutoExtend, 1);
}

} // namespace
} // namespace vantrel
