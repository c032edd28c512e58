/*
 * Mirrors a static control in a QLabel. A label holds either text or a pixmap, and setting one
 * drops the other, so SyncText and SyncState each test the control's kind first.
 */
#include "platform/qt/static_view.h"

#include "platform/core/window/controls.h"
#include "platform/qt/qt_icon.h"
#include "platform/qt/qt_text.h"

StaticView::StaticView(HWND window, QWidget* parent) : QLabel(parent), WindowView(window) {
  setTextFormat(Qt::PlainText);
  setFocusPolicy(Qt::NoFocus);
  // Clicks pass through to the widget beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StaticView::SyncText() {
  if (Info().kind == ControlKind::StaticText) setText(ToQt(Info().text));
}

void StaticView::SyncStyle() {
  const DWORD type = Info().style & SS_TYPEMASK;
  // Right-aligned text and the remaining types stay unwrapped.
  setWordWrap(type == SS_LEFT || type == SS_CENTER);
  const Qt::Alignment across = type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
  // An icon is pinned to the top left corner whatever the alignment.
  setAlignment(type == SS_ICON ? Qt::AlignLeft | Qt::AlignTop : across | Qt::AlignTop);
}

void StaticView::SyncState() {
  if (Info().kind == ControlKind::StaticIcon) setPixmap(PixmapOfIcon(Info().icon));
}
