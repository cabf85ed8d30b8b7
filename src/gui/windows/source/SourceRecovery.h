#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "files/Recovery.h"

class QTextDocument;

namespace kv4 {

struct AppContext;

// Keeps the editor's text in a recovery file of the state folder while it differs from what its
// file holds: written a few seconds after the last change (at the latest some seconds after the
// first of a run of changes), removed once the text is saved, replaced or discarded.
class SourceRecovery : public QObject {
public:
    // How long after the last change the text is written, and how long typing may put it off.
    static constexpr int kDelayMs = 2000;
    static constexpr int kLongestDelayMs = 10000;

    // `fileName` and `text` read the document's file name and the editor's text.
    SourceRecovery(QTextDocument* document, std::function<QString()> fileName,
                   std::function<std::string()> text, QObject* parent);

    // The editor's text is what its file holds (opened, saved, new) or was given up: it needs no
    // recovery file until it changes.
    void textSettled();
    // The editor holds a recovered text that no file holds; `slot` keeps it from now on.
    void textRecovered(std::unique_ptr<RecoverySlot> slot);
    // The program ends normally, every question answered: the file goes and nothing is written.
    void end();

    // Writes or removes now what the pending change would (the timer's work).
    void update();
    bool pending() const { return m_timer.isActive(); }
    // The recovery file now written; empty when there is none.
    QString filePath() const;

private:
    void changed();

    std::function<QString()> m_fileName;
    std::function<std::string()> m_text;
    QTimer m_timer;
    QElapsedTimer m_firstChange;
    // The text that needs no recovery file; nothing when every text needs one.
    std::optional<std::string> m_settled = std::string();
    std::unique_ptr<RecoverySlot> m_slot;
    RecoveredSource m_written;
    bool m_ended = false;
};

// The question asked at start for a recovery file that no running program owns.
QString RecoveryQuestion(const RecoveredSource& source);

// Said after a recovered text that was cut at the reader's bound.
QString RecoveryCutText(const RecoveredSource& source);
// Asked at start for a recovery file that cannot be read back; Yes deletes it.
QString DamagedRecoveryQuestion(const RecoverySlot& slot);

// At start: asks about each recovery file that no running program owns, oldest first. "Sí" opens
// the text in the editor as unsaved (after the save question for a text recovered before it);
// "No" deletes the file; a question closed without an answer keeps it for the next start. A text
// over the reader's bound comes back cut, and the user is told; a file that cannot be read back
// is offered for deletion.
void OfferRecoveredSources(AppContext& app);

} // namespace kv4
