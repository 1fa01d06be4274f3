/*
 * Runs the regression elements of a parsed request and builds an answer element for each.
 * RunRegressionDocument accepts a single regression root or a regressions list and hands its
 * elements to RunRegressionElement. That reads the settings and series, the model through
 * ReadDynamic and the data rows through ReadVariables, and only then calls DlkRegressionEx;
 * unusable input ends the element through RefuseElement before that call. One dreg object is
 * filled from the request, passed to the engine and printed by WriteDynamic, while regressor
 * attributes the reader does not interpret travel beside it in EchoedAttributes.
 */
#include "engine/xml/regression_request.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engine/xml/record_xml.h"
#include "engine/xml/request_common.h"
#include "engine/xml/xml_values.h"
#include "platform/xml/xml_document.h"
#include "vantrel/regression_api.h"
#include "vantrel/status_codes.h"

namespace vantrel::xml {
namespace {

using platform::xml::FindChild;
using platform::xml::NamesEqual;

bool IsElement(pugi::xml_node node, const char* name) {
  return node.type() == pugi::node_element && NamesEqual(node.name(), name);
}

// The model of a "dynamic" request element. Returns why it cannot be used (a count missing
// or out of range, a lag out of range or a Cochrane-Orcutt term without one), empty when it
// can.
std::string ReadDynamic(pugi::xml_node element, dreg& model, EchoedAttributes& echoes) {
  int nBeta = -1;
  int nRho = -1;
  if (!ReadInt(element, "nBeta", nBeta)) return "nBeta is missing";
  if (!ReadInt(element, "nRho", nRho)) return "nRho is missing";
  if (std::string reason = CountOutside("nBeta", nBeta, 0, kMaxRegressors); !reason.empty()) return reason;
  if (std::string reason = CountOutside("nRho", nRho, 0, kMaxRhoTerms); !reason.empty()) return reason;
  // The counts are stored only after both passed their range checks, because the loops below use
  // them as the bound for writing into the model's arrays.
  model.nBeta = nBeta;
  model.nRho = nRho;
  // One echo list per declared regressor, so index i below fits both the model's arrays and
  // echoes.
  echoes.assign(static_cast<std::size_t>(nBeta), {});
  int i = 0;
  for (pugi::xml_node child : FindChild(element, "regressors").children()) {
    if (!IsElement(child, "regressor")) continue;
    // Surplus regressor elements are ignored and absent ones keep the model's defaults: with nBeta
    // 2, a third element is skipped, and a single element leaves index 1 as constructed.
    if (i >= nBeta) break;
    for (pugi::xml_attribute attribute : child.attributes()) {
      const std::string name = attribute.name();
      if (name == "bEndo") {
        model.bEndo[i] = ParseInt(attribute.value());
      } else if (name == "iEndoLag") {
        model.iEndoLag[i] = ParseInt(attribute.value());
        if (std::string reason = CountOutside("iEndoLag", model.iEndoLag[i], 0, kMaxRequestPeriods);
            !reason.empty()) {
          return reason;
        }
      } else if (!name.empty()) {
        // bEndo and iEndoLag are kept out of the echoes because WriteDynamic writes them from the
        // model itself.
        echoes[static_cast<std::size_t>(i)].emplace_back(name, attribute.value());
      }
    }
    ++i;
  }
  int k = 0;
  for (pugi::xml_node child : FindChild(element, "coterms").children()) {
    if (!IsElement(child, "coterm")) continue;
    if (k >= nRho) break;
    // Unlike a regressor's attributes, the lag is mandatory: a term without one refuses the whole
    // element.
    if (!ReadInt(child, "iLagRho", model.iLagRho[k])) return "a coterm has no iLagRho";
    if (std::string reason = CountOutside("iLagRho", model.iLagRho[k], 0, kMaxRequestPeriods);
        !reason.empty())
      return reason;
    ++k;
  }
  int t1 = 0;
  int t2 = 0;
  int t3 = 0;
  int given = 0;
  // Each period is range-checked when present, even if the set turns out incomplete; a given 0
  // counts as present.
  for (const auto& [name, period] : {std::pair{"t1", &t1}, std::pair{"t2", &t2}, std::pair{"t3", &t3}}) {
    if (!ReadInt(element, name, *period)) continue;
    ++given;
    if (std::string reason = CountOutside(name, *period, 0, kMaxRequestPeriods); !reason.empty())
      return reason;
  }
  // The calendar takes effect only with all three periods. With t1 and t2 alone, given is 2 and
  // the model keeps its state without one.
  if (given == 3) model.SetCalendar(t1, t2, t3);
  return {};
}

// Fills the data block (rows of stride values) from the "variable" children; false when
// no value was read.
bool ReadVariables(pugi::xml_node element, double* block, int rows, int stride) {
  bool any = false;
  int row = 0;
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    // Rows are matched by position, whatever the element's name, and elements beyond the block's
    // rows are ignored.
    if (row >= rows) break;
    const std::vector<double> values = ReadArray(child, stride);
    // The copy has no bound of its own: it relies on ReadArray keeping to the stride limit, or
    // values would run into the next row. A shorter list leaves the rest of its row at the block's
    // initial zeros.
    std::copy(values.begin(), values.end(), block + static_cast<std::int64_t>(row) * stride);
    any = any || !values.empty();
    // An element without values still uses up its row, so the variables after it keep their
    // places.
    ++row;
  }
  return any;
}

// The block comes from calloc through Zeroed, so unique_ptr must release it with free instead of
// its default delete.
struct FreeBlock {
  void operator()(double* block) const { std::free(block); }
};

int RunRegressionElement(pugi::xml_node request, pugi::xml_node answer) {
  // Owns the series arrays from here on, so every return below, refusals included, and any
  // exception releases them.
  OwnedSeries owned;
  tseries& series = owned.series;
  RequestBasics basics = ReadRequestBasics(request, answer, series);
  if (!basics.reason.empty()) return RefuseElement(answer, basics.reason);
  settingsex& settings = basics.settings;
  const int holdout = basics.holdout;
  const bool comments = basics.comments;
  const int length = series.GetArrayLength(holdout);
  // These arrays must come from Zeroed, since FreeArrays releases them together with the input
  // arrays.
  series.pfPoint = Zeroed(length);
  series.pfUpper = Zeroed(length);
  series.pfLower = Zeroed(length);
  series.pfStock = Zeroed(series.nHorizon);
  std::vector<rollstat> rolling(static_cast<std::size_t>(holdout));
  stdstat stats;
  auto model = std::make_unique<dreg>();
  EchoedAttributes echoes;
  const pugi::xml_node dynamic = FindChild(request, "dynamic");
  if (!dynamic) return RefuseElement(answer, "the dynamic element is missing");
  if (const std::string reason = ReadDynamic(dynamic, *model, echoes); !reason.empty()) {
    return RefuseElement(answer, "dynamic: " + reason);
  }

  // The regression entry point reads columns of nLen + nHorizon values; the rows are laid
  // out with that stride so every column starts where it expects.
  const int rows = model->nBeta + model->nRho + 4;
  // For nLen 120 and nHorizon 12 the stride is 132, so row 2 starts at offset 264; with nBeta 2
  // and nRho 1 there are 7 rows and 924 values. ReadSeries has already bounded nLen + nHorizon,
  // and the product is formed in 64 bits.
  const int stride = series.nLen + series.nHorizon;
  std::unique_ptr<double, FreeBlock> block(Zeroed(std::int64_t{rows} * stride));
  const pugi::xml_node variables = FindChild(request, "variables");
  if (!variables || !ReadVariables(variables, block.get(), rows, stride)) {
    return RefuseElement(answer, "the variables element is missing or holds no value");
  }

  int rollCount = holdout;
  const int status = DlkRegressionEx(&series, &stats, &settings, model.get(), block.get(), &rollCount,
                                     holdout > 0 ? rolling.data() : nullptr);
  // The answer is filled whatever the status is; the status itself goes back only as the return
  // value.
  WriteSettings(answer, settings, holdout);
  WriteStatistics(answer, stats, true);
  WriteSeries(answer, series, SeriesWriteOptions{holdout, true, false, false, comments});
  WriteDynamic(answer, *model, true, &echoes, comments);
  if (holdout > 0) WriteRollingStats(answer, rolling.data(), holdout);
  return status;
}

} // namespace

void WriteDynamic(pugi::xml_node parent, const dreg& m, bool results, const EchoedAttributes* echoes,
                  bool comments) {
  if (comments) parent.append_child(pugi::node_comment).set_value("Dynamic regression statistics");
  pugi::xml_node e = platform::xml::ReplaceChild(parent, "dynamic");
  // The model may come straight from a caller of DlkSaveVTXMLDReg, with counts no reader has
  // checked, so the loops use clamped copies to stay inside its arrays.
  const int nBeta = std::clamp(m.nBeta, 0, kMaxRegressors);
  const int nRho = std::clamp(m.nRho, 0, kMaxRhoTerms);
  AddInt(e, "nBeta", m.nBeta);
  AddInt(e, "nRho", m.nRho);
  if (comments) e.append_child(pugi::node_comment).set_value("Regressors");
  pugi::xml_node regressors = e.append_child("regressors");
  for (int i = 0; i < nBeta; ++i) {
    pugi::xml_node r = regressors.append_child("regressor");
    AddInt(r, "bEndo", m.bEndo[i]);
    AddInt(r, "iEndoLag", m.iEndoLag[i]);
    if (results) {
      AddDouble(r, "dBeta", m.dBeta[i]);
      AddDouble(r, "dSigBeta", m.dSigBeta[i]);
      AddDouble(r, "adElastBeta", m.GetElastBeta(i));
      AddDouble(r, "adElastMeanBeta", m.GetElastMeanBeta(i));
      AddDouble(r, "adStdCoeffBeta", m.GetNormErrorBeta(i));
      AddDouble(r, "dTStat", m.GetTStatBeta(i));
      AddDouble(r, "dTProb", m.GetTProbBeta(i));
      AddDouble(r, "dPStat", m.GetPStatBeta(i));
    }
    // The echo list was sized from the request's nBeta, while the model has since been through the
    // engine as a mutable object, so the index is checked against the list itself.
    if (echoes != nullptr && static_cast<std::size_t>(i) < echoes->size()) {
      for (const auto& [name, value] : (*echoes)[static_cast<std::size_t>(i)]) {
        r.append_attribute(name.c_str()) = value.c_str();
      }
    }
  }
  if (comments) e.append_child(pugi::node_comment).set_value("Cochrane-Orcutt terms");
  pugi::xml_node coterms = e.append_child("coterms");
  for (int k = 0; k < nRho; ++k) {
    pugi::xml_node c = coterms.append_child("coterm");
    AddInt(c, "iLagRho", m.iLagRho[k]);
    if (!results) continue;
    AddDouble(c, "dRho", m.dRho[k]);
    AddDouble(c, "dSigRho", m.dSigRho[k]);
    if (m.bCalendar) {
      AddDouble(c, "dTStat", m.GetTStatRho(k));
      AddDouble(c, "dTProb", m.GetTProbRho(k));
      AddDouble(c, "dPStat", m.GetPStatRho(k));
    }
  }
  if (m.bCalendar) {
    AddInt(e, "t1", m.t1);
    AddInt(e, "t2", m.t2);
    AddInt(e, "t3", m.t3);
  }
}

// For a list, the returned status is that of the last regression alone; an earlier refusal shows
// only in its own answer element.
int RunRegressionDocument(const pugi::xml_document& request, pugi::xml_document& answer) {
  if (const pugi::xml_node root = FindChild(request, "regressions")) {
    pugi::xml_node answerRoot = answer.append_child("regressions");
    AddText(answerRoot, "fdt", UtcStamp().c_str());
    // Stays the result when the list holds no regression element. The answer then still has its
    // root, so it is delivered along with this status.
    int status = VNT_XML_BAD_REQUEST;
    for (pugi::xml_node child : root.children()) {
      if (IsElement(child, "regression"))
        status = RunRegressionElement(child, answerRoot.append_child("regression"));
    }
    return status;
  }
  const pugi::xml_node root = FindChild(request, "regression");
  if (!root) return VNT_XML_BAD_REQUEST;
  return RunRegressionElement(root, answer.append_child("regression"));
}

} // namespace vantrel::xml
