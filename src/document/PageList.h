#pragma once

// The pages a paged graph window turns through, named by the graph kinds they show.

#include <QList>
#include <algorithm>

namespace talvero {

// A page's graph kind as the shared paging and printing code sees it: an opaque id. Each
// program's window hands over the values of its own graph-kind enum (GraphKind, and
// zk3::Zk3GraphKind in the subspan edition) and turns them back into that enum where it
// builds a page's content.
using PageKind = int;

// A page's kind as the enum Kind of Count kinds; a kind beyond the last one is the last.
template <typename Kind, int Count> constexpr Kind KindOfPage(PageKind page) {
    return static_cast<Kind>(std::clamp(page, 0, Count - 1));
}

struct PageList {
    QList<PageKind> Kinds; // available kinds, ascending

    int Count() const { return static_cast<int>(Kinds.size()); }
    PageKind First() const { return Kinds.isEmpty() ? 0 : Kinds.first(); }
    PageKind Last() const { return Kinds.isEmpty() ? 0 : Kinds.last(); }
    // The next higher / lower available kind; the current one at either end.
    PageKind Next(PageKind current) const;
    PageKind Previous(PageKind current) const;
};

} // namespace talvero
