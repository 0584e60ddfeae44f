// Commands whose windows and dialogs are not part of the build yet: present in the menu,
// doing nothing until then.

#include "shell/MainWindow.h"

namespace talvero {

TfrmChild2DGraphs* TfrmMain::ActiveMatrixWindow() const {
    return nullptr;
}
void TfrmMain::StoreAndShowMeasurement() {}
TfrmChild2DGraphs* TfrmMain::NewMatrixWindow(std::uint16_t, std::uint16_t) {
    return nullptr;
}
void TfrmMain::Open1Click() {}
void TfrmMain::Import1Click() {}
void TfrmMain::Export1Click() {}
void TfrmMain::Delete1Click() {}
void TfrmMain::Edit1Click() {}
void TfrmMain::All1Click() {}
void TfrmMain::Print1Click() {}
void TfrmMain::Setup2Click() {}
void TfrmMain::Matrices1Click() {}
void TfrmMain::ShowNextPage() {}
void TfrmMain::ShowPreviousPage() {}
void TfrmMain::ShowFirstPage() {}
void TfrmMain::ShowLastPage() {}
void TfrmMain::RedrawAllPages() {}

} // namespace talvero
