#pragma once

// "Select time history" of the recorder's list: a plain list the caller fills; the
// caller reads the selected line's index after OK.

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace talvero {

class TfrmSelTimeHist : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelTimeHist(QWidget* parent = nullptr);

    // Fills the list and selects the first line.
    void setLines(const QStringList& lines);
    // The heading above the peak values ("Max. amplitude [µm]" unless told otherwise).
    void setPeakHeading(const QString& heading);
    int selectedIndex() const; // -1 when no line is selected

    QListWidget* listBox() const { return list_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

private:
    QListWidget* list_;
    QLabel* peakHeading_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

} // namespace talvero
