/*
 * Builds the four text lines of the recorder's self-description and shows them in a small dialog
 * of four labels. SetLines hides the labels it has no text for, and Lines reads back the ones that
 * are shown.
 */
#include "setup/DispInfo.h"

#include "ui/HelpPages.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvero {

QStringList DisplayInfoLines(const SettingTyp& setup) {
    // The lines come in a fixed order, and each sensor line says present or NOT present according
    // to its flag.
    return {
        QStringLiteral("Recorder serial no.: %1").arg(setup.SerialNo),
        setup.HasWind ? QStringLiteral("Wind sensor present")
                      : QStringLiteral("Wind sensor NOT present"),
        setup.HasTempr ? QStringLiteral("Temperature sensor present")
                       : QStringLiteral("Temperature sensor NOT present"),
        setup.HasExt ? QStringLiteral("Bridge Amplifier present")
                     : QStringLiteral("External sensor NOT present"),
    };
}

TfrmDispInfo::TfrmDispInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDispInfo"));
    setWindowTitle(QStringLiteral("Setup Display info"));
    AddHelpKey(*this, HelpTopic::RecorderSetup, nullptr);
    auto* layout = new QVBoxLayout(this);
    // The four labels are created in display order and stay empty until SetLines is called.
    for (QLabel*& line : lines_) {
        line = new QLabel;
        layout->addWidget(line);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addSpacing(8);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    setMinimumWidth(280);
}

void TfrmDispInfo::SetLines(const QStringList& lines) {
    // The second program's recorder has three lines to tell; an empty line takes no room.
    for (int i = 0; i < 4; ++i) {
        // value() gives an empty string past the end of the list, and any lines after the fourth
        // are ignored.
        lines_[i]->setText(lines.value(i));
        lines_[i]->setVisible(i < lines.size());
    }
    adjustSize();
}

QStringList TfrmDispInfo::Lines() const {
    QStringList result;
    for (const QLabel* line : lines_)
        if (!line->isHidden()) result << line->text();
    return result;
}

} // namespace talvero
