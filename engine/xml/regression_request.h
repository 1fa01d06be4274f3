// Running the regression requests of an XML document.
#pragma once

#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "vantrel/regression_records.h"

namespace vantrel::xml {

// Attributes of a request's regressors other than bEndo and iEndoLag, echoed in the answer.
using EchoedAttributes = std::vector<std::vector<std::pair<std::string, std::string>>>;

// Writes the "dynamic" element: counts, regressors and Cochrane-Orcutt terms, with the
// estimates when results is set, and the echoed attributes when given.
void WriteDynamic(pugi::xml_node parent, const dreg& model, bool results, const EchoedAttributes* echoes,
                  bool comments);

// Runs every regression of the parsed request into answer; returns the status of the last
// run, VNT_XML_BAD_REQUEST when the document has no regression root (answer stays empty).
int RunRegressionDocument(const pugi::xml_document& request, pugi::xml_document& answer);

} // namespace vantrel::xml
