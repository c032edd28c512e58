// Keys and mouse presses on the program's widgets: the keys the layer acts
// on (Enter, Escape, Tab, the arrows on buttons) go to it as InputKey; input
// to a window the layer has disabled (an owner under a modal dialog) is
// dropped, and a press on it brings the modal dialog or box to the front.
#pragma once

#include <QObject>

class KeyRouter : public QObject {
 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
};
