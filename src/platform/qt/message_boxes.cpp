/*
 * Shows the layer's message boxes as QMessageBox widgets, kept in a map under their box number.
 * Open turns the style bits into an icon and buttons and returns without waiting for the user. The
 * finished signal later turns the clicked button into an ID for AnswerMessageBox. The map owns
 * each box until Close erases it.
 */
#include "platform/qt/message_boxes.h"

#include <QAbstractButton>

#include "platform/core/window/input.h"
#include "platform/core/window/messagebox.h"
#include "platform/qt/owner_window.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/screen_stacking.h"

namespace {

QMessageBox::Icon IconOf(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButtons ButtonsOf(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNO: return QMessageBox::Yes | QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

int AnswerOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    // Covers Cancel, and also NoButton, which standardButton gives when there is no standard
    // button to report.
    default: return IDCANCEL;
  }
}

}  // namespace

void MessageBoxes::Open(int box, const MessageBoxRequest& request) {
  auto dialog = std::make_unique<QMessageBox>(IconOf(request.style), ToQt(request.caption),
                                              ToQt(request.text), ButtonsOf(request.style));
  dialog->setTextFormat(Qt::PlainText);
  dialog->setFont(DialogFont());
  QMessageBox* shown = dialog.get();
  QObject::connect(shown, &QMessageBox::finished, [box, shown] {
    AnswerMessageBox(box, AnswerOf(shown->standardButton(shown->clickedButton())));
  });
  shown->setWindowModality(Qt::NonModal);
  KeepAboveOwner(shown, request.owner);
  shown->show();
  // Activate looks the box up in the map, so it has to be stored first.
  open_[box] = std::move(dialog);
  Activate(box);
}

void MessageBoxes::Activate(int box) {
  auto found = open_.find(box);
  if (found == open_.end()) return;
  ActivateOnScreen(found->second.get());
}

// Erasing destroys the widget and so takes it off the screen; an unknown number does nothing.
void MessageBoxes::Close(int box) { open_.erase(box); }
