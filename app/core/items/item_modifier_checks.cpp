// Item modifier changes and checks: replacing an item's modifiers (or only its model) with
// the checks against the project - limits imported through definitions, model-definition
// references, transforms, start periods - and the item's confidence percentiles.

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/model_definitions.h"
#include "app/core/series/variable.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/seldom_text.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kMsgLimitsThroughDefinitions = 37261;
constexpr int kMsgMissingModelDefinition = 34311;
constexpr int kMsgInvalidTransform = 37070;
constexpr int kMsgStartIgnored = 34258;

std::string Trimmed(const std::string& text) { return std::string(app::TrimWhiteSpace(text)); }

// The text of a message from the string table with its first "%s" or "%1" replaced.
std::string MessageText(int id, const std::string& argument) {
  std::string text = platform::GetResourceString(id);
  for (const char* marker : {"%s", "%1"}) {
    const auto at = text.find(marker);
    if (at != std::string::npos) return text.replace(at, 2, argument);
  }
  return text.empty() ? argument : text;
}

std::string LimitsMessage(const char* keyword) {
  return std::string("Error - ") + keyword +
         " modifier not supported when UPPER, LOWER, and LEADTIME values are being imported via Definitions";
}

// Points the reference at the definition's exact text, or drops it; true when dropped.
template <typename Definition>
bool ResolveReference(const Definition* definition, unsigned char& flag, SeldomText& name) {
  if (definition != nullptr) {
    name = definition->name;
    return false;
  }
  flag = 0;
  name.clear();
  return true;
}

} // namespace

// Limits that come in through definitions may not be set by modifiers: LOWER and UPPER are
// dropped with a message each, a LEADTIME ends the check at once.
int CItem::CheckLimitsFromDefinitions(int itemIndex, int result) {
  if (!pDoc->ImportsLimitsThroughDefinitions()) return result;
  optionsex& o = line.options;
  for (auto [flag, keyword] : {std::pair{&o.bLower, "LOWER"}, std::pair{&o.bUpper, "UPPER"}}) {
    if (!*flag) continue;
    pDoc->AddMessage(itemIndex, kMsgLimitsThroughDefinitions, LimitsMessage(keyword));
    *flag = 0;
    result = kMsgLimitsThroughDefinitions;
  }
  if (o.bLeadTime) {
    pDoc->AddMessage(itemIndex, kMsgLimitsThroughDefinitions, LimitsMessage("LEADTIME"));
    o.bLeadTime = 0;
    return -kMsgLimitsThroughDefinitions; // stop marker
  }
  return result;
}

// An empty component-model name is left as it is, like a machine-learning reference
// without a name: only a named reference is looked up.
int CItem::CheckDefinitionReferences(int itemIndex, const std::string& modifierText, int result) {
  optionsex& o = line.options;
  bool dropped = false;
  if (o.bDynRegr && !o.szDynRegr.empty())
    dropped |= ResolveReference(pDoc->FindDynRegrModelDef(o.szDynRegr), o.bDynRegr, o.szDynRegr);
  if (o.bComponent && !o.szComponent.empty())
    dropped |= ResolveReference(pDoc->FindComponentModelDef(o.szComponent), o.bComponent, o.szComponent);
  if (o.bMachLearn && !o.szMachLearn.empty())
    dropped |= ResolveReference(pDoc->FindMachLearnModelDef(o.szMachLearn), o.bMachLearn, o.szMachLearn);
  if (!dropped) return result;
  pDoc->AddMessage(itemIndex, kMsgMissingModelDefinition,
                   "Error - Can't fit model " + modifierText + ". Switching to expert selection instead.");
  return kMsgMissingModelDefinition;
}

int CItem::ValidateModifiers(int itemIndex, const std::string& modifierText, bool announce) {
  const std::string keptName = line.szName;
  const options keptOptions = line.options;
  const std::string keptFullText = line.szText;
  const std::string keptText = Trimmed(keptFullText);

  if (pDoc->GetCollaborationType() == 0) {
    const int checked = pDoc->CheckItemModifiers(itemIndex, modifierText);
    if (checked != 0) return checked;
  }
  line.options.Outliers = Options().Outliers;
  line.nPpy = nPpy;
  line.nPpc = nPpc;
  int result = line.ReplaceModifiers(modifierText, true);
  result = CheckLimitsFromDefinitions(itemIndex, result);
  if (result < 0) return -result;
  if (result != 0) return result;

  result = CheckDefinitionReferences(itemIndex, modifierText, result);
  if (line.options.dPow != 1.0 && !IsPowerTransformValid(line.options.dPow)) {
    pDoc->AddMessage(itemIndex, kMsgInvalidTransform, MessageText(kMsgInvalidTransform, keptName));
    line.options.bManualTransform = 0;
    line.options.dPow = 1.0;
    line.Normalize();
  }
  const int lastHistory = nY1 * nPpy + nP1 + Series(kSeriesHistory).m_nCount - 1;
  if (result == 0 && line.options.nStart > 0 && lastHistory < line.options.nStart) {
    pDoc->AddMessage(itemIndex, kMsgStartIgnored, MessageText(kMsgStartIgnored, keptName));
    line.options.nStart = kNoPeriod;
  }
  const bool nameChanged = line.szName != keptName;
  if (nameChanged) {
    line.szName = keptName;
    line.Normalize();
  }
  if (result != 0) SetLineText(keptFullText, true);
  if (result == 0 && nameChanged)
    pDoc->AddMessage(itemIndex, kMsgUnknownModifier,
                     MessageText(kMsgUnknownModifier, "..." + keptName + " " + modifierText));

  // The rebuilt text keeps the line's indentation; the comparison ignores it.
  const std::string rebuilt = line.FormatLine();
  if (Trimmed(rebuilt) != keptText && announce) {
    if (pDoc->DebugKeys())
      pDoc->AddMessage(itemIndex, 0, "Advisory - modifier " + keptText + " corrected to " + Trimmed(rebuilt));
    line.szText = rebuilt;
    bForecastPending = true;
    ClearForecast();
    bNeedsReconcile = true;
    pDoc->MarkModifiersChanged();
  }
  if (static_cast<const options&>(line.options) != keptOptions) {
    const int itemMode = GetOutlierMode();
    const int documentMode = pDoc->GetOutlierMode();
    if (documentMode == 2 && itemMode == 1)
      pDoc->SetOutlierMode(1);
    else if (documentMode != 2 && itemMode == 2)
      pDoc->SetOutlierMode(2);
  }
  return result;
}

int CItem::SetModelModifier(const std::string& modelText, bool pending) {
  const std::string before = line.szText;
  const int result = line.ReplaceModel(modelText);
  if (line.szText != before) SetNeedsForecast(pending, true);
  return result;
}

// DISCONT is cleared before the model text goes in: the line is rebuilt from its options
// and parsed once, so the new model is not lost to a discontinued line's parse.
int CItem::ChangeModel(const std::string& modelText) {
  const bool topDown = line.bTopDown != 0;
  line.options.bDiscont = 0;
  const int result = SetModelModifier(modelText, true);
  if (topDown && line.bTopDown == 0) {
    line.bTopDown = 1;
    line.Normalize();
  }
  return result;
}

double CItem::GetLowerPercentile() const {
  if (GetDefinitionValueRaw("LOWER") != kMissingValue) return GetDefinitionValue("LOWER");
  return line.options.bLower ? line.options.dLower : Options().Lower;
}

double CItem::GetUpperPercentile() const {
  if (GetDefinitionValueRaw("UPPER") != kMissingValue) return GetDefinitionValue("UPPER");
  return line.options.bUpper ? line.options.dUpper : Options().Upper;
}

} // namespace vantrel
