#include "platform/qt/desktop_icon_window.h"

#include <QEvent>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/qt/desktop_icon_layer.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/x11_connection.h"

namespace {

const QColor kDesktop(0, 128, 128);

constexpr std::uint32_t kAddState = 1;       // _NET_WM_STATE_ADD
constexpr std::uint32_t kSourcePager = 2;    // on the user's behalf
constexpr std::uint32_t kEveryDesktop = 0xFFFFFFFF;

// The screen number of DISPLAY (":0.1" is screen 1).
int ScreenNumber() {
  const char* display = std::getenv("DISPLAY");
  const char* colon = display ? std::strrchr(display, ':') : nullptr;
  const char* dot = colon ? std::strchr(colon, '.') : nullptr;
  return dot ? std::atoi(dot + 1) : 0;
}

// Asks the window manager, before the window is mapped, to leave it out of
// the task bar and the pager and to show it on every workspace. The states
// Qt or the user set already stay.
void RequestDesktopIconHints(xcb_window_t window) {
  xcb_connection_t* c = X11Connection();
  if (!c) return;
  const xcb_atom_t state = InternAtom(c, "_NET_WM_STATE");
  std::vector<xcb_atom_t> states;
  const XReply<xcb_get_property_reply_t> present(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 64), nullptr), std::free);
  if (present && present->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(present.get()));
    states.assign(atoms, atoms + xcb_get_property_value_length(present.get()) / 4);
  }
  for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_STICKY"}) {
    const xcb_atom_t atom = InternAtom(c, name);
    if (std::find(states.begin(), states.end(), atom) == states.end()) states.push_back(atom);
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                      states.data());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, InternAtom(c, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, 32, 1,
                      &kEveryDesktop);
  xcb_flush(c);
}

// The same states asked of the window manager for a mapped window: some
// (mutter) drop "sticky" once a dialog transient for the icon has come and gone.
void ReassertDesktopIconHints(xcb_window_t window, bool below) {
  xcb_connection_t* c = X11Connection();
  if (!c) return;
  const xcb_atom_t state = InternAtom(c, "_NET_WM_STATE");
  SendToWindowManager(c, window, state, kAddState, InternAtom(c, "_NET_WM_STATE_STICKY"),
                      InternAtom(c, "_NET_WM_STATE_SKIP_TASKBAR"), kSourcePager);
  SendToWindowManager(c, window, state, kAddState, InternAtom(c, "_NET_WM_STATE_SKIP_PAGER"),
                      below ? InternAtom(c, "_NET_WM_STATE_BELOW") : xcb_atom_t(XCB_ATOM_NONE), kSourcePager);
  SendToWindowManager(c, window, InternAtom(c, "_NET_WM_DESKTOP"), kEveryDesktop, kSourcePager, 0);
}

// A widget's show event comes before its window is mapped: the moment the
// window manager reads the hints.
class DesktopIconHints : public QObject {
 public:
  explicit DesktopIconHints(QWidget* view) : QObject(view) { setObjectName(Name()); }
  // Found by its name: without a meta-object of its own, a search by type
  // would take any child.
  static QString Name() { return QStringLiteral("zupo-desktop-icon-hints"); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      RequestDesktopIconHints(xcb_window_t(static_cast<QWidget*>(watched)->winId()));
    }
    return false;
  }
};

void FillBackground(QPainter& painter, const QRect& area, bool transparent) {
  if (transparent) {
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  } else {
    painter.fillRect(area, kDesktop);
  }
}

}  // namespace

// A compositing manager owns the selection _NET_WM_CM_Sn of its screen.
bool CompositorRuns() {
  xcb_connection_t* c = X11Connection();
  if (!c) return false;
  // Asked at every whole paint of the icon: the name is looked up once.
  static const xcb_atom_t selection = InternAtom(c, "_NET_WM_CM_S" + std::to_string(ScreenNumber()));
  const XReply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr), std::free);
  return owner && owner->owner != XCB_NONE;
}

void MakeDesktopIcon(QWidget& view) {
  if (view.findChild<QObject*>(DesktopIconHints::Name(), Qt::FindDirectChildrenOnly)) return;
  view.installEventFilter(new DesktopIconHints(&view));
  // The visual is chosen when the native window is made.
  if (!view.testAttribute(Qt::WA_WState_Created) && CompositorRuns()) {
    view.setAttribute(Qt::WA_TranslucentBackground);
  }
}

void ReassertDesktopIcon(QWidget& view) {
  if (!view.isVisible() || !view.findChild<QObject*>(DesktopIconHints::Name(), Qt::FindDirectChildrenOnly)) return;
  ReassertDesktopIconHints(xcb_window_t(view.winId()), DesktopIconBelow(view));
}

void LeaveDesktopIcon(QWidget& view) {
  delete view.findChild<QObject*>(DesktopIconHints::Name(), Qt::FindDirectChildrenOnly);
}

bool ShowsTransparency(const QWidget& view) {
  return view.testAttribute(Qt::WA_TranslucentBackground) && CompositorRuns();
}

QRegion DesktopIconShape(const IconPicture* icon, QPoint iconAt, const QRect& captionBox) {
  QRegion shape(captionBox);
  if (icon) shape += icon->opaque.translated(iconAt);
  return shape;
}

void PaintDesktopIcon(QWidget& view, QPainter& painter, const IconPicture* icon, QPoint iconAt,
                      const QRect& captionBox, const QString& caption) {
  FillBackground(painter, view.rect(), view.testAttribute(Qt::WA_TranslucentBackground));
  if (icon) painter.drawPixmap(iconAt, icon->pixmap);
  painter.fillRect(captionBox, kDesktop);
  painter.setFont(IconCaptionFont());
  painter.setPen(Qt::white);
  painter.drawText(captionBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, caption);
}

void PaintDesktopIconFrame(QPainter& painter, const IconPicture* icon, QPoint iconAt, bool transparent) {
  FillBackground(painter, QRect(iconAt, QSize(ICON_SIZE, ICON_SIZE)), transparent);
  if (icon) painter.drawPixmap(iconAt, icon->pixmap);
}
