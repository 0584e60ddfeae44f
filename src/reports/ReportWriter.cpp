/*
 * Lays out report text in millimetres, line by line and page by page. Each placed text, line and
 * picture goes into a log, and is painted too when the writer was built on a device. All measuring
 * uses font metrics at a fixed 1200 dpi, cached in Measure, so layout does not depend on the
 * device. Painter turns paper millimetres into device pixels from the device's origin.
 * PrintNumbered runs the same print code twice: first on a writer without a device to count the
 * pages, then on the device writer with that total for the "Page x of y" footers. Begin must come
 * before any printing. Each NewPage places the footer and then reruns the header callback.
 */
#include "reports/ReportWriter.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace talvero::report {

namespace {

// Layout is measured on unhinted outlines at a fixed fine resolution, so that the log of a
// report without a device and the painted report place every text at the same position.
constexpr double MeasureDpi = 1200.0;
// With 25.4 mm per inch, one measuring pixel is 25.4 / 1200 ≈ 0.0212 mm, and the box pen below is
// 6 × 25.4 / 600 = 0.254 mm wide.
constexpr double MmPerInch = 25.4;
// The width of the pen for box lines: six pixels of a 600 dpi printer.
constexpr double PenWidthMm = 6.0 * MmPerInch / 600.0;
// Room kept between an elided text and the lines of its cell.
constexpr double CellPaddingMm = 0.5;

// Turns points into measuring pixels: 12 pt gives round(12 × 1200 / 72) = 200 px, 8 pt gives
// round(133.3) = 133 px, and the result is at least 1 px. With no hinting and forced outlines,
// widths scale evenly instead of snapping to a pixel grid.
QFont LayoutFont(const ReportFont& font) {
    QFont f(ResolveFontFamily(font.Name));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Size * MeasureDpi / 72.0))));
    f.setBold(font.Bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::ForceOutline);
    return f;
}

// For example, 200 measuring pixels are 200 × 25.4 / 1200 ≈ 4.23 mm.
double ToMm(double measurePixels) {
    return measurePixels * MmPerInch / MeasureDpi;
}

} // namespace

// Maps only the three listed names, and only when the named family is missing and the mapped one
// is installed. Otherwise the name is kept for Qt's own font matching. Each name is resolved once
// per process, so a font installed later is not picked up.
QString ResolveFontFamily(const QString& name) {
    static const QHash<QString, QString> stand_ins{
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
    };
    static QHash<QString, QString> resolved;
    auto it = resolved.find(name);
    if (it != resolved.end()) return *it;
    QString family = name;
    const auto standIn = stand_ins.find(name);
    if (standIn != stand_ins.end() && !QFontDatabase::hasFamily(name) &&
        QFontDatabase::hasFamily(*standIn))
        family = *standIn;
    resolved.insert(name, family);
    return family;
}

// ---- log

QStringList ReportLog::PageTexts(int page) const {
    QStringList texts;
    for (const auto& t : Texts)
        if (t.Page == page) texts << t.Text;
    return texts;
}

QString ReportLog::LineText(int page, int line) const {
    QStringList texts;
    for (const auto& t : Texts)
        if (t.Page == page && t.Line == line) texts << t.Text;
    return texts.join(QStringLiteral(" | "));
}

QStringList ReportLog::AllTexts() const {
    QStringList texts;
    for (const auto& t : Texts)
        texts << t.Text;
    return texts;
}

// Returns the first match. The pointer points into Texts and holds only as long as the log is not
// changed.
const PlacedText* ReportLog::Find(const QString& text) const {
    for (const auto& t : Texts)
        if (t.Text == text) return &t;
    return nullptr;
}

QList<PlacedText> ReportLog::FindAll(const QString& text) const {
    QList<PlacedText> found;
    for (const auto& t : Texts)
        if (t.Text == text) found << t;
    return found;
}

// ---- measuring and painting

// Font metrics live with the writer: fonts must not outlive the application.
struct ReportWriter::Measure {
    // Keyed by name, size and weight: Arial at 12 pt in bold gives "Arial|12|b", since
    // QString::number(12.0) is "12".
    QHash<QString, QFontMetricsF> cache;

    const QFontMetricsF& Metrics(const ReportFont& font) {
        const QString key = font.Name + QLatin1Char('|') + QString::number(font.Size) +
                            (font.Bold ? QStringLiteral("|b") : QStringLiteral("|n"));
        auto it = cache.find(key);
        if (it == cache.end()) it = cache.insert(key, QFontMetricsF(LayoutFont(font)));
        return *it;
    }
};

struct ReportWriter::Painter {
    QPagedPaintDevice* device = nullptr;
    QPainter painter;
    double pixelsPerMm = 1;
    QPointF originMm; // where the device's origin lies on the paper

    // At 600 dpi, pixelsPerMm is 600 / 25.4 ≈ 23.62, so a point 10 mm past the origin lies at
    // about 236.2 px.
    double X(double mm) const { return (mm - originMm.x()) * pixelsPerMm; }
    double Y(double mm) const { return (mm - originMm.y()) * pixelsPerMm; }
};

// Without a painter every output is only logged. PrintNumbered uses this form for its counting
// run.
ReportWriter::ReportWriter(QSizeF pageSizeMm)
    : measure_(std::make_unique<Measure>()), pageSize_(pageSizeMm) {}

ReportWriter::ReportWriter(QPagedPaintDevice* device)
    : measure_(std::make_unique<Measure>()), painter_(std::make_unique<Painter>()) {
    painter_->device = device;
    const QPageLayout layout = device->pageLayout();
    pageSize_ = layout.fullRect(QPageLayout::Millimeter).size();
    // A printer in full-page mode paints from the paper corner; every other paged device
    // paints from the corner of its margins.
    auto* printer = dynamic_cast<QPrinter*>(device);
    // Coordinates stay relative to the paper corner in every case. With a 10 mm left margin and no
    // full-page mode, X(10) is 0 px.
    if (!(printer && printer->fullPage()))
        painter_->originMm = layout.paintRect(QPageLayout::Millimeter).topLeft();
    // The X resolution serves both axes.
    painter_->pixelsPerMm = device->logicalDpiX() / MmPerInch;
}

ReportWriter::~ReportWriter() {
    if (painter_ && painter_->painter.isActive()) painter_->painter.end();
}

// A failed QPainter::begin returns before the log or the page number is reset. Without a device,
// Begin always succeeds. Each call starts over at page 1 with an empty log.
bool ReportWriter::Begin() {
    if (painter_) {
        if (!painter_->painter.begin(painter_->device)) return false;
        painter_->painter.setRenderHint(QPainter::Antialiasing);
        painter_->painter.setRenderHint(QPainter::TextAntialiasing);
    }
    log_ = ReportLog{};
    page_ = 0;
    NewPage();
    return true;
}

void ReportWriter::End() {
    if (painter_ && painter_->painter.isActive()) painter_->painter.end();
}

// The device is already on its first page, so newPage is called only from the second page on. The
// footer is placed before Home, which resets the position it used.
void ReportWriter::NewPage() {
    if (page_ > 0 && painter_ && painter_->painter.isActive()) painter_->device->newPage();
    ++page_;
    log_.PageCount = page_;
    PlaceFooter();
    Home();
    // inHeader_ stops a new page started from inside the header from running the header again. The
    // body's font and tabs are saved around the callback, and the header's own tab position is
    // dropped.
    if (!header_ || inHeader_) return;
    // The header works with its own fonts and tab sets; the body continues with its own.
    const ReportFont font = font_;
    const QList<TabStop> tabs = tabs_;
    inHeader_ = true;
    header_();
    inHeader_ = false;
    font_ = font;
    tabs_ = tabs;
    nextTab_ = 0;
}

// With no total, nothing is placed. That is the case in the counting run, so its pages carry no
// footers.
void ReportWriter::PlaceFooter() {
    if (pageTotal_ <= 0) return;
    const ReportFont font = font_;
    const int line = line_;
    font_ = ReportFont{QStringLiteral("Arial"), 8, false};
    // Centred in the bottom margin; line 0: it belongs to no line of the page's body.
    const QString text = QStringLiteral("Page %1 of %2").arg(page_).arg(pageTotal_);
    // This is the top of the footer's line. For example, a 20 mm margin and a 3.3 mm line give 297
    // − 11.65 = 285.35 mm on A4, so the line's middle is the margin's middle at 287 mm. y_ is left
    // here, and NewPage's Home right after resets it.
    y_ = pageSize_.height() - (bottomMargin_ + LineHeight()) / 2;
    line_ = 0;
    Place(text, (pageSize_.width() - TextWidth(text)) / 2);
    font_ = font;
    line_ = line;
}

// The print callable must lay out the same pages on both runs for the numbers to match. If the
// counting run returns false, the total stays 0 and the pages get no footers.
bool PrintNumbered(QPagedPaintDevice* device, const std::function<bool(ReportWriter&)>& print) {
    int total = 0;
    {
        ReportWriter counting(device->pageLayout().fullRect(QPageLayout::Millimeter).size());
        if (print(counting)) total = counting.Log().PageCount;
    }
    ReportWriter writer(device);
    writer.SetPageTotal(total);
    return print(writer);
}

void ReportWriter::KeepTogether(int lines) {
    if (line_ > 1 && LinesLeft() < lines) NewPage();
}

void ReportWriter::Home() {
    y_ = topMargin_;
    line_ = 1;
    nextTab_ = 0;
}

void ReportWriter::NewLine() {
    y_ += LineHeight();
    ++line_;
    nextTab_ = 0;
}

void ReportWriter::NewLines(int count) {
    for (int i = 0; i < count; ++i)
        NewLine();
}

// The small epsilon keeps a rounded 2.9999999 from counting as 2. For example, 10 mm left with
// 4.23 mm lines gives 2.
int ReportWriter::LinesLeft() const {
    const double left = (Bottom() - y_) / LineHeight();
    return left <= 0 ? 0 : static_cast<int>(std::floor(left + 1e-9));
}

// A page is begun only when something is printed below the bottom margin, so that trailing
// new lines never leave a page that holds nothing but its header.
void ReportWriter::EnsureRoom() {
    // Text at the top of the page never breaks, so one line taller than the page is printed
    // instead of starting pages without end.
    if (inHeader_ || y_ <= topMargin_) return;
    if (y_ + LineHeight() > Bottom() + 1e-9) NewPage();
}

double ReportWriter::LineHeight() const {
    return ToMm(measure_->Metrics(font_).lineSpacing());
}
double ReportWriter::Ascent() const {
    return ToMm(measure_->Metrics(font_).ascent());
}
double ReportWriter::TextWidth(const QString& text) const {
    return ToMm(measure_->Metrics(font_).horizontalAdvance(text));
}

// A negative position continues from the previous stop's right edge, and a first stop with one
// starts at 0. Stops at 20 mm, 75 wide, then two negative stops 5 and 60 wide give positions 20,
// 95 and 100.
void ReportWriter::SetTabs(const QList<TabStop>& stops) {
    tabs_.clear();
    for (TabStop stop : stops) {
        if (stop.Position < 0)
            stop.Position = tabs_.isEmpty() ? 0 : tabs_.last().Position + tabs_.last().Width;
        tabs_ << stop;
    }
    nextTab_ = 0;
}

// Stores the resolved positions, and a second save under the same number replaces the first.
void ReportWriter::SaveTabs(int number, const QList<TabStop>& stops) {
    SetTabs(stops);
    savedTabs_[number] = tabs_;
}

void ReportWriter::RestoreTabs(int number) {
    tabs_ = savedTabs_.value(number);
    nextTab_ = 0;
}

// Bold is left as it was.
void ReportWriter::SetFont(const QString& name, double size) {
    font_.Name = name;
    font_.Size = size;
}

void ReportWriter::SetBold(bool bold) {
    font_.Bold = bold;
}

void ReportWriter::Place(const QString& text, double x) {
    PlacedText placed;
    placed.Page = page_;
    placed.Line = line_;
    placed.X = x;
    // The log's Y is the baseline: the line's top plus the font's ascent. The text is logged
    // whether or not it is painted, so both runs of PrintNumbered log the same texts.
    placed.Y = y_ + Ascent();
    placed.Width = TextWidth(text);
    placed.Text = text;
    placed.Font = font_;
    log_.Texts << placed;
    if (!painter_ || !painter_->painter.isActive()) return;
    // The painted font is sized in points and left to the device to scale, while layout comes from
    // the 1200 dpi metrics.
    QFont font(ResolveFontFamily(font_.Name));
    font.setPointSizeF(font_.Size);
    font.setBold(font_.Bold);
    QPainter& p = painter_->painter;
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(painter_->X(x), painter_->Y(placed.Y)), text);
}

void ReportWriter::PrintPicture(double x, double width, double height,
                                const PicturePainter& paint) {
    // Breaks the page when the picture would cross the bottom, except at the page's top.
    if (!inHeader_ && y_ > topMargin_ && y_ + height > Bottom() + 1e-9) NewPage();
    log_.Pictures << PlacedPicture{page_, x, y_, width, height};
    if (painter_ && painter_->painter.isActive() && paint) {
        QPainter& p = painter_->painter;
        // save and restore keep the callback's pen, brush and transform from carrying over into
        // later text.
        p.save();
        paint(p, QRectF(QPointF(painter_->X(x), painter_->Y(y_)),
                        QPointF(painter_->X(x + width), painter_->Y(y_ + height))));
        p.restore();
    }
    // A picture counts as one line, whatever its height.
    y_ += height;
    ++line_;
    nextTab_ = 0;
}

void ReportWriter::DrawLine(double x1, double y1, double x2, double y2) {
    log_.Lines << PlacedLine{page_, x1, y1, x2, y2};
    if (!painter_ || !painter_->painter.isActive()) return;
    QPainter& p = painter_->painter;
    QPen pen(Qt::black);
    // At 600 dpi this is 0.254 mm × 23.62 ≈ 6 px. Square caps make the corners of neighbouring box
    // lines meet.
    pen.setWidthF(PenWidthMm * painter_->pixelsPerMm);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(QPointF(painter_->X(x1), painter_->Y(y1)),
               QPointF(painter_->X(x2), painter_->Y(y2)));
}

// Each call fills the next stop of the current set. NewLine, Home, SetTabs and RestoreTabs start
// again at the first stop.
void ReportWriter::Tab(const QString& text) {
    EnsureRoom();
    TabStop stop;
    if (nextTab_ < tabs_.size()) {
        stop = tabs_[nextTab_];
    } else {
        // Past the last stop the text simply follows it.
        stop.Position = tabs_.isEmpty() ? 0 : tabs_.last().Position + tabs_.last().Width;
        stop.Width = TextWidth(text);
    }
    ++nextTab_;
    // A text never crosses the side lines of a closed cell: what does not fit is elided.
    QString shown = text;
    // Text is elided only in a cell with both side lines. A 30 mm cell leaves 29 mm of room, which
    // is 29 × 1200 / 25.4 ≈ 1370 measuring pixels.
    const bool closed = (stop.Box & BoxLeft) && (stop.Box & BoxRight);
    if (closed && TextWidth(text) > stop.Width - 2 * CellPaddingMm) {
        const double room = (stop.Width - 2 * CellPaddingMm) * MeasureDpi / MmPerInch;
        shown = measure_->Metrics(font_).elidedText(text, Qt::ElideRight, room);
    }
    const double width = TextWidth(shown);
    double x = stop.Position;
    if (stop.Justification == Justify::Right) x = stop.Position + stop.Width - width;
    if (stop.Justification == Justify::Center) x = stop.Position + (stop.Width - width) / 2;
    // An empty text places nothing but still uses up its stop and draws its box lines, so empty
    // cells keep their frame.
    if (!shown.isEmpty()) Place(shown, x);

    const double left = stop.Position, right = stop.Position + stop.Width;
    // Box lines span the current line, from its top to one line height below.
    const double top = y_, bottom = y_ + LineHeight();
    if (stop.Box & BoxTop) DrawLine(left, top, right, top);
    if (stop.Box & BoxBottom) DrawLine(left, bottom, right, bottom);
    if (stop.Box & BoxLeft) DrawLine(left, top, left, bottom);
    if (stop.Box & BoxRight) DrawLine(right, top, right, bottom);
}

void ReportWriter::PrintLeft(const QString& text, double x) {
    EnsureRoom();
    Place(text, x);
}

// Here x is the centre of the text. In PrintRight it is the right edge, and in PrintLeft the left
// edge.
void ReportWriter::PrintCenter(const QString& text, double x) {
    EnsureRoom();
    Place(text, x - TextWidth(text) / 2);
}

void ReportWriter::PrintRight(const QString& text, double x) {
    EnsureRoom();
    Place(text, x - TextWidth(text));
}

// Wraps greedily to lines no wider than right − left mm. CRLF becomes LF, each paragraph is split
// on whitespace, and empty paragraphs keep a blank line between paragraphs. Each line goes through
// PrintLeft, so page breaks fall between memo lines.
void ReportWriter::PrintMemo(const QString& text, double left, double right) {
    const double width = right - left;
    QStringList lines;
    const QStringList paragraphs = QString(text).replace(QStringLiteral("\r\n"), "\n").split('\n');
    for (const QString& paragraph : paragraphs) {
        const QStringList words =
            paragraph.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QString line;
        for (QString word : words) {
            const QString candidate = line.isEmpty() ? word : line + ' ' + word;
            if (TextWidth(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            // A word wider than the memo is cut where it no longer fits.
            while (TextWidth(word) > width && word.size() > 1) {
                // n starts one character short and shrinks to the longest prefix that fits, but
                // never below 1. A single glyph wider than the memo therefore still gets a line of
                // its own.
                int n = word.size() - 1;
                while (n > 1 && TextWidth(word.left(n)) > width)
                    --n;
                lines << word.left(n);
                word = word.mid(n);
            }
            line = word;
        }
        lines << line;
    }
    // Trailing blank lines are dropped, yet an empty or all-blank text still advances one line.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        NewLine();
        return;
    }
    for (const QString& line : lines) {
        if (!line.isEmpty()) PrintLeft(line, left);
        NewLine();
    }
}

} // namespace talvero::report
