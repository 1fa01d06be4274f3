// Saving a project: the Save and Save As commands, the shared save routine, the framework's
// save step and the questions asked before a save or a close.
//
// With read data a save writes, in this order: the pending item export into the project
// database, the snapshot (.Vsn), the database's pending changes, then the definition file
// (.VTProj). A zipped project writes them into the work folder and packs them afterwards.
// Every file is replaced through a temp file and a rename, so a failed save keeps the
// previous good copy.
#pragma once

#include "platform/ui_services/user_prompt.h"

namespace vantrel {

class CScriptDoc;

[[nodiscard]] bool SaveModified(CScriptDoc& doc);

// "Save changes to <title>?" with Yes, No and Cancel (No the answer without a user); it
// changes nothing.
platform::PromptAnswer AskSaveChangesQuestion(CScriptDoc& doc);

// The question before a modified project is closed or replaced: "Save changes to <title>?"
// with Yes, No and Cancel. No drops the changes (the document is no longer modified); what
// Yes saves through is the caller's.
platform::PromptAnswer AskToSaveChanges(CScriptDoc& doc);

[[nodiscard]] bool AskToSaveIfModified(CScriptDoc& doc);

void OnFileSave(CScriptDoc& doc);

void OnFileSaveAs(CScriptDoc& doc);

[[nodiscard]] bool SaveProject(CScriptDoc& doc,
                               const std::string& path); // empty path: ask (batch: the current path)

// False when the save failed: the project was not saved (reported; batch: the run fails).
[[nodiscard]] bool OnSaveDocument(CScriptDoc& doc, const std::string& path);

// Writes <folder><base>.Vsn; on failure reports (ReportFileNotCreated) and is false.
[[nodiscard]] bool WriteSnapshotFile(CScriptDoc& doc, const std::string& folder, const std::string& baseName,
                                     bool report);

bool ConfirmCompleteForecasts(CScriptDoc& doc);

bool CanSendProjectByMail(const CScriptDoc& doc);

// A whole text file as UTF-8: UTF-16 text (byte-order mark FF FE) read line by line and
// joined without the line feeds, anything else taken as UTF-8 bytes of any length. An
// unreadable file gives an empty text.
std::string ReadUtf16TextFile(const std::string& path);

} // namespace vantrel
