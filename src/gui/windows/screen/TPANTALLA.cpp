/*
 * Draws the simulated monitor and mirrors the two screen lines of the shared state in a read-only
 * text box. A store reaches screenWritten, which queues at most one refresh; the refresh runs when
 * events are next dispatched, reads the lines as they are at that moment and brings the window up.
 * During a run it is the console's dispatching that lets it through.
 */
#include "gui/windows/screen/TPANTALLA.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include "core/Screen.h"
#include "gui/kit/Fonts.h"
#include "gui/kit/WindowFlags.h"
#include "gui/shared/ModelText.h"

namespace kv4 {

namespace {

// The tube holds 40 of the widest capitals in the condensed face.
constexpr int kTubeWidth = 532;
constexpr int kBezel = 14;
// 532 + 28 + 20 = 580: the tube, a bezel on either side and a margin of 10 pixels at each edge.
constexpr int kWidth = kTubeWidth + 2 * kBezel + 20;
constexpr int kHeight = 262;

// A grey, disabled box: part of the monitor's frame.
QLineEdit* frameBox(QWidget* parent, const char* name, QRect geometry, QColor colour) {
    auto* box = new QLineEdit(parent);
    if (name)
        box->setObjectName(QString::fromLatin1(name));
    box->setEnabled(false);
    box->setFrame(true);
    // The box is disabled, so it is painted from the Disabled group; setting the three groups
    // keeps the colour the same in any state.
    QPalette pal = box->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, colour);
    box->setPalette(pal);
    box->setGeometry(geometry);
    return box;
}

QString memoText(const std::string& bytes) {
    return UiText(ScreenShownText(bytes));
}

} // namespace

TPANTALLA::TPANTALLA(AppContext& app, QWidget* parent)
    : QWidget(parent, kOnTopToolWindow | Qt::MSWindowsFixedSizeDialogHint), m_app(app),
      m_memo(new QPlainTextEdit(this)), m_off(new QPushButton(QStringLiteral("off"), this)) {
    setObjectName(QStringLiteral("PANTALLA"));
    setWindowTitle(QStringLiteral("PANTALLA  DE KORVALE i+4"));
    setFixedSize(kWidth, kHeight);
    // Programs print while the user types into the console: the screen never takes the keys.
    setAttribute(Qt::WA_ShowWithoutActivating);

    const QColor casing(192, 192, 192);
    const QColor shade(128, 128, 128);
    // The monitor: a bezel round the tube, then a neck and a foot.
    const int left = 10;
    const int right = left + kBezel + kTubeWidth;
    // The four pieces close round the tube: the top one spans y 8 to 22, the sides the 138 pixels
    // from 22 to 160, and the bottom one starts at 160. The right side starts at x 556, which is
    // 10 + 14 + 532. A change to one figure must be carried to the others and to the memo's
    // geometry.
    frameBox(this, "Edit1", QRect(left, 8, kTubeWidth + 2 * kBezel, kBezel), casing);
    frameBox(this, "Edit2", QRect(left, 160, kTubeWidth + 2 * kBezel, kBezel), casing);
    frameBox(this, "Edit3", QRect(left, 8 + kBezel, kBezel, 138), casing);
    frameBox(this, "Edit4", QRect(right, 8 + kBezel, kBezel, 138), casing);
    frameBox(this, nullptr, QRect(kWidth / 2 - 40, 174, 80, 14), shade);
    frameBox(this, nullptr, QRect(kWidth / 2 - 100, 188, 200, 14), casing);

    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setGeometry(left + kBezel, 8 + kBezel, kTubeWidth, 138);
    m_memo->setEnabled(false);
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setFrameStyle(QFrame::NoFrame);
    QFont tubeFont = TahomaFont(14, true);
    tubeFont.setStretch(QFont::Condensed);
    m_memo->setFont(tubeFont);
    QPalette screen = m_memo->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        screen.setColor(group, QPalette::Base, Qt::black);
        screen.setColor(group, QPalette::Text, Qt::white);
    }
    m_memo->setPalette(screen);
    // Four line breaks make five empty lines, so memoLine has a line to read at each index from 0
    // to 4 even before the first refresh.
    m_memo->setPlainText(QString(kMemoLines - 1, u'\n'));

    m_off->setObjectName(QStringLiteral("Button2"));
    m_off->setGeometry(kWidth / 2 - 37, 218, 75, 25);
    connect(m_off, &QPushButton::clicked, this, &TPANTALLA::Button1Click);
}

void TPANTALLA::screenWritten() {
    if (m_refreshQueued)
        return;
    // While this is set, further stores add nothing to the event queue: a hundred stores between
    // two dispatches cost one refresh, which shows the last state.
    m_refreshQueued = true;
    QMetaObject::invokeMethod(this, &TPANTALLA::refresh, Qt::QueuedConnection);
}

void TPANTALLA::refresh() {
    // Cleared first, so that a store from here on queues a new refresh instead of being dropped.
    m_refreshQueued = false;
    // Five strings, to match kMemoLines: the model's lines stand at indexes 1 and 2, with blanks
    // above and below.
    const QStringList lines{QString(), memoText(m_app.state.ScreenLine1),
                            memoText(m_app.state.ScreenLine2), QString(), QString()};
    const QString text = lines.join(u'\n');
    if (m_memo->toPlainText() != text)
        m_memo->setPlainText(text);
    // Done even when the text is unchanged, so a window closed with "off" comes back at the next
    // store.
    show();
    raise();
}

// An index outside the memo finds an invalid block, whose text is empty.
QString TPANTALLA::memoLine(int index) const {
    return m_memo->document()->findBlockByNumber(index).text();
}

void TPANTALLA::Button1Click() {
    close();
}

} // namespace kv4
