#pragma once

// "Archive store...": where the tables are kept, the embedded files in the data folder or
// a PostgreSQL server the team shares. The choice is written to the settings file and is
// used from the next start; no password is asked for or kept here.

#include "database/ArchiveSettings.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace talvero {

class Interaction;

class TArchiveStoreDlg : public QDialog {
    Q_OBJECT
public:
    TArchiveStoreDlg(const ArchiveSettings& settings, Interaction* ui, QWidget* parent = nullptr);

    // The settings as shown; valid after accept().
    ArchiveSettings Settings() const;

    void accept() override;

private:
    void updateEnabled();

    Interaction* ui_;
    QRadioButton* embedded_;
    QRadioButton* server_;
    QLineEdit* host_;
    QSpinBox* port_;
    QLineEdit* database_;
    QLineEdit* user_;
};

// Shows the dialog and, on OK with a change, writes the settings and says when they
// take effect.
void ShowArchiveStoreDialog(const QString& settingsFile, Interaction& ui, QWidget* parent);

} // namespace talvero
