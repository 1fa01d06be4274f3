// The season alignment of an analog for a new product forecast by analogy.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;

TEST(ItemAnalogSeasonOffset, AlignsTheAnalogsSeasonsWithTheItems) {
  struct Case {
    int launchPeriod; // 0: no launch date, the item's first period (2020/1) counts
    int analogFirstPeriod;
    bool aligned;
    const char* analog;
    int offset;
  } const cases[] = {
      {3, 11, true, "H", 4},   // launched in period 3, analog from period 11: 12 + 3 - 11
      {11, 3, true, "H", 8},   // the other way round: 11 - 3
      {0, 5, true, "H", 8},    // from the item's own first period 1: 12 + 1 - 5
      {6, 6, true, "H", 0},    // same season
      {3, 11, false, "H", 0},  // alignment not asked for
      {3, 11, true, "NOPE", 0} // no such helper
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.launchPeriod) + "/" + std::to_string(c.analogFirstPeriod));
    FakeDocument doc;
    auto helper = MakeEndItem(doc, 24, "H");
    helper->nP1 = c.analogFirstPeriod;
    doc.helpers["H"] = helper.get();
    auto item = MakeEndItem(doc, 0, std::string("WIDGET \\ANALOG=") + c.analog);
    ASSERT_TRUE(item->line.pModel);
    ASSERT_EQ(item->line.pModel->GetType(), kModelByAnalogy);
    auto& model = static_cast<CModelByAnalogy&>(*item->line.pModel);
    model.bAligned = c.aligned ? 1 : 0;
    if (c.launchPeriod > 0) {
      model.nStartYear = 2021;
      model.nStartPeriod = c.launchPeriod;
      model.nPpy = 12;
    }
    EXPECT_EQ(item->GetAnalogSeasonOffset(model), c.offset);
  }
}

} // namespace
} // namespace vantrel
