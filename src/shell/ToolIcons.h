#pragma once

#include <QIcon>

namespace talvero {

enum class ToolIcon {
    ReadRecorder,
    OpenData,
    PrintGraph,
    Report,
    RecorderSetup,
    ExportPage,
    ExportData,
};

// Small glyphs for the toolbar, drawn in code so the program needs no image files.
QIcon MakeToolIcon(ToolIcon kind);

// The program's own icon for its windows: a conductor span swinging between two towers.
QIcon MakeProgramIcon();

} // namespace talvero
