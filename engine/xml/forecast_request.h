// Running the forecast requests of an XML document and building the answer document.
#pragma once

#include <pugixml.hpp>

namespace vantrel::xml {

// The eight answer switches of a forecast request.
struct AnswerSwitches {
  bool omitSettings = false;
  bool omitStdStat = false;
  bool omitEACF = false;
  bool showModelSpec = false;
  bool showForecastsOnly = false;
  bool omitModel = false;
  bool omitSmState = false;
  bool omitExpert = false;
};
AnswerSwitches ReadSwitches(pugi::xml_node element);

// Runs one "forecast" request element into the answer element; returns the status.
int RunForecastElement(pugi::xml_node request, pugi::xml_node answer, const AnswerSwitches& switches,
                       bool useMachineLearning);

// Runs every forecast of the parsed request into answer (a new document): a "forecasts"
// root with its "forecast" children, or a single "forecast" root. Returns the status of the
// last run, VNT_XML_BAD_REQUEST when the document has no forecast root (answer stays empty).
int RunForecastDocument(const pugi::xml_document& request, pugi::xml_document& answer,
                        bool useMachineLearning);

} // namespace vantrel::xml
