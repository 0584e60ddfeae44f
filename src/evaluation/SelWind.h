#pragma once

// "Select wind classes": the range of wind classes the evaluation report sums and prints.

#include <QDialog>

class QSpinBox;

namespace talvero {

class Interaction;

class TfrmSelWind : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelWind(int windClassCount, QWidget* parent = nullptr);

    void SetRange(int first, int last);
    // The chosen range, the smaller class first.
    int First() const;
    int Last() const;

    // Asks for the range; on OK stores it in first/last and returns true, on Cancel leaves
    // them as they were.
    static bool Choose(Interaction& ui, int windClassCount, int& first, int& last,
                       QWidget* parent = nullptr);

private:
    QSpinBox* editFirst_ = nullptr;
    QSpinBox* editLast_ = nullptr;
};

} // namespace talvero
