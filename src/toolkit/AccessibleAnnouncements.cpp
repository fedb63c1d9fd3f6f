// The announcements: sentences told to a screen reader through the window's
// notice, one utterance each.

#include "toolkit/Accessibility.h"
#include "toolkit/AccessibleInterfaces.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

using namespace Accessibility::Internal;

constexpr const char* SentenceProperty = "zykSentence";

// One sentence as a screen reader is told it: an object of its own, so that
// a screen reader that is behind with its events neither drops it as
// outdated by the next sentence nor reads the next sentence's words for it.
// A notification in the notice, a status bar: Orca speaks a status bar's
// notification without its role, so the sentence is heard alone.
class Utterance : public QWidget {
    Q_OBJECT
public:
    Utterance(QWidget* notice, const QString& sentence) : QWidget(notice) {
        setFocusPolicy(Qt::NoFocus);
        hide();
        setProperty(SentenceProperty, sentence);
    }
};

// The window's notice: never shown, so nothing a user sees or reaches by
// Tab; its name is the sentence a screen reader was told last. Sentences
// that come close together (a run's start and its end at top speed) are
// told one by one, Spacing apart, each by an utterance of its own; the last
// few stay, for a screen reader that reads them late.
class Notice : public QWidget {
    Q_OBJECT
public:
    static constexpr int SpacingMs = 600;
    static constexpr int KeptUtterances = 8;

    explicit Notice(QWidget* window) : QWidget(window) {
        setObjectName("Ansage");
        setFocusPolicy(Qt::NoFocus);
        hide();
        next_.setSingleShot(true);
        connect(&next_, &QTimer::timeout, this, &Notice::TellNext);
    }

    void Say(const QString& sentence) {
        emit Spoken(sentence);
        waiting_ << sentence;
        if (!next_.isActive()) TellNext();
    }

signals:
    void Spoken(const QString& sentence);

private:
    void TellNext() {
        if (waiting_.isEmpty()) return;
        if (told_.isValid() && told_.elapsed() < SpacingMs) {
            next_.start(int(SpacingMs - told_.elapsed()));
            return;
        }
        const QString sentence = waiting_.takeFirst();
        told_.start();
        setProperty(SentenceProperty, sentence);
        auto* utterance = new Utterance(this, sentence);
        utterances_ << utterance;
        while (utterances_.size() > KeptUtterances) delete utterances_.takeFirst();
        Notify(utterance, QAccessible::ObjectShow);
        if (!waiting_.isEmpty()) next_.start(SpacingMs);
    }

    QStringList waiting_;
    QElapsedTimer told_;
    QTimer next_;
    QList<QPointer<Utterance>> utterances_;
};

// The notice and its utterances, named by their sentence.
class SentenceInterface : public QAccessibleWidget {
public:
    SentenceInterface(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->property(SentenceProperty).toString();
        return QString();
    }
};

}  // namespace

namespace Accessibility::Internal {

QAccessibleInterface* SentenceFamily(const QString& className, QWidget* w) {
    if (className == QLatin1String(Notice::staticMetaObject.className()))
        return new SentenceInterface(w, QAccessible::StatusBar);
    if (className == QLatin1String(Utterance::staticMetaObject.className()))
        return new SentenceInterface(w, QAccessible::Notification);
    return nullptr;
}

}  // namespace Accessibility::Internal

namespace Accessibility {

void Announce(QWidget* inWindow, const QString& sentence) {
    QWidget* window = inWindow->window();
    auto* notice = window->findChild<Notice*>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice) notice = new Notice(window);
    notice->Say(sentence);
}

}  // namespace Accessibility

#include "AccessibleAnnouncements.moc"
