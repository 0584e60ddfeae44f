#pragma once

// Pixels of a widget, as grabbed, that are not near white: a graph page left white has
// almost none.

#include <QImage>
#include <QWidget>

namespace talvero::test {

inline int InkOf(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 200) ++ink;
    return ink;
}

} // namespace talvero::test
