#include "gui/windows/source/SourceRecovery.h"

#include <QDateTime>
#include <QFile>
#include <QTextDocument>

#include "gui/windows/source/TFuente.h"
#include "gui/windows/main/TVPpal.h"
#include "gui/shared/AppContext.h"
#include "gui/kit/Dialogs.h"
#include "gui/kit/Settings.h"
#include "session/RecoveryTexts.h"

namespace kv4 {

SourceRecovery::SourceRecovery(QTextDocument* document, std::function<QString()> fileName,
                               std::function<std::string()> text, QObject* parent)
    : QObject(parent), m_fileName(std::move(fileName)), m_text(std::move(text)) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SourceRecovery::update);
    // Colouring changes no text but signals too: the comparison in update() tells them apart.
    connect(document, &QTextDocument::contentsChanged, this, &SourceRecovery::changed);
}

void SourceRecovery::changed() {
    if (m_ended)
        return;
    if (!m_timer.isActive())
        m_firstChange.start();
    // Steady typing puts the write off only so long: near the longest delay the timer already
    // running is left to fire.
    if (!m_timer.isActive() || m_firstChange.elapsed() < kLongestDelayMs - kDelayMs)
        m_timer.start(kDelayMs);
}

void SourceRecovery::update() {
    m_timer.stop();
    if (m_ended)
        return;
    const std::string text = m_text();
    if (m_settled && *m_settled == text) {
        if (m_slot)
            m_slot->discard();
        m_written = {};
        return;
    }
    const std::string fileName = QFile::encodeName(m_fileName()).toStdString();
    if (m_slot && m_slot->holdsFile() && m_written.text == text && m_written.fileName == fileName)
        return;
    if (!m_slot)
        m_slot = RecoverySlot::Create(QFile::encodeName(StateFolder()).toStdString());
    if (!m_slot)
        return;
    RecoveredSource source{fileName, text, QDateTime::currentSecsSinceEpoch()};
    // A recovery file that cannot be written leaves the typing undisturbed; the next change
    // tries again.
    if (m_slot->write(source))
        m_written = std::move(source);
    else
        m_written = {};
}

void SourceRecovery::textSettled() {
    m_settled = m_text();
    // The replaced text's signals may still have started the timer.
    update();
}

void SourceRecovery::textRecovered(std::unique_ptr<RecoverySlot> slot) {
    m_settled.reset();
    if (m_slot)
        m_slot->discard();
    m_slot = std::move(slot);
    if (m_slot)
        m_slot->adopt();
    m_written = {};
    update();
}

void SourceRecovery::end() {
    m_timer.stop();
    if (m_slot)
        m_slot->discard();
    m_slot.reset();
    m_ended = true;
}

QString SourceRecovery::filePath() const {
    return m_slot && m_slot->holdsFile() ? QFile::decodeName(m_slot->filePath().c_str())
                                         : QString();
}

QString RecoveryQuestion(const RecoveredSource& source) {
    return QString::fromStdString(RecoveryQuestionText(source));
}

QString RecoveryCutText(const RecoveredSource& source) {
    return QString::fromStdString(RecoveryCutNote(source));
}

QString DamagedRecoveryQuestion(const RecoverySlot& slot) {
    return QString::fromStdString(DamagedRecoveryQuestionText(slot.filePath()));
}

void OfferRecoveredSources(AppContext& app) {
    const QString folder = StateFolder();
    if (folder.isEmpty())
        return;
    for (std::unique_ptr<RecoverySlot>& slot :
         RecoverySlot::TakeOrphans(QFile::encodeName(folder).toStdString())) {
        const std::optional<RecoveredSource> source = slot->read();
        // A file that is not whole goes only when the user says so; until then each start asks.
        if (!source) {
            if (app.dialogs.confirmation(app.windows.VPpal, DamagedRecoveryQuestion(*slot),
                                         Dialogs::Question::YesNoOrDismiss) ==
                Dialogs::Button::Yes)
                slot->discard();
            continue;
        }
        // Only an explicit No deletes: a question closed without a choice asks again at the
        // next start.
        switch (app.dialogs.confirmation(app.windows.VPpal, RecoveryQuestion(*source),
                                         Dialogs::Question::YesNoOrDismiss)) {
        case Dialogs::Button::Yes:
            // A text recovered before this one, still unsaved, gets the save question; on
            // Cancel this file stays for the next start.
            if (app.windows.Fuente->saveQuestionBeforeDiscard()) {
                app.windows.Fuente->openRecovered(*source, std::move(slot));
                if (source->textLeftOut > 0)
                    app.dialogs.information(app.windows.Fuente, RecoveryCutText(*source));
            }
            break;
        case Dialogs::Button::No:
            slot->discard();
            break;
        case Dialogs::Button::Cancel:
        case Dialogs::Button::Ok:
            break;
        }
    }
}

} // namespace kv4
