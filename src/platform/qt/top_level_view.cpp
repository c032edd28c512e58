/*
 * Keeps a Qt window in step with one window of the layer and passes the user's actions on it back
 * as layer input. The Sync methods read the window's state afresh; FaceOf picks a face from it and
 * ApplyFace sets the matching Qt flags. The mouse handlers drive the state in drag_: moves go
 * through DragTo, and EndDrag finishes a move or resize. While such a drag runs, SyncGeometry
 * leaves the place alone, so drag_ must return to None for the layer's geometry to count again. An
 * icon's picture can reach the screen through frames_ without a Qt paint, which squareBehind_
 * keeps track of.
 */
#include "platform/qt/top_level_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include <algorithm>

#include "platform/core/window/input.h"
#include "platform/core/window/menu.h"
#include "platform/core/window/window.h"
#include "platform/qt/desktop_icon_layer.h"
#include "platform/qt/desktop_icon_window.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/owner_window.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/screen_stacking.h"
#include "platform/qt/view_registry.h"

namespace {

constexpr int kIconTop = 2;
// The icon ends at kIconTop + ICON_SIZE, which leaves two pixels free above the caption.
constexpr int kCaptionTop = ICON_SIZE + 4;
constexpr int kCaptionPadding = 8;
const QColor kFrameFace(192, 192, 192);
const QColor kFrameShadow(128, 128, 128);

struct Insets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The frame around the client area, from the layer's geometry.
Insets InsetsOf(HWND window) {
  RECT outer{};
  RECT client{};
  POINT origin{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  ClientToScreen(window, &origin);
  // For an outer rectangle from 100 to 300 with the client origin at 104 and a client width of
  // 192, left is 4 and right is 300 - 104 - 192 = 4.
  return {origin.x - outer.left, origin.y - outer.top, outer.right - origin.x - client.right,
          outer.bottom - origin.y - client.bottom};
}

// Relies on the eight sizing codes being consecutive, from HTLEFT to HTBOTTOMRIGHT.
bool IsResizeHit(LRESULT hit) { return hit >= HTLEFT && hit <= HTBOTTOMRIGHT; }

}  // namespace

// client_ is both a member and a Qt child of this widget. Members are destroyed before the QWidget
// base, so it has left the list of children by the time the base deletes those.
TopLevelView::TopLevelView(HWND window) : WindowView(window), client_(window, this) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(DialogFont());
  clickTimer_.setSingleShot(true);
  // Runs only when no double click stopped the timer; the menu opens where the click was released,
  // not where the pointer is by now.
  QObject::connect(&clickTimer_, &QTimer::timeout, [this] {
    ShowSystemMenu(Window(), POINT{clickAt_.x(), clickAt_.y()});
  });
  firstShow_.setSingleShot(true);
  QObject::connect(&firstShow_, &QTimer::timeout, [this] { show(); });
}

TopLevelView::Face TopLevelView::FaceOf(const WindowInfo& info) const {
  if (info.minimized) return Face::Icon;
  // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared: a window
  // with just a border is frameless.
  if ((info.style & WS_CAPTION) == WS_CAPTION) return Face::Framed;
  return Face::Frameless;
}

// Sets up everything that depends on the face. face_ must be stored before SyncStacking and
// SyncShown run at the end, as both branch on it.
void TopLevelView::ApplyFace(Face face, const WindowInfo& info) {
  Qt::WindowFlags flags;
  switch (face) {
    case Face::Icon:
      flags = Qt::Window | Qt::FramelessWindowHint;
      break;
    case Face::Frameless:
      flags = Qt::Tool | Qt::FramelessWindowHint;
      break;
    case Face::Framed:
      // "#32770" is the window class of dialogs. CustomizeWindowHint turns off Qt's default
      // decorations, so the title bar gets just the buttons that the style bits below ask for.
      flags = (info.className == "#32770" ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
              Qt::WindowTitleHint;
      if (info.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (info.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
      if (info.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
      break;
  }
  face_ = face;
  // Icons and popups appear without taking the focus from the window in use.
  setAttribute(Qt::WA_ShowWithoutActivating, face != Face::Framed);
  if (face == Face::Icon) {
    MakeDesktopIcon(*this);
  } else {
    LeaveDesktopIcon(*this);
    frames_.Unshape(*this);
  }
  // Setting the flags hides the window, so flags that are already in place are not set again.
  if (faceApplied_ && windowFlags() == flags) return;
  faceApplied_ = true;
  setWindowFlags(flags);  // hides the window
  client_.setVisible(face != Face::Icon);
  if (face != Face::Icon) KeepAboveOwner(this, info.owner);
  SyncStacking();
  // Needed because setWindowFlags left the window hidden: a window that the layer has as visible
  // is shown again here.
  SyncShown();
}

TopLevelView::IconLayout TopLevelView::LayoutIcon(const RECT& slot) const {
  const int captionWidth = QFontMetrics(IconCaptionFont()).horizontalAdvance(windowTitle()) + kCaptionPadding;
  const int desktop = GetSystemMetrics(SM_CXSCREEN);
  const int centred = slot.left + ICON_WINDOW_WIDTH / 2 - captionWidth / 2;
  // std::clamp needs a lower bound no greater than the upper one, so a caption as wide as the
  // desktop or wider simply starts at 0.
  const int captionLeft = captionWidth >= desktop ? 0 : std::clamp(centred, 0, desktop - captionWidth);
  const int left = std::min<int>(slot.left, captionLeft);
  const int right = std::max<int>(slot.left + ICON_WINDOW_WIDTH, captionLeft + captionWidth);
  IconLayout layout;
  // Were an icon window 100 wide and the icon 32, a slot at 200 with a caption of 140 would give
  // captionLeft 200 + 50 - 70 = 180 and a window from 180 to 320. The icon would then start at 200
  // - 180 + 34 = 54, centred over the caption.
  layout.window = QRect(left, slot.top, right - left, ICON_WINDOW_HEIGHT);
  layout.iconLeft = slot.left - left + (ICON_WINDOW_WIDTH - ICON_SIZE) / 2;
  layout.caption = QRect(captionLeft - left, kCaptionTop, captionWidth, ICON_WINDOW_HEIGHT - kCaptionTop);
  return layout;
}

// Stores the layout first, since IconSquare and the painting read it. Serves both the layer's
// rectangle and the one a drag has reached, so the caption is kept on the desktop during a drag
// too.
void TopLevelView::PlaceIcon(const RECT& slot) {
  iconLayout_ = LayoutIcon(slot);
  // A fixed size (minimum = maximum) keeps tiling managers from tiling it.
  setFixedSize(iconLayout_.window.size());
  setGeometry(iconLayout_.window);
  update();
}

void TopLevelView::SyncStyle() { ApplyFace(FaceOf(Info()), Info()); }

void TopLevelView::SyncGeometry() {
  const WindowInfo info = Info();
  const Face face = FaceOf(info);
  // Covers a window whose face changed, or was never applied, without a SyncStyle before this
  // call. A Pending press has not moved anything yet, so it does not hold the geometry back below.
  if (face != face_ || !faceApplied_) ApplyFace(face, info);
  if (drag_ != Drag::None && drag_ != Drag::Pending) return;  // the user is moving it
  RECT client{};
  GetClientRect(Window(), &client);
  const Insets insets = InsetsOf(Window());
  switch (face_) {
    case Face::Icon:
      PlaceIcon(info.rect);
      break;
    case Face::Framed:
      // Qt's geometry leaves out the window manager's frame, so the client area is placed: an
      // outer left of 100 with an inset of 4 gives 104.
      setGeometry(info.rect.left + insets.left, info.rect.top + insets.top, client.right, client.bottom);
      if (info.style & WS_THICKFRAME) {
        // Lifts the limits that PlaceIcon or an earlier fixed size left behind; the window could
        // not change size otherwise.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      } else {
        setFixedSize(client.right, client.bottom);
      }
      client_.setGeometry(0, 0, client.right, client.bottom);
      break;
    case Face::Frameless:
      setMinimumSize(0, 0);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      setGeometry(info.rect.left, info.rect.top, info.rect.right - info.rect.left,
                  info.rect.bottom - info.rect.top);
      // Here the widget covers the whole window including its border, so the client area sits
      // inside it by the insets.
      client_.setGeometry(insets.left, insets.top, client.right, client.bottom);
      break;
  }
  update();
}

void TopLevelView::SyncShown() {
  if (!Info().visible) {
    // A first show still waiting would otherwise bring up a window that has been hidden since.
    firstShow_.stop();
    hide();
  } else if (face_ == Face::Icon && !testAttribute(Qt::WA_WState_Created)) {
    // By then the program has given the icon its caption, and with it its
    // width and place: a compositor that places an X11 window once, where
    // it was made (weston), keeps the first place it sees.
    firstShow_.start(0);
  } else {
    show();
  }
}

void TopLevelView::ShowNow() {
  // Does nothing unless a first show is waiting, so it cannot reveal a hidden window.
  if (!firstShow_.isActive()) return;
  firstShow_.stop();
  show();
}

void TopLevelView::SyncText() {
  setWindowTitle(ToQt(Info().text));
  // The icon window is as wide as its caption needs, so a new text calls for a new layout.
  if (face_ == Face::Icon) SyncGeometry();
}

void TopLevelView::SyncStacking() {
  const WindowInfo info = Info();
  // At the top of its group in the layer: to the front, without taking the focus.
  bool raise = false;
  for (HWND other : TopLevelWindows()) {
    WindowInfo otherInfo;
    // Windows that are hidden or in the other topmost group are passed over; the first one left is
    // the top of this window's group and ends the search.
    if (!GetWindowInfo(other, &otherInfo) || !otherInfo.visible || otherInfo.topMost != info.topMost) continue;
    raise = other == Window() && isVisible();
    break;
  }
  if (face_ == Face::Icon) {
    StackDesktopIcon(*this, info.topMost, raise);
  } else if (!testAttribute(Qt::WA_WState_Created)) {
    // The native window is made at the first show, at the place the window
    // has by then: weston places an X11 window only where it was made.
    setWindowFlag(Qt::WindowStaysOnTopHint, info.topMost);
  } else if (windowHandle()) {
    // Set on the native window, because setWindowFlag on the widget would hide it.
    windowHandle()->setFlag(Qt::WindowStaysOnTopHint, info.topMost);
  }
  if (raise) RaiseOnScreen(this);
}

void TopLevelView::Activate() { ActivateOnScreen(this); }

QRect TopLevelView::IconSquare() const {
  return QRect(QPoint(iconLayout_.iconLeft, kIconTop), QSize(ICON_SIZE, ICON_SIZE));
}

// A new frame of an animation is copied onto the icon's square from what the
// X server keeps of it (the widget paints the square where it cannot be);
// the same picture again draws nothing.
void TopLevelView::SyncIcon() {
  if (face_ != Face::Icon) return;
  const IconPicture* picture = pictures_.Of(GetClassWord(Window(), GCW_HICON));
  // Pointers are compared, so the same picture must keep the same address to be recognised.
  if (picture == shown_) return;
  shown_ = picture;
  if (frames_.Show(*this, picture)) {
    squareBehind_ = true;
  } else {
    repaint(IconSquare());  // at once: the frame's own wake-up serves it
  }
}

// Qt shows an exposed part of the window from what it painted last: the
// square is painted anew first when a frame has been shown since.
bool TopLevelView::eventFilter(QObject* watched, QEvent* event) {
  // Schedules a repaint of the square; returning false below lets the event go on to Qt as usual.
  if (squareBehind_ && event->type() == QEvent::Expose && watched == windowHandle()) update(IconSquare());
  return false;
}

void TopLevelView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (face_ == Face::Icon) {
    // Qt's picture is up to date again only when this paint covers the entire square; a partial
    // one leaves the flag set.
    if (QRegion(IconSquare()).subtracted(event->region()).isEmpty()) squareBehind_ = false;
    // A paint within the square needs just the picture, which keeps animation frames cheap;
    // anything larger draws icon and caption.
    if (IconSquare().contains(event->rect())) {
      PaintDesktopIconFrame(painter, shown_, IconSquare().topLeft(), testAttribute(Qt::WA_TranslucentBackground));
    } else {
      PaintIcon(painter);
    }
  } else if (face_ == Face::Frameless) {
    PaintFrame(painter, Info());
  }
}

// The whole icon: the window manager's and the compositor's state are asked
// again here, never for a frame.
void TopLevelView::PaintIcon(QPainter& painter) {
  shown_ = pictures_.Of(GetClassWord(Window(), GCW_HICON));
  PaintDesktopIcon(*this, painter, shown_, IconSquare().topLeft(), iconLayout_.caption, windowTitle());
  frames_.Attach(*this, IconSquare().topLeft(), iconLayout_.caption, !ShowsTransparency(*this),
                 testAttribute(Qt::WA_TranslucentBackground));
  frames_.Reshape(*this, shown_);
  // Installing the same filter twice on one window does not make it run twice, so this may happen
  // at each full paint.
  if (QWindow* window = windowHandle()) window->installEventFilter(this);  // again for a window Qt made anew
}

// A sizing frame: raised grey edges; a thin black line outside with WS_BORDER.
void TopLevelView::PaintFrame(QPainter& painter, const WindowInfo& info) {
  painter.fillRect(rect(), kFrameFace);
  // drawRect with a one-pixel pen covers one pixel more than the rectangle's size: for a widget
  // 100 wide the rectangle is 99, and the outline fills columns 0 to 99.
  QRect edge = rect().adjusted(0, 0, -1, -1);
  if (info.style & WS_BORDER) {
    painter.setPen(Qt::black);
    painter.drawRect(edge);
    edge.adjust(1, 1, -1, -1);
  }
  if (info.style & WS_THICKFRAME) {
    painter.setPen(Qt::white);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    // Drawn after the white lines, so the corners they share come out grey.
    painter.setPen(kFrameShadow);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
  }
}

void TopLevelView::mousePressEvent(QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  // A press of any button ends the menu's move. The release after it finds Drag::None and so does
  // not count as a click on the icon.
  if (drag_ == Drag::MenuMove) {
    EndDrag(global);
    return;
  }
  if (face_ == Face::Icon && event->button() == Qt::RightButton) {
    ShowSystemMenu(Window(), POINT{global.x(), global.y()});
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  if (face_ == Face::Icon) {
    // Not yet known to be a click or a drag: mouseMoveEvent turns it into a move,
    // mouseReleaseEvent into a click.
    drag_ = Drag::Pending;
    dragStart_ = global;
    GetWindowRect(Window(), &dragRect_);
  } else if (face_ == Face::Frameless) {
    // The window itself says what lies under the pointer, so a popup can be dragged wherever it
    // answers HTCAPTION.
    StartDrag(global, SendMessage(Window(), WM_NCHITTEST, 0,
                                  MAKELPARAM(WORD(global.x()), WORD(global.y()))));
  }
}

// Hits other than the caption and the sizing edges start nothing. The rectangle at the press is
// kept, as each later step is reckoned from it.
void TopLevelView::StartDrag(const QPoint& global, LRESULT hit) {
  if (hit != HTCAPTION && !IsResizeHit(hit)) return;
  drag_ = hit == HTCAPTION ? Drag::Move : Drag::Resize;
  dragHit_ = hit;
  dragStart_ = global;
  GetWindowRect(Window(), &dragRect_);
}

void TopLevelView::BeginMenuMove() {
  drag_ = Drag::MenuMove;
  dragStart_ = QCursor::pos();
  GetWindowRect(Window(), &dragRect_);
  // The grabs bring the ending click and the Escape or Return key here wherever the pointer is.
  // Both must be released on each way out, in EndDrag and for Escape.
  grabMouse();
  grabKeyboard();
}

void TopLevelView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  // Small movements still count as a click: 3 across and 4 down make a length of 7, which is
  // compared with Qt's drag distance.
  if (drag_ == Drag::Pending &&
      (global - dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
    drag_ = Drag::Move;
  }
  if (drag_ != Drag::None && drag_ != Drag::Pending) DragTo(global);
}

// Works from the start rectangle and the total distance, so calling it again with the same point
// changes nothing. A move shifts only the widget and leaves the layer to EndDrag; a resize tells
// the layer at every step.
void TopLevelView::DragTo(const QPoint& global) {
  const QPoint delta = global - dragStart_;
  RECT r = dragRect_;
  if (drag_ == Drag::Move || drag_ == Drag::MenuMove) {
    r = {r.left + delta.x(), r.top + delta.y(), r.right + delta.x(), r.bottom + delta.y()};
    if (face_ == Face::Icon) {
      PlaceIcon(r);
    } else {
      move(r.left + (face_ == Face::Framed ? InsetsOf(Window()).left : 0),
           r.top + (face_ == Face::Framed ? InsetsOf(Window()).top : 0));
    }
    return;
  }
  const Insets insets = InsetsOf(Window());
  const int least = 1;
  // Leaves at least one pixel of client area. With insets of 4 on both sides the least width is 9:
  // a left edge at 100 dragged by 250 stops at 291 when the right edge is at 300.
  const int minWidth = insets.left + insets.right + least;
  const int minHeight = insets.top + insets.bottom + least;
  if (dragHit_ == HTLEFT || dragHit_ == HTTOPLEFT || dragHit_ == HTBOTTOMLEFT) {
    r.left = std::min(r.left + delta.x(), r.right - minWidth);
  }
  if (dragHit_ == HTRIGHT || dragHit_ == HTTOPRIGHT || dragHit_ == HTBOTTOMRIGHT) {
    r.right = std::max(r.right + delta.x(), r.left + minWidth);
  }
  if (dragHit_ == HTTOP || dragHit_ == HTTOPLEFT || dragHit_ == HTTOPRIGHT) {
    r.top = std::min(r.top + delta.y(), r.bottom - minHeight);
  }
  if (dragHit_ == HTBOTTOM || dragHit_ == HTBOTTOMLEFT || dragHit_ == HTBOTTOMRIGHT) {
    r.bottom = std::max(r.bottom + delta.y(), r.top + minHeight);
  }
  InputMoveWindow(Window(), r.left, r.top);
  InputResizeWindow(Window(), r.right - r.left, r.bottom - r.top);
  // The widget and its client area are placed here because SyncGeometry returns early while the
  // drag runs.
  setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
  client_.setGeometry(insets.left, insets.top, r.right - r.left - insets.left - insets.right,
                      r.bottom - r.top - insets.top - insets.bottom);
}

void TopLevelView::EndDrag(const QPoint& global) {
  const Drag ended = drag_;
  // Must run before drag_ is cleared, since DragTo tells a move from a resize by it.
  DragTo(global);
  // Cleared before the layer hears of the new place, so that a SyncGeometry in answer is not
  // skipped.
  drag_ = Drag::None;
  if (ended == Drag::MenuMove) {
    releaseMouse();
    releaseKeyboard();
  }
  // A resize needs no report here, as DragTo has already given the layer its last rectangle.
  if (ended == Drag::Move || ended == Drag::MenuMove) {
    const QPoint delta = global - dragStart_;
    InputMoveWindow(Window(), dragRect_.left + delta.x(), dragRect_.top + delta.y());
  }
}

void TopLevelView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint global = event->globalPosition().toPoint();
  if (drag_ == Drag::Pending) {
    drag_ = Drag::None;
    clickAt_ = global;
    // The click waits for the double-click interval, because a second click in that time opens the
    // icon instead of the menu.
    clickTimer_.start(QApplication::doubleClickInterval());
  } else if (drag_ == Drag::Move || drag_ == Drag::Resize) {
    EndDrag(global);
  }
}

void TopLevelView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (face_ != Face::Icon || event->button() != Qt::LeftButton) return;
  // The first click of the pair has started the timer; the menu would pop up over the opened
  // window if it ran out.
  clickTimer_.stop();
  drag_ = Drag::None;
  InputOpenIcon(Window());
}

void TopLevelView::keyPressEvent(QKeyEvent* event) {
  if (drag_ == Drag::MenuMove && event->key() == Qt::Key_Escape) {
    // Cancels the move: the layer was never told of it, so SyncGeometry puts the window back,
    // which works only once drag_ is None.
    drag_ = Drag::None;
    releaseMouse();
    releaseKeyboard();
    SyncGeometry();
    return;
  }
  if (drag_ == Drag::MenuMove && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    EndDrag(QCursor::pos());
    return;
  }
  QWidget::keyPressEvent(event);
}

void TopLevelView::moveEvent(QMoveEvent* event) {
  // The window manager moved a framed window: the layer follows.
  if (!event->spontaneous() || face_ != Face::Framed || drag_ != Drag::None) return;
  const Insets insets = InsetsOf(Window());
  RECT now{};
  GetWindowRect(Window(), &now);
  const int left = x() - insets.left;
  const int top = y() - insets.top;
  // A place the layer already has is not sent back, so its own moves do not return as the user's.
  if (left != now.left || top != now.top) InputMoveWindow(Window(), left, top);
}

// Qt never closes the window itself. The request becomes an SC_CLOSE command for the layer, or is
// dropped when the window has no system menu.
void TopLevelView::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (Info().style & WS_SYSMENU) InputMenuCommand(Window(), SC_CLOSE);
}

// Only the layer minimizes the icon, its popups and dialogs: the icon is the
// minimized face itself, and a dialog has no minimize button. A window
// manager that minimizes one anyway (ignoring the hints, or together with a
// dialog transient for it) gets it back at once.
void TopLevelView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized)) return;
  const WindowInfo info = Info();
  // A hidden window is left alone, and so is a framed window that is not a dialog, which may be
  // minimized this way.
  if (!info.visible || (face_ == Face::Framed && !info.isDialog)) return;
  // Put off until the event loop runs again, then checked anew as the state may have changed; with
  // `this` as context, the call is dropped if the view is gone.
  QTimer::singleShot(0, this, [this] {
    if (!(windowState() & Qt::WindowMinimized) || !Info().visible) return;
    // Clears only the minimized bit, so a maximized state survives.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
  });
}
