#pragma once

// A caption written upwards, rotated by 90°, beside a grid's rows.

#include <QWidget>

namespace talvero {

class VerticalLabel : public QWidget {
    Q_OBJECT
public:
    explicit VerticalLabel(const QString& text, QWidget* parent = nullptr);
    QString text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace talvero
