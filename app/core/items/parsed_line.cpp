/*
 * Turns one script line into a kind, a name, options and possibly a model, and words the message
 * for a line that fails. The constructor runs Parse, which classifies the name part, hands the
 * text behind the first backslash to ParseModifiers and, when that gives 0, lets Validate apply
 * the group directives. Each parse first resets the options, kind, map part and model, so it can
 * be repeated after the text changes.
 */
#include "app/core/items/parsed_line.h"

#include "app/core/items/model_exsm.h"
#include "app/core/items/modifier_recognisers.h"
#include "app/core/items/parse_settings.h"
#include "app/core/utilities/script_line_helpers.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {

namespace {

// The modifier text of a line: what follows the first backslash of the trimmed line.
std::string_view ModifierText(std::string_view line) {
  line = app::TrimWhiteSpace(line);
  const size_t slash = line.find('\\');
  return slash == std::string_view::npos ? std::string_view() : line.substr(slash + 1);
}

} // namespace

CParsedLine::CParsedLine(const _inivalex* settings, std::string_view text)
    : szText(text), szIndent(app::GetLeadingBlanks(text)), pSettings(settings) {
  nResult = Parse();
}

CParsedLine::~CParsedLine() { options.ResetModelOptions(); }

// The model is left out because a unique_ptr cannot be copied, while the copied options may still
// name one. A new member has to be added both here and in the assignment below.
CParsedLine::CParsedLine(const CParsedLine& other)
    : szName(other.szName),
      szText(other.szText),
      szIndent(other.szIndent),
      nKind(other.nKind),
      bIndexes(other.bIndexes),
      bTopDown(other.bTopDown),
      bCall(other.bCall),
      szMapPart(other.szMapPart),
      nResult(other.nResult),
      options(other.options),
      nPpy(other.nPpy),
      nPpc(other.nPpc),
      pSettings(other.pSettings) {}

CParsedLine& CParsedLine::operator=(const CParsedLine& other) {
  if (this == &other) return *this;
  szName = other.szName;
  szText = other.szText;
  szIndent = other.szIndent;
  nKind = other.nKind;
  bIndexes = other.bIndexes;
  bTopDown = other.bTopDown;
  bCall = other.bCall;
  szMapPart = other.szMapPart;
  nResult = other.nResult;
  options = other.options;
  // The old model belonged to the replaced text and must not stand beside the other line's
  // options.
  pModel.reset();
  nPpy = other.nPpy;
  nPpc = other.nPpc;
  return *this;
}

std::string CParsedLine::GetNamePart() const {
  std::string_view name = std::string_view(szText).substr(0, szText.find('\\'));
  name = app::TrimWhiteSpace(name);
  if (NamesAreCaseSensitive(pSettings)) return std::string(name);
  // Most names are ASCII; only others need the full case mapping.
  std::string upper(name);
  for (char& c : upper) {
    // The first byte outside ASCII discards the work so far and maps the whole name anew. The cast
    // matters where char is signed, as such bytes would be negative there.
    if (static_cast<unsigned char>(c) >= 0x80) return platform::ToUpperText(name);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

int CParsedLine::Parse() {
  nResult = 0;
  options.Reset();
  nKind = kLineUnclassified;
  szMapPart.clear();
  // The model belongs to the text: one the new text does not name must not survive.
  pModel.reset();
  const std::string namePart = GetNamePart();
  if (namePart.empty()) {
    nKind = kLineBlank;
    szName.clear();
  } else if (EqualsKeywordNoCase(namePart, "_END")) {
    nKind = kLineEnd;
    szName.clear();
    // With the text cut down to this, the modifier step below finds no backslash and so no
    // modifiers.
    szText = szIndent + "_END"; // anything after "_END" is dropped
  } else if (StartsWithKeyword(namePart, "_GROUP")) {
    const size_t equals = namePart.find('=');
    if (equals == std::string::npos) {
      nResult = kMsgGroupWithoutName;
    } else {
      nKind = kLineGroup;
      szName = namePart.substr(equals + 1);
      if (ContainsReservedChar(szName)) nResult = kMsgReservedCharacter;
    }
  } else {
    nKind = kLineItem;
    szName = namePart;
  }
  // A bad group name ends the parse before any modifier is read, leaving the options reset and the
  // model null.
  if (nResult != 0) return nResult;

  szName = std::string(app::TrimWhiteSpace(szName));
  nResult = ParseModifiers(options, ModifierText(szText), pModel);
  if (nResult == 0) nResult = Validate();
  if (nResult == 0 && nKind == kLineItem && options.bMap) szMapPart = options.szMap;
  if (options.bDiscont) {
    // A discontinued item falls back to expert selection.
    options.ResetModelOptions();
    pModel.reset();
  }
  return nResult;
}

int CParsedLine::Validate() {
  bIndexes = bTopDown = bCall = 0;
  // The directives are read again from the text. Of TOPDOWN and CALL the later one wins: "\TOPDOWN
  // \CALL" leaves only bCall set.
  std::string_view rest = ModifierText(szText);
  while (!rest.empty()) {
    const std::string_view token = NextModifier(rest);
    if (MatchKeyword(token, "INDEXES")) {
      bIndexes = 1;
    } else if (MatchKeyword(token, "TOPDOWN")) {
      bTopDown = 1;
      bCall = 0;
    } else if (MatchKeyword(token, "CALL")) {
      bCall = 1;
      bTopDown = 0;
    }
  }
  if (!bIndexes && !bTopDown && !bCall) return 0;
  if (nKind != kLineGroup) {
    bIndexes = bTopDown = bCall = 0;
    return kMsgDirectiveNotOnGroup;
  }
  if (!bIndexes) return 0;
  if (!options.IsDefaultModel()) {
    bIndexes = 0;
    return kMsgIndexesModel;
  }
  // INDEXES stands for multiplicative seasonality of an automatic smoothing model.
  if (options.bExSm) {
    // A model of another class, or none, is left unchanged and still gives 0.
    if (auto* smoothing = dynamic_cast<CModelExSm*>(pModel.get())) {
      smoothing->cSeasonal = 'M';
      smoothing->bUnset = 0;
      smoothing->bImpliedByIndexes = 1;
      // The seasonal letter is held both in the options and in the model, so the two are set
      // together.
      options.szExsm[1] = 'M';
    }
    return 0;
  }
  // Must come before bExSm is set, since it clears the model choice in the options.
  ClearModel();
  options.bExSm = 1;
  options.szExsm[1] = 'M';
  auto smoothing = std::make_unique<CModelExSm>();
  smoothing->cSeasonal = 'M';
  smoothing->bUnset = 0;
  smoothing->bImpliedByIndexes = 1;
  pModel = std::move(smoothing);
  return 0;
}

void CParsedLine::ClearModel() {
  options.ResetModelOptions();
  pModel.reset();
}

std::string FormatLineMessage(int result, std::string_view line) {
  std::string text = platform::GetResourceString(result);
  if (text.empty())
    return "Error " + std::to_string(result) + " - line " + std::string(line) + " cannot be used.";
  // The line is inserted as plain text, so percent signs in it have no effect; only the first "%s"
  // is filled.
  if (const size_t at = text.find("%s"); at != std::string::npos) return text.replace(at, 2, line);
  return text + " " + std::string(line);
}

} // namespace vantrel
