#pragma once

// "Setup Display info": what the recorder says about itself, in four lines.

#include "data/Records.h"

#include <QDialog>
#include <QStringList>

class QLabel;

namespace talvero {

// Serial number, then whether the wind, temperature and external sensors are there.
QStringList DisplayInfoLines(const SettingTyp& setup);

class TfrmDispInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDispInfo(QWidget* parent = nullptr);

    void SetLines(const QStringList& lines);
    QStringList Lines() const;

private:
    QLabel* lines_[4] = {};
};

} // namespace talvero
