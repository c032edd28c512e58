// The frames of a desktop icon's animation as the X server keeps them: each
// picture goes once into a pixmap of the window's depth, painted as the
// widget paints the icon's square, and its shape once into a list of
// rectangles. Showing a frame is then a copy of that pixmap onto the window
// (and, for a shaped window, one shape request): no repaint of the widget,
// no round trip, no allocation.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "platform/qt/icon_pictures.h"

class ServerFrames {
 public:
  ServerFrames() = default;
  ~ServerFrames();
  ServerFrames(const ServerFrames&) = delete;
  ServerFrames& operator=(const ServerFrames&) = delete;

  // At each whole paint of the icon: where the icon's square and the caption
  // box are, whether the window is cut to them, whether its background is
  // transparent. The window itself is asked of the X server only when Qt
  // has made a new one.
  void Attach(QWidget& view, QPoint iconAt, const QRect& captionBox, bool shaped, bool transparent);

  // Cuts the window to `picture` and the caption box when it is shaped,
  // else shows all of it.
  void Reshape(QWidget& view, const IconPicture* picture);
  // The window uncut, as it leaves the desktop icon's face.
  void Unshape(const QWidget& view);

  // Shows `picture` in the icon's square (the window cut to it when shaped).
  // False when the pixels could not be sent this way (a window Qt made since
  // the last whole paint, a visual of another pixel layout): the widget
  // paints the square then.
  bool Show(const QWidget& view, const IconPicture* picture);

 private:
  struct Slot {
    std::uint64_t pixelsOf = 0;  // the picture its pixmap holds, 0 for none yet
    xcb_pixmap_t pixmap = XCB_NONE;
    std::uint64_t shapeOf = 0;   // the picture its shape is of
    std::uint64_t shapeLayout = 0;
    std::vector<xcb_rectangle_t> shape;
  };

  bool Attached(const QWidget& view) const;
  void Learn(QWidget& view);
  void DropPixmaps();
  Slot& SlotOf(const IconPicture* picture);
  const std::vector<xcb_rectangle_t>& ShapeIn(Slot& slot, const IconPicture* picture);
  void SendShape(const std::vector<xcb_rectangle_t>& shape);
  void Fill(Slot& slot, const IconPicture* picture);

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = XCB_NONE;  // the window learnt last
  std::uint32_t events_ = 0;        // the events Qt asked for on it
  std::uint8_t depth_ = 0;
  bool wordPixels_ = false;         // its pixels are 32-bit words of 8-bit channels, as QImage's
  xcb_gcontext_t gc_ = XCB_NONE;    // for the depth, without graphics exposures
  QPoint iconAt_;
  QRect captionBox_;
  bool shaped_ = false;
  bool transparent_ = false;
  bool serves_ = false;             // frames are copied from pixmaps
  std::uint64_t layout_ = 0;        // counts the whole paints
  bool cut_ = false;                // the window has the shape `sent_`
  std::vector<xcb_rectangle_t> sent_;
  std::vector<Slot> slots_;         // by picture place, the last one for no picture
};
