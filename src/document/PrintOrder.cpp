/*
 * Expands a print request into a flat list of page kinds, one entry per printed page, with copies
 * repeated either as whole sets or page by page.
 */
#include "document/PrintOrder.h"

#include <algorithm>

namespace talvero {

QList<PageKind> PrintOrder(const QList<PageKind>& pageKinds, PageKind shownKind,
                           const PrintRequest& request) {
    QList<PageKind> order;
    if (request.Copies < 1) return order;
    if (request.Range == PrintRange::Selection) {
        for (int copy = 0; copy < request.Copies; ++copy)
            order.append(shownKind);
        return order;
    }
    const int count = static_cast<int>(pageKinds.size());
    // Page numbers are 1-based; with 5 pages, FromPage 0 and ToPage 9 become 1..5, and no pages
    // gives 1..0, which is empty.
    int from = 1, to = count;
    if (request.Range == PrintRange::PageRange) {
        from = std::max(1, request.FromPage);
        to = std::min(count, request.ToPage);
    }
    if (from > to) return order;
    // Two collated copies of pages A,B give A,B,A,B; uncollated they give A,A,B,B.
    if (request.Collate) {
        for (int copy = 0; copy < request.Copies; ++copy)
            for (int page = from; page <= to; ++page)
                order.append(pageKinds[page - 1]);
    } else {
        for (int page = from; page <= to; ++page)
            for (int copy = 0; copy < request.Copies; ++copy)
                order.append(pageKinds[page - 1]);
    }
    return order;
}

} // namespace talvero
