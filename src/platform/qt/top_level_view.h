// A top-level window of the layer as a Qt window, in one of three faces:
// - an icon: a small frameless window holding the class icon with the caption
//   under it (a minimized window); a click opens the system menu, a double
//   click asks to open the icon, dragging moves it;
// - framed: a window with the window manager's caption bar (dialogs);
// - frameless: a popup with its own border and sizing frame, moved by
//   dragging where the window's hit test answers HTCAPTION.
#pragma once

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "platform/qt/icon_pictures.h"
#include "platform/qt/server_frames.h"
#include "platform/qt/surface.h"
#include "platform/qt/window_view.h"

class TopLevelView : public QWidget, public WindowView {
 public:
  enum class Face { Icon, Framed, Frameless };

  explicit TopLevelView(HWND window);

  QWidget* Widget() override { return this; }
  QWidget* ChildHost() override { return &client_; }

  void SyncGeometry() override;
  void SyncShown() override;
  void SyncText() override;
  void SyncStyle() override;
  void SyncEnabled() override {}  // the layer drops input to a disabled window
  void SyncIcon() override;
  void SyncStacking() override;
  void ShowNow() override;

  // The system menu's "move": the window follows the mouse until a click.
  void BeginMenuMove();
  // Brings a dialog to the front with the keyboard focus.
  void Activate();

  Face CurrentFace() const { return face_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  enum class Drag { None, Pending, Move, Resize, MenuMove };

  Face FaceOf(const WindowInfo& info) const;
  void ApplyFace(Face face, const WindowInfo& info);
  // The icon stays on its slot; the caption is centred under it but kept on
  // the desktop, and the window spans both.
  struct IconLayout {
    QRect window;   // on the screen
    int iconLeft = 0;
    QRect caption;  // in the window
  };
  IconLayout LayoutIcon(const RECT& slot) const;
  void PlaceIcon(const RECT& slot);
  QRect IconSquare() const;  // in the window
  void PaintIcon(QPainter& painter);
  void PaintFrame(QPainter& painter, const WindowInfo& info);
  void StartDrag(const QPoint& global, LRESULT hit);
  void DragTo(const QPoint& global);
  void EndDrag(const QPoint& global);

  Surface client_;
  Face face_ = Face::Framed;
  IconLayout iconLayout_;
  IconPictures pictures_;
  const IconPicture* shown_ = nullptr;  // the picture on the screen now
  ServerFrames frames_;
  bool squareBehind_ = false;           // Qt's own picture of the square is an older frame
  bool faceApplied_ = false;
  Drag drag_ = Drag::None;
  LRESULT dragHit_ = 0;
  QPoint dragStart_;
  RECT dragRect_{};
  QTimer clickTimer_;  // a single click opens the menu once no double click follows
  QTimer firstShow_;   // an icon's first show, once the program waits for messages again
  QPoint clickAt_;
};
