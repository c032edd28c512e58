/*
 * Switches the default locale to Japanese, then loads and installs Qt's translation.
 */
#include "platform/qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

std::unique_ptr<QTranslator> InstallJapaneseTranslations() {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  // Comes before the load, so the locale stays Japanese even when no translation is found.
  QLocale::setDefault(japanese);
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return nullptr;
  }
  QCoreApplication::installTranslator(translator.get());
  return translator;
}
