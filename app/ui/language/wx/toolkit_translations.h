// The toolkit's own texts (stock buttons, standard dialogs, GTK's file dialogs) in the
// user-interface language: wxTranslations with wx's catalogues, and GTK's catalogues through
// the message locale alone (LC_MESSAGES), so the numbers keep the user's separators.
#pragma once

namespace vantrel::ui {

// Installs the toolkit's catalogues for the language id (the language table's ids; English
// and ids without a catalogue leave the toolkit's English) and points the process's message
// catalogues at that language. The toolkit owns what it installs.
void UseToolkitTranslations(int uiLanguage);

} // namespace vantrel::ui
