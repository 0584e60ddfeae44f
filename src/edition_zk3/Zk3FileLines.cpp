/*
 * Writes and reads class limits as a count followed by n+2 reals, elements 1 to n+2. Both
 * directions refuse a count above MaxClasses: the writer through its own check before it adds
 * anything, the reader through the range check of nextInteger.
 */
#include "edition_zk3/Zk3FileLines.h"

#include "data/TextLines.h"

namespace talvero::zk3 {

namespace {

void CheckCount(const RealClassLimits& limits, const char* what) {
    // Only the upper bound is tested; for a count of 3 the writer then adds the count and five
    // reals, limits[1] to limits[5].
    if (limits.Count() > MaxClasses)
        throw ConvertError(QStringLiteral("The %1 class count %2 is outside 0..%3; nothing was "
                                          "written.")
                               .arg(QString::fromLatin1(what))
                               .arg(limits.Count())
                               .arg(MaxClasses));
}

} // namespace

void CheckClassCounts(const SettingTyp& setup) {
    CheckCount(setup.AmpliClasses, "amplitude");
    CheckCount(setup.FreqClasses, "frequency");
}

void AddRealClassLimits(TextLineWriter& out, const RealClassLimits& limits, const char* what) {
    CheckCount(limits, what);
    out.add(limits.Count());
    for (int i = 1; i <= limits.Count() + 2; ++i)
        out.addReal(limits[i]);
}

void ReadRealClassLimits(TextLineReader& lines, RealClassLimits& limits, const char* what) {
    const QByteArray countName = QByteArray(what) + " class count";
    const QByteArray limitName = QByteArray(what) + " class limit";
    // nextInteger enforces 0..MaxClasses before the cast, so the value always fits the 8-bit
    // field; the limits that follow are read in the same element order the writer uses.
    limits.n = static_cast<std::uint8_t>(lines.nextInteger(countName.constData(), 0, MaxClasses));
    for (int i = 1; i <= limits.Count() + 2; ++i)
        limits[i] = lines.nextReal(limitName.constData());
}

} // namespace talvero::zk3
