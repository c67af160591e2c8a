#include "KeyboardWalk.h"

#include "TappableControls.h"
#include "WindowProbe.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

using TappableControls::Control;
using TappableControls::describe;

namespace {

// A layout's rounding, in pixels, when two boxes are compared.
constexpr double slack = 1.0;

bool inside(const QQuickItem* item, const QQuickItem* around);
bool isFieldBox(const QQuickItem* item);

bool ignoredByReader(const QQuickItem* item)
{
    const auto children = item->children();
    for (const QObject* child : children) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child->property("ignored").toBool();
    }
    return false;
}

bool isTextField(const QQuickItem* item)
{
    return item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

// Whether the focus on `focused` is the keyboard's way to `control`: the control's own item, the
// item it speaks through (a mouse area's), a focus handle inside it, or, for a form field's box,
// the field's input beside it.
bool reaches(const QQuickItem* focused, const Control& control)
{
    const QQuickItem* item = control.item;
    if (focused == item || focused == item->parentItem() || focused->parentItem() == item)
        return true;
    return isTextField(focused) && !isTextField(item) && isFieldBox(item)
        && inside(focused, item->parentItem());
}

// A form field's box: a mouse area that a screen reader reads as the field's editable text.
bool isFieldBox(const QQuickItem* item)
{
    const auto children = item->children();
    for (const QObject* child : children) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child->property("role").toInt() == QAccessible::EditableText;
    }
    return false;
}

// A shown focus ring for `focused`: among its own children, or drawn for it by an item around it
// (a text that scrolls inside its box has the ring on the box).
bool hasRing(const QQuickItem* focused)
{
    for (const QQuickItem* at = focused; at; at = at->parentItem()) {
        const auto children = at->childItems();
        for (const QQuickItem* child : children) {
            if (child->objectName() != QLatin1String("focusRing") || !child->isVisible())
                continue;
            const QVariant control = child->property("control");
            if (at == focused || control.value<QQuickItem*>() == focused)
                return true;
        }
    }
    return false;
}

bool inside(const QQuickItem* item, const QQuickItem* around)
{
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (at == around)
            return true;
    }
    return false;
}

QRectF box(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Whether a box `next` may follow a box `previous` in reading order: below it, inside it, or
// beside it in the same row, to its left.
bool readsAfter(const QRectF& previous, const QRectF& next)
{
    if (next.top() >= previous.bottom() - slack)
        return true; // below
    if (previous.contains(next.adjusted(slack, slack, -slack, -slack)))
        return true; // inside it
    const bool sameRow = next.top() < previous.bottom() && previous.top() < next.bottom();
    return sameRow && next.center().x() < previous.center().x() + slack;
}

// The item of `around`'s children that holds `item`; null when it is none of them.
const QQuickItem* childHolding(const QQuickItem* item, const QQuickItem* around)
{
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (at->parentItem() == around)
            return at;
    }
    return nullptr;
}

// Whether the stop `next` may follow the stop `previous` in reading order. The two are compared
// where their branches of the item tree part: the two items there, side by side in their parent,
// in its own coordinates. So a scroll area's position, and how far each strip was scrolled,
// change nothing: two pages of a strip read in the strip's order whatever their heights, and a
// badge that floats over a list reads beside the list, not beside whichever row is under it.
bool inReadingOrder(const QQuickItem* previous, const QQuickItem* next)
{
    if (inside(next, previous))
        return true;
    const QQuickItem* common = previous->parentItem();
    while (common && !inside(next, common))
        common = common->parentItem();
    if (!common)
        return readsAfter(box(previous), box(next));
    const QQuickItem* a = childHolding(previous, common);
    const QQuickItem* b = childHolding(next, common);
    if (!a || !b || a == b)
        return readsAfter(box(previous), box(next));
    return readsAfter(QRectF(a->position(), a->size()), QRectF(b->position(), b->size()));
}

void sendKey(QQuickWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(window, &release);
}

struct ScrollPosition
{
    QPointer<QQuickItem> area;
    QVariant x;
    QVariant y;
};

void findScrollAreas(QQuickItem* item, QList<ScrollPosition>* areas)
{
    if (item->inherits("QQuickFlickable"))
        areas->append({ item, item->property("contentX"), item->property("contentY") });
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        findScrollAreas(child, areas);
}

} // namespace

QStringList KeyboardWalk::faults(QQuickWindow* window)
{
    // A playing video's web page has a keyboard of its own, which the walk leaves alone.
    if (WindowProbe::shownItem(window->contentItem(), QStringLiteral("stageWebView")))
        return {};
    QList<Control> controls = TappableControls::find(
        window->contentItem(), QRectF(0, 0, window->width(), window->height()));
    controls.removeIf([](const Control& c) { return ignoredByReader(c.item); });

    QList<ScrollPosition> positions;
    findScrollAreas(window->contentItem(), &positions);
    QPointer<QQuickItem> focusBefore = window->activeFocusItem();

    QStringList found;
    QHash<const QQuickItem*, int> visits;
    // A list lets go of rows scrolled far out of view while the walk goes on: such a row is
    // no control any more, and an item made later at its address is another one.
    QList<QPointer<QQuickItem>> alive;
    for (const Control& control : std::as_const(controls))
        alive.append(control.item);
    const auto dropGone = [&] {
        for (qsizetype i = controls.size() - 1; i >= 0; --i) {
            if (!alive.at(i)) {
                visits.remove(controls.at(i).item);
                controls.removeAt(i);
                alive.removeAt(i);
            }
        }
    };
    QList<QPointer<QQuickItem>> stops;
    // The round starts at the chain's first control (the header's, else the popup's or the
    // menu's), which no list lets go of, and ends when Tab comes back to it.
    QPointer<QQuickItem> chainStart = window->contentItem()->nextItemInFocusChain(true);
    if (!chainStart)
        return { QStringLiteral("nothing takes the keyboard's focus") };
    chainStart->forceActiveFocus(Qt::TabFocusReason);
    // Any key tells the views the keyboard is in use, which shows the focus ring.
    sendKey(window, Qt::Key_Shift);
    const int limit = 2 * int(controls.size()) + 20;
    for (int i = 0; i < limit; ++i) {
        if (i > 0) {
            sendKey(window, Qt::Key_Tab);
            // What the views put off to the end of the event (a list that gives the focus back
            // to a row it made anew) runs before the stop is read.
            QCoreApplication::processEvents();
        }
        QQuickItem* focused = window->activeFocusItem();
        if (!focused)
            break;
        if (i > 0 && focused == chainStart)
            break;
        // The reading order, from where the two stops lie now that this one is in view.
        QQuickItem* previous = stops.isEmpty() ? nullptr : stops.constLast().data();
        stops.append(focused);
        if (previous && !inReadingOrder(previous, focused)) {
            found.append(QStringLiteral("Tab goes from %1%2 to %3%4, against the reading order")
                             .arg(describe(previous), describe(box(previous)), describe(focused),
                                 describe(box(focused))));
        }
        dropGone();
        bool isControl = isTextField(focused);
        const auto known = [&] {
            return std::any_of(controls.cbegin(), controls.cend(),
                [focused](const Control& c) { return reaches(focused, c); });
        };
        if (!known()) {
            // A list made this row as the stop scrolled it into view. A list that jumps to a row
            // it has not made makes the rows around it anew, also rows the walk has passed: those
            // are the rows it has reached, made again, not new controls.
            const QList<Control> now = TappableControls::find(
                window->contentItem(), QRectF(0, 0, window->width(), window->height()));
            for (const Control& control : now) {
                const bool had = std::any_of(controls.cbegin(), controls.cend(),
                    [&control](const Control& c) { return c.item == control.item; });
                if (!had && !ignoredByReader(control.item)
                    && (reaches(focused, control) || inReadingOrder(focused, control.item))) {
                    controls.append(control);
                    alive.append(control.item);
                }
            }
        }
        for (const Control& control : std::as_const(controls)) {
            if (reaches(focused, control)) {
                ++visits[control.item];
                isControl = true;
            }
        }
        const QString where = describe(focused) + describe(box(focused));
        if (!isControl)
            found.append(
                QStringLiteral("Tab stops on %1, which is no tappable control").arg(where));
        if (!hasRing(focused))
            found.append(QStringLiteral("Tab stop %1 shows no focus ring").arg(where));
    }
    if (stops.size() >= limit)
        found.append(QStringLiteral("Tab does not come round to its first stop"));
    qInfo("tour: keyboard: one round of Tab makes %d stops", int(stops.size()));

    dropGone();
    for (const Control& control : std::as_const(controls)) {
        const int count = visits.value(control.item);
        if (count == 1)
            continue;
        const QString what = QStringLiteral("tappable %1 (%2) %3")
                                 .arg(control.kind, describe(control.item), describe(control.box));
        found.append(count == 0 ? QStringLiteral("%1 is not reached by Tab").arg(what)
                                : QStringLiteral("%1 is reached %2 times by one round of Tab")
                                      .arg(what)
                                      .arg(count));
    }

    for (const ScrollPosition& position : std::as_const(positions)) {
        if (position.area) {
            position.area->setProperty("contentX", position.x);
            position.area->setProperty("contentY", position.y);
        }
    }
    if (focusBefore)
        focusBefore->forceActiveFocus();
    return found;
}

bool KeyboardWalk::press(QQuickWindow* window, const QString& objectName, int key)
{
    return press(window, WindowProbe::shownItem(window->contentItem(), objectName), key);
}

bool KeyboardWalk::press(QQuickWindow* window, QQuickItem* item, int key)
{
    if (!item)
        return false;
    QQuickItem* target = item->activeFocusOnTab() ? item : nullptr;
    if (!target) {
        const auto children = item->childItems();
        for (QQuickItem* child : children) {
            if (child->activeFocusOnTab() && child->isVisible()) {
                target = child;
                break;
            }
        }
    }
    if (!target)
        return false;
    target->forceActiveFocus(Qt::TabFocusReason);
    if (window->activeFocusItem() != target)
        return false;
    sendKey(window, key);
    return true;
}
