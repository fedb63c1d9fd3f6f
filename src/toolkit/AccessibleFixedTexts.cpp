// Fixed texts: pictures and drawing surfaces (with the text a picture
// shows), and labels.

#include "toolkit/Accessibility.h"
#include "toolkit/AccessibleInterfaces.h"

#include "toolkit/Widgets.h"

#include <QLabel>
#include <QTextDocumentFragment>

namespace Accessibility::Internal {
namespace {

// A picture or drawing surface. A picture of text offers that text; its
// characters are pixels of the picture, which stands for each.
class PictureInterface : public FixedTextInterface {
public:
    explicit PictureInterface(QWidget* w) : FixedTextInterface(w, QAccessible::Graphic) {}

protected:
    bool HasText() const override { return Source(); }
    QString Whole() const override {
        const PictureText* source = Source();
        return source ? source->Text : QString();
    }
    QString Said(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Description && s.isEmpty()) s = Whole();
        return s;
    }

private:
    const PictureText* Source() const { return Attached<PictureText>(widget()); }
};

// "S&ortieren nach:" as it reads, "&&" as the one '&' it shows.
QString WithoutMnemonic(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

constexpr const char* ReadElsewhereProperty = "zykReadElsewhere";

// A label as Qt presents it (static text, its buddy's label), but not seen
// while an overlay covers it, nor when its words are read in a text that
// lies over it.
class LabelInterface : public QAccessibleWidget {
public:
    explicit LabelInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QAccessible::State state() const override {
        QAccessible::State s = AsSeen(QAccessibleWidget::state(), widget());
        if (widget()->property(ReadElsewhereProperty).toBool()) s.invisible = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        QString s = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !s.isEmpty()) return s;
        const QString shown = Label()->text();
        const bool rich = Label()->textFormat() == Qt::RichText ||
                          (Label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown));
        if (rich) return QTextDocumentFragment::fromHtml(shown).toPlainText();
        // A label with a buddy shows its '&' as the Alt key's underline: a
        // screen reader would read "S und ortieren nach".
        return Label()->buddy() ? WithoutMnemonic(shown) : shown;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto rels = QAccessibleWidget::relations(match);
        if (Label()->buddy() && (match & QAccessible::Labelled))
            if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(Label()->buddy()))
                rels.append({buddy, QAccessible::Labelled});
        return rels;
    }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

}  // namespace

QAccessibleInterface* FixedTextFamily(const QString& className, QWidget* w) {
    if (className == QLatin1String(PictureControl::staticMetaObject.className()) ||
        className == QLatin1String(PaintBox::staticMetaObject.className()))
        return new PictureInterface(w);
    if (className == QLatin1String("QLabel") && !static_cast<QLabel*>(w)->pixmap().isNull()) return nullptr;
    if (className == QLatin1String("QLabel")) return new LabelInterface(w);
    return nullptr;
}

}  // namespace Accessibility::Internal

namespace Accessibility {

using namespace Internal;

void SetPictureText(QWidget* picture, const QString& text) {
    delete Attached<PictureText>(picture);
    new PictureText(picture, text);
    Notify(picture, QAccessible::DescriptionChanged);
}

void SetReadElsewhere(QWidget* label) {
    label->setProperty(ReadElsewhereProperty, true);
    // A state change is told by its own event, which says what changed (a
    // plain event of that type stops a debug build of Qt).
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent told(label, changed);
    QAccessible::updateAccessibility(&told);
}

}  // namespace Accessibility
