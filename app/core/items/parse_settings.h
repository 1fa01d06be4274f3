#pragma once

// The settings a script-line parse reads, taken once per parse: the project's horizon,
// default limits, negative-forecast and seasonal-simplification switches, and the program's
// case switch for names.

namespace vantrel {

class _inivalex;

struct LineParseSettings {
  int horizon = 12;
  double lower = 2.5;
  double upper = 97.5;
  bool negativeForecasts = false;
  bool useSeasSimp = true;
  bool caseSensitive = false;
};

// The project's values; the program defaults when there is no project record.
LineParseSettings ReadLineParseSettings(const _inivalex* settings);

// Whether names keep their case (the options' "CaseSensitive", which a document takes from
// the program's settings); when not, names, weight and event names are upper-cased. No
// options: they do not.
bool NamesAreCaseSensitive(const _inivalex* settings);

} // namespace vantrel
