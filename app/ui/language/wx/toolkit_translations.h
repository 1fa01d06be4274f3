// The toolkit's own texts (stock buttons, standard dialogs) in the user-interface language:
// wxTranslations with wx's catalogues, without wxLocale, so the process locale and with it
// the numbers stay as they are.
#pragma once

namespace vantrel::ui {

// Installs the toolkit's catalogues for the language id (the language table's ids; English
// and ids without a catalogue leave the toolkit's English). The toolkit owns what it installs.
void UseToolkitTranslations(int uiLanguage);

} // namespace vantrel::ui
