/*
 * Keeps a line edit in step with the layer's edit control: typing goes to the layer as bytes, and
 * the Sync methods bring text, style and focus back.
 */
#include "platform/qt/edit_view.h"

#include "platform/core/window/controls.h"
#include "platform/core/window/input.h"
#include "platform/core/window/window.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/sjis_validator.h"

EditView::EditView(HWND window, QWidget* parent) : QLineEdit(parent), WindowView(window) {
  setValidator(new SjisValidator(window, this));
  setFocusPolicy(Qt::StrongFocus);
  FollowLayerFocus(this, window);
  // textEdited comes from the user's edits and not from setText, so SyncText causes no echo to the
  // layer. Text that FromQt can't convert is not passed on.
  QObject::connect(this, &QLineEdit::textEdited, [window](const QString& text) {
    if (const std::optional<std::string> bytes = FromQt(text)) InputEditText(window, bytes->c_str());
  });
}

void EditView::SyncText() {
  const QString shown = ToQt(Info().text);
  // Setting equal text would still move the cursor to the end and clear the undo history.
  if (text() != shown) setText(shown);
}

void EditView::SyncStyle() {
  const DWORD style = Info().style;
  setEchoMode((style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
  setReadOnly((style & ES_READONLY) != 0);
  setFrame((style & WS_BORDER) != 0);
  setAlignment((style & ES_CENTER) ? Qt::AlignHCenter : (style & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft);
  // One asterisk per character, as the password field shows it.
  setStyleSheet((style & ES_PASSWORD) ? QStringLiteral("QLineEdit { lineedit-password-character: 42; }")
                                      : QString());
}

void EditView::SyncState() {
  if (TakeLayerFocus(this, Window())) selectAll();
}
