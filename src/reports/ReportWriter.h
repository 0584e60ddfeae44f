#pragma once

// A small line-oriented report writer: the page is addressed in millimetres from the top
// left corner of the paper, text goes either to a position on the current line or into the
// next stop of the current tab-stop set, and the writer moves from line to line and from
// page to page, calling a page-header callback at the top of every page.
//
// Everything placed is also kept in a log (text, position, font, page, line), so a report
// can be checked without reading a PDF. Without a paint device the writer only logs; with
// one it paints the same placements through QPainter.

#include <QList>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace talvero::report {

enum class Justify { Left, Center, Right };

// Sides of a tab cell on which a line is drawn.
enum BoxSide : unsigned {
    BoxNone = 0,
    BoxLeft = 1,
    BoxTop = 2,
    BoxRight = 4,
    BoxBottom = 8,
    BoxAll = BoxLeft | BoxTop | BoxRight | BoxBottom,
};

// A stop position that continues where the previous stop ends.
inline constexpr double NA = -1.0;

struct TabStop {
    double Position = NA; // mm from the left paper edge, or NA
    Justify Justification = Justify::Left;
    double Width = 0; // mm
    unsigned Box = BoxNone;
};

struct ReportFont {
    QString Name = QStringLiteral("Arial");
    double Size = 12; // points
    bool Bold = false;

    bool operator==(const ReportFont&) const = default;
};

struct PlacedText {
    int Page = 0;
    int Line = 0; // 1-based line of the page at the time of printing
    double X = 0; // mm, left end of the text
    double Y = 0; // mm, baseline
    double Width = 0;
    QString Text;
    ReportFont Font;
};

struct PlacedLine {
    int Page = 0;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0; // mm
};

// A picture painted into the page (a chart), as a rectangle in mm.
struct PlacedPicture {
    int Page = 0;
    double X = 0, Y = 0, Width = 0, Height = 0;
};

struct ReportLog {
    int PageCount = 0;
    QList<PlacedText> Texts;
    QList<PlacedLine> Lines;
    QList<PlacedPicture> Pictures;

    // Texts of one page in the order they were placed.
    QStringList PageTexts(int page) const;
    // Texts of one line of a page, joined by " | " in the order they were placed.
    QString LineText(int page, int line) const;
    // Every placed text, one page after the other, for searching.
    QStringList AllTexts() const;
    // First placement of exactly this text, or nullptr.
    const PlacedText* Find(const QString& text) const;
    // Every placement of exactly this text.
    QList<PlacedText> FindAll(const QString& text) const;
};

class ReportWriter {
public:
    // Log only, on a page of the given size (A4 unless told otherwise).
    explicit ReportWriter(QSizeF pageSizeMm = QSizeF(210, 297));
    // Paints onto the device as well. The device must not be painted on elsewhere while
    // the writer runs; its page size decides the writer's.
    explicit ReportWriter(QPagedPaintDevice* device);
    ~ReportWriter();
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    void SetHeaderCallback(std::function<void()> header) { header_ = std::move(header); }
    void SetTopMargin(double mm) { topMargin_ = mm; }
    void SetBottomMargin(double mm) { bottomMargin_ = mm; }
    // With a total, every page gets "Page n of m" at its foot, below the bottom margin.
    void SetPageTotal(int total) { pageTotal_ = total; }
    QSizeF PageSize() const { return pageSize_; }

    // Starts page 1 (with its header) and ends the report. False when the device could not
    // be painted on (no printer, file not writable).
    bool Begin();
    void End();

    // Tab stops: the current set is replaced by SetTabs, saved sets are recalled by number.
    // NA positions are resolved against the previous stop when the set is defined.
    void SetTabs(const QList<TabStop>& stops);
    void SaveTabs(int number, const QList<TabStop>& stops);
    void RestoreTabs(int number);
    const QList<TabStop>& Tabs() const { return tabs_; }

    void SetFont(const QString& name, double size);
    void SetBold(bool bold);
    const ReportFont& Font() const { return font_; }

    // The text justified into the next stop of the current set; its box lines are drawn
    // even for an empty text. Past the last stop the text is placed after it. In a cell
    // boxed on both sides a text too wide for it is shortened with an ellipsis.
    void Tab(const QString& text);
    void PrintLeft(const QString& text, double x);
    void PrintCenter(const QString& text, double x);
    void PrintRight(const QString& text, double x);
    // Word-wrapped between two positions, beginning on the current line; every printed line
    // is followed by a new line, and an empty memo still ends the current line.
    void PrintMemo(const QString& text, double left, double right);

    // A picture of the given size in mm whose left edge is at x, from the current line
    // on (on a new page when it does not fit below); the line after it comes next. The
    // callback paints into the rectangle it is given, in the device's coordinates; it is
    // not called without a device.
    using PicturePainter = std::function<void(QPainter& painter, const QRectF& rect)>;
    void PrintPicture(double x, double width, double height, const PicturePainter& paint);

    void NewLine();
    void NewLines(int count);
    // Lines of the current font that still fit on the page, the current line included.
    int LinesLeft() const;
    void NewPage();
    // Begins a new page unless the given number of lines still fits on this one.
    void KeepTogether(int lines);
    // Back to line 1 of the page.
    void Home();

    int Page() const { return page_; }
    int Line() const { return line_; }
    double LineHeight() const;
    double TextWidth(const QString& text) const;

    const ReportLog& Log() const { return log_; }

private:
    struct Measure;
    struct Painter;

    void Place(const QString& text, double x);
    void PlaceFooter();
    void EnsureRoom();
    void DrawLine(double x1, double y1, double x2, double y2);
    double Ascent() const;
    double Bottom() const { return pageSize_.height() - bottomMargin_; }

    std::unique_ptr<Measure> measure_;
    std::unique_ptr<Painter> painter_;
    QSizeF pageSize_;
    double topMargin_ = 20;
    double bottomMargin_ = 15;
    std::function<void()> header_;
    QMap<int, QList<TabStop>> savedTabs_;
    QList<TabStop> tabs_;
    int nextTab_ = 0;
    ReportFont font_;
    int page_ = 0;
    int pageTotal_ = 0;
    int line_ = 1;
    double y_ = 0; // top of the current line, mm
    bool inHeader_ = false;
    ReportLog log_;
};

// Paints a report onto the device with "Page n of m" at the foot of every page: laid out
// once without the device to count its pages, then painted. False as print returns it.
bool PrintNumbered(QPagedPaintDevice* device, const std::function<bool(ReportWriter&)>& print);

// The installed family that stands for a family name used in reports: the metric-compatible
// Liberation faces replace Arial, Courier New and Times New Roman where those are missing.
QString ResolveFontFamily(const QString& name);

} // namespace talvero::report
