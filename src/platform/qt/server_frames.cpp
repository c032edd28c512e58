/*
 * Caches icon frames as pixmaps and shape lists on the X server connection Qt uses, and shows them
 * with plain xcb requests. Attach has to run first: it learns the window, its depth and its pixel
 * layout, and starts a new layout count. Reshape and Show then work from the picture's slot, whose
 * pixels are tied to the picture's serial and whose shape is tied to the layout as well. A window
 * Qt has made anew fails the Attached test until the next Attach.
 */
#include "platform/qt/server_frames.h"

#include <QImage>
#include <QPainter>
#include <QSysInfo>

#include <xcb/shape.h>

#include <algorithm>
#include <cstdlib>

#include "platform/qt/desktop_icon_window.h"
#include "platform/qt/x11_connection.h"

namespace {

// Differs from 0, which marks a slot with nothing in it, so "no picture" can be cached like a real
// one. Picture serials must take neither value.
constexpr std::uint64_t kNoPicture = ~std::uint64_t(0);

std::uint64_t KeyOf(const IconPicture* picture) { return picture ? picture->serial : kNoPicture; }

// Whether the server's pixels of `visual` at `depth` are 32-bit words with
// 8-bit red, green and blue (and alpha at depth 32) in the byte order of
// this machine: the layout of QImage's RGB32 and ARGB32 pictures.
bool HoldsWordPixels(const xcb_setup_t* setup, xcb_visualid_t visual, std::uint8_t depth) {
  if (depth != 24 && depth != 32) return false;
  const bool lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  // xcb_put_image sends the bytes as they lie in memory, with no swapping, so both orders must
  // agree.
  if (lsbFirst != (QSysInfo::ByteOrder == QSysInfo::LittleEndian)) return false;
  bool words = false;
  for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format)) {
    // Depth 24 does not by itself mean 32 bits per pixel; a server may pack it into 3 bytes, and
    // QImage's rows would not fit.
    if (format.data->depth == depth) words = format.data->bits_per_pixel == 32;
  }
  if (!words) return false;
  for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
    for (auto d = xcb_screen_allowed_depths_iterator(screen.data); d.rem; xcb_depth_next(&d)) {
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
        if (v.data->visual_id != visual) continue;
        return d.data->depth == depth && v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
               v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
      }
    }
  }
  return false;
}

}  // namespace

ServerFrames::~ServerFrames() {
  // Checked before any xcb call, since requests on a closed connection would touch freed memory.
  if (!connection_ || X11Connection() != connection_) return;  // the connection went with Qt
  DropPixmaps();
  if (gc_ != XCB_NONE) xcb_free_gc(connection_, gc_);
  xcb_flush(connection_);
}

void ServerFrames::Attach(QWidget& view, QPoint iconAt, const QRect& captionBox, bool shaped, bool transparent) {
  connection_ = X11Connection();
  Learn(view);
  if (transparent != transparent_) {
    // The pixels were painted for the other kind of background. Zero makes Show fill the slot
    // again, while the pixmap itself is reused.
    for (Slot& slot : slots_) slot.pixelsOf = 0;
  }
  transparent_ = transparent;
  // The pixmap is exactly ICON_SIZE pixels square, so a scaled view cannot use it, and depth 32
  // must go together with a transparent background.
  serves_ = wordPixels_ && (depth_ == 32) == transparent && view.devicePixelRatio() == 1.0;
  iconAt_ = iconAt;
  captionBox_ = captionBox;
  shaped_ = shaped;
  // Outdates the cached shapes, which contain the icon's position and the caption box; cached
  // pixels do not depend on either.
  ++layout_;
}

// The window's depth, visual and event mask: one round trip for a window Qt
// has newly made.
void ServerFrames::Learn(QWidget& view) {
  // internalWinId gives 0 when there is no native window yet, where winId would create one.
  const auto window = xcb_window_t(view.internalWinId());
  if (!connection_ || window == XCB_NONE) {
    window_ = XCB_NONE;
    return;
  }
  if (window == window_) return;
  // Stays unset until both replies are in, so a failed query leaves the view unattached and the
  // next Attach asks again. A new window has no shape yet, hence cut_ is cleared.
  window_ = XCB_NONE;
  cut_ = false;
  // Both requests go out before either reply is read, so the two share one wait.
  const auto attributesAsked = xcb_get_window_attributes(connection_, window);
  const auto geometryAsked = xcb_get_geometry(connection_, window);
  const XReply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection_, attributesAsked, nullptr), std::free);
  const XReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection_, geometryAsked, nullptr),
                                                  std::free);
  if (!attributes || !geometry) return;
  // Pixmaps and the graphics context fit one depth. A new window of the same depth keeps them and
  // all the frames already filled.
  if (geometry->depth != depth_ || gc_ == XCB_NONE) {
    DropPixmaps();
    if (gc_ != XCB_NONE) xcb_free_gc(connection_, gc_);
    depth_ = geometry->depth;
    gc_ = xcb_generate_id(connection_);
    const std::uint32_t noExposures = 0;  // a copy would otherwise report back
    xcb_create_gc(connection_, gc_, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  }
  events_ = attributes->your_event_mask;
  wordPixels_ = HoldsWordPixels(xcb_get_setup(connection_), attributes->visual, depth_);
  window_ = window;
}

// Shape lists stay valid, as they live in this program and not on the server.
void ServerFrames::DropPixmaps() {
  for (Slot& slot : slots_) {
    if (slot.pixmap != XCB_NONE) xcb_free_pixmap(connection_, slot.pixmap);
    slot.pixmap = XCB_NONE;
    slot.pixelsOf = 0;
  }
}

bool ServerFrames::Attached(const QWidget& view) const {
  return window_ != XCB_NONE && xcb_window_t(view.internalWinId()) == window_;
}

void ServerFrames::Reshape(QWidget& view, const IconPicture* picture) {
  if (!Attached(view)) return;
  if (shaped_) {
    // This merely queues the request; it leaves with the next flush of the connection.
    SendShape(ShapeIn(SlotOf(picture), picture));
  } else {
    Unshape(view);
  }
}

void ServerFrames::Unshape(const QWidget& view) {
  if (!Attached(view) || !cut_) return;
  // A mask of none removes the bounding shape, so the whole window shows again.
  xcb_shape_mask(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, window_, 0, 0, XCB_NONE);
  cut_ = false;
}

bool ServerFrames::Show(const QWidget& view, const IconPicture* picture) {
  if (!Attached(view)) return false;
  Slot& slot = SlotOf(picture);
  // The shape goes before the copy, because the server clips the copy to the shape in force and
  // newly uncovered parts would miss their pixels. It is sent even when serves_ is false and the
  // widget has to paint.
  if (shaped_) SendShape(ShapeIn(slot, picture));
  if (serves_) {
    if (slot.pixelsOf != KeyOf(picture)) Fill(slot, picture);
    xcb_copy_area(connection_, slot.pixmap, window_, gc_, 0, 0, std::int16_t(iconAt_.x()),
                  std::int16_t(iconAt_.y()), ICON_SIZE, ICON_SIZE);
  }
  // Without the flush the requests could sit in xcb's buffer and the frame would appear late.
  xcb_flush(connection_);
  return serves_;
}

ServerFrames::Slot& ServerFrames::SlotOf(const IconPicture* picture) {
  // Sized once and never again, so references to slots stay valid. A picture's place must be below
  // kKept, the index used for no picture.
  if (slots_.empty()) slots_.resize(IconPictures::kKept + 1);
  return slots_[picture ? picture->place : IconPictures::kKept];
}

const std::vector<xcb_rectangle_t>& ServerFrames::ShapeIn(Slot& slot, const IconPicture* picture) {
  // A place can pass to another picture, so the serial is compared and not just the slot.
  if (slot.shapeOf != KeyOf(picture) || slot.shapeLayout != layout_) {
    slot.shape.clear();
    for (const QRect& r : DesktopIconShape(picture, iconAt_, captionBox_)) {
      slot.shape.push_back({std::int16_t(r.x()), std::int16_t(r.y()), std::uint16_t(r.width()),
                            std::uint16_t(r.height())});
    }
    slot.shapeOf = KeyOf(picture);
    slot.shapeLayout = layout_;
  }
  return slot.shape;
}

// The shape, unless the window has it already, with exposures deselected for
// that one request: what it newly shows is painted right after, and a report
// of it would wake the program once more.
void ServerFrames::SendShape(const std::vector<xcb_rectangle_t>& shape) {
  if (cut_ && shape.size() == sent_.size() &&
      std::equal(shape.begin(), shape.end(), sent_.begin(), [](const xcb_rectangle_t& a, const xcb_rectangle_t& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
      })) {
    return;
  }
  // These three requests must stay in this order: the mask without exposures, the shape, then the
  // mask Learn read, or the window would stay without exposure events.
  const std::uint32_t quiet = events_ & ~std::uint32_t(XCB_EVENT_MASK_EXPOSURE);
  xcb_change_window_attributes(connection_, window_, XCB_CW_EVENT_MASK, &quiet);
  xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, window_, 0,
                       0, std::uint32_t(shape.size()), shape.data());
  xcb_change_window_attributes(connection_, window_, XCB_CW_EVENT_MASK, &events_);
  sent_.assign(shape.begin(), shape.end());
  cut_ = true;
}

// The picture's square into its pixmap, painted as the widget paints it.
void ServerFrames::Fill(Slot& slot, const IconPicture* picture) {
  if (slot.pixmap == XCB_NONE) {
    slot.pixmap = xcb_generate_id(connection_);
    xcb_create_pixmap(connection_, depth_, slot.pixmap, window_, ICON_SIZE, ICON_SIZE);
  }
  // Both formats take 4 bytes per pixel with unpadded rows, which is the size xcb_put_image
  // expects for 32-bit pixels.
  QImage square(ICON_SIZE, ICON_SIZE, transparent_ ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  {
    // The painter's scope ends before the bits are read, so painting is finished by then.
    QPainter painter(&square);
    PaintDesktopIconFrame(painter, picture, QPoint(0, 0), transparent_);
  }
  xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, slot.pixmap, gc_, ICON_SIZE, ICON_SIZE, 0, 0, 0, depth_,
                std::uint32_t(square.sizeInBytes()), square.constBits());
  slot.pixelsOf = KeyOf(picture);
}
