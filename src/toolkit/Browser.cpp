#include "toolkit/Browser.h"

#ifdef Q_OS_WASM

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <chrono>
#include <cstdint>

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

class InputDeferral : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // As the window system delivers them, to the window; a touch
            // is left alone, so Qt turns it into these.
            if (!receiver->isWindowType()) return false;
            break;
        case QEvent::Shortcut:
        case QEvent::Timer:  // a button pressed through the screen reader's layer clicks on a timer
            break;
        default: return false;
        }
        if (!zyk_suspended()) return false;
        QCoreApplication::postEvent(receiver, event->clone());
        return true;
    }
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

void DeferInputWhileSuspended(QObject* application) {
    application->installEventFilter(new InputDeferral(application));
}

bool FrameDue() { return Clock::now() - lastYield >= FrameWork; }

void YieldFrame() {
    void* number = reinterpret_cast<void*>(++yieldNumber);
    emscripten_request_animation_frame(OnFrame, number);
    emscripten_set_timeout(WakeFor, LongestWaitMs, number);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    ++yieldNumber;  // a frame still to come wakes nothing
    lastYield = Clock::now();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SetPageTitle(const QString& title) { zyk_set_title(title.toUtf8().constData()); }

void NoteShown() { zyk_note_shown(); }

}  // namespace Browser

#else

namespace Browser {
void DeferInputWhileSuspended(QObject*) {}
bool FrameDue() { return false; }
void YieldFrame() {}
void SetPageTitle(const QString&) {}
void NoteShown() {}
}  // namespace Browser

#endif
