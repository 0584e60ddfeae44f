#pragma once

// What both programs ask before a command clears a recorder that holds unread
// measurements: whether to go on, whether to read them first, whether to clear anyway.

#include "ScriptedInteraction.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace talvero::test {

// Runs the command answering Yes to going on, No to reading first and No to clearing;
// the questions it asked.
inline QStringList QuestionsWhenReadingAndClearingDeclined(ScriptedInteraction& ui,
                                                           const std::function<void()>& run) {
    ui.questions.clear();
    ui.confirmations.insert(ui.confirmations.end(), {true, false, false});
    run();
    EXPECT_TRUE(ui.allUsed());
    return ui.questions;
}

// The offer to read again when one measurement came since the last stored read.
inline QString OneSinceLastReadQuestion(std::uint32_t total) {
    return QStringLiteral("1 measurement was taken since the last stored read of this "
                          "recorder; it holds %1 measurements in all.\nRead the recorder "
                          "again before it is cleared?")
        .arg(QLocale(QLocale::English).toString(total));
}

} // namespace talvero::test
