#pragma once

// Which graph pages one print command puts into its job, in order.

#include "document/PageList.h"

#include <QList>

namespace talvero {

enum class PrintRange { AllPages, PageRange, Selection };

struct PrintRequest {
    PrintRange Range = PrintRange::AllPages;
    int FromPage = 1; // 1-based page numbers of the window's page list
    int ToPage = 1;
    int Copies = 1;
    bool Collate = true;
};

// The graph kinds to print, in job order. The selection prints the graph shown once per
// copy; a page range outside 1..page count is cut to it, and an empty range or no copy
// gives nothing.
QList<PageKind> PrintOrder(const QList<PageKind>& pageKinds, PageKind shownKind,
                           const PrintRequest& request);

} // namespace talvero
