/*
 * Tests PrintOrder, which expands a print request into the sequence of page kinds to print, from
 * the document's kinds and the kind of the page shown. Page ranges count pages from 1 and are cut
 * to the list. Copies repeat the range, either whole, when collated, or page by page. A selection
 * prints only the shown kind, and zero copies give nothing.
 */
#include "document/PrintOrder.h"

#include <gtest/gtest.h>

namespace talvero {
namespace {

TEST(PrintOrder, PagesCopiesAndCollationMakeOneJobInOrder) {
    const QList<PageKind> kinds = {0, 1, 4, 5, 6, 7};
    struct Case {
        const char* name;
        PrintRequest request;
        QList<PageKind> expected;
    };
    const Case cases[] = {
        {"pages 2-3, 2 copies collated", {PrintRange::PageRange, 2, 3, 2, true}, {1, 4, 1, 4}},
        {"pages 2-3, 2 copies not collated", {PrintRange::PageRange, 2, 3, 2, false}, {1, 1, 4, 4}},
        {"all pages once", {PrintRange::AllPages, 0, 0, 1, true}, kinds},
        {"selection, 3 copies", {PrintRange::Selection, 1, 6, 3, false}, {5, 5, 5}},
        {"range cut to the page list", {PrintRange::PageRange, 5, 9, 1, true}, {6, 7}},
        {"range outside the list", {PrintRange::PageRange, 7, 9, 1, true}, {}},
        {"no copies", {PrintRange::AllPages, 1, 6, 0, true}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintOrder(kinds, 5, c.request), c.expected) << c.name;
}

} // namespace
} // namespace talvero
