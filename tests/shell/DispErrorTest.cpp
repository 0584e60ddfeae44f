/*
 * Checks how DispError turns each known link result code into exactly one message of a given kind
 * and text, and that codes outside that set show nothing.
 */
#include "shell/DispError.h"
#include "ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace talvero::test {
namespace {

TEST(DispError, ShowsEachKnownCodeWithItsKindAndText) {
    struct Case {
        LinkResult code;
        MessageKind kind;
        const char* text;
    };
    const Case cases[] = {
        {2, MessageKind::Error, "Timeout ERROR\nPlease check cables and\npower supply of recorder"},
        {3, MessageKind::Error, "Incorrect data"},
        {4, MessageKind::Error, "Incorrect data transfer"},
        {5, MessageKind::Information,
         "This function is not supported with your recorder,\nplease contact your QM560 "
         "supplier for further information"},
        {6, MessageKind::Error, "Uuups, unknown command"},
        {99, MessageKind::Warning, "Function aborted"},
        {100, MessageKind::Warning, "No recorded data available"},
        {101, MessageKind::Warning, "No time history data available"},
    };
    for (const Case& c : cases) {
        // A fresh interaction for each code keeps the count of messages to that code alone.
        ScriptedInteraction ui;
        DispError(ui, c.code);
        ASSERT_EQ(ui.messages.size(), 1u) << c.code;
        EXPECT_EQ(ui.messages[0].kind, c.kind) << c.code;
        EXPECT_EQ(ui.messages[0].text, QString::fromUtf8(c.text)) << c.code;
    }
}

TEST(DispError, UnknownCodesShowNothing) {
    // These codes sit on both sides of the known ones: 1 and 7 border 2 to 6, 98 and 102 border 99
    // to 101, and 0 and 65535 are the ends.
    for (const LinkResult code : {0, 1, 7, 98, 102, 65535}) {
        ScriptedInteraction ui;
        DispError(ui, code);
        EXPECT_TRUE(ui.messages.empty()) << code;
    }
}

} // namespace
} // namespace talvero::test
