/*
 * Draws the datapath diagram into an off-screen image and copies it, scaled, to the window on each
 * paint event. A click, or a tick of the automatic timer, takes the next cycle from the session
 * object, paints its strokes in red over the idle lines and rewrites the captions and the values
 * panel. While the window is open, a second timer compares the machine with the values last shown
 * and refreshes the panel when they differ. A full paint also puts the session back to idle, so
 * the canvas has to be ready before a cycle is taken.
 */
#include "gui/windows/datapath/Tgrafo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "datapath/Diagram.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/Settings.h"
#include "gui/kit/WindowFlags.h"
#include "gui/kit/Zoom.h"
#include "gui/shared/ModelText.h"
#include "gui/windows/datapath/ValuesPanel.h"

namespace kv4 {

namespace {

// How often an open window compares its values with the machine, in milliseconds.
constexpr int kFollowInterval = 100;

QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QFont toQFont(const FontSpec& f) {
    // Wrapped in a string_view so that the characters are compared, not the two pointers.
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
    // Needs two corners, top left then bottom right. Corners (10,20) and (50,40) give a rectangle
    // 39 by 19; a one-pixel outline then covers columns 10 to 49 and rows 20 to 39, because Qt
    // strokes one pixel beyond the given size.
    return QRect(corners[0].x, corners[0].y, corners[1].x - corners[0].x - 1,
                 corners[1].y - corners[0].y - 1);
}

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
    // The index is cast straight to the enum, so the bus paths have to be numbered from 0 without
    // gaps.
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
    move(kDiagramLeft, kDiagramTop);
    setFont(SmallFont(9, true));
    QPalette pal = palette();
    // FormPaint() fills the canvas with this Window colour, so the diagram and the window around
    // it share one background.
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    // Four of the captions change later, so their labels are kept. showCaptions() uses those
    // pointers unchecked: the table must go on holding labels with these four names.
    for (const LabelSpec& spec : DiagramLabels()) {
        auto* label = new QLabel(UiText(spec.caption), this);
        // tipAt() reads this name back to find the element that a caption stands for.
        label->setObjectName(QString::fromLatin1(spec.name));
        label->setFont(toQFont(spec.font));
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, toQColor(spec.colour));
        label->setPalette(lp);
        label->setAutoFillBackground(!spec.transparent);
        label->move(spec.left, spec.top);
        // Sized after the text and font are set, since the labels are in no layout that would do
        // it.
        label->adjustSize();
        const std::string_view name = spec.name;
        if (name == "Label5")
            Label5 = label;
        else if (name == "Label6")
            Label6 = label;
        else if (name == "Label37")
            Label37 = label;
        else if (name == "Label60")
            Label60 = label;
    }

    // Filled by position in the button table, so the table's order decides which handler a button
    // gets, and it may hold no more than these three entries.
    QPushButton** buttons[] = {&Button1, &Button2, &Button3};
    for (const ButtonSpec& spec : DiagramButtons()) {
        auto* button = new QPushButton(UiText(spec.caption), this);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setGeometry(spec.left, spec.top, spec.width, spec.height);
        button->setFocusPolicy(Qt::TabFocus);
        *buttons[&spec - DiagramButtons().data()] = button;
    }
    connect(Button1, &QPushButton::clicked, this, &Tgrafo::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tgrafo::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tgrafo::Button3Click);

    buildSide();

    // A tool window counts as active whenever the main window is, so its WindowActivate
    // events do not say that the user switched to it; the focus window does.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
        // windowHandle() is null until the native window exists, and focused is null when the
        // application loses focus; the first test keeps two nulls from matching.
        if (focused && focused == windowHandle()) {
            FormActivate();
            showValues(); // the register window's base may have changed meanwhile
        }
    });
    m_follow = new QTimer(this);
    m_follow->setInterval(kFollowInterval);
    connect(m_follow, &QTimer::timeout, this, &Tgrafo::followMachine);
    // The signal brings the panel up to date at once, without waiting for the next tick of the
    // timer.
    connect(&m_app.debugEvents, &DebugEvents::machineShown, this, &Tgrafo::followMachine);
    // The zoom scales the captions and buttons; the diagram and the column beside it follow here.
    connect(&m_app.zoom, &Zoom::changed, this, [this] {
        fitSide();
        update();
    });
}

namespace {
constexpr const char* kValuesKey = "datapath/valores";
constexpr const char* kSpeedKey = "datapath/velocidad";
constexpr int kDefaultSpeed = 2;
} // namespace

// The column right of the diagram: the switches first, then the values.
void Tgrafo::buildSide() {
    m_side = new QWidget(this);
    // fitSide() sizes the window and places the column for the zoom.
    Zoom::leaveSizeTo(this);
    Zoom::leaveSizeTo(m_side);
    m_side->setObjectName(QStringLiteral("DatapathSide"));
    auto* column = new QVBoxLayout(m_side);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);

    ValuesBox = new QCheckBox(QStringLiteral("valores"), m_side);
    ValuesBox->setObjectName(QStringLiteral("ValuesBox"));
    AutoButton = new QPushButton(QStringLiteral("autom\u00E1tico"), m_side);
    AutoButton->setObjectName(QStringLiteral("AutoButton"));
    PauseButton = new QPushButton(QStringLiteral("pausa"), m_side);
    PauseButton->setObjectName(QStringLiteral("PauseButton"));
    SpeedBox = new QComboBox(m_side);
    SpeedBox->setObjectName(QStringLiteral("SpeedBox"));
    for (int speed : kSpeeds)
        SpeedBox->addItem(QStringLiteral("%1 por segundo").arg(speed), speed);
    for (QWidget* w : {static_cast<QWidget*>(ValuesBox), static_cast<QWidget*>(AutoButton),
                       static_cast<QWidget*>(PauseButton), static_cast<QWidget*>(SpeedBox)}) {
        w->setFocusPolicy(Qt::TabFocus);
        column->addWidget(w);
    }
    Panel = new ValuesPanel(m_side);
    column->addWidget(Panel);
    column->addStretch(1);

    AutoTimer = new QTimer(this);
    AutoTimer->setObjectName(QStringLiteral("AutoTimer"));
    PauseButton->setEnabled(false);

    // The saved choices are put in place before the signals are connected, so restoring them does
    // not run the handlers and write them back.
    const auto settings = OpenSettings();
    const int speed = settings->value(QString::fromLatin1(kSpeedKey), kDefaultSpeed).toInt();
    const int speedIndex = SpeedBox->findData(speed);
    // findData() gives -1 for a stored speed that is not in the list; the default of 2 per second
    // is then selected.
    SpeedBox->setCurrentIndex(speedIndex >= 0 ? speedIndex : SpeedBox->findData(kDefaultSpeed));
    const bool on = settings->value(QString::fromLatin1(kValuesKey), false).toBool();
    ValuesBox->setChecked(on);
    Panel->setVisible(on);
    // Whole milliseconds per cycle: 2 per second gives 500, 50 per second gives 20.
    AutoTimer->setInterval(1000 / SpeedBox->currentData().toInt());

    connect(ValuesBox, &QCheckBox::toggled, this, &Tgrafo::ValuesBoxClick);
    connect(AutoButton, &QPushButton::clicked, this, &Tgrafo::AutoButtonClick);
    connect(PauseButton, &QPushButton::clicked, this, &Tgrafo::PauseButtonClick);
    connect(SpeedBox, &QComboBox::currentIndexChanged, this, &Tgrafo::SpeedBoxChange);
    connect(AutoTimer, &QTimer::timeout, this, &Tgrafo::AutoTimerTimer);
    showValues();
    fitSide();
}

// The diagram keeps its size and place; the window grows to the right by the column.
void Tgrafo::fitSide() {
    // A hidden panel takes no room in the layout, so the column's width depends on the "valores"
    // switch; call this again after each change of it. The width comes from the widgets' own size
    // hint, while the diagram's size is computed from the zoom.
    m_side->adjustSize();
    const int width = m_side->sizeHint().width();
    const double zoom = m_app.zoom.factor();
    const int diagramWidth = Scaled(kDiagramWidth, zoom);
    const int diagramHeight = Scaled(kDiagramHeight, zoom);
    m_side->setGeometry(diagramWidth, 0, width, diagramHeight);
    setFixedSize(diagramWidth + width, diagramHeight);
}

void Tgrafo::ValuesBoxClick(bool on) {
    Panel->setVisible(on);
    OpenSettings()->setValue(QString::fromLatin1(kValuesKey), on);
    showValues();
    fitSide();
}

void Tgrafo::RegisterBaseChange() {
    showValues();
}

void Tgrafo::showValues() {
    // The values written are kept for followMachine(). Since a cycle ends by coming through here,
    // the next tick finds no difference and leaves the red marks of that click alone.
    m_shown = m_datapath.values(m_app.state);
    Panel->showValues(m_shown, m_datapath.changed(), m_app.DecimalMode);
}

// The machine changed outside the diagram's clicks: the panel shows it, with nothing in red,
// as no click of the diagram made the change.
void Tgrafo::followMachine() {
    // The machineShown signal can arrive while the window is hidden, when the timer is stopped;
    // showEvent() catches up on what was passed over.
    if (!isVisible() || m_datapath.values(m_app.state) == m_shown)
        return;
    // Has to come before showValues(), which reads the set of changed fields from the session.
    m_datapath.machineChanged();
    showValues();
}

bool Tgrafo::autoRunning() const {
    return AutoTimer->isActive();
}

void Tgrafo::AutoButtonClick() {
    // The first automatic cycle comes after one full interval, not at once.
    AutoTimer->start();
    AutoButton->setEnabled(false);
    PauseButton->setEnabled(true);
}

void Tgrafo::PauseButtonClick() {
    stopAuto();
}

// Shared by the pause button, hiding the window and a cycle that ends the automatic mode. Calling
// it when nothing runs just sets the buttons to their resting state.
void Tgrafo::stopAuto() {
    AutoTimer->stop();
    AutoButton->setEnabled(true);
    PauseButton->setEnabled(false);
}

void Tgrafo::SpeedBoxChange(int index) {
    const int speed = SpeedBox->itemData(index).toInt();
    // Takes effect on a running timer too, so the speed can be changed without pausing.
    AutoTimer->setInterval(1000 / speed);
    OpenSettings()->setValue(QString::fromLatin1(kSpeedKey), speed);
}

void Tgrafo::AutoTimerTimer() {
    // An automatic cycle takes the same path as a click, including the test at its end that may
    // stop the timer.
    Button1Click();
}

// The canvas holds the diagram in as many pixels as the zoom shows, so that it stays sharp.
qreal Tgrafo::canvasRatio() const {
    // Below 100 % the canvas stays at full size and paintEvent() shrinks it. With a device ratio
    // of 2, a zoom of 1.5 gives 3, and a zoom of 0.5 gives 2.
    return devicePixelRatioF() * std::max(1.0, m_app.zoom.factor());
}

// Call before drawing on m_canvas. It replaces the image when the zoom or the screen's pixel ratio
// has changed its size, and makes the full paint if none has been made since the window was shown.
void Tgrafo::ensureCanvas() {
    const qreal ratio = canvasRatio();
    const QSize size(qRound(kDiagramWidth * ratio), qRound(kDiagramHeight * ratio));
    if (m_canvas.size() != size) {
        QImage finer(size, QImage::Format_RGB32);
        // With the ratio set on the image, painters go on using the diagram's 100 % coordinates
        // whatever the number of pixels.
        finer.setDevicePixelRatio(ratio);
        // The picture shown so far goes over to the new canvas; the next one is drawn sharp.
        if (m_canvasPainted && !m_canvas.isNull()) {
            QPainter p(&finer);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(0, 0, kDiagramWidth, kDiagramHeight), m_canvas);
        }
        m_canvas = finer;
    }
    if (!m_canvasPainted)
        FormPaint();
}

void Tgrafo::FormPaint() {
    const qreal ratio = canvasRatio();
    // Lets this be called directly, before ensureCanvas() has made an image.
    if (m_canvas.isNull()) {
        m_canvas = QImage(qRound(kDiagramWidth * ratio), qRound(kDiagramHeight * ratio),
                          QImage::Format_RGB32);
        m_canvas.setDevicePixelRatio(ratio);
    }
    // A new QImage has undefined contents, so the whole area is filled before anything is drawn.
    m_canvas.fill(palette().color(QPalette::Window));
    QPainter p(&m_canvas);
    p.setPen(pen(toQColor(kBlue), kSignalWidth));
    p.setBrush(toQColor(kAqua));
    for (const ShapeSpec& shape : DiagramShapes())
        drawShape(p, shape);
    // The lines go over the shapes, and the signal lines over the buses; another order would hide
    // parts of them.
    drawBusPaths(p, toQColor(kBlue));
    drawSignalLines(p, toQColor(kWhite));
    m_penColour = toQColor(kWhite);
    // Set before the update() below: the paint event it asks for finds the canvas done and does
    // not paint it anew.
    m_canvasPainted = true;
    // The plain diagram shows no bus in use.
    m_datapath.idle();
    if (Panel)
        showValues();
    update();
}

// Wipes the red of the previous cycle by drawing the same lines again at the same widths in their
// resting colours. The two request arrows get their outline from the white pen that
// drawSignalLines() leaves in the painter.
void Tgrafo::idleLines(QPainter& p) {
    drawBusPaths(p, toQColor(kBlue));
    drawSignalLines(p, toQColor(kWhite));
    p.setBrush(toQColor(kBlue));
    drawShape(p, ScreenRequestArrow());
    drawShape(p, KeyboardRequestArrow());
}

void Tgrafo::Button1Click() {
    // Comes before nextCycle(), because a full paint calls idle() on the session and would
    // otherwise do so after the new cycle had been taken.
    ensureCanvas();
    const DatapathSession::Cycle cycle = m_datapath.nextCycle(m_app.state);
    const ClickPicture& click = cycle.picture;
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
        // Drawn after the strokes, so the block lies over any red line that runs into it.
        if (click.silverBlock) {
            p.setPen(pen(red, kSignalWidth));
            p.setBrush(toQColor(kSilver));
            drawShape(p, SequencerBlock());
        }
        m_penColour = red;
    }
    showCaptions();
    showValues();
    update();
    // Tested last, so the cycle that ends the automatic mode is still shown in full.
    if (cycle.stopsAutomatic)
        stopAuto();
}

// The arrow is outlined in the colour the pen was last given: white after a full paint, red
// after a cycle.
void Tgrafo::requestArrow(const RequestPicture& request) {
    ensureCanvas();
    {
        QPainter p(&m_canvas);
        p.setPen(pen(m_penColour, kSignalWidth));
        p.setBrush(toQColor(kRed));
        drawShape(p, request.arrow == RequestArrow::Keyboard ? KeyboardRequestArrow()
                                                             : ScreenRequestArrow());
    }
    showCaptions();
    update();
}

void Tgrafo::Button2Click() {
    requestArrow(m_datapath.keyboardRequest());
}
void Tgrafo::Button3Click() {
    requestArrow(m_datapath.screenRequest());
}

void Tgrafo::FormActivate() {
    m_datapath.activate();
}

void Tgrafo::showCaptions() {
    Label37->setText(UiText(m_datapath.captions().label37));
    // The label does not grow by itself with a longer text, which would be cut off.
    Label37->adjustSize();
    Label60->setText(UiText(m_datapath.captions().label60));
    Label60->adjustSize();
    const std::pair<QLabel*, Rgb> coloured[] = {{Label5, m_datapath.captions().label5Colour},
                                                {Label6, m_datapath.captions().label6Colour}};
    for (const auto& [label, colour] : coloured) {
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, toQColor(colour));
        label->setPalette(lp);
    }
}

// Showing the window paints the plain diagram: whatever a cycle or a request drew is gone.
void Tgrafo::showEvent(QShowEvent* e) {
    fitSide();
    m_canvasPainted = false;
    // The timer was stopped while the window was hidden, so the values are compared now, not at
    // the first tick.
    followMachine();
    m_follow->start();
    QWidget::showEvent(e);
}

void Tgrafo::hideEvent(QHideEvent* e) {
    stopAuto();
    m_follow->stop();
    QWidget::hideEvent(e);
}

// Takes a point in window pixels. A caption under the point is tried first, then the geometry; a
// button gives no tip. The values are read from the machine at this moment, not from those the
// panel last showed.
QString Tgrafo::tipAt(QPoint shown) const {
    // The diagram's own geometry is at 100 %.
    const double zoom = m_app.zoom.factor();
    // At a zoom of 2, the window point (301, 99) becomes (150, 49) in the diagram.
    const QPoint at(static_cast<int>(shown.x() / zoom), static_cast<int>(shown.y() / zoom));
    if (at.x() < 0 || at.y() < 0 || at.x() >= kDiagramWidth || at.y() >= kDiagramHeight)
        return {};
    std::optional<DiagramElement> element;
    if (const QWidget* child = childAt(shown)) {
        if (qobject_cast<const QPushButton*>(child))
            return {};
        element = ElementOfLabel(child->objectName().toStdString());
    }
    // Also reached when the point is on a label that names no element.
    if (!element)
        element = ElementAt({at.x(), at.y()});
    if (!element)
        return {};
    return UiText(ElementTip(*element, m_datapath.values(m_app.state), m_app.DecimalMode,
                             m_datapath.lit(*element)));
}

// Tooltips of the diagram: a caption names its element, elsewhere the geometry does.
bool Tgrafo::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const QString tip = tipAt(help->pos());
        // The labels have no tooltip of their own, so Qt passes their events up to this window.
        // Without a tip here, one still showing from another spot is taken away.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(e);
}

void Tgrafo::paintEvent(QPaintEvent*) {
    ensureCanvas();
    QPainter p(this);
    // Drawn at 100 % on a finer canvas, and scaled here for the zoom.
    const double zoom = m_app.zoom.factor();
    // At 100 % smoothing is left off, so the canvas pixels are copied without blur.
    p.setRenderHint(QPainter::SmoothPixmapTransform, zoom != 1.0);
    p.drawImage(QRectF(0, 0, kDiagramWidth * zoom, kDiagramHeight * zoom), m_canvas);
}

} // namespace kv4
