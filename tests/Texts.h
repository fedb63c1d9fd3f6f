#pragma once

// Every text a window shows or gives a screen reader, gathered as lines
// "where: text" in a fixed order: what the eye reads (captions, fields,
// lists, table headers, tooltips, window titles) and what the ear gets (the
// accessible names, descriptions and values of every control).

#include "Fixture.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>
#include <QTableView>
#include <QWidget>

class TextWalk {
public:
    QStringList Lines;
    // The same texts without where they were found.
    QStringList Texts;

    // One line each, a line break written as \n.
    void Add(const QString& where, const QString& text) {
        if (text.trimmed().isEmpty()) return;
        Lines << where + QStringLiteral(": ") + Escaped(text);
        Texts << text;
    }
    void Add(const QStringList& texts) {
        for (const QString& t : texts) {
            Lines << Escaped(t);
            Texts << t;
        }
    }

    // The window and every widget in it, hidden ones too (they show later),
    // but for the notice that tells a screen reader the announcements: what
    // it holds at a moment depends on how long ago the last one was told.
    // The announcements themselves are gathered as they are made (Heard).
    void Window(QWidget* window) {
        Widget(window);
        const QWidget* notice = Heard::Notice(window);
        for (QWidget* w : window->findChildren<QWidget*>())
            if (!notice || (w != notice && !notice->isAncestorOf(w))) Widget(w);
    }

    void Menu(const QString& where, QMenu* menu) {
        Add(where, menu->title());
        for (QAction* a : menu->actions()) {
            Add(where + QStringLiteral(" entry"), a->text());
            Add(where + QStringLiteral(" tip"), a->toolTip() == a->text().remove(u'&') ? QString() : a->toolTip());
            if (a->menu()) Menu(where + QStringLiteral(" > ") + a->text(), a->menu());
        }
    }

private:
    static QString Escaped(QString text) { return text.replace(u'\n', QStringLiteral("\\n")); }

    void Widget(QWidget* w) {
        const QString where = Where(w);
        if (w->isWindow()) Add(where + QStringLiteral(" title"), w->windowTitle());
        Add(where + QStringLiteral(" tooltip"), w->toolTip());
        Add(where + QStringLiteral(" status tip"), w->statusTip());
        Add(where + QStringLiteral(" what's this"), w->whatsThis());
        if (auto* l = qobject_cast<QLabel*>(w)) Add(where, l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) Add(where, b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) Add(where, g->title());
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            Add(where, e->text());
            Add(where + QStringLiteral(" placeholder"), e->placeholderText());
        }
        if (auto* p = qobject_cast<QPlainTextEdit*>(w)) Add(where, p->toPlainText());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) Add(where + QStringLiteral(" item"), c->itemText(i));
        if (auto* s = qobject_cast<QSpinBox*>(w)) {
            Add(where + QStringLiteral(" prefix"), s->prefix());
            Add(where + QStringLiteral(" suffix"), s->suffix());
        }
        if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) Add(where + QStringLiteral(" special"), s->specialValueText());
        if (auto* t = qobject_cast<QTableView*>(w); t && t->model()) {
            const QAbstractItemModel* m = t->model();
            for (int c = 0; c < m->columnCount(); ++c)
                for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole),
                                 int(Qt::AccessibleDescriptionRole)})
                    Add(where + QStringLiteral(" column"), m->headerData(c, Qt::Horizontal, role).toString());
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
                        Add(where + QStringLiteral(" cell"), m->index(r, c).data(role).toString());
        }
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w)) {
            Add(where + QStringLiteral(" name"), a->text(QAccessible::Name));
            Add(where + QStringLiteral(" description"), a->text(QAccessible::Description));
            Add(where + QStringLiteral(" value"), a->text(QAccessible::Value));
            Add(where + QStringLiteral(" help"), a->text(QAccessible::Help));
        }
    }

    static QString Where(QWidget* w) {
        QString name = w->objectName();
        if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
        QWidget* parent = w->parentWidget();
        while (parent && parent->objectName().isEmpty() && !parent->isWindow()) parent = parent->parentWidget();
        return parent && parent != w ? parent->objectName() + u'/' + name : name;
    }
};
