#include "toolkit/Browser.h"

#include "toolkit/Application.h"
#include "toolkit/FileBytes.h"
#include "toolkit/Pacing.h"

#ifdef Q_OS_WASM

#include <QAbstractEventDispatcher>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdlib>

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

// A suspension is in flight from the moment the stack unwinds until it has
// been rewound to where it stopped.
EM_JS(int, zyk_suspended, (), { return (typeof Asyncify !== 'undefined' && Asyncify.currData) ? 1 : 0; });

EM_JS(void, zyk_set_title, (const char* title), {
    document.title = UTF8ToString(title);
    globalThis.zykTitled = performance.now();
});

EM_JS(void, zyk_note_shown, (), {
    if (globalThis.zykShown === undefined) globalThis.zykShown = performance.now();
});

EM_JS(char*, zyk_storage_get, (const char* key), {
    let value = null;
    try { value = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    return value === null ? 0 : stringToNewUTF8(value);
});

EM_JS(void, zyk_storage_set, (const char* key, const char* value), {
    try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); } catch (e) { console.warn(e); }
});

EM_JS(void, zyk_storage_remove, (const char* key), {
    try { localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});

// The browser keeps about 5 MB for a site, and a file goes there in base64;
// the settings and the series take far less.
constexpr qint64 KeptBytes = 3 * 1024 * 1024;

class InputDeferral : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (Toolkit::IsPointerOrKey(type)) {
            // As the window system delivers them, to the window; a touch
            // is left alone, so Qt turns it into these.
            if (!receiver->isWindowType()) return false;
        } else if (type != QEvent::Shortcut &&
                   type != QEvent::Timer) {  // a button pressed through the screen reader's layer clicks on a timer
            return false;
        }
        if (!zyk_suspended()) return false;
        QCoreApplication::postEvent(receiver, event->clone());
        return true;
    }
};

// A long press of a finger opens the context menu where a right click does
// (a touch screen has no right button).
class LongPress : public QObject {
public:
    explicit LongPress(QObject* parent) : QObject(parent) {
        timer_.setSingleShot(true);
        timer_.setInterval(HoldMs);
        connect(&timer_, &QTimer::timeout, this, [this] { Open(); });
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!receiver->isWidgetType()) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // Only where the press lands first, not as it goes on to the parents.
            if (!ByFinger(e) || e->button() != Qt::LeftButton || timer_.isActive()) return false;
            target_ = static_cast<QWidget*>(receiver);
            at_ = e->globalPosition().toPoint();
            opened_ = false;
            timer_.start();
            return false;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (timer_.isActive() && (e->globalPosition().toPoint() - at_).manhattanLength() > Slack) timer_.stop();
            return opened_;
        }
        case QEvent::MouseButtonRelease:
            timer_.stop();
            if (!opened_) return false;
            opened_ = false;
            return true;  // the press opened the menu; it clicks nothing
        default: return false;
        }
    }

private:
    static constexpr int HoldMs = 500, Slack = 12;
    static bool ByFinger(const QMouseEvent* e) {
        return e->source() != Qt::MouseEventNotSynthesized ||
               (e->device() && e->device()->type() == QInputDevice::DeviceType::TouchScreen);
    }
    void Open() {
        if (!target_) return;
        opened_ = true;
        QContextMenuEvent menu(QContextMenuEvent::Mouse, target_->mapFromGlobal(at_), at_);
        QCoreApplication::sendEvent(target_, &menu);
    }
    QTimer timer_;
    QPointer<QWidget> target_;
    QPoint at_;
    bool opened_ = false;
};

using Clock = std::chrono::steady_clock;
Clock::time_point lastYield = Clock::now();
// Work for most of a frame, then hand over before the browser's next one.
constexpr auto FrameWork = std::chrono::milliseconds(14);
constexpr int LongestWaitMs = 100;  // where the browser paints no frames (a hidden tab)

std::uintptr_t yieldNumber = 0;

void WakeFor(void* number) {
    if (reinterpret_cast<std::uintptr_t>(number) != yieldNumber) return;
    ++yieldNumber;
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}
EM_BOOL OnFrame(double, void* number) {
    WakeFor(number);
    return EM_FALSE;
}

}  // namespace

namespace Browser {

void PrepareInput(QObject* application) {
    application->installEventFilter(new LongPress(application));
    application->installEventFilter(new InputDeferral(application));
}

bool FrameDue() { return Clock::now() - lastYield >= FrameWork; }

void YieldFrame() {
    const auto handedOver = Clock::now();
    void* number = reinterpret_cast<void*>(++yieldNumber);
    emscripten_request_animation_frame(OnFrame, number);
    emscripten_set_timeout(WakeFor, LongestWaitMs, number);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ++yieldNumber;  // a frame still to come wakes nothing
    lastYield = Clock::now();
    Pacer::Credit(std::chrono::duration<double, std::nano>(lastYield - handedOver).count());
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString StorageKey(const QString& path) { return QStringLiteral("zyklotron:") + QFileInfo(path).fileName(); }

void RestoreKeptFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        char* value = zyk_storage_get(StorageKey(path).toUtf8().constData());
        if (!value) continue;
        const QByteArray content = QByteArray::fromBase64(QByteArray(value));
        free(value);
        QDir().mkpath(QFileInfo(path).absolutePath());
        Files::Write(path, content);
    }
}

void KeepFiles(const QStringList& paths) {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [paths, stored = QHash<QString, QByteArray>()]() mutable {
        for (const QString& path : paths) {
            const bool exists = QFileInfo::exists(path);
            QByteArray content;
            if (exists) {
                const Files::Bytes read = Files::Read(path, KeptBytes);
                // What the browser cannot take stays as it was last kept.
                if (!read) continue;
                content = read.Data;
            }
            auto known = stored.find(path);
            if (known != stored.end() && *known == content) continue;
            stored.insert(path, content);
            const QByteArray key = StorageKey(path).toUtf8();
            if (exists) zyk_storage_set(key.constData(), content.toBase64().constData());
            else zyk_storage_remove(key.constData());
        }
    });
    // Often enough that a reload soon after a change finds it.
    timer->start(500);
}

void SetPageTitle(const QString& title) { zyk_set_title(title.toUtf8().constData()); }

void NoteShown() { zyk_note_shown(); }

}  // namespace Browser

#else

namespace Browser {
void PrepareInput(QObject*) {}
bool FrameDue() { return false; }
void YieldFrame() {}
void SetPageTitle(const QString&) {}
void NoteShown() {}
void RestoreKeptFiles(const QStringList&) {}
void KeepFiles(const QStringList&) {}
QString StorageKey(const QString& path) { return path; }
}  // namespace Browser

#endif
