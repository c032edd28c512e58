#include "platform/qt/desktop_icon_layer.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QRect>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/qt/x11_connection.h"

namespace {

constexpr std::uint32_t kLayerBelow = 2;
constexpr std::uint32_t kLayerNormal = 4;
// Time for the window manager to carry out a raise before what covers the
// icon counts.
constexpr int kRaiseMs = 600;

// How far a raise has lifted an icon out of the layer below.
enum class Lift { None, Asked, InFront };
constexpr const char* kLift = "zupo-desktop-icon-lift";

Lift LiftOf(const QWidget& view) { return Lift(view.property(kLift).toInt()); }
void SetLift(QWidget& view, Lift lift) { view.setProperty(kLift, int(lift)); }

// The flags of the native window once there is one (the widget's own stay
// as they were when it was made).
Qt::WindowFlags LayerFlags(const QWidget& view) {
  return view.windowHandle() ? view.windowHandle()->flags() : view.windowFlags();
}

void SetLayerFlags(QWidget& view, bool topMost, bool below) {
  Qt::WindowFlags flags = LayerFlags(view);
  flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
  flags.setFlag(Qt::WindowStaysOnBottomHint, below);
  if (flags == LayerFlags(view)) return;
  if (QWindow* window = view.windowHandle()) {
    window->setFlags(flags);  // for a mapped window Qt asks the window manager
  } else {
    view.setWindowFlags(flags);
  }
  // IceWM keeps a window in the layer below after Qt's request to leave it;
  // it follows the older layer hint (2 below, 4 normal), which others ignore.
  xcb_connection_t* c = X11Connection();
  if (c && view.isVisible()) {
    SendToWindowManager(c, xcb_window_t(view.winId()), InternAtom(c, "_WIN_LAYER"), below ? kLayerBelow : kLayerNormal,
                        XCB_CURRENT_TIME, 0);
  }
}

struct RootAtoms {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = XCB_WINDOW_NONE;
  xcb_atom_t active = XCB_ATOM_NONE;
  xcb_atom_t stacking = XCB_ATOM_NONE;
};

const RootAtoms& Root() {
  static const RootAtoms atoms = [] {
    RootAtoms made;
    made.c = X11Connection();
    if (!made.c) return made;
    made.root = xcb_setup_roots_iterator(xcb_get_setup(made.c)).data->root;
    made.active = InternAtom(made.c, "_NET_ACTIVE_WINDOW");
    made.stacking = InternAtom(made.c, "_NET_CLIENT_LIST_STACKING");
    return made;
  }();
  return atoms;
}

std::vector<xcb_window_t> RootWindows(xcb_atom_t property) {
  const RootAtoms& r = Root();
  const XReply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(r.c, xcb_get_property(r.c, 0, r.root, property, XCB_ATOM_WINDOW, 0, 4096), nullptr),
      std::free);
  if (!reply || reply->format != 32) return {};
  const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
  return std::vector<xcb_window_t>(ids, ids + xcb_get_property_value_length(reply.get()) / 4);
}

bool Foreign(xcb_window_t window) { return window != XCB_WINDOW_NONE && !QWidget::find(WId(window)); }

// The window's place on the screen; empty when it is gone.
QRect ScreenRect(xcb_window_t window) {
  const RootAtoms& r = Root();
  const XReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(r.c, xcb_get_geometry(r.c, window), nullptr),
                                                  std::free);
  const XReply<xcb_translate_coordinates_reply_t> origin(
      xcb_translate_coordinates_reply(r.c, xcb_translate_coordinates(r.c, window, r.root, 0, 0), nullptr), std::free);
  if (!geometry || !origin) return {};
  return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

// A window of another program stacked above the icon covers part of it (a
// panel elsewhere on the screen does not count).
bool Covered(const QWidget& view) {
  const std::vector<xcb_window_t> order = RootWindows(Root().stacking);
  const auto at = std::find(order.begin(), order.end(), xcb_window_t(view.winId()));
  if (at == order.end()) return false;
  const QRect icon = ScreenRect(xcb_window_t(view.winId()));
  return std::any_of(at + 1, order.end(),
                     [&](xcb_window_t window) { return Foreign(window) && ScreenRect(window).intersects(icon); });
}

// A lifted icon goes below again once the window manager has brought it to
// the front (or had the time to) and then a window of another program comes
// over it (the user raised one, or a new one opened) or becomes active.
void FollowLift(QWidget& view, bool activeChanged) {
  if (LiftOf(view) != Lift::InFront) return;
  const std::vector<xcb_window_t> active = activeChanged ? RootWindows(Root().active) : std::vector<xcb_window_t>{};
  if (Covered(view) || (!active.empty() && Foreign(active.front()))) {
    SetLift(view, Lift::None);
    SetLayerFlags(view, false, true);
  }
}

class RootWatch : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    const RootAtoms& r = Root();
    if (change->window != r.root || (change->atom != r.active && change->atom != r.stacking)) return false;
    for (QWidget* view : QApplication::topLevelWidgets()) {
      if (LiftOf(*view) == Lift::Asked && !Covered(*view)) SetLift(*view, Lift::InFront);  // the raise is done
      FollowLift(*view, change->atom == r.active);
    }
    return false;
  }
};

void WatchRoot() {
  static const bool watching = [] {
    const RootAtoms& r = Root();
    if (!r.c) return false;
    // Added to the events Qt asks for on the root window.
    const XReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(r.c, xcb_get_window_attributes(r.c, r.root), nullptr), std::free);
    const std::uint32_t events = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(r.c, r.root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(r.c);
    qApp->installNativeEventFilter(new RootWatch);  // for the program's life
    return true;
  }();
  (void)watching;
}

}  // namespace

void StackDesktopIcon(QWidget& view, bool topMost, bool raise) {
  WatchRoot();
  if (topMost) {
    SetLift(view, Lift::None);
  } else if (raise) {
    SetLift(view, Lift::Asked);
    QTimer::singleShot(kRaiseMs, &view, [&view] {
      if (LiftOf(view) != Lift::Asked) return;
      SetLift(view, Lift::InFront);
      FollowLift(view, true);
    });
  }
  SetLayerFlags(view, topMost, !topMost && LiftOf(view) == Lift::None);
}

bool DesktopIconBelow(const QWidget& view) { return LayerFlags(view).testFlag(Qt::WindowStaysOnBottomHint); }
