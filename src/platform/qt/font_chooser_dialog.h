// The font chooser: a family list (fixed-pitch families only when asked,
// counting the Japanese ones whose half-width letters all take one cell), a
// size list in points and a sample.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>

class FontChooserDialog : public QDialog {
 public:
  FontChooserDialog(bool fixedPitchOnly, const QFont& initial);

  QString Family() const;
  int PixelSize() const;  // the character height chosen

 private:
  void ShowSample();

  QListWidget families_;
  QListWidget sizes_;
  QLabel sample_;
};
