/*
 * Draws the datapath diagram on an off-screen image and lets the buttons change it. A click asks
 * the sequencer for a picture, paints it over the canvas, merges its captions into m_captions and
 * copies those to the labels; paintEvent only copies the canvas to the window. Handlers call
 * ensureCanvas before drawing, since it creates the image or repaints the plain diagram when
 * needed. m_penColour carries the last pen colour from one handler to the next.
 */
#include "datapath/ui/Tgrafo.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QWindow>

#include "datapath/Diagram.h"
#include "ui/Fonts.h"
#include "ui/ModelText.h"
#include "ui/WindowFlags.h"

namespace kv4 {

namespace {

QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QFont toQFont(const FontSpec& f) {
    // Wrapping the family in a string_view compares the characters, not the pointers.
    if (std::string_view(f.family) == kTahomaFamily)
        return TahomaFont(f.pixelSize, f.bold);
    return SmallFont(f.pixelSize, f.bold);
}

// Wide pens end and bend round, as the diagram's buses always have.
QPen pen(QColor colour, int width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPolygon polygon(const std::vector<Point>& points) {
    QPolygon poly;
    for (const Point& pt : points)
        poly << QPoint(pt.x, pt.y);
    return poly;
}

// Rectangles and ellipses leave out their right and bottom edges.
QRect box(const std::vector<Point>& corners) {
    // The corners (10,20) and (50,40) give a rectangle 39 by 19. A one-pixel outline adds one
    // pixel each way, so it covers columns 10 to 49 and stops short of 50.
    return QRect(corners[0].x, corners[0].y, corners[1].x - corners[0].x - 1,
                 corners[1].y - corners[0].y - 1);
}

// Pen and brush are the caller's: set both before the call, as nothing here changes them.
void drawShape(QPainter& p, const ShapeSpec& shape) {
    switch (shape.kind) {
    case ShapeKind::Polygon:
        p.drawPolygon(polygon(shape.points));
        break;
    case ShapeKind::Rectangle:
        p.drawRect(box(shape.points));
        break;
    case ShapeKind::Ellipse:
        p.drawEllipse(box(shape.points));
        break;
    }
}

void drawPath(QPainter& p, const PathSpec& path) {
    p.drawPolyline(polygon(path.vertices));
}

void drawBusPaths(QPainter& p, QColor colour) {
    p.setPen(pen(colour, kBusWidth));
    // The cast needs the BusPath values to run from 0 without gaps; the signal lines below need
    // the same of theirs.
    for (int i = 0; i < kBusPathCount; ++i)
        drawPath(p, BusPathSpec(static_cast<BusPath>(i)));
}

void drawSignalLines(QPainter& p, QColor colour) {
    p.setPen(pen(colour, kSignalWidth));
    for (int i = 0; i < kSignalLineCount; ++i)
        drawPath(p, SignalLineSpec(static_cast<SignalLine>(i)));
}

} // namespace

Tgrafo::Tgrafo(AppContext& app, QWidget* parent) : QWidget(parent, kOnTopToolWindow), m_app(app) {
    setObjectName(QStringLiteral("grafo"));
    setWindowTitle(QStringLiteral("RUTA DE DATOS"));
    setFixedSize(kDiagramWidth, kDiagramHeight);
    move(kDiagramLeft, kDiagramTop);
    setFont(SmallFont(9, true));
    QPalette pal = palette();
    // FormPaint fills the canvas with this same Window colour, so the diagram and the widget
    // behind the labels match.
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    for (const LabelSpec& spec : DiagramLabels()) {
        auto* label = new QLabel(UiText(spec.caption), this);
        label->setObjectName(QString::fromLatin1(spec.name));
        label->setFont(toQFont(spec.font));
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, toQColor(spec.colour));
        label->setPalette(lp);
        label->setAutoFillBackground(!spec.transparent);
        label->move(spec.left, spec.top);
        // Sized last, because the fitting size depends on the caption and the font set above.
        label->adjustSize();
        const std::string_view name = spec.name;
        // These four change while the diagram runs, and showCaptions uses them unchecked, so
        // DiagramLabels() must contain their names.
        if (name == "Label5")
            Label5 = label;
        else if (name == "Label6")
            Label6 = label;
        else if (name == "Label37")
            Label37 = label;
        else if (name == "Label60")
            Label60 = label;
    }

    // Slots are matched by position, so DiagramButtons() must list its three buttons in this
    // order.
    QPushButton** buttons[] = {&Button1, &Button2, &Button3};
    for (const ButtonSpec& spec : DiagramButtons()) {
        auto* button = new QPushButton(UiText(spec.caption), this);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setGeometry(spec.left, spec.top, spec.width, spec.height);
        // The buttons take the focus by the Tab key but not by a mouse click.
        button->setFocusPolicy(Qt::TabFocus);
        *buttons[&spec - DiagramButtons().data()] = button;
    }
    connect(Button1, &QPushButton::clicked, this, &Tgrafo::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tgrafo::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tgrafo::Button3Click);

    // A tool window counts as active whenever the main window is, so its WindowActivate
    // events do not say that the user switched to it; the focus window does.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
        // focused is null when no window has the focus, and windowHandle() is null until the
        // native window exists; without the first test the two nulls would match.
        if (focused && focused == windowHandle())
            FormActivate();
    });
}

void Tgrafo::ensureCanvas() {
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels while drawing stays in diagram units: at a ratio of 1.5
    // it has 1.5 times as many pixels each way. A change of ratio replaces the image, and the
    // plain diagram is painted anew.
    const QSize size(qRound(kDiagramWidth * ratio), qRound(kDiagramHeight * ratio));
    if (m_canvas.size() != size) {
        m_canvas = QImage(size, QImage::Format_RGB32);
        m_canvas.setDevicePixelRatio(ratio);
        m_canvasPainted = false;
    }
    if (!m_canvasPainted)
        FormPaint();
}

void Tgrafo::FormPaint() {
    const qreal ratio = devicePixelRatioF();
    // FormPaint is public and may come before ensureCanvas has made an image, so it makes its own.
    if (m_canvas.isNull()) {
        m_canvas = QImage(qRound(kDiagramWidth * ratio), qRound(kDiagramHeight * ratio),
                          QImage::Format_RGB32);
        m_canvas.setDevicePixelRatio(ratio);
    }
    m_canvas.fill(palette().color(QPalette::Window));
    QPainter p(&m_canvas);
    p.setPen(pen(toQColor(kBlue), kSignalWidth));
    p.setBrush(toQColor(kAqua));
    for (const ShapeSpec& shape : DiagramShapes())
        drawShape(p, shape);
    drawBusPaths(p, toQColor(kBlue));
    drawSignalLines(p, toQColor(kWhite));
    // Records the pen that drawSignalLines used last, which requestArrow picks up.
    m_penColour = toQColor(kWhite);
    // Set before update(), which only queues a repaint; the paint that follows finds the canvas
    // ready and does not come back here.
    m_canvasPainted = true;
    update();
}

// Undoes the red of the last cycle by drawing the same lines over it at the same widths, so a
// stroke and its idle line must share a width. The arrows are outlined with the white pen that
// drawSignalLines leaves set.
void Tgrafo::idleLines(QPainter& p) {
    drawBusPaths(p, toQColor(kBlue));
    drawSignalLines(p, toQColor(kWhite));
    p.setBrush(toQColor(kBlue));
    drawShape(p, ScreenRequestArrow());
    drawShape(p, KeyboardRequestArrow());
}

void Tgrafo::Button1Click() {
    // Must come before the drawing: a full paint after it would wipe the strokes out.
    ensureCanvas();
    const ClickPicture click = m_sequencer.Button1Click(m_app.state);
    {
        QPainter p(&m_canvas);
        idleLines(p);
        const QColor red = toQColor(kRed);
        for (const Stroke& s : click.strokes) {
            if (s.kind == Stroke::Kind::Line) {
                p.setPen(pen(red, kSignalWidth));
                drawPath(p, SignalLineSpec(s.line));
            } else {
                p.setPen(pen(red, kBusWidth));
                drawPath(p, BusPathSpec(s.path));
            }
        }
        // idleLines does not redraw this block, so a later cycle does not turn it back by itself.
        if (click.silverBlock) {
            p.setPen(pen(red, kSignalWidth));
            p.setBrush(toQColor(kSilver));
            drawShape(p, SequencerBlock());
        }
        m_penColour = red;
    }
    m_captions.apply(click);
    showCaptions();
    update();
}

// The arrow is outlined in the colour the pen was last given: white after a full paint, red
// after a cycle.
void Tgrafo::requestArrow(const RequestPicture& request) {
    // Comes before m_penColour is read, since a full paint resets that to white. The red paths of
    // the last cycle are not cleared here.
    ensureCanvas();
    {
        QPainter p(&m_canvas);
        p.setPen(pen(m_penColour, kSignalWidth));
        p.setBrush(toQColor(kRed));
        drawShape(p, request.arrow == RequestArrow::Keyboard ? KeyboardRequestArrow()
                                                             : ScreenRequestArrow());
    }
    m_captions.apply(request);
    showCaptions();
    update();
}

void Tgrafo::Button2Click() {
    requestArrow(m_sequencer.Button2Click());
}
void Tgrafo::Button3Click() {
    requestArrow(m_sequencer.Button3Click());
}

void Tgrafo::FormActivate() {
    m_sequencer.FormActivate();
}

void Tgrafo::showCaptions() {
    Label37->setText(UiText(m_captions.label37));
    // The new text may be longer or shorter, so the label is fitted again; the two labels below
    // change only colour.
    Label37->adjustSize();
    Label60->setText(UiText(m_captions.label60));
    Label60->adjustSize();
    const std::pair<QLabel*, Rgb> coloured[] = {{Label5, m_captions.label5Colour},
                                                {Label6, m_captions.label6Colour}};
    for (const auto& [label, colour] : coloured) {
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, toQColor(colour));
        label->setPalette(lp);
    }
}

// Showing the window paints the plain diagram: whatever a cycle or a request drew is gone.
void Tgrafo::showEvent(QShowEvent* e) {
    // Clearing the flag is enough: the next paint goes through ensureCanvas to FormPaint. The
    // sequencer and the captions are not reset.
    m_canvasPainted = false;
    QWidget::showEvent(e);
}

void Tgrafo::paintEvent(QPaintEvent*) {
    ensureCanvas();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_canvas);
}

} // namespace kv4
