/*
 * Switches every talvero.* logging category on or off together through Qt's filter rules.
 */
#include "data/LoggingRules.h"

#include <QLoggingCategory>

namespace talvero {

void SetLoggingRules(bool verbose) {
    QLoggingCategory::setFilterRules(verbose ? QStringLiteral("talvero.*=true")
                                             : QStringLiteral("talvero.*=false"));
}

} // namespace talvero
