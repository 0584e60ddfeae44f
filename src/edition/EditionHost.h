#pragma once

// What the main window offers the commands of a program whose records are its own (the
// second program): its user interaction, tables, recorder link and child windows, and
// the frame its recorder commands run in. The shell implements it; an edition's commands
// see only this, never the shell itself. What they replace they hand over when the
// window is built (EditionDescription::Commands).

#include "data/FftWindow.h"
#include "data/LinkResult.h"
#include "data/MeasurementKey.h"
#include "edition/EditionDescription.h"

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace talvero {

class Interaction;
class RecorderLink;
class TDataModule1;

// The frame every recorder command runs in.
class RecorderCommandFrame {
public:
    virtual ~RecorderCommandFrame() = default;
    // Refused while another runs; a conversion or table error ends it in the error box.
    virtual void Run(const std::function<void()>& command) = 0;
    // WaitForConnection; false after the message of link_result::Timeout.
    virtual bool Connected() = 0;
    // Shows the message of a failed result; true when it failed.
    virtual bool Failed(LinkResult result) = 0;
    virtual LinkResult UnderWaitWindow(const QString& caption,
                                       const std::function<LinkResult()>& work) = 0;
    virtual LinkResult UnderProgress(const std::function<LinkResult()>& work) = 0;
    // When the recorder holds measurements not yet stored, says how many and offers to
    // read them first; true when the command may go on clearing it.
    virtual bool UnreadMeasurementsHandled(std::uint16_t serialNo) = 0;
};

class EditionHost {
public:
    virtual ~EditionHost() = default;

    virtual const EditionDescription& Edition() const = 0;
    virtual Interaction& UI() = 0;
    virtual TDataModule1* DataModule() const = 0;
    virtual RecorderLink& Link() = 0;
    virtual bool AdminMode() const = 0;
    // The FFT window new time-history windows are drawn with.
    virtual FftWindow WindowType() const = 0;
    // The program's settings file; empty when the base folder could not be made.
    virtual QString SettingsFile() const = 0;
    // The parent of the dialogs the commands open (the main window).
    virtual QWidget* DialogParent() = 0;

    // Child windows: the active one, the number the next one gets, showing one.
    virtual QWidget* ActiveChild() const = 0;
    virtual int NextWindowNumber() = 0;
    virtual void ShowChild(QWidget* window) = 0;
    // A window on a stored measurement was opened: it heads the recent measurements.
    virtual void MeasurementOpened(MeasurementKey key) = 0;
    // Runs a command; a conversion or table error ends it and is shown in the error box.
    virtual void RunCommand(const std::function<void()>& command) = 0;

    virtual RecorderCommandFrame& RecorderCommands() = 0;
};

} // namespace talvero
