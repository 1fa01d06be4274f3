// JSON input: the object forms read the same, hostile keys are refused with a message,
// null is a missing value, duplicates follow HistDupeSum, deep nesting is skipped.
#include <fstream>

#include "app/core/settings/data_source_types.h"
#include "app/data/json/json_objects.h"
#include "tests/app/data/data_manager/data_manager_fixture.h"

namespace vantrel::app::testing_dm {
namespace {

constexpr const char* kWidget =
    R"({"_meta":{"v":1},"HDNG":["Region","Product"],"ATTR":["East","Widget"],"DESC":"Blue  widget",)"
    R"("Y1":2021,"P1":2,"PPY":"12","PPC":12.7,"HIST":[1,"2.5",null,true,-9999]})";
// Its own HDNG differs on purpose: if a later object's headings replaced the first one's,
// columnNames would come out as Ignored.
constexpr const char* kGadget =
    R"({"HDNG":["Ignored"],"ATTR":["East","Gadget"],"DESC":"Gadget","Y1":2021,"P1":1,"PPY":12,"PPC":12,)"
    R"("HIST":[4,5]})";

class JsonSourceTest : public DataManagerTest {
 protected:
  int Read(const std::string& text, InputRecordMap& records) {
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before the manager opens it.
    std::ofstream(folder_.path() / "items.json", std::ios::binary) << text;
    manager_ = MakeManager(PathOf("items.json"), kDataSourceJson);
    return manager_->ReadJsonSource(records);
  }
  std::unique_ptr<CVTDataMgr> manager_;
};

TEST_F(JsonSourceTest, LinesArrayAndCommaFormsReadTheSame) {
  // The third form is not valid JSON as a whole; it reads only because objects are found by their
  // braces and the text around them is passed over.
  const std::string forms[] = {
      std::string(kWidget) + "\n" + kGadget + "\n",
      std::string("[\n") + kWidget + ",\n" + kGadget + "\n]\n",
      std::string("noise ") + kWidget + "," + kGadget,
  };
  for (const auto& text : forms) {
    SCOPED_TRACE(text);
    InputRecordMap records;
    ASSERT_EQ(Read(text, records), 0) << host_.AllMessages();
    ASSERT_EQ(records.size(), 2u);
    const InputItemRecord& widget = records.at({"East", "Widget"});
    EXPECT_EQ(widget.strDescription, "Blue  widget");
    EXPECT_EQ(widget.nPpy, 12) << "a number in a string";
    EXPECT_EQ(widget.nPpc, 12) << "fractions truncated";
    // Absolute period is year times PPY plus period: 2021 * 12 + 2 = 24254, and HIST element i
    // belongs to p + i.
    const int p = 2021 * 12 + 2;
    // null and -9999 are both missing values; true is 1.
    EXPECT_EQ(widget.values,
              (std::map<int, double>{{p, 1}, {p + 1, 2.5}, {p + 2, kGap}, {p + 3, 1}, {p + 4, kGap}}));
    EXPECT_EQ(manager_->columnNames, (std::vector<std::string>{"Region", "Product"}));
    EXPECT_EQ(manager_->columnNamesCopy, manager_->columnNames);
    EXPECT_EQ(host_.ppy, 12);
  }
}

TEST_F(JsonSourceTest, HostileKeysAreRefusedWithAMessage) {
  InputRecordMap records;
  // The raw strings pass the backslashes on to JSON, which decodes them to one backslash and to a
  // control character. Such a key is renamed and its record kept, so the read still returns 0.
  ASSERT_EQ(Read(R"({"ATTR":["East","Wid\\get"],"DESC":"x","Y1":2021,"P1":1,"PPY":12,"PPC":12,"HIST":[1]})"
                 "\n"
                 R"({"ATTR":["East","a|b\u0001"],"DESC":"y","Y1":2021,"P1":1,"PPY":12,"PPC":12,"HIST":[2]})",
                 records),
            0);
  std::vector<ItemKey> keys;
  for (const auto& [key, record] : records) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<ItemKey>{{"East", "Var0000"}, {"East", "Var0001"}}));
  EXPECT_EQ(host_.CountMessages("was changed to"), 2) << host_.AllMessages();

  // Unlike a hostile name, a blank key level gets no substitute: the whole read fails.
  InputRecordMap blank;
  EXPECT_EQ(Read(R"({"ATTR":["","Widget"],"DESC":"x","Y1":2021,"P1":1,"PPY":12,"PPC":12,"HIST":[1]})", blank),
            1);
  EXPECT_EQ(host_.CountMessages("A blank cell was found"), 1);
}

TEST_F(JsonSourceTest, DuplicateKeysFollowHistDupeSum) {
  const std::string twice = std::string(kGadget) + "\n" + kGadget;
  InputRecordMap summed;
  ASSERT_EQ(Read(twice, summed), 0);
  // Each period adds up over both copies: 4 + 4 = 8 and 5 + 5 = 10.
  EXPECT_EQ(summed.at({"East", "Gadget"}).values,
            (std::map<int, double>{{2021 * 12 + 1, 8}, {2021 * 12 + 2, 10}}));

  host_.options.HistDupeSum = 0;
  host_.batch = true;
  InputRecordMap refused;
  EXPECT_EQ(Read(twice, refused), 1);
  EXPECT_TRUE(host_.batchFailure);
  EXPECT_EQ(host_.CountMessages("Item East > Gadget (2021-Jan) has duplicate entries in items.json."), 1)
      << host_.AllMessages();
}

// The calendar is checked before year x periods per year is formed: beyond the supported
// calendar the read fails naming the item, the field and the value.
TEST_F(JsonSourceTest, CalendarBeyondTheSupportedRangeFails) {
  host_.batch = true;
  InputRecordMap records;
  // The largest 32-bit int as a year would overflow once multiplied by 12; the next read overflows
  // through PPY instead, as 2021 * 1000000000 does not fit either.
  EXPECT_EQ(Read(R"({"ATTR":["East","A"],"Y1":2147483647,"P1":1,"PPY":12,"PPC":12,"HIST":[1]})", records), 1);
  EXPECT_EQ(Read(R"({"ATTR":["East","B"],"Y1":2021,"P1":1,"PPY":1000000000,"PPC":12,"HIST":[1]})", records),
            1);
  EXPECT_TRUE(host_.batchFailure);
  const std::string invalid = "The calendar information in file or ODBC table items.json is invalid.\r\n";
  EXPECT_EQ(host_.CountMessages(invalid + "East > A: Year is 2147483647; it must lie between 1 and 2200."), 1)
      << host_.AllMessages();
  EXPECT_EQ(host_.CountMessages(invalid + "East > B: PPY is 1000000000; it must lie between 1 and 10000."),
            1);
}

// HIST elements follow the rule of sheet cells: what is no number single precision holds is
// a missing value, with a warning naming the item and period.
TEST_F(JsonSourceTest, HistoryElementsWithoutANumberAreMissingValues) {
  InputRecordMap records;
  ASSERT_EQ(Read(R"({"ATTR":["East","A"],"Y1":2021,"P1":1,"PPY":12,"PPC":12,"HIST":["inf",1e308,"0x10",5]})",
                 records),
            0);
  const int p = 2021 * 12 + 1;
  // A refused element still takes up its period, so the 5 stays in April at p + 3 instead of
  // moving forward. 1e308 is a finite double but too large for single precision.
  EXPECT_EQ(records.at({"East", "A"}).values,
            (std::map<int, double>{{p, kGap}, {p + 1, kGap}, {p + 2, kGap}, {p + 3, 5}}));
  const std::string tail = " is not a number between -3.4E+38 and 3.4E+38; it is read as a missing value.";
  EXPECT_EQ(host_.CountMessages("The value \"inf\" of East > A (items.json, 2021-Jan)" + tail), 1)
      << host_.AllMessages();
  EXPECT_EQ(host_.CountMessages("The value 1e+308 of East > A (items.json, 2021-Feb)" + tail), 1);
  EXPECT_EQ(host_.CountMessages("The value \"0x10\" of East > A (items.json, 2021-Mar)" + tail), 1);
}

TEST_F(JsonSourceTest, DeepNestingAndBrokenObjectsAreSkipped) {
  std::string deep = R"({"ATTR":["Deep"],"DESC":"d","Y1":2021,"P1":1,"PPY":12,"PPC":12,"X":)";
  for (int i = 0; i < 10; ++i) deep += "[";
  deep += "1";
  for (int i = 0; i < 10; ++i) deep += "]";
  deep += "}";
  // The object's own brace counts as one level and the ten brackets add ten.
  EXPECT_EQ(JsonNestingDepth(deep), 11);
  InputRecordMap records;
  ASSERT_EQ(Read(deep + "\n{\"ATTR\":[\"Broken\"],,}\n" + kGadget, records), 0);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records.contains({"East", "Gadget"}));

  InputRecordMap none;
  EXPECT_EQ(Read("no objects here", none), 1);
  // The messages were not cleared after the first read, so this also shows that the deep and the
  // broken object were skipped silently.
  EXPECT_TRUE(host_.messages.empty()) << host_.AllMessages();
}

TEST(JsonObjectsTest, BracesInsideStringsDoNotSplit) {
  // The string value holds both braces and an escaped quote; taking that quote for the end of the
  // string would make the braces count. The closing brace left over at the end starts no object.
  const auto objects = SplitJsonObjects(R"(x {"a":"}{\"","b":{"c":1}} , {"d":2} })");
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0], R"({"a":"}{\"","b":{"c":1}})");
  EXPECT_EQ(objects[1], R"({"d":2})");
}

} // namespace
} // namespace vantrel::app::testing_dm
