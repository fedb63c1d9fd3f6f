#pragma once

// Keeps the keyboard focus on what the user can see. A control that lies
// beyond the edge of its container, or under an overlay panel that is shown,
// takes no focus, so Tab skips it and no key reaches it out of sight. When an
// overlay opens over the focused control the focus enters the overlay; when
// it closes with the focus inside, the focus goes back to the control that
// opened it. A screen reader hears what an overlay covers as not showing.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QAbstractButton;
class QWidget;

class FocusKeeper : public QObject {
    Q_OBJECT
public:
    // `page` holds every control; the focus policies set on them by now are
    // the ones they have while they can be seen.
    explicit FocusKeeper(QWidget* page);
    // An overlay: a direct child of the page that covers what lies beneath it.
    // The focus enters it at `entry` and returns to `back` when it closes, or
    // with no `back` to the control that had it when the overlay opened.
    void AddOverlay(QWidget* overlay, QWidget* entry, QWidget* back);
    // Applies the rules to the controls as they stand now.
    void Update();
    // Whether the user can see `control`: shown, not beyond its container's
    // edge, not under an open overlay.
    bool Seen(QWidget* control) const;
    // The keeper of the page that holds `control`, or none.
    static const FocusKeeper* Of(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Overlay {
        QWidget* Panel;
        QWidget* Entry;
        QWidget* Back;
        QPointer<QWidget> Opener;
    };
    bool Covered(QWidget* control) const;

    QWidget* page_;
    QList<Overlay> overlays_;
    // Each control that can take the focus, with its policy while it can be seen.
    QHash<QWidget*, Qt::FocusPolicy> designed_;
    // The text fields hidden because an overlay covers them.
    QSet<QWidget*> hiddenFields_;
    // The page's parts a screen reader was told are covered.
    QSet<QWidget*> coveredParts_;
};

// Tab and Shift+Tab into an exclusive group of buttons (radio buttons, grouped
// toggle buttons) land on the one that is down, as in every radio group;
// Qt lands on whichever comes first in the direction of travel.
void EnterGroupAtChecked(QAbstractButton* button);
