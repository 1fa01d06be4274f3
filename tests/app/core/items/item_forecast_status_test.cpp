// The status handler of a forecast run (requested family x status -> message, reset,
// answer) and the update of the line's model after the engine call.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/items/item_forecast_run.h"
#include "app/core/items/model_exsm.h"
#include "tests/app/core/items/item_forecast_test_support.h"

namespace vantrel {
namespace {

using testing_support::EngineReply;
using testing_support::ForecastDocument;
using testing_support::MakeRunItem;

// One call of the status handler and what it must leave behind. Family and status are judged
// together: status 2048 is what the scripted engine counts as fitted, yet a row with it can still
// expect a message when the engine came back with another family, as with 12 requested, 1 returned
// and message 34147.
struct StatusRow {
  const char* name;
  int requestedFamily;
  int status;
  int engineFamily;
  int requestedSubType;
  // The handler takes the used sub-type by reference and may change it, hence an in and an out
  // column. With 0 requested, a used 3 comes back as 0, while a 4 survives an expert success; with
  // 3 requested, the 3 stays.
  int usedSubTypeIn;
  int message; // 0: none
  // Not tied to the message: status 2054 reports 34120 yet answers false, while a plain expert
  // success answers true in silence.
  bool answer;
  int usedSubTypeOut;
};

TEST(ItemForecastStatusTest, HandlerTable) {
  const StatusRow rows[] = {
      {"expert success", 0, 2048, 1, 0, 3, 0, true, 0},
      {"expert keeps constant level", 0, 2048, 1, 0, 4, 0, true, 4},
      {"expert failure reports", 0, 2077, 0, 0, 0, 34147, true, 0},
      {"smoothing as asked", 1, 2048, 1, 0, 3, 0, false, 0},
      {"smoothing keeps sub-type", 1, 2048, 1, 3, 3, 0, false, 3},
      {"discrete replaced", 5, 2048, 1, 0, 2, 2422, true, 0},
      {"intermittent not intermittent", 6, 2082, 1, 0, 2, 2412, true, 0},
      {"curve collinear", 12, 2054, 12, 0, 0, 34120, false, 0},
      {"curve needs positive", 12, 2078, 1, 0, 3, 32910, true, 0},
      {"curve replaced", 12, 2048, 1, 0, 3, 34147, true, 0},
      {"simple method too short", 14, 2090, 1, 0, 0, 34147, true, 0},
      {"box-jenkins failure left to the update", 2, 2049, 2, 5, 5, 0, false, 5},
      {"box-jenkins replaced", 2, 2048, 1, 5, 3, 34147, true, 0},
      {"dynamic regression quiet", 3, 2051, 0, 0, 0, 0, false, 0},
      {"component quiet", 18, 2048, 0, 0, 0, 0, false, 0},
      {"analogy", 16, 2079, 1, 0, 0, 34147, true, 0},
      {"bass", 17, 2051, 1, 0, 0, 34147, true, 0},
      {"machine learning replaced", 19, 2048, 1, 0, 0, 34147, true, 0},
  };
  for (const StatusRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A new document for each row keeps the message count below to the one call made for that row.
    ForecastDocument doc;
    auto item = MakeRunItem(doc, 36);
    int used = row.usedSubTypeIn;
    // The arguments run in another order than the columns of the row: status comes before the
    // requested family, and the requested sub-type before the engine's family. All are ints, so a
    // swapped pair would still compile.
    const bool answer = item->HandleForecastStatus(7, row.status, row.requestedFamily, row.requestedSubType,
                                                   row.engineFamily, used);
    EXPECT_EQ(answer, row.answer);
    EXPECT_EQ(used, row.usedSubTypeOut);
    if (row.message == 0) {
      EXPECT_TRUE(doc.messages.empty());
    } else {
      // Fatal, because the checks below read the first message. A failure here ends the whole
      // test, so the rows after it do not run.
      ASSERT_EQ(doc.messages.size(), 1u);
      EXPECT_EQ(doc.messages[0].id, row.message);
      EXPECT_EQ(doc.messages[0].itemIndex, 7);
      EXPECT_NE(doc.messages[0].text.find("WIDGET"), std::string::npos) << doc.messages[0].text;
      // The line asks for no model of its own: the message names expert selection.
      if (row.message == 34147) {
        EXPECT_NE(doc.messages[0].text.find("model \\EXPERT cannot"), std::string::npos)
            << doc.messages[0].text;
      }
    }
  }
}

// Checks the wording rather than the choice of message. Statuses 2082 and 2083 each add their own
// reason to the text, while 2051 has none to give, which shows as a text without the ": "
// separator.
TEST(ItemForecastStatusTest, MessageTextsCarryReasonAndModel) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36, "WIDGET \\INTER");
  int used = 0;
  // The three calls share one document, so their messages pile up in call order and are read below
  // as entries 0, 1 and 2.
  item->HandleForecastStatus(1, 2082, 6, 0, 1, used);
  item->HandleForecastStatus(1, 2083, 6, 0, 1, used);
  item->HandleForecastStatus(1, 2051, 6, 0, 1, used);
  ASSERT_EQ(doc.messages.size(), 3u);
  EXPECT_NE(doc.messages[0].text.find("not intermittent enough"), std::string::npos) << doc.messages[0].text;
  EXPECT_NE(doc.messages[1].text.find("negative data"), std::string::npos) << doc.messages[1].text;
  EXPECT_EQ(doc.messages[2].text.find(": "), std::string::npos) << doc.messages[2].text;

  // A second document, so that this message is entry 0 again. The sub-type variable is carried
  // over from the calls above, and its value is not checked in this test.
  ForecastDocument simple;
  auto saly = MakeRunItem(simple, 36, "WIDGET \\SALY");
  saly->HandleForecastStatus(1, 2090, 14, 0, 1, used);
  ASSERT_EQ(simple.messages.size(), 1u);
  EXPECT_NE(simple.messages[0].text.find("\\SALY"), std::string::npos) << simple.messages[0].text;
  EXPECT_NE(simple.messages[0].text.find("Not enough data."), std::string::npos) << simple.messages[0].text;
}

// Three outcomes in sequence on one item: the same family keeps the model object, another family
// puts a new one in its place, and family 11 leaves the line without a model.
TEST(ItemForecastStatusTest, SetModelTypeKeepsReplacesOrDrops) {
  ForecastDocument doc;
  auto item = MakeRunItem(doc, 36, "WIDGET \\EXSM=LA");
  // Held only to compare identity: an equal address after the first call proves that the model was
  // kept and not rebuilt. The pointer must not be used once the family changes, since the line
  // owns the model.
  const CModel* before = item->line.pModel.get();
  item->SetModelType(kModelExSm, 0);
  EXPECT_EQ(item->line.pModel.get(), before);
  item->SetModelType(kModelBoxJ, kSubTypeCustom);
  ASSERT_NE(item->line.pModel, nullptr);
  EXPECT_EQ(item->line.pModel->GetType(), kModelBoxJ);
  EXPECT_EQ(item->line.options.GetModelType(), kModelBase); // options' model part reset
  item->SetModelType(11, 0);
  EXPECT_EQ(item->line.pModel, nullptr);
}

// --- Model update through a run on the scripted engine -----------------------------------

class ModelUpdateTest : public ::testing::Test {
 protected:
  // The reply has to be queued before the forecast, because the engine takes the front of its
  // script on each call and falls back to a successful smoothing reply when the script is empty.
  // The run's return value goes to the fixture, and the item is handed back for checks on its line
  // and model.
  std::unique_ptr<CItem> Run(const std::string& text, const EngineReply& reply, int index = 3) {
    doc.engine.replies.push_back(reply);
    auto item = MakeRunItem(doc, 36, text);
    result = item->Forecast(index, 0, true, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    return item;
  }
  // Belongs to the fixture and therefore outlives the items, which are locals of the test bodies
  // and point back to their document.
  ForecastDocument doc;
  // Starts at a value that differs from both the 0 and the 1 the tests expect, so a result that
  // was never set cannot pass.
  int result = -1;
};

// A model picked by expert selection is stored on the line with its orders and data length, but it
// is marked unset, and neither the options nor the line text take it over. The line therefore
// still reads as one that asks for no particular model.
TEST_F(ModelUpdateTest, ExpertChoosingBoxJenkinsGetsAnImplicitModel) {
  EngineReply reply;
  reply.family = kModelBoxJ;
  // Runs inside the engine call, after the scripted points and family have been written, and so
  // stands for the fitted orders the engine hands back.
  reply.fit = [](settingsex&, exsm&, boxj& arima, _dscr&, crostonstats&, curvefitting&, stdstat&) {
    arima.p = 1;
    arima.d = 1;
  };
  auto item = Run("WIDGET", reply);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(doc.messages.empty());
  const auto* model = dynamic_cast<const CModelBoxJ*>(item->line.pModel.get());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->p, 1);
  EXPECT_EQ(model->nDataLength, 36);
  EXPECT_EQ(model->bUnset, 1);
  EXPECT_EQ(item->line.options.GetModelType(), kModelBase);
  EXPECT_EQ(item->line.szText.find("\\BJ"), std::string::npos) << item->line.szText;
}

// Trend 0 with seasonal 1 is the form NA, which the pattern N* covers. The request stays as
// written and is not narrowed to the fitted form, so a later run may choose again within the
// pattern.
TEST_F(ModelUpdateTest, SmoothingFormAskedWithWildcardIsKept) {
  EngineReply reply; // fitted NA
  reply.fit = [](settingsex&, exsm& smoothing, boxj&, _dscr&, crostonstats&, curvefitting&, stdstat&) {
    smoothing.trend = 0;
    smoothing.seasonal = 1;
  };
  auto item = Run("WIDGET \\EXSM=N*", reply);
  EXPECT_TRUE(doc.messages.empty());
  EXPECT_EQ(std::string(item->line.options.szExsm), "N*");
}

// The counterpart of the wildcard case: NA does not satisfy LA, so options and line text both
// change to the fitted form, while the message names the form that was asked for.
TEST_F(ModelUpdateTest, SmoothingFormNotKeptIsReplacedWithMessage) {
  EngineReply reply;
  reply.fit = [](settingsex&, exsm& smoothing, boxj&, _dscr&, crostonstats&, curvefitting&, stdstat&) {
    smoothing.trend = 0;
    smoothing.seasonal = 1;
  };
  auto item = Run("WIDGET \\EXSM=LA", reply);
  EXPECT_EQ(doc.MessageIds(), std::vector<int>{34147});
  EXPECT_NE(doc.messages[0].text.find("LA"), std::string::npos) << doc.messages[0].text;
  EXPECT_EQ(std::string(item->line.options.szExsm), "NA");
  EXPECT_NE(item->line.szText.find("NA"), std::string::npos) << item->line.szText;
}

// The same request for orders (1,1,1) is answered once with (1,1,1) and once with (2,1,1); only
// the difference in p brings a message.
TEST_F(ModelUpdateTest, CustomBoxJenkinsOrdersKeptOrReported) {
  for (const bool sameOrders : {true, false}) {
    SCOPED_TRACE(sameOrders);
    // Both passes use the fixture's one document, so messages left by the first would count
    // against the second.
    doc.messages.clear();
    EngineReply reply;
    reply.family = kModelBoxJ;
    reply.mode = kSubTypeCustom;
    reply.fit = [sameOrders](settingsex&, exsm&, boxj& arima, _dscr&, crostonstats&, curvefitting&,
                             stdstat&) {
      arima.p = sameOrders ? 1 : 2;
      arima.d = 1;
      arima.q = 1;
    };
    auto item = Run("WIDGET \\ARIMA(1,1,1)", reply);
    EXPECT_EQ(result, 0);
    if (sameOrders) {
      EXPECT_TRUE(doc.messages.empty());
    } else {
      EXPECT_EQ(doc.MessageIds(), std::vector<int>{34147});
      // The message writes the orders with blanks after the commas, unlike the line text that
      // asked for them.
      EXPECT_NE(doc.messages[0].text.find("ARIMA(1, 1, 1)"), std::string::npos) << doc.messages[0].text;
    }
  }
}

// For this status with family 2 returned, the handler table expects no message and the answer
// false, so the report comes from the model update that follows. The update keeps the Box-Jenkins
// family but turns the custom orders into an automatic model.
TEST_F(ModelUpdateTest, BoxJenkinsTooShortBecomesAutomaticAndCountsAsSuccess) {
  EngineReply reply;
  reply.status = 2049;
  reply.family = kModelBoxJ;
  reply.mode = 0;
  auto item = Run("WIDGET \\ARIMA(1,1,1)", reply);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(doc.MessageIds(), std::vector<int>{34118});
  EXPECT_NE(doc.messages[0].text.find("\r\n\r\nThe data set is too short"), std::string::npos);
  ASSERT_NE(item->line.pModel, nullptr);
  EXPECT_EQ(item->line.pModel->GetSubType(), kSubTypeAutomatic);
}

// The handler reports this status but answers false, so the curve stays on the line and takes over
// the fitted curve number and data length.
TEST_F(ModelUpdateTest, CurveFitCollinearKeepsModelAndSucceeds) {
  EngineReply reply;
  reply.status = 2054;
  reply.family = kModelCurveFit;
  reply.fit = [](settingsex&, exsm&, boxj&, _dscr&, crostonstats&, curvefitting& curve, stdstat&) {
    curve.iCurve = 2;
  };
  auto item = Run("WIDGET \\CFIT", reply);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(doc.MessageIds(), std::vector<int>{34120});
  const auto* model = dynamic_cast<const CModelCurveFit*>(item->line.pModel.get());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->iCurve, 2);
  EXPECT_EQ(model->nDataLength, 36);
}

// The smoothing model the engine fell back to takes the place of the requested one, and the
// options no longer name a model type.
TEST_F(ModelUpdateTest, IntermittentFailureEndsWithTheFittedModel) {
  EngineReply reply;
  reply.status = 2082;
  reply.family = kModelExSm;
  auto item = Run("WIDGET \\INTER", reply);
  EXPECT_EQ(doc.MessageIds(), std::vector<int>{2412});
  EXPECT_NE(doc.messages[0].text.find("not intermittent enough"), std::string::npos);
  ASSERT_NE(item->line.pModel, nullptr);
  EXPECT_EQ(item->line.pModel->GetType(), kModelExSm);
  EXPECT_EQ(item->line.options.GetModelType(), kModelBase);
  EXPECT_EQ(result, 0); // the replacement counts as a success
}

// Expert selection has no other model to fall back on: an error status from the engine,
// with whatever family it had tried, leaves the item unforecast and counted as failed.
TEST_F(ModelUpdateTest, ExpertSelectionEndingInAnErrorStatusFails) {
  EngineReply reply;
  reply.status = 2055; // singular matrix
  reply.family = kModelBoxJ;
  // The returned item is dropped at once, since only the result and the messages matter here.
  Run("WIDGET", reply);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(doc.MessageIds(), std::vector<int>{34147});
}

// The engine writes 50 + i, so the last of the 36 history periods holds 85. Reading one index
// further, into the forecasts, would give 86.
TEST_F(ModelUpdateTest, DiscreteKeepsLastFittedValue) {
  EngineReply reply;
  reply.family = kModelDiscrete;
  reply.point = 50.0;
  reply.fit = [](settingsex&, exsm&, boxj&, _dscr& discrete, crostonstats&, curvefitting&, stdstat&) {
    discrete.dVarToMean = 1.0;
    discrete.dist = 1;
  };
  auto item = Run("WIDGET \\DISCRETE", reply);
  const auto* model = dynamic_cast<const CModelDiscrete*>(item->line.pModel.get());
  ASSERT_NE(model, nullptr);
  EXPECT_DOUBLE_EQ(model->dLastValue, 50.0 + 35); // the point at index nLen - 1
  EXPECT_EQ(model->dist, 1);
}

TEST_F(ModelUpdateTest, IndexesDroppedWhenTheFitIsNotMultiplicative) {
  EngineReply reply; // additive
  reply.fit = [](settingsex&, exsm& smoothing, boxj&, _dscr&, crostonstats&, curvefitting&, stdstat&) {
    smoothing.trend = 0;
    smoothing.seasonal = 1;
  };
  // Queued by hand instead of through the fixture's helper, because the indexes flag has to be
  // seen set before the forecast. Otherwise the 0 at the end could just mean that the option was
  // never read from the line.
  doc.engine.replies.push_back(reply);
  auto group = MakeRunItem(doc, 36, "_GROUP=G \\INDEXES");
  ASSERT_EQ(group->line.bIndexes, 1);
  group->Forecast(2, 0, true, nullptr, nullptr, nullptr, nullptr, nullptr, true);
  EXPECT_EQ(doc.MessageIds(), std::vector<int>{2514});
  EXPECT_EQ(group->line.bIndexes, 0);
  EXPECT_EQ(group->line.szText.find("INDEXES"), std::string::npos) << group->line.szText;
  const auto* model = dynamic_cast<const CModelExSm*>(group->line.pModel.get());
  ASSERT_NE(model, nullptr);
  // Not the fitted pair of trend 0 and seasonal 1: dropping the indexes also puts the model back
  // to an automatic one with its own trend and seasonal codes.
  EXPECT_EQ(model->trend, 4);
  EXPECT_EQ(model->seasonal, 3);
  EXPECT_EQ(model->GetSubType(), kSubTypeAutomatic);
}

} // namespace
} // namespace vantrel
