// "Recent measurements" of the "&Data" menu: the last eight opened, newest first, kept in
// the settings file across a restart, opened again with one click.

#include "CommandFixture.h"
#include "graphics/Child2DGraphs.h"
#include "graphics/GraphPage.h" // Child2DGraphs.h hands out a QPointer to it

#include <QSettings>

namespace talvero::test {
namespace {

const QString RecentMenu = QStringLiteral("Recen&t measurements");

QStringList Entries(const TfrmMain& main) {
    QStringList texts;
    for (const QAction* entry : MenuNamed(main, RecentMenu)->actions())
        texts << entry->text();
    return texts;
}

QStringList Recorders(std::initializer_list<int> serials) {
    QStringList texts;
    int number = 1;
    for (const int serial : serials)
        texts << QStringLiteral("&%1 Recorder %2, measurement 1").arg(number++).arg(serial);
    return texts;
}

using RecentMeasurements = CommandFixture;

TEST_F(RecentMeasurements, NewestFirstEightAtMostKeptAcrossARestart) {
    EXPECT_FALSE(MenuNamed(*main, RecentMenu)->isEnabled()) << "nothing opened yet";
    for (std::uint16_t serial = 1; serial <= 9; ++serial)
        StoreAndOpen(serial);
    EXPECT_TRUE(MenuNamed(*main, RecentMenu)->isEnabled());
    EXPECT_EQ(Entries(*main), Recorders({9, 8, 7, 6, 5, 4, 3, 2}));

    // Choosing an entry opens that measurement again, as "&Open..." would, and moves it up.
    const qsizetype windows = main->Children().size();
    MenuNamed(*main, RecentMenu)->actions()[4]->trigger();
    ASSERT_EQ(main->Children().size(), windows + 1);
    const auto* opened = qobject_cast<TfrmChild2DGraphs*>(main->Children().last()->widget());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Key(), (MeasurementKey{5, 1}));
    EXPECT_EQ(Entries(*main), Recorders({5, 9, 8, 7, 6, 4, 3, 2}));
    EXPECT_TRUE(ui.messages.empty());

    // The list is in the settings file as soon as it changes, and read at the next start.
    EXPECT_EQ(QSettings(settingsPath(), QSettings::IniFormat)
                  .value(QStringLiteral("RECENT/Measurement1"))
                  .toString(),
              QStringLiteral("5/1"));
    main.reset();
    data.close();
    main = std::make_unique<TfrmMain>(options(), ui, &data);
    main->show();
    ASSERT_FALSE(main->StartFailed());
    EXPECT_EQ(Entries(*main), Recorders({5, 9, 8, 7, 6, 4, 3, 2}));
}

TEST_F(RecentMeasurements, AnEntryWhoseMeasurementIsGoneIsRemovedWithAMessage) {
    for (std::uint16_t serial = 1; serial <= 3; ++serial)
        StoreAndOpen(serial);
    data.DeleteMeasurement(2, 1);
    const qsizetype windows = main->Children().size();
    MenuNamed(*main, RecentMenu)->actions()[1]->trigger();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("Measurement no. 1 of recorder no. 2 no longer exists in the "
                             "database.\nIt was removed from the recent measurements."));
    EXPECT_EQ(main->Children().size(), windows);
    EXPECT_EQ(Entries(*main), Recorders({3, 1}));
    EXPECT_EQ(main->RecentKeys(), (std::vector<MeasurementKey>{{3, 1}, {1, 1}}));
}

} // namespace
} // namespace talvero::test
