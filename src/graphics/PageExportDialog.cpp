/*
 * Asks for the size of an exported page and keeps width, height and unit consistent. The spin
 * boxes hold the size in the unit chosen, and PixelSize and SetPixelSize convert through PerPixel.
 * UnitChanged reads the pixel size in the old unit before it switches, so a change of unit keeps
 * the page's size. With proportions kept, a change in either box sets the other from the fixed
 * height-to-width ratio, and updating_ stops the two handlers from setting each other back and
 * forth.
 */
#include "graphics/PageExportDialog.h"

#include "graphics/GraphExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <cmath>

namespace talvero {

namespace {

// Millimetres per export pixel; at 96 pixels per inch one pixel is about 0.265 mm.
constexpr double MillimetresPerPixel = 25.4 / ExportPixelsPerInch;

QString FormatName(const QString& path) {
    switch (PageFormatOf(path)) {
    case PageFileFormat::Png:
        return QStringLiteral("PNG image");
    case PageFileFormat::Pdf:
        return QStringLiteral("PDF document");
    case PageFileFormat::Svg:
        return QStringLiteral("SVG drawing");
    case PageFileFormat::Unknown:
        break;
    }
    // An unknown extension leaves the format label blank.
    return QString();
}

} // namespace

PageExportDialog::PageExportDialog(const QString& path, const ExportSize& initial, QWidget* parent)
    : QDialog(parent), width_(new QDoubleSpinBox(this)), height_(new QDoubleSpinBox(this)),
      unit_(new QComboBox(this)), keep_(new QCheckBox(QStringLiteral("&Keep proportions"), this)),
      ratio_(initial.Width > 0 && initial.Height > 0 ? initial.Height / initial.Width
                                                     : 300.0 / 435.0) {
    setWindowTitle(QStringLiteral("Export page"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("File:"), new QLabel(QFileInfo(path).fileName(), this));
    form->addRow(QStringLiteral("Format:"), new QLabel(FormatName(path), this));
    unit_->addItems({QStringLiteral("pixels"), QStringLiteral("mm")});
    auto* size = new QHBoxLayout;
    size->addWidget(width_);
    size->addWidget(new QLabel(QStringLiteral("×"), this));
    size->addWidget(height_);
    size->addWidget(unit_);
    form->addRow(QStringLiteral("Size:"), size);
    form->addRow(QString(), keep_);
    keep_->setChecked(true);
    width_->setObjectName(QStringLiteral("PageWidth"));
    height_->setObjectName(QStringLiteral("PageHeight"));
    unit_->setObjectName(QStringLiteral("PageUnit"));
    width_->setAccessibleName(QStringLiteral("Width"));
    height_->setAccessibleName(QStringLiteral("Height"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The unit is set while both boxes still hold zero, so UnitChanged has no size to convert and
    // only sets decimals, range and suffix; the values given are then taken as they stand in that
    // unit.
    SetInMillimetres(initial.Millimetres);
    {
        const QSignalBlocker blockWidth(width_), blockHeight(height_);
        width_->setValue(initial.Width);
        height_->setValue(initial.Height);
    }
    connect(unit_, &QComboBox::currentIndexChanged, this, &PageExportDialog::UnitChanged);
    connect(width_, &QDoubleSpinBox::valueChanged, this, &PageExportDialog::WidthChanged);
    connect(height_, &QDoubleSpinBox::valueChanged, this, &PageExportDialog::HeightChanged);
}

double PageExportDialog::PerPixel() const {
    return millimetres_ ? MillimetresPerPixel : 1.0;
}

QSize PageExportDialog::PixelSize() const {
    // Rounds to whole pixels: 115.1 mm ÷ 0.2646 mm per pixel gives 435.
    return {static_cast<int>(std::lround(width_->value() / PerPixel())),
            static_cast<int>(std::lround(height_->value() / PerPixel()))};
}

void PageExportDialog::SetPixelSize(const QSize& pixels) {
    // Blocked so the proportion handlers do not rescale one box from the other while both are
    // being set.
    const QSignalBlocker blockWidth(width_), blockHeight(height_);
    width_->setValue(pixels.width() * PerPixel());
    height_->setValue(pixels.height() * PerPixel());
}

ExportSize PageExportDialog::ChosenSize() const {
    return {width_->value(), height_->value(), millimetres_};
}

bool PageExportDialog::InMillimetres() const {
    return millimetres_;
}

void PageExportDialog::SetInMillimetres(bool millimetres) {
    unit_->setCurrentIndex(millimetres ? 1 : 0);
    UnitChanged();
}

void PageExportDialog::UnitChanged() {
    // Taken before millimetres_ changes, so the values still convert with the old unit; a zero
    // width gives no size to carry over.
    const QSize pixels = width_->value() > 0 ? PixelSize() : QSize();
    millimetres_ = unit_->currentIndex() == 1;
    for (QDoubleSpinBox* box : {width_, height_}) {
        const QSignalBlocker block(box);
        box->setDecimals(millimetres_ ? 1 : 0);
        // The range spans 1 to MostExportPixels pixels, expressed in the new unit.
        box->setRange(1 * PerPixel(), MostExportPixels * PerPixel());
        box->setSuffix(millimetres_ ? QStringLiteral(" mm") : QStringLiteral(" px"));
    }
    if (!pixels.isEmpty()) SetPixelSize(pixels);
}

void PageExportDialog::WidthChanged() {
    // While updating_ is set, the other box's handler returns at once instead of setting this box
    // back.
    if (!keep_->isChecked() || updating_) return;
    updating_ = true;
    // With ratio 300 ÷ 435, a width of 870 gives a height of 600.
    height_->setValue(width_->value() * ratio_);
    updating_ = false;
}

void PageExportDialog::HeightChanged() {
    if (!keep_->isChecked() || updating_) return;
    updating_ = true;
    // The ratio has no unit, so it holds in pixels and millimetres alike; a height of 600 gives
    // back a width of 870.
    width_->setValue(height_->value() / ratio_);
    updating_ = false;
}

} // namespace talvero
