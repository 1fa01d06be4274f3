// After every engine path of a forecast run: the engine's status judged against what the
// line asked for (messages and fallbacks), and the line's model object brought into line
// with what the engine fitted.

#include <cctype>
#include <memory>

#include "app/core/items/item.h"
#include "app/core/items/item_forecast_run.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

// What a status means for a requested family that the engine did not fit as asked: the
// message to add (0: none) and whether the model gives way to the engine's choice.
struct StatusOutcome {
  int message = 0;
  bool reset = false;
};

StatusOutcome ClassifyStatus(int requestedFamily, int status) {
  switch (requestedFamily) {
    case kModelDiscrete:
      return {kMsgDiscreteFailed, true};
    case kModelCroston:
      return {kMsgCrostonFailed, true};
    case kModelCurveFit:
      if (status == kStatusCollinear) return {kMsgCollinearData, false};
      if (status == kStatusNeedsPositive) return {kMsgNeedsPositiveData, true};
      return {kMsgModelCannotBeFitted, true};
    case kModelBoxJ:
      // A Box-Jenkins failure is reported by the model update.
      if (status != kStatusOk) return {0, false};
      return {kMsgModelCannotBeFitted, true};
    default:
      return {kMsgModelCannotBeFitted, true};
  }
}

int CrostonReason(int status) {
  switch (status) {
    case kStatusCrostonTooFew:
      return kMsgCrostonTooFewPoints;
    case kStatusCrostonFrequency:
      return kMsgCrostonNotIntermittent;
    case kStatusCrostonNegatives:
      return kMsgCrostonNegatives;
    default:
      return 0;
  }
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

bool CItem::HandleForecastStatus(int itemIndex, int engineStatus, int requestedFamily, int requestedSubType,
                                 int engineFamily, int& usedSubType) {
  bool answer = requestedFamily == kModelBase;
  const bool quiet =
      requestedFamily == kModelDynRegr || requestedFamily == kModelComponent ||
      (engineStatus == kStatusOk && (engineFamily == requestedFamily || requestedFamily == kModelBase));
  if (!quiet) {
    const StatusOutcome outcome = ClassifyStatus(requestedFamily, engineStatus);
    const std::string& name = line.szName;
    std::string text;
    switch (outcome.message) {
      case 0:
        break;
      case kMsgCrostonFailed: {
        const int reason = CrostonReason(engineStatus);
        text =
            ForecastMessage(outcome.message, {name, reason != 0 ? platform::GetResourceString(reason) : ""});
        break;
      }
      case kMsgModelCannotBeFitted:
        // Expert selection has no model part of its own: its modifier names it.
        text = ForecastMessage(outcome.message, {Trimmed(line.FormatModelPart(true)), name});
        if (requestedFamily == kModelVerySimple && engineStatus == kStatusNotEnoughData)
          text += " " + platform::GetResourceString(kMsgNotEnoughData);
        break;
      default:
        text = ForecastMessage(outcome.message, {name});
        break;
    }
    if (outcome.message != 0) pDoc->AddMessage(itemIndex, outcome.message, text);
    if (outcome.reset) {
      usedSubType = kSubTypeAutomatic;
      answer = true;
    }
  }
  if ((engineFamily == requestedFamily && requestedSubType == kSubTypeAutomatic) ||
      (engineFamily != requestedFamily && usedSubType != kExSmConstLevel)) {
    usedSubType = kSubTypeAutomatic;
  }
  return answer;
}

void CItem::SetModelType(int family, int subType) {
  if (line.pModel != nullptr && line.pModel->GetType() == family) return;
  if (line.pModel != nullptr) {
    line.options.ResetModelOptions();
    DeleteModel();
  }
  line.SetModel(CreateModel(family, subType));
}

void ItemForecastRun::AddMessage(int id, const std::vector<std::string>& arguments) {
  item_.pDoc->AddMessage(args_.itemIndex, id, ForecastMessage(id, arguments));
}

void ItemForecastRun::UpdateModel(bool answer, int usedSubType) {
  CItem& item = item_;
  const int engineFamily = settings_.iModelFamily;
  if (answer || item.line.pModel == nullptr) {
    if (engineFamily != kModelBase) {
      // Rewriting the line costs a parse; a line that names no model has nothing to empty.
      if (item.line.options.GetModelType() != kModelBase || item.line.pModel != nullptr)
        item.SetModelModifier("", false);
      item.SetModelType(engineFamily, usedSubType);
      // A requested model that gave way to the engine's own choice was forecast by that
      // choice; expert selection that ended with an error status was not forecast at all.
      if (requestedFamily_ != kModelBase) success_ = true;
    }
  } else if (item.line.pModel->GetType() != engineFamily) {
    item.SetModelType(engineFamily, usedSubType);
  }
  CModel* model = item.line.pModel.get();
  if (model != nullptr) {
    model->bUnset = answer ? 1 : 0;
    model->eSeasSimp = settings_.eSeasSimp;
    model->nSeasSimpBucketSize = settings_.nSeasSimpBucketSize;
    model->SetPower(settings_.dPow);
  }
  if (model == nullptr) return;

  switch (engineFamily) {
    case kModelExSm:
      if (auto* smoothing = dynamic_cast<CModelExSm*>(model)) UpdateExSmModel(*smoothing);
      break;
    case kModelBoxJ:
      if (auto* arima = dynamic_cast<CModelBoxJ*>(model)) UpdateBoxJModel(*arima, usedSubType);
      break;
    case kModelSimple:
      if (auto* average = dynamic_cast<CModelSimple*>(model)) average->LoadFromRecord(average_);
      break;
    case kModelDiscrete:
      if (auto* discrete = dynamic_cast<CModelDiscrete*>(model)) {
        discrete->LoadFromRecord(discrete_);
        discrete->SetLastValue(nLen_ >= 1 && series_.pfPoint != nullptr ? series_.pfPoint[nLen_ - 1] : 0.0);
      }
      break;
    case kModelCroston:
      if (auto* croston = dynamic_cast<CModelCroston*>(model)) croston->LoadFromRecord(croston_);
      break;
    case kModelCurveFit:
      if (auto* curve = dynamic_cast<CModelCurveFit*>(model)) {
        curve->LoadFromRecord(curve_);
        curve->nDataLength = nLen_;
      }
      if (status_ == kStatusCollinear) success_ = true;
      break;
    case kModelVerySimple:
      if (auto* simple = dynamic_cast<CModelVerySimple*>(model); simple && requestedFamily_ == kModelBase) {
        simple->dValue = -999999.0;
        simple->bFixed = 0;
      }
      break;
    case kModelByAnalogy:
      if (auto* analogy = dynamic_cast<CModelByAnalogy*>(model); analogy && analogy->bStartGiven == 0) {
        analogy->nStartYear = item.nY1;
        analogy->nStartPeriod = item.nP1;
        analogy->nPpy = item.nPpy;
      }
      break;
    case kModelMachLearn:
      if (services_.finishMachLearn) services_.finishMachLearn(item, args_.itemIndex);
      break;
    default:
      break;
  }
}

// A requested form ("LA", "N*": trend then seasonal letter, "*" any) that the fit did not
// keep is replaced by the fitted letters; a group's INDEXES needs a multiplicative model and
// is dropped when the fit is not one.
void ItemForecastRun::UpdateExSmModel(CModelExSm& model) {
  CItem& item = item_;
  const std::string requestedText = Trimmed(item.line.FormatModelPart(false));
  // The record carries no form request; the model keeps the line's.
  const unsigned char customForm = model.bCustomForm;
  model.LoadFromRecord(smoothing_);
  model.bCustomForm = customForm;
  const std::string fitted = model.GetLettersFromCodes();
  char* requested = item.line.options.szExsm;
  bool differs = false;
  // The multiplicative form a group's INDEXES implies is no request of the line's: a fit
  // that is not multiplicative drops INDEXES instead.
  for (std::size_t i = 0; i < 2 && i < fitted.size() && model.bImpliedByIndexes == 0; ++i) {
    const char asked = static_cast<char>(std::toupper(static_cast<unsigned char>(requested[i])));
    if (asked != '*' && asked != '\0' && asked != fitted[i]) differs = true;
  }
  if (differs) {
    AddMessage(kMsgModelCannotBeFitted, {requestedText, item.line.szName});
    requested[0] = fitted[0];
    requested[1] = fitted[1];
    model.cTrend = fitted[0];
    model.cSeasonal = fitted[1];
    item.line.Normalize();
    return;
  }
  if (item.line.bIndexes == 0 || model.IsMultiplicative()) return;

  AddMessage(kMsgIndexesIgnored, {item.line.szName});
  item.line.options.ResetModelOptions();
  item.line.options.bExSm = 1;
  item.line.SetIndexes(false); // rewrites the line: the model object may be a new one now
  if (dynamic_cast<CModelExSm*>(item.line.pModel.get()) == nullptr) {
    item.DeleteModel();
    item.SetModelType(kModelExSm, kSubTypeAutomatic);
  }
  if (auto* automatic = dynamic_cast<CModelExSm*>(item.line.pModel.get())) {
    automatic->cTrend = '*';
    automatic->cSeasonal = '*';
    automatic->trend = 4;
    automatic->seasonal = 3;
    automatic->SetSubType(kSubTypeAutomatic);
    automatic->bCustomForm = 0;
    automatic->eSeasSimp =
        item.CanUseSeasonalSimplification(args_.holdout, true) ? kSeasSimpAutomatic : kSeasSimpNone;
  }
}

// A requested Box-Jenkins model: a custom model whose orders the fit changed is reported,
// and one that had to give way to an automatic model becomes automatic.
void ItemForecastRun::UpdateBoxJModel(CModelBoxJ& model, int usedSubType) {
  CItem& item = item_;
  const int originalStatus = status_;
  if (status_ == kStatusTooFewForAcf && requestedFamily_ == kModelBoxJ) {
    status_ = kStatusOk;
    success_ = true;
  }
  model.LoadFromRecord(arima_);
  model.nDataLength = nLen_;
  model.nSeasonLength = item.nPpc;
  if (requestedFamily_ != kModelBoxJ) return;
  if (requestedSubType_ == usedSubType) {
    const bool ordersChanged =
        model.p != requestedOrders_.p || model.d != requestedOrders_.d || model.q != requestedOrders_.q;
    if (usedSubType == kSubTypeCustom && ordersChanged) {
      AddMessage(kMsgModelCannotBeFitted, {requestedSpecText_, item.line.szName});
    }
    return;
  }
  model.SetSubType(kSubTypeAutomatic);
  std::string text = ForecastMessage(kMsgAutomaticBoxJ, {item.line.szName});
  if (originalStatus == kStatusTooFewForAcf)
    text += "\r\n\r\n" + platform::GetResourceString(kMsgAcfTooShort);
  item.pDoc->AddMessage(args_.itemIndex, kMsgAutomaticBoxJ, text);
  item.line.Normalize();
}

} // namespace vantrel
