// LoadProject, phases C to H: whether the project can go on without its data
// sources, the project database connection (with the search for a missing SQLite file),
// the choice between reading the data again and restoring the snapshot, the snapshot and
// the synchronisation with the project database.
//
// A project database file is only ever created by the load inside the project's own folder
// or the work folder of a zipped project: a connect string read from a file never makes the
// program delete or create a file anywhere else.
#pragma once

namespace vantrel {

class CScriptDoc;

// Gives the items the trained machine-learning models the project database stores, as a
// load restores them: a set made where the item has none, the stored model and its error
// in it, the rounds and depth from the options.
void RestoreMLModelDescriptions(CScriptDoc& doc);
// The stored safety-stock sigma records (those with values) into their items' records, and
// the stored frozen time-fence values into the items' frozen values.
void RestoreSigmaRecords(CScriptDoc& doc);
void RestoreTimeFenceValues(CScriptDoc& doc);

// After-load synchronisation of the items with the project database; true only when the
// database is connected and its check passed.
bool SyncFromProjectDatabase(CScriptDoc& doc);

// With data read, items and a connected database: when a tracking view is open, the
// waterfall cache is rebuilt and all views get the tracking hint.
void RefreshTrackingViews(CScriptDoc& doc);

} // namespace vantrel
