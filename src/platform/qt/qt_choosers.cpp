/*
 * Shows the file, font and colour choosers as Qt dialogs. Each function fills a dialog from its
 * request, waits in RunDialogInLayer and translates the selection back into the layer's types. A
 * dialog that is not accepted gives nullopt. Text passes through ToQt and FromQt, colours through
 * QColorOf and ColorRefOf.
 */
#include "platform/qt/qt_choosers.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>

#include <cstring>

#include "platform/core/shell/choosers.h"
#include "platform/core/text/byte_strings.h"
#include "platform/qt/file_pattern.h"
#include "platform/qt/font_chooser_dialog.h"
#include "platform/qt/layer_loop.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_text.h"

namespace {

// "ｱｲｺﾝ ﾌｧｲﾙ (*.ICO)" shown as written; the pattern Qt matches is the case-free
// one in the last parentheses, hidden by HideNameFilterDetails.
QString NameFilterOf(const FileFilter& filter) {
  return ToQt(filter.description) + QStringLiteral(" (") +
         QString::fromStdString(CaseFreePattern(filter.pattern)) + QStringLiteral(")");
}

COLORREF ColorRefOf(const QColor& color) {
  return RGB(BYTE(color.red()), BYTE(color.green()), BYTE(color.blue()));
}

QColor QColorOf(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

// The longest start of the face that fits LOGFONT's name without cutting a character.
void CopyFace(const std::string& face, char (&name)[LF_FACESIZE]) {
  // One byte is held back for the terminating zero; the memset below supplies it and clears the
  // rest of the field.
  const std::size_t end = SjisCutLength(face, LF_FACESIZE - 1);
  std::memset(name, 0, LF_FACESIZE);
  std::memcpy(name, face.data(), end);
}

}  // namespace

std::optional<std::string> ChooseFileOnScreen(const FileChooserRequest& request) {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  if (!request.title.empty()) dialog.setWindowTitle(ToQt(request.title));
  // Without OFN_FILEMUSTEXIST a name of a file that does not exist is taken too.
  dialog.setFileMode((request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  QStringList filters;
  for (const FileFilter& filter : request.filters) filters << NameFilterOf(filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // The index counts from zero here, and one outside the list falls back to the first filter:
    // with two filters, 1 selects the second and 5 the first.
    dialog.selectNameFilter(filters.value(int(request.filterIndex), filters.first()));
  }
  // Without an initial directory the chooser starts in the process's current one.
  dialog.setDirectory(request.initialDir.empty() ? QDir::currentPath() : ToQt(request.initialDir));
  if (!request.initialName.empty()) dialog.selectFile(ToQt(request.initialName));
  // Qt appends this extension to a name typed without one.
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(ToQt(request.defaultExt));
  if (RunDialogInLayer(dialog, request.owner) != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return FromQt(chosen.first());
}

std::optional<LOGFONT> ChooseFontOnScreen(const FontChooserRequest& request) {
  FontChooserDialog dialog(request.fixedPitchOnly(), QtFontOf(FontRequestOf(request.initial)));
  if (RunDialogInLayer(dialog, request.owner) != QDialog::Accepted) return std::nullopt;
  const std::optional<std::string> face = FromQt(dialog.Family());
  // A family name that FromQt cannot convert, or an empty one, ends like a cancel, so a returned
  // font has a face name.
  if (!face || face->empty()) return std::nullopt;
  LOGFONT font;
  font.lfHeight = -dialog.PixelSize();
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  CopyFace(*face, font.lfFaceName);
  return font;
}

std::optional<ColorChoice> ChooseColorOnScreen(const ColorChooserRequest& request) {
  // Qt keeps the custom colours for all colour dialogs together, not for each one, so every call
  // loads the request's own before its dialog is made. The loop stops at the smaller of the two
  // counts.
  for (int i = 0; i < kCustomColorCount && i < QColorDialog::customCount(); ++i) {
    QColorDialog::setCustomColor(i, QColorOf(request.custom[std::size_t(i)]));
  }
  QColorDialog dialog(QColorOf(request.initial));
  // The button search below needs the child widgets of Qt's own dialog, which a native one would
  // not offer.
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (!request.fullOpenAllowed()) {
    // The custom colours cannot be redefined: no button to add one. It is
    // known by its text in the language Qt speaks.
    const QString addCustom = QColorDialog::tr("&Add to Custom Colors");
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == addCustom) button->hide();
    }
  }
  if (RunDialogInLayer(dialog, request.owner) != QDialog::Accepted) return std::nullopt;
  ColorChoice choice;
  choice.color = ColorRefOf(dialog.selectedColor());
  for (int i = 0; i < kCustomColorCount; ++i) {
    // Colours are read back from Qt only when the user was allowed to change them and Qt has that
    // slot; the others return as they came, so the choice is filled in every slot.
    choice.custom[std::size_t(i)] = request.fullOpenAllowed() && i < QColorDialog::customCount()
                                        ? ColorRefOf(QColorDialog::customColor(i))
                                        : request.custom[std::size_t(i)];
  }
  return choice;
}
