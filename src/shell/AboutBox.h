#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace talvero {

// "Info": product name, version, build, legal notice and comments of the program. With
// the OK button disabled it is also the start-up splash.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Build = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillFromVersionData();
};

} // namespace talvero
