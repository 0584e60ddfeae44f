/*
 * Finds neighbouring pages by scanning the ascending Kinds; a current kind beyond either end of
 * the list falls back to that end.
 */
#include "document/PageList.h"

namespace talvero {

PageKind PageList::Next(PageKind current) const {
    for (PageKind kind : Kinds)
        if (kind > current) return kind;
    // With Kinds {0,2,5}: Next(5) stays 5, and Next(7) gives 5.
    return Kinds.contains(current) || Kinds.isEmpty() ? current : Last();
}

PageKind PageList::Previous(PageKind current) const {
    for (auto it = Kinds.crbegin(); it != Kinds.crend(); ++it)
        if (*it < current) return *it;
    return Kinds.contains(current) || Kinds.isEmpty() ? current : First();
}

} // namespace talvero
