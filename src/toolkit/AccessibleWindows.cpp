// Windows and frames: the program's own windows, and the panels and plain
// containers whose children lie on each other.

#include "toolkit/AccessibleInterfaces.h"

#include "toolkit/Widgets.h"

#include <QWidget>

namespace Accessibility::Internal {
namespace {

// A window of the program: a frame with its title as name.
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty()) s = widget()->windowTitle();
        return s;
    }
};

// A container whose children lie on each other: a later child lies in front,
// so the control at a point is the last one there that can be seen (Qt's
// default answers the first, which on the page is its background). Under an
// open overlay it is not showing, nor is anything in it.
class StackInterface : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::State state() const override { return AsSeen(QAccessibleWidget::state(), widget()); }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* c = child(i);
            if (c && c->isValid() && !c->state().invisible && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }
};

// The program's own top-level windows: plain widgets made windows (Qt's
// dialogs, menus and message boxes have interfaces of their own).
bool IsPlainWindow(const QWidget* w, const QString& className) {
    return w->isWindow() && className == QLatin1String(w->metaObject()->className()) &&
           w->metaObject()->superClass() == &QWidget::staticMetaObject;
}

}  // namespace

QAccessibleInterface* WindowFamily(const QString& className, QWidget* w) {
    if (className == QLatin1String(Panel::staticMetaObject.className()))
        return new StackInterface(w, QAccessible::Grouping);
    if (IsPlainWindow(w, className)) return new WindowInterface(w);
    if (className == QLatin1String("QWidget")) return new StackInterface(w);
    return nullptr;
}

}  // namespace Accessibility::Internal
