#pragma once

// Every command of the main window's menus and toolbar, named once. The shell describes
// each (caption, toolbar icon, shortcut, when it may be chosen) and has a command for it;
// a program hands its own command for an id when its main window is built.

namespace talvero {

enum class CommandId {
    // "&Data"
    Read,
    Clear,
    Open,
    Import,
    Export,
    Delete,
    Print,
    ImportDump,
    ReadDump,
    Edit,
    Exit,
    // "&Setup"
    DisplayInfo,
    SingleMeasurement,
    RecorderParameters,
    RecorderDateTime,
    NullBalance,
    ResetRecorder,
    RecorderDescription,
    MeasurementDescription,
    SerialInterface,
    // "&Evaluation"
    EvaluationSetup,
    Report,
    CampaignSummary,
    // "&Graph"
    ExportPage,
    ExportPageData,
    CopyPage,
    PrintAsShown,
    ResetAxes,
    CountAxisScale,
    // "&Time histories"
    ReadTimeHistory,
    ReadAllTimeHistories,
    OpenTimeHistory,
    ImportTimeHistory,
    ExportTimeHistory,
    DeleteTimeHistory,
    // "&FFT-Window"
    NoFftWindow,
    ParzenWindow,
    HanningWindow,
    WelchWindow,
    HammingWindow,
    // "&Windows"
    TileVertical,
    TileHorizontal,
    Cascade,
    ArrangeIcons,
    CloseAll,
    CloseWindow,
    // "E&xtras", "&Info"
    Terminal,
    ArchiveStore,
    Help,
    About,
    // only on the toolbar
    PrintGraph,
};

} // namespace talvero
