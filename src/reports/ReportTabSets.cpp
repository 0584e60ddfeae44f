#include "reports/ReportTabSets.h"

namespace talvero::report {

namespace {

constexpr auto L = Justify::Left;
constexpr auto C = Justify::Center;
constexpr auto R = Justify::Right;

// The first stop, then `count` stops continuing after it, all alike.
QList<TabStop> Row(TabStop first, int count, TabStop next) {
    QList<TabStop> stops{first};
    for (int i = 0; i < count; ++i)
        stops << next;
    return stops;
}

} // namespace

void DefineSummaryTabSets(ReportWriter& w) {
    w.SaveTabs(1, {{20, L, 140}});
    w.SaveTabs(2, {{20, R, 75}, {NA, L, 5}, {NA, L, 60}});
    w.SaveTabs(3, {{20, R, 55}, {NA, L, 5}, {NA, L, 110}});
    // The material cell reaches the right edge of the lines above (190 mm), so that
    // names such as "Aluminium (hard-drawn, EC grade)" stand whole in 12 pt.
    w.SaveTabs(4, {{45, C, 30, BoxAll}, {NA, C, 34, BoxAll}, {NA, C, 81, BoxAll}});
    w.SaveTabs(10, {{10, L, 40}, {NA, L, 50}});
}

void DefineSetupTabSets(ReportWriter& w) {
    w.SaveTabs(1, {{20, L, 140}});
    w.SaveTabs(2, {{20, L, 30}, {NA, L, 40}, {NA, L, 40}, {NA, L, 30}});
    for (auto [number, justify] : {std::pair{3, C}, std::pair{4, R}}) {
        QList<TabStop> stops;
        for (int group = 0; group < 4; ++group)
            stops << TabStop{group == 0 ? 20 : NA, justify, 17} << TabStop{NA, justify, 18}
                  << TabStop{NA, justify, 5};
        w.SaveTabs(number, stops);
    }
    w.SaveTabs(5, {{20, L, 65}, {NA, R, 10}});
}

void DefineMatrixTabSets(ReportWriter& w) {
    w.SaveTabs(1, {{10, L, 140}});
    w.SaveTabs(2, {{10, L, 55}, {NA, L, 30}, {NA, L, 55}, {NA, L, 30}});
    w.SaveTabs(3, {{10, C, 15, BoxRight}, {NA, L, 180}});
    QList<TabStop> head{{10, C, 15, BoxBottom}, {NA, R, 21.5, BoxLeft | BoxBottom}};
    for (int i = 0; i < 7; ++i)
        head << TabStop{NA, R, 21.5, BoxBottom};
    w.SaveTabs(4, head);
    w.SaveTabs(5, Row({10, R, 15, BoxRight}, 8, {NA, R, 21.5}));
    w.SaveTabs(6, Row({10, C, 15, BoxRight | BoxTop}, 8, {NA, R, 21.5, BoxTop}));
    w.SaveTabs(7, {{10, L, 80}, {NA, L, 130}});
    w.SaveTabs(10, {{10, L, 40}, {NA, L, 50}});
}

} // namespace talvero::report
