// Delivering the answer document of an XML request to a file or a caller's buffer.
#pragma once

#include <functional>
#include <pugixml.hpp>

namespace vantrel::xml {

// Runs a request document into an answer document and returns the status.
using DocumentRunner = std::function<int(const pugi::xml_document&, pugi::xml_document&)>;

// Runs the request and writes the answer file (UTF-8 with byte-order mark) atomically;
// nothing is written when the answer is empty (no request root). VNT_XML_NOT_WRITTEN when the file
// cannot be written, else the run's status.
int AnswerFile(const pugi::xml_document& request, const char* answerPath, const DocumentRunner& run);
// The same into the caller's buffer: VNT_XML_BUFFER_TOO_SMALL when the text and its NUL do not fit in
// length - 1 bytes (the buffer is then untouched).
int AnswerText(const pugi::xml_document& request, char* buffer, int length, const DocumentRunner& run);

} // namespace vantrel::xml
