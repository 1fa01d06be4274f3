// The exported XML entry points.
#include <cstring>
#include <string>
#include <vector>

#include "engine/api/export_guard.h"
#include "engine/xml/forecast_request.h"
#include "engine/xml/record_xml.h"
#include "engine/xml/xml_answers.h"
#include "engine/xml/xml_values.h"
#include "platform/xml/xml_document.h"
#include "vantrel/status_codes.h"
#include "vantrel/xml_api.h"

namespace vantrel::xml {

namespace {

using platform::xml::FindChild;

// Copies at most capacity values of the named array into target.
void ReadInto(pugi::xml_node series, const char* name, double* target, int capacity) {
  // A null target or a capacity of zero or less skips the array, so the caller can pass a record's
  // pointers without testing them first.
  if (target == nullptr || capacity <= 0) return;
  // ReadArray stops at capacity, so the copy below cannot run past target. A shorter array
  // overwrites just its own length: three values read for twelve slots leave slots 3 to 11 as they
  // were.
  const std::vector<double> values = ReadArray(FindChild(series, name), capacity);
  std::copy(values.begin(), values.end(), target);
}

} // namespace
} // namespace vantrel::xml

using namespace vantrel::xml;

extern "C" {

// A null path or a request that does not load returns VNT_XML_BAD_REQUEST before AnswerFile is
// reached. Otherwise AnswerFile gets the loaded request and a callback that runs the forecast from
// one document into the other. Any nonzero flag turns machine learning on.
VNT_API int DlkForecastXMLFile(const char* requestPath, const char* answerPath, int useMachineLearning) {
  return vantrel::GuardedEntry([&] {
    pugi::xml_document request;
    if (requestPath == nullptr || !vantrel::platform::xml::LoadFile(request, requestPath)) {
      return static_cast<int>(VNT_XML_BAD_REQUEST);
    }
    return AnswerFile(request, answerPath, [&](const pugi::xml_document& in, pugi::xml_document& out) {
      return RunForecastDocument(in, out, useMachineLearning != 0);
    });
  });
}

// The outer pointers are tested here because they are dereferenced before the called entry's guard
// begins. The request path itself gets its null test in that entry. This route passes 0, so
// machine learning is off.
VNT_API int DlkForecastXMLFileByRef(char** requestPath, char** answerPath) {
  if (requestPath == nullptr || answerPath == nullptr) return VNT_XML_BAD_REQUEST;
  return DlkForecastXMLFile(*requestPath, *answerPath, 0);
}

VNT_API int DlkForecastXMLMem(const char* request, char* answer, int bufferLength, int useMachineLearning) {
  return vantrel::GuardedEntry([&] {
    pugi::xml_document document;
    if (request == nullptr || !vantrel::platform::xml::ParseText(document, request)) {
      return static_cast<int>(VNT_XML_BAD_REQUEST);
    }
    return AnswerText(document, answer, bufferLength,
                      [&](const pugi::xml_document& in, pugi::xml_document& out) {
                        return RunForecastDocument(in, out, useMachineLearning != 0);
                      });
  });
}

VNT_API int DlkForecastXMLMemByRef(char** request, char** answer, int bufferLength) {
  if (request == nullptr || answer == nullptr) return VNT_XML_BAD_REQUEST;
  return DlkForecastXMLMem(*request, *answer, bufferLength, 0);
}

VNT_API int DlkSaveVTXML(const char* path, const tseries* series, const settingsex* settings, int holdout) {
  const int written = vantrel::GuardedEntry([&] {
    if (path == nullptr || series == nullptr || settings == nullptr || holdout < 0) return 0;
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    pugi::xml_node forecast = document.append_child("forecast");
    tseries inputs = *series; // only the inputs are written
    // The output pointers are cleared on the local copy, so the caller's record keeps its own.
    inputs.pfPoint = inputs.pfUpper = inputs.pfLower = inputs.pfStock = nullptr;
    WriteSeries(forecast, inputs, SeriesWriteOptions{holdout, false, false, false, false});
    WriteSettings(forecast, *settings, holdout);
    return vantrel::platform::xml::SaveFile(document, path, vantrel::platform::xml::FileEncoding::Utf8) ? 1
                                                                                                        : 0;
  });
  // Anything but 1, such as another code from GuardedEntry, becomes 0, so callers get a plain yes
  // or no.
  return written == 1 ? 1 : 0;
}

// Returns 1 whether or not anything was read, so the result does not tell the caller if the file
// was found. A missing file, element or attribute leaves the matching fields as the caller set
// them.
VNT_API int DlkReadVTXML(const char* path, tseries* series, settingsex* settings) {
  vantrel::GuardedEntry([&] {
    pugi::xml_document document;
    if (path == nullptr || !vantrel::platform::xml::LoadFile(document, path)) return 1;
    const pugi::xml_node forecast = FindChild(document, "forecast");
    if (!forecast) return 1;
    if (const pugi::xml_node element = FindChild(forecast, "series"); series != nullptr && element) {
      // Capacities come from the caller's record, not from the file, so its lengths must be set
      // and its arrays sized to match before the call. pfStock is limited by the horizon alone.
      const int periods = series->GetArrayLength(0);
      ReadInto(element, "pfPoint", series->pfPoint, periods);
      ReadInto(element, "pfLower", series->pfLower, periods);
      ReadInto(element, "pfUpper", series->pfUpper, periods);
      ReadInto(element, "pfStock", series->pfStock, series->nHorizon);
    }
    if (const pugi::xml_node element = FindChild(forecast, "settingsEx"); settings != nullptr && element) {
      ReadInt(element, "iModelFamily", settings->iModelFamily);
    }
    return 1;
  });
  return 1;
}

} // extern "C"
