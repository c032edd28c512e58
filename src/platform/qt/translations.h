// Qt's own texts (message-box buttons, the file and colour choosers) in
// Japanese, as the rest of the program speaks.
#pragma once

#include <QTranslator>

#include <memory>

// Makes Japanese the default locale and installs Qt's Japanese translation
// when the machine has it (qtbase_ja.qm); null when it has not, and Qt's
// texts then stay English. The translator must outlive its use.
std::unique_ptr<QTranslator> InstallJapaneseTranslations();
