#pragma once

#include <QDialog>

namespace talvero {

// "Wait please..." shown while a recorder command runs; the command sets the caption.
class TfrmWait : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWait(const QString& caption, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace talvero
