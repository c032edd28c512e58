/*
 * Builds a dialog of a family list, a size list and a sample label that follows both. The
 * constructor fills the lists and selects the rows for the initial font before it connects the row
 * signals, so the sample is first drawn by the explicit call at the end. Sizes are shown in points
 * but come in and go out as pixels, converted with the primary screen's resolution.
 */
#include "platform/qt/font_chooser_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_text.h"
#include "platform/core/text/platform_texts.h"

namespace {

constexpr int kPointSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr double kPointsPerInch = 72.0;

double PixelsPerPoint() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // At 96 dots per inch this is 96 / 72, about 1.33; without a screen it is 1.
  return (screen ? screen->logicalDotsPerInchY() : kPointsPerInch) / kPointsPerInch;
}

// A face the program can keep: its name has a Shift-JIS form of at most 31 bytes.
bool Storable(const QString& family) {
  const std::optional<std::string> bytes = FromQt(family);
  return bytes && bytes->size() < 32;
}

}  // namespace

FontChooserDialog::FontChooserDialog(bool fixedPitchOnly, const QFont& initial) {
  namespace t = platform_texts;
  setWindowTitle(ToQt(t::kFontChooserTitle));
  for (const QString& family : QFontDatabase::families()) {
    if (Storable(family) && (!fixedPitchOnly || IsFixedPitchFamily(family))) families_.addItem(family);
  }
  // Rows must stay in the order of kPointSizes, since a row number is used as its index.
  for (const int points : kPointSizes) sizes_.addItem(QString::number(points));

  const auto found = families_.findItems(initial.family(), Qt::MatchFixedString);
  // The match ignores case; an unknown family falls back to the first row.
  families_.setCurrentRow(found.isEmpty() ? 0 : families_.row(found.first()));
  const int initialPoints = int(std::lround(initial.pixelSize() / PixelsPerPoint()));
  int nearest = 0;
  for (int row = 0; row < sizes_.count(); ++row) {
    // The strict comparison keeps the smaller size on a tie: 13 points selects 12, not 14.
    if (std::abs(kPointSizes[row] - initialPoints) < std::abs(kPointSizes[nearest] - initialPoints)) nearest = row;
  }
  sizes_.setCurrentRow(nearest);

  sample_.setTextFormat(Qt::PlainText);
  sample_.setText(QStringLiteral("AaBbYyZz 0123 \u3042\u30A2\u4E9C"));
  sample_.setMinimumHeight(64);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  QObject::connect(&families_, &QListWidget::currentRowChanged, [this] { ShowSample(); });
  QObject::connect(&sizes_, &QListWidget::currentRowChanged, [this] { ShowSample(); });

  auto* faceLabel = new QLabel(ToQt(t::kFontChooserFace), this);
  faceLabel->setBuddy(&families_);
  auto* sizeLabel = new QLabel(ToQt(t::kFontChooserSize), this);
  sizeLabel->setBuddy(&sizes_);
  auto* sampleBox = new QGroupBox(ToQt(t::kFontChooserSample), this);
  (new QGridLayout(sampleBox))->addWidget(&sample_);

  // The layouts give the member widgets a parent, but as members they are destroyed before QDialog
  // deletes its children, so none is deleted twice.
  auto* layout = new QGridLayout(this);
  layout->addWidget(faceLabel, 0, 0);
  layout->addWidget(sizeLabel, 0, 1);
  layout->addWidget(&families_, 1, 0);
  layout->addWidget(&sizes_, 1, 1);
  layout->addWidget(sampleBox, 2, 0, 1, 2);
  layout->addWidget(buttons, 3, 0, 1, 2);
  layout->setColumnStretch(0, 3);
  layout->setColumnStretch(1, 1);
  resize(420, 360);
  ShowSample();
}

QString FontChooserDialog::Family() const {
  const QListWidgetItem* item = families_.currentItem();
  return item ? item->text() : QString();
}

int FontChooserDialog::PixelSize() const {
  // With no current row currentRow is -1, which becomes the first size. At 96 dots per inch, 12
  // points give 16 pixels.
  const int row = std::max(0, sizes_.currentRow());
  return std::max(1, int(std::lround(kPointSizes[row] * PixelsPerPoint())));
}

void FontChooserDialog::ShowSample() {
  QFont font(Family());
  font.setPixelSize(PixelSize());
  sample_.setFont(font);
}
