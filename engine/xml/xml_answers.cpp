/*
 * Runs a request through the supplied runner and delivers the resulting document to a file or a
 * buffer. The target is examined only after the run, so a delivery failure replaces the run's
 * status. A refused element still leaves content in the answer, which is delivered.
 */
#include "engine/xml/xml_answers.h"

#include <cstring>
#include <string>

#include "platform/xml/xml_document.h"
#include "vantrel/status_codes.h"

namespace vantrel::xml {

int AnswerFile(const pugi::xml_document& request, const char* answerPath, const DocumentRunner& run) {
  pugi::xml_document answer;
  const int status = run(request, answer);
  if (!answer.first_child()) return status; // no forecast root: nothing is written
  if (answerPath == nullptr ||
      !platform::xml::SaveFile(answer, answerPath, platform::xml::FileEncoding::Utf8)) {
    return VNT_XML_NOT_WRITTEN;
  }
  return status;
}

int AnswerText(const pugi::xml_document& request, char* buffer, int length, const DocumentRunner& run) {
  pugi::xml_document answer;
  const int status = run(request, answer);
  if (!answer.first_child()) return status;
  const std::string text = platform::xml::ToText(answer);
  // A text of 10 characters needs a length of at least 12, since 10 + 1 must stay below it.
  if (buffer == nullptr || length < 0 || text.size() + 1 >= static_cast<std::size_t>(length)) {
    return VNT_XML_BUFFER_TOO_SMALL;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return status;
}

} // namespace vantrel::xml
