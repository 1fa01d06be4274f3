// Item formulas evaluated in a document: the items of the document's own hierarchies read
// the project's rows (by code, by braced code, the override rows' registered types, the
// calculated rows), its period labels and active item, the values their hierarchy computes,
// and report formula errors into the document's message list.
#include "app/document/document/document_formula_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kFirst = 2020 * 12 + 1;
constexpr int kLastFitted = 2021 * 12 + 10; // December 2021 less a holdout of 2
constexpr int kOrigin = kLastFitted + 1;

ExtType RowOfKind(int kind, const std::string& name) {
  ExtType type = MakeRowType(kind);
  type.name = name;
  type.Display = 1;
  type.UpdateBracedCode();
  return type;
}

class DocumentFormulaContextTest : public DocumentTest {
 protected:
  // A monthly project from January 2020, history to December 2021 with a holdout of 2, two
  // override rows; its main items built from the lines, each with the history 1, 2, 3, ...
  // (24 months) and baseline and statistical forecast 100, 101, ... from the first period
  // to the end of 2022.
  std::unique_ptr<CScriptDoc> MakeProject(const std::vector<std::string>& lines) {
    auto doc = MakeDocumentWithOwnItems();
    doc->Calendar() = {2020, 1, 2021, 12, 2020, 1, 2021, 12, 12, 2};
    doc->Options().Horizon = 12;
    doc->Options().OverrideRows = 2;
    doc->SetProjectState(kStateDataRead);
    CItemHierarchy& hierarchy = doc->MainHierarchy();
    for (const std::string& text : lines) {
      CItem& item = hierarchy.AppendLine(text);
      item.nY1 = 2020;
      item.nP1 = 1;
      item.nPpy = 12;
      item.nPpc = 12;
      Fill(item, kSeriesHistory, 24, 1.0);
      Fill(item, kSeriesBaseline, 36, 100.0);
      Fill(item, kSeriesStatistical, 36, 100.0);
      Fill(item, kSeriesAdjusted, 36, 100.0);
    }
    EXPECT_EQ(hierarchy.LinkGroupParents(), 0);
    hierarchy.RebuildChildLists();
    hierarchy.RebuildItemPaths(true);
    hierarchy.RefreshPathItemMap();
    for (int i = 0; i < hierarchy.Count(); ++i) hierarchy.GetItem(i)->bDefined = true;
    return doc;
  }

  static void Fill(CItem& item, int series, int length, double first) {
    CVariable& values = *item.series[static_cast<std::size_t>(series)];
    values.EnsureSize(length);
    values.m_nCount = length;
    for (int i = 0; i < length; ++i) values.GetData()[i] = first + i;
  }
};

// The context an item of the document evaluates its formulas in.
ItemFormulaContext& ContextOf(CScriptDoc& doc, int index) {
  return doc.MainHierarchy().GetItem(index)->FormulaContext();
}

TEST_F(DocumentFormulaContextTest, RowsAreFoundByCodeAndFollowTheProjectsRowLists) {
  auto doc = MakeProject({"A"});
  doc->ProjectSettings().Rows(kRowCalculated).rows = {RowOfKind(kRowCalculated, "Margin"),
                                                      RowOfKind(kRowCalculated, "Cover")};
  ExtType promo = RowOfKind(kRowExternal, "Promotions");
  promo.BracedCode = "{PROMO}";
  doc->ProjectSettings().Rows(kRowExternal).rows = {promo};
  const ItemFormulaContext& context = ContextOf(*doc, 0);

  // A list's row by its name in any case, an external row by its own code, a fixed row.
  const RowDefinition* cover = context.FindExtTypeByCode("cover");
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->kind, kRowKindCalculated);
  EXPECT_EQ(cover->index, 1);
  const RowDefinition* external = context.FindExtTypeByCode("Promo");
  ASSERT_NE(external, nullptr);
  EXPECT_EQ(external->name, "Promotions");
  const RowDefinition* history = context.FindExtTypeByCode("forecast history");
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->kind, kRowKindForecastHistory);
  EXPECT_EQ(context.FindExtTypeByCode("Promotions"), nullptr) << "a row with a code answers to its code";
  EXPECT_EQ(context.FindExtTypeByCode("no such row"), nullptr);

  EXPECT_EQ(context.GetBracedCode(kRowKindIntegerStatForecast), "{INTEGER STATISTICAL FORECAST}");
  EXPECT_EQ(context.GetBracedCode(kRowKindExternal), "{PROMO}");
  EXPECT_EQ(context.GetBracedCode(kRowKindExplanatory), "");
  EXPECT_EQ(context.GetRowTypes(kRowKindCalculated).size(), 2U);
  EXPECT_EQ(context.FindCalcRowIndex("MARGIN"), 0);
  EXPECT_EQ(context.FindCalcRowIndex("Promotions"), -1);
  EXPECT_TRUE(context.UsesDefaultHierarchy());

  // The tables follow the project's rows: a removed row is gone, the others move up.
  doc->ProjectSettings()
      .Rows(kRowCalculated)
      .rows.erase(doc->ProjectSettings().Rows(kRowCalculated).rows.begin());
  EXPECT_EQ(context.FindCalcRowIndex("Margin"), -1);
  EXPECT_EQ(context.FindCalcRowIndex("cover"), 0);
  EXPECT_EQ(context.FindExtTypeByCode("margin"), nullptr);
}

// Override formulas read a display row through a range aggregate and another override row
// by the label of the row type the project registered for it: the forecast history a year
// before the origin is the history of November 2020, the 11th value, 11; twice that is 22.
TEST_F(DocumentFormulaContextTest, OverrideFormulasReadTheProjectsRowsAndOverrideRowLabels) {
  auto doc = MakeProject({"A"});
  ExtType plan = RowOfKind(kRowOverride, "Plan");
  plan.OverrideRow = 1;
  doc->ProjectSettings().Rows(kRowOverride).rows = {plan};
  CItem& item = *doc->MainHierarchy().GetItem(0);
  item.formulaOverrides.Set({{1, "=SUM({Forecast History},-12:-12)"}, {2, "={Plan}*2"}});

  FormulaValue value;
  bool error = true;
  item.EvaluateItemFormula(0, kOrigin, value, error);

  EXPECT_FALSE(error);
  ASSERT_TRUE(item.overrideRowValues.Read().contains({4, kOrigin}));
  ASSERT_TRUE(item.overrideRowValues.Read().contains({5, kOrigin}));
  EXPECT_DOUBLE_EQ(item.overrideRowValues.Read().at({4, kOrigin}).value, 11.0);
  EXPECT_DOUBLE_EQ(item.overrideRowValues.Read().at({5, kOrigin}).value, 22.0);
  const auto label = ContextOf(*doc, 0).FindOverrideRowType(1);
  ASSERT_TRUE(label.has_value());
  EXPECT_EQ(*label, (std::pair<std::string, bool>{"Plan", false}));
  EXPECT_EQ(ContextOf(*doc, 0).FindOverrideRowType(2), std::nullopt);
}

// A calculated row's formula error goes to the document's message list, on the item's
// document-wide index; the failures are logged by the item's hierarchy, once per period and
// row of a calculation.
TEST_F(DocumentFormulaContextTest, FormulaErrorsAreReportedInTheMessageList) {
  auto doc = MakeProject({"A", "B"});
  ItemFormulaContext& context = ContextOf(*doc, 1);

  context.ReportFormulaError(1, kOrigin, "Ratio", "=1/0");

  const auto& entries = doc->Messages().Entries();
  ASSERT_FALSE(entries.empty()) << "no formula-error messages";
  EXPECT_EQ(entries.front().text, platform::GetResourceString(platform::kIdsFormulaErrors));
  EXPECT_TRUE(std::all_of(entries.begin(), entries.end(), [](const auto& entry) { return entry.item == 1; }));
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [](const auto& entry) {
                            return entry.text.find("Ratio") != std::string::npos &&
                                   entry.text.find("=1/0") != std::string::npos;
                          }),
            1);
  EXPECT_EQ(context.GetFormulaFailures(), &doc->MainHierarchy().GetFormulaFailures());
}

// Period labels as formulas write them, the active item, and the hierarchy's values: a
// group's aggregate is its members' sum, the base units' factor is 1.
TEST_F(DocumentFormulaContextTest, LabelsActiveItemAndHierarchyValuesComeFromTheDocument) {
  auto doc = MakeProject({"_GROUP=G", "A", "B", "_END"});
  doc->AssignActiveIndex(2);
  const ItemFormulaContext& context = ContextOf(*doc, 1);

  EXPECT_EQ(context.ParsePeriodLabel("2021-Mar", 12), std::optional<int>(2021 * 12 + 3));
  EXPECT_EQ(context.ParsePeriodLabel("2021-03", 12), std::optional<int>(2021 * 12 + 3));
  EXPECT_EQ(context.ParsePeriodLabel("soon", 12), std::nullopt);
  EXPECT_TRUE(context.IsActiveItem(2));
  EXPECT_FALSE(context.IsActiveItem(1));

  // History of March 2021 is the 15th value of each member: 15 + 15.
  EXPECT_DOUBLE_EQ(context.GetAggregateValue(0, kSeriesHistory, kFirst + 14, 0), 30.0);
  EXPECT_DOUBLE_EQ(context.GetAggregateValue(1, kSeriesHistory, kFirst + 14, 0), 15.0);
  EXPECT_DOUBLE_EQ(context.GetConversionFactor(1, kOrigin, 0).value, 1.0);
  // The statistical forecast row of A at the origin: the 23rd value, 122.
  const RowDefinition* statistical = context.FindExtTypeByCode("Statistical Forecast");
  ASSERT_NE(statistical, nullptr);
  EXPECT_DOUBLE_EQ(context.GetRowValue(1, *statistical, kOrigin).value, 122.0);
  // The forecast history row of A over its history: March 2021 is its 15th value.
  const RowDefinition* history = context.FindExtTypeByCode("Forecast History");
  ASSERT_NE(history, nullptr);
  const std::map<int, double> values = context.GetRowValues(1, *history);
  ASSERT_TRUE(values.contains(kFirst + 14));
  EXPECT_DOUBLE_EQ(values.at(kFirst + 14), 15.0);
}

} // namespace
} // namespace vantrel::testing
