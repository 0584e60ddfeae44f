#pragma once

// The size of an exported page: width and height in pixels or millimetres (at 96 dpi),
// opening with the size given (the one chosen last), proportions kept unless the user
// unties them. The format follows from the file name chosen before.

#include "data/GraphSettings.h"

#include <QDialog>
#include <QSize>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace talvero {

class PageExportDialog : public QDialog {
    Q_OBJECT
public:
    PageExportDialog(const QString& path, const ExportSize& initial, QWidget* parent = nullptr);

    // The size chosen in the unit chosen, as it is remembered.
    ExportSize ChosenSize() const;

    // The size chosen, in 96-dpi pixels.
    QSize PixelSize() const;
    void SetPixelSize(const QSize& pixels);
    // Whether width and height are given in millimetres.
    bool InMillimetres() const;
    void SetInMillimetres(bool millimetres);

    QDoubleSpinBox* WidthBox() const { return width_; }
    QDoubleSpinBox* HeightBox() const { return height_; }
    QCheckBox* KeepProportionsBox() const { return keep_; }

private:
    double PerPixel() const; // units per pixel
    void UnitChanged();
    void WidthChanged();
    void HeightChanged();

    QDoubleSpinBox* width_;
    QDoubleSpinBox* height_;
    QComboBox* unit_;
    QCheckBox* keep_;
    double ratio_; // height ÷ width of the page on screen
    bool millimetres_ = false;
    bool updating_ = false;
};

} // namespace talvero
