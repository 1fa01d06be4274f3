/*
 * Exercises the row table and its rows as plain values, without a document: ordering, name lookup,
 * renaming inside formulas, merging, comparing and splitting by level. Tests build rows with the
 * two helpers below, place them with Add or by assigning the rows directly, run an operation and
 * read the rows back. Name matching differs by operation, some wanting the exact text and others
 * ignoring letter case, so many expectations hinge on the case of a name.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/document/definitions/row_type.h"

namespace vantrel {
namespace {

// Order -1 means that no order was given, which AddType and Sort treat differently from a real
// number.
ExtType TableRowType(int kind, const std::string& name, int order = -1) {
  ExtType row = MakeRowType(kind);
  row.SetName(name);
  row.Order = order;
  return row;
}

// A calculated row with one entry, at period 100; tests that look into the formula read it back
// under that key.
ExtType Formula(const std::string& name, const std::string& text) {
  ExtType row = TableRowType(4, name);
  row.Entry(100).text = text;
  return row;
}

TEST(ExtTypeTable, AddTypeFindsAFreeOrder) {
  struct Case {
    std::vector<int> orders;
    int given;
    int expected;
  };
  // Worked through: {5, 6} with 5 given is a clash, so the row gets 6 + 1 = 7; {9, 2} with none
  // given gets 9 + 1 = 10, the order of the rows playing no part. In {-1, 0} the unordered row
  // does not count, which leaves 0 + 1 = 1.
  const Case cases[] = {
      {{5, 6}, 5, 7},                   // taken, so it moves up past every taken number
      {{9, 2}, -1, 10},                 // none given: one past the greatest
      {{}, -1, 1},                      // an empty table counts from 0
      {{-1, 0}, -1, 1}, {{1, 3}, 2, 2}, // free: kept
  };
  for (const Case& c : cases) {
    ExtTypeTable table;
    for (int order : c.orders) table.Add(TableRowType(3, "R" + std::to_string(order), order));
    table.AddType(TableRowType(3, "New", c.given));
    EXPECT_EQ(table.rows.back().Order, c.expected) << "given " << c.given;
  }
}

// The override rows carry order -1 like Zeta and Eta but still come first, arranged by index,
// which is why B is added before A. Then come the given orders 0 and 1, and last the unordered
// rows by name.
TEST(ExtTypeTable, SortPutsOverrideRowsFirstAndUnorderedRowsLast) {
  ExtTypeTable table;
  table.Add(TableRowType(3, "Zeta", -1));
  table.Add(TableRowType(3, "Beta", 1));
  ExtType second = TableRowType(9, "Override B");
  second.index = 1;
  table.Add(second);
  table.Add(TableRowType(4, "Alpha", 0));
  ExtType first = TableRowType(9, "Override A");
  first.index = 0;
  table.Add(first);
  table.Add(TableRowType(3, "Eta", -1));
  table.Sort();
  EXPECT_EQ(table.GetCodeList(),
            (std::vector<std::string>{"Override A", "Override B", "Alpha", "Beta", "Eta", "Zeta"}));
  // Sorting also rewrites the orders to 0, 1, 2 and so on, so no row is left with -1 and later
  // additions count on from there.
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table.rows[i].Order, static_cast<int>(i));
}

TEST(ExtTypeTable, SortIsTheSameWhateverOrderTheRowsCameIn) {
  ExtTypeTable a;
  ExtTypeTable b;
  // Equal orders and names that differ only by kind: the kind decides, never the input order.
  a.rows = {TableRowType(3, "Same", 2), TableRowType(4, "Same", 2), TableRowType(3, "Other", -1)};
  // The same three rows in reverse. Any tie left undecided by the comparison could then come out
  // differently in the two tables.
  b.rows = {a.rows[2], a.rows[1], a.rows[0]};
  a.Sort();
  b.Sort();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.rows[0].kind, 3);
  EXPECT_EQ(a.rows[2].name, "Other");
}

TEST(ExtTypeTable, NamesCompareAsEachOperationSays) {
  ExtTypeTable table;
  table.Add(TableRowType(3, "PROMO"));
  table.Add(TableRowType(4, "Base"));
  EXPECT_EQ(table.IndexOfCode("promo"), -1) << "exact";
  EXPECT_EQ(table.IndexOfCode("PROMO"), 0);
  // HasCode and FindExtTypeByCode ignore letter case but do not trim: "promo " with a trailing
  // space finds nothing.
  EXPECT_TRUE(table.HasCode("promo"));
  ASSERT_NE(FindExtTypeByCode(table, "promo"), nullptr);
  EXPECT_EQ(FindExtTypeByCode(table, "promo")->name, "PROMO");
  EXPECT_EQ(FindExtTypeByCode(table, "promo "), nullptr);
  // Asks which of the given names belong to a row of a kind other than 3. "promo" is of kind 3 and
  // "none" is no row, which leaves "base", returned in upper case.
  EXPECT_EQ(table.CollectOtherKindNames(3, {"promo", "base", "none"}), (std::set<std::string>{"BASE"}));
  // Removal by name wants the exact text, so nothing goes although HasCode has just accepted the
  // same spelling. The results of both removals are counts of removed rows.
  EXPECT_EQ(table.RemoveCode("promo"), 0);
  EXPECT_EQ(table.RemoveKind(4), 1);
  EXPECT_EQ(table.GetCodeSet(), (std::set<std::string>{"PROMO"}));
}

TEST(ExtTypeTable, BlankRowsAreNumberedByTheBlankRowsBefore) {
  ExtTypeTable table;
  // MakeBlankType only builds the row; it has to be added before the next one is made, or both
  // would get the number 0.
  table.Add(table.MakeBlankType());
  table.Add(TableRowType(3, "Ext"));
  // Gets number 1 although it will be the third row, because the external row in between is not
  // counted.
  const ExtType second = table.MakeBlankType();
  EXPECT_EQ(table.rows[0].name, "_BLANKTYPE0");
  EXPECT_EQ(second.name, "_BLANKTYPE1");
  EXPECT_EQ(second.GetDisplayName(), "");
  EXPECT_EQ(second.backgroundColour, kRowWhite);
  EXPECT_GT(second.Display, 0);
  EXPECT_EQ(second.Aggregable + second.Export + second.ForecastEquivalent, 0);
}

TEST(ExtTypeTable, RenameCodeRewritesOnlyTheExactReference) {
  struct Case {
    std::string formula;
    std::string expected;
    int references;
  };
  // References are matched as the upper-case name with its braces. The closing brace keeps {PROMO}
  // from matching inside {PROMOTION}.
  const Case cases[] = {
      {"{PROMO}*2", "{EVENT}*2", 1},
      {"{promo}*2", "{promo}*2", 0},         // another letter case is another text
      {"{PROMOTION}+1", "{PROMOTION}+1", 0}, // a longer name
      {"IF({PROMO}>0,\"{PROMO}\",{PROMO})", "IF({EVENT}>0,\"{PROMO}\",{EVENT})", 2}, // quoted text stays
      {"{PROMO}{PROMO}", "{EVENT}{EVENT}", 2},
  };
  for (const Case& c : cases) {
    ExtTypeTable table;
    table.Add(TableRowType(3, "Promo"));
    table.Add(Formula("Calc", c.formula));
    // The count includes the renamed row itself, so the IF formula with its two unquoted
    // references gives 1 + 2 = 3.
    EXPECT_EQ(table.RenameCode("Promo", "Event"), 1 + c.references) << c.formula;
    EXPECT_EQ(table.rows[0].name, "Event");
    EXPECT_EQ(table.rows[0].BracedCode, "{EVENT}");
    EXPECT_EQ(table.rows[1].formulas.at(100).text, c.expected);
  }
}

TEST(ExtTypeTable, RenameCodeWithHostileNames) {
  ExtTypeTable table;
  table.Add(TableRowType(3, "a{b}c"));
  table.Add(TableRowType(3, ""));
  // The reference contains braces of its own, so it has to be matched as a whole text; stopping at
  // the first closing brace would miss it. The lone {} must stay even though the table has a row
  // without a name.
  table.Add(Formula("Calc", "{A{B}C}+{}"));
  EXPECT_EQ(table.RenameCode("a{b}c", "x"), 2);
  EXPECT_EQ(table.rows[2].formulas.at(100).text, "{X}+{}");
  // A row without a name cannot be referred to: renaming from or to an empty name is refused.
  EXPECT_EQ(table.RenameCode("", "y"), 0);
  EXPECT_EQ(table.RenameCode("x", ""), 0);
  EXPECT_EQ(table.rows[0].name, "x");
  const std::string longName(5000, 'N');
  // Builds on the first rename, which left the row named x and the formula with {X}. The braced
  // code is then 5000 characters plus two braces.
  EXPECT_EQ(table.RenameCode("x", longName), 2) << "the row and the reference {X}";
  EXPECT_EQ(table.rows[0].BracedCode.size(), 5002u);
  // A brace is a legal argument but no row has that name, so the formula's own braces are not
  // touched.
  EXPECT_EQ(table.RenameCode("{", "}"), 0) << "no row is named so";
}

TEST(ExtTypeTable, MergeCopiesTheLookOfKnownRowsAndAddsTheOthers) {
  ExtTypeTable mine;
  ExtTypeTable theirs;
  mine.Add(TableRowType(3, "Promo", 0));
  // Two spellings of one name test the two matches a merge makes: ignoring case to decide whether
  // a row is new, and exactly to decide whose look is copied.
  ExtType bold = TableRowType(3, "PROMO", 4);
  bold.Bold = true;
  ExtType exact = TableRowType(3, "Promo", 4);
  exact.Italic = true;
  ExtType added = TableRowType(4, "Calc", 0);
  theirs.rows = {bold, exact, added};
  mine.Merge(theirs);
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_FALSE(mine.rows[0].Bold) << "known by name ignoring case, but no row of that exact name";
  EXPECT_TRUE(mine.rows[0].Italic);
  EXPECT_EQ(mine.rows[0].Order, 0) << "only the look is copied";
  EXPECT_EQ(mine.rows[1].name, "Calc");
  // Calc arrives with order 0, which Promo already holds, so it moves up to 1.
  EXPECT_EQ(mine.rows[1].Order, 1) << "added with a free order";
}

TEST(ExtType, HasUniformEntries) {
  ExtType row = TableRowType(4, "Calc");
  row.Entry(9).text = "A+B";
  row.Entry(8).text = "a+b";
  row.Entry(7).text = "A+B";
  // Looks at the 3 periods before 10, that is 9, 8 and 7, and ignores letter case in the texts. A
  // length of 0 compares nothing and holds.
  EXPECT_TRUE(row.HasUniformEntries(10, 3));
  EXPECT_TRUE(row.HasUniformEntries(10, 0));
  EXPECT_FALSE(row.HasUniformEntries(10, 4)) << "period 6 has no entry";
  // An entry that exists but has an empty text breaks the run just as a missing one does.
  row.Entry(8).text = "";
  EXPECT_FALSE(row.HasUniformEntries(10, 3));
  row.Entry(8).text = "A-B";
  EXPECT_FALSE(row.HasUniformEntries(10, 3));
}

TEST(ExtType, SetItemTextAndEntries) {
  ExtType row = TableRowType(4, "Calc");
  row.Entry(5).comment = "kept";
  // The leading spaces, the tab and the line break go, while the single space inside the formula
  // stays. The comment set before shows that only the text of the entry is replaced.
  row.SetItemText(5, "   {A}\t+ 1\r\n");
  EXPECT_EQ(row.formulas.at(5).text, "{A}+ 1");
  EXPECT_EQ(row.formulas.at(5).comment, "kept");
  EXPECT_DOUBLE_EQ(row.Entry(6).value, -9999.0) << "a missing entry is made as a default one";
  // Entries 5 and 6 move to 3 and 4. Entry 6 exists only because the check above asked for it, so
  // reading through Entry is not free of side effects.
  row.ShiftEntries(-2);
  EXPECT_TRUE(row.HasEntry(3));
  EXPECT_TRUE(row.HasEntry(4));
  EXPECT_FALSE(row.HasEntry(5));
}

// Two tables differ by the number of rows, by any compared field at a position (name with
// its letter case, look, order, level, flags, entries), or by order; the currency texts,
// numbering and override row number do not count.
TEST(ExtTypeTable, DiffersComparesRowsByPositionAndTheFieldsThatShow) {
  ExtTypeTable base;
  base.rows = {Formula("Calc", "=1"), TableRowType(3, "Promo", 2)};
  const struct {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; a case that
    // needs outside data would need another type here.
    void (*change)(ExtTypeTable&);
    bool differs;
  } cases[] = {
      {"a copy", [](ExtTypeTable&) {}, false},
      {"the currency texts", [](ExtTypeTable& t) { t.rows[1].CurrencySymbol = "EUR"; }, false},
      {"the running index", [](ExtTypeTable& t) { t.rows[1].index = 7; }, false},
      {"the override row number", [](ExtTypeTable& t) { t.rows[1].OverrideRow = 3; }, false},
      {"the entry's flags", [](ExtTypeTable& t) { t.rows[0].Entry(100).flag = true; }, false},
      {"the name's letter case", [](ExtTypeTable& t) { t.rows[1].name = "PROMO"; }, true},
      {"the precision", [](ExtTypeTable& t) { t.rows[1].Precision = 3; }, true},
      {"the background colour", [](ExtTypeTable& t) { t.rows[1].backgroundColour = 0x123456; }, true},
      {"the order", [](ExtTypeTable& t) { t.rows[1].Order = 5; }, true},
      {"the level", [](ExtTypeTable& t) { t.rows[1].HierLevel = 1; }, true},
      {"pinned to dates", [](ExtTypeTable& t) { t.rows[1].PinToDate = false; }, true},
      {"the scope", [](ExtTypeTable& t) { t.rows[0].CalcRowScope = true; }, true},
      {"a formula's text", [](ExtTypeTable& t) { t.rows[0].Entry(100).text = "=2"; }, true},
      {"a formula's comment", [](ExtTypeTable& t) { t.rows[0].Entry(100).comment = "why"; }, true},
      {"one more entry", [](ExtTypeTable& t) { t.rows[0].Entry(101).text = "=1"; }, true},
      {"the rows swapped", [](ExtTypeTable& t) { std::swap(t.rows[0], t.rows[1]); }, true},
      {"one row fewer", [](ExtTypeTable& t) { t.rows.pop_back(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExtTypeTable changed = base;
    c.change(changed);
    // Asked from both sides, since an extra entry or a missing row must be noticed whichever table
    // is the longer one.
    EXPECT_EQ(base.Differs(changed), c.differs);
    EXPECT_EQ(changed.Differs(base), c.differs);
  }
}

// Entry numbers compare exactly and a NaN equals nothing, not even itself; update times count
// as equal less than half a second apart, two missing times are equal and an invalid time
// equals nothing.
TEST(ExtTypeTable, SameEntriesComparesNumbersExactlyAndTimesToHalfASecond) {
  // Dates count in days, so a second is 1/86400; the tests step 0.4 and 0.6 of it to land on
  // either side of the half-second limit.
  const double second = 1.0 / 86400.0;
  const auto entries = [](double value, platform::OleDate time) {
    ExtTypeCell cell;
    cell.value = value;
    cell.lastUpdated = time;
    return std::map<int, ExtTypeCell>{{100, cell}};
  };
  const platform::OleDate noon(46000.5);
  EXPECT_TRUE(ExtType::SameEntries(entries(1.5, noon), entries(1.5, noon)));
  EXPECT_FALSE(ExtType::SameEntries(entries(1.5, noon), entries(1.5000001, noon)));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(ExtType::SameEntries(entries(nan, noon), entries(nan, noon)));
  EXPECT_TRUE(ExtType::SameEntries(entries(1, noon), entries(1, platform::OleDate(46000.5 + 0.4 * second))));
  EXPECT_FALSE(ExtType::SameEntries(entries(1, noon), entries(1, platform::OleDate(46000.5 + 0.6 * second))));
  EXPECT_TRUE(
      ExtType::SameEntries(entries(1, platform::OleDate::Null()), entries(1, platform::OleDate::Null())));
  // Two missing times are equal, but a missing one never equals a real one.
  EXPECT_FALSE(ExtType::SameEntries(entries(1, platform::OleDate::Null()), entries(1, noon)));
  EXPECT_FALSE(ExtType::SameEntries(entries(1, platform::OleDate::Invalid()),
                                    entries(1, platform::OleDate::Invalid())));
  // Another period with the same contents.
  std::map<int, ExtTypeCell> moved = entries(1, noon);
  // The copy has to be made before the erase, since it reads the entry at 100.
  moved.emplace(101, moved.at(100));
  moved.erase(100);
  EXPECT_FALSE(ExtType::SameEntries(entries(1, noon), moved));
}

TEST(ExtTypeTable, IsSameLayoutIgnoresTheBackgroundColour) {
  ExtTypeTable a;
  ExtTypeTable b;
  a.rows = {TableRowType(3, "Promo"), TableRowType(4, "Calc")};
  // In reverse order on purpose: rows are paired by name and kind, so their position does not
  // count here, unlike in Differs.
  b.rows = {a.rows[1], a.rows[0]};
  b.rows[1].backgroundColour = 0x123456;
  b.rows[1].ColorType = a.rows[0].ColorType;
  EXPECT_TRUE(a.IsSameLayout(b));
  b.rows[1].Bold = true;
  EXPECT_FALSE(a.IsSameLayout(b));
  b.rows[1].Bold = false;
  b.rows[0].kind = 3; // same names, another (name, kind) pair
  EXPECT_FALSE(a.IsSameLayout(b));
  b.rows.pop_back();
  EXPECT_FALSE(a.IsSameLayout(b));
}

TEST(ExtTypeTable, ChangedEntriesCompareTextsIgnoringCase) {
  ExtTypeTable mine;
  ExtTypeTable theirs;
  ExtType row = Formula("Calc", "{A}*2");
  row.Entry(101).text = "{B}";
  row.Entry(102).text = "only mine";
  mine.Add(row);
  ExtType other = Formula("CALC", "{a}*2");
  other.Entry(101).text = "{C}";
  theirs.Add(other);
  std::string name;
  int period = 0;
  // The entry at 100 differs by letter case alone and is passed over, so 101 is the first change.
  // The name reported is the one in the table asked, "Calc", not the other's "CALC".
  ASSERT_TRUE(mine.FindChangedEntry(theirs, name, period));
  EXPECT_EQ(name, "Calc");
  EXPECT_EQ(period, 101);
  std::set<int> periods;
  // Counts 101 for its text and also 102, which only one side has; FindChangedEntry treats such a
  // period as no change.
  EXPECT_EQ(mine.CollectChangedPeriods(theirs, periods), 2);
  EXPECT_EQ(periods, (std::set<int>{101, 102}));
  periods.clear();
  EXPECT_EQ(mine.CollectChangedPeriods(ExtTypeTable{}, periods), 3) << "against nothing, every entry";
  theirs.rows[0].formulas.at(101).text = "{b}";
  EXPECT_FALSE(mine.FindChangedEntry(theirs, name, period)) << "a period on one side only is no change";
}

TEST(ExtType, MakeSeriesStyleByKindAndSeries) {
  struct Case {
    int kind, arrIndex, offset, code;
    std::string name;
  };
  // For kinds 8 and 11 the series picks the code and the first part of the name, and the negated
  // offset is appended: {8, 11, -2} gives code 24 and "Previous Baseline 2". Kinds 14 to 16 have
  // one fixed name without a number. The row's own name is not used.
  const Case cases[] = {
      {8, 11, -2, 24, "Previous Baseline 2"},
      {8, 3, -1, 23, "Previous Statistical 1"},
      {8, 4, -3, 25, "Previous Forecast 3"},
      {11, 3, -4, 27, "Statistical Forecast at Lead Time 4"},
      {11, 11, -1, 28, "Baseline at Lead Time 1"},
      {11, 4, -1, 29, "Forecast at Lead Time 1"},
      {14, 4, 0, 47, "Forecast History"},
      {15, 4, 0, 49, "Comparison"},
      {16, 4, 0, 50, "Mapped History"},
  };
  for (const Case& c : cases) {
    ExtType row = TableRowType(c.kind, "Named");
    row.ArrIndex = c.arrIndex;
    row.OriginOffset = c.offset;
    const CSeriesStyle style = row.MakeSeriesStyle();
    EXPECT_EQ(style.type, c.code) << c.kind << "/" << c.arrIndex;
    EXPECT_EQ(style.Name, c.name);
    EXPECT_EQ(style.Description, c.name);
  }
  ExtType other = TableRowType(8, "X");
  other.ArrIndex = 7;
  EXPECT_EQ(other.MakeSeriesStyle().type, CSeriesStyle{}.type) << "another series keeps the default code";
  // Kinds outside that list get the default style whole, so the row's name does not reach it.
  EXPECT_EQ(TableRowType(3, "Ext").MakeSeriesStyle(), CSeriesStyle{});
}

TEST(ExtType, KindDefaultsAndBaselineRule) {
  ExtType overrideRow = TableRowType(9, "Ovr");
  EXPECT_EQ(overrideRow.GetBackColor(), kRowGrey);
  overrideRow.OverrideRow = 2;
  // An override row is grey until it has a row number; with number 2 the reset writes white into
  // the row.
  overrideRow.ResetBackColor();
  EXPECT_EQ(overrideRow.backgroundColour, kRowWhite);
  EXPECT_TRUE(overrideRow.IsNumberedOverride());
  ExtType own = TableRowType(3, "Ext");
  // With ColorType 1 the row's own colour wins over the default of its kind.
  own.ColorType = 1;
  own.backgroundColour = 0x010203;
  EXPECT_EQ(own.GetBackColor(), 0x010203u);
  EXPECT_EQ(TableRowType(15, "C").GetBackColor(), kRowComparison);

  ExtTypeTable table;
  ExtType global = TableRowType(4, "Global");
  ExtType itemSpecific = TableRowType(4, "Item");
  itemSpecific.CalcRowScope = true;
  ExtType external = TableRowType(3, "Ext");
  ExtType externalHere = TableRowType(3, "ExtHere");
  externalHere.shownAtThisLevel = 1;
  ExtType converted = TableRowType(2, "Cases");
  table.rows = {global, itemSpecific, external, externalHere, converted, TableRowType(8, "Prev")};
  // The flag is set on all six rows, so whatever is missing below was dropped for another reason:
  // Item for its scope, Ext because it is not shown at this level, and Cases for its kind.
  for (ExtType& row : table.rows) row.ForecastEquivalent = 1;
  EXPECT_EQ(table.GetForecastRows().GetCodeList(), (std::vector<std::string>{"Global", "ExtHere", "Prev"}));
}

TEST(ExtTypeTable, SplitByLevelAndCopyMatching) {
  ExtTypeTable table;
  ExtType every = TableRowType(4, "Every");
  ExtType two = TableRowType(4, "Two");
  two.HierLevel = 2;
  ExtType three = TableRowType(4, "Three");
  three.HierLevel = 3;
  ExtType hidden = TableRowType(4, "Hidden");
  hidden.HierLevel = 2;
  hidden.Display = 0;
  ExtType one = TableRowType(4, "One");
  one.HierLevel = 1;
  table.rows = {every, two, three, hidden, one};
  ExtTypeTable deeper;
  ExtTypeTable atLevel;
  // Splits around level 2: rows of level -1 or 2 go to the second table and deeper ones to the
  // first. One, at level 1, lands in neither, and Hidden joins only when the flag asks for rows
  // with Display 0.
  table.SplitByLevel(2, false, deeper, atLevel);
  EXPECT_EQ(atLevel.GetCodeList(), (std::vector<std::string>{"Every", "Two"}));
  EXPECT_EQ(deeper.GetCodeList(), (std::vector<std::string>{"Three"}));
  deeper.Clear();
  atLevel.Clear();
  table.SplitByLevel(2, true, deeper, atLevel);
  EXPECT_EQ(atLevel.GetCodeList(), (std::vector<std::string>{"Every", "Two", "Hidden"}));

  ExtTypeTable other;
  ExtType replacement = TableRowType(4, "Two");
  replacement.Precision = 3;
  // The second row shares its name with Every but is of kind 3, not 4, so it matches nothing and
  // the count stays 1.
  other.rows = {replacement, TableRowType(3, "Every")};
  EXPECT_EQ(table.CopyMatching(other), 1);
  EXPECT_EQ(table.rows[1].Precision, 3);
  EXPECT_EQ(table.rows[1].HierLevel, -1) << "replaced whole";
}

} // namespace
} // namespace vantrel
