#include "ControlProbe.h"

#include "TappableControls.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

using TappableControls::Control;
using TappableControls::describe;

namespace {

// What a scaled layout may lose to rounding.
constexpr double slack = 0.01;

// The object behind an item's `Accessible` attached property, if QML made one.
QObject* accessibleOf(const QQuickItem* item)
{
    if (!item)
        return nullptr;
    const auto children = item->children();
    for (QObject* child : children) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    }
    return nullptr;
}

int roleOf(const QObject* accessible)
{
    return accessible ? accessible->property("role").toInt() : QAccessible::NoRole;
}

// QObject::receivers() is protected; a member pointer taken in a class of our own reads it.
struct Receivers : QObject
{
    static int of(const QObject* object, const char* signal)
    {
        return (object->*(&Receivers::receivers))(signal);
    }
};

// Whether the item's own QML says what its press action does: a handler of the Accessible
// attached property's pressAction, or a function accessiblePressAction(), which the button and
// link roles call for their own press action.
bool pressable(const QObject* accessible)
{
    if (!accessible)
        return false;
    if (Receivers::of(accessible, SIGNAL(pressAction())) > 0)
        return true;
    const QObject* item = accessible->parent();
    return item && item->metaObject()->indexOfMethod("accessiblePressAction()") >= 0;
}

// The actions a screen reader lists for the control, in their order.
QStringList actionsOf(const QObject* accessible)
{
    QAccessibleInterface* face
        = accessible ? QAccessible::queryAccessibleInterface(accessible->parent()) : nullptr;
    QAccessibleActionInterface* actions = face ? face->actionInterface() : nullptr;
    return actions ? actions->actionNames() : QStringList();
}

bool ignored(const QQuickItem* item)
{
    const QObject* accessible = accessibleOf(item);
    return accessible && accessible->property("ignored").toBool();
}

QStringList faultsOf(const Control& control)
{
    // The control's own item speaks for it; a mouse area may leave that to the item it lies in.
    const QObject* accessible = accessibleOf(control.item);
    if (roleOf(accessible) == QAccessible::NoRole && control.kind == QLatin1String("MouseArea")) {
        if (const QObject* around = accessibleOf(control.item->parentItem());
            roleOf(around) != QAccessible::NoRole)
            accessible = around;
    }
    QStringList missing;
    if (roleOf(accessible) == QAccessible::NoRole)
        missing.append(QStringLiteral("Accessible.role"));
    if (!accessible || accessible->property("name").toString().trimmed().isEmpty())
        missing.append(QStringLiteral("Accessible.name"));
    // A field's box stands for its text field: nothing to press.
    const bool acts = control.kind != QLatin1String("text field")
        && roleOf(accessible) != QAccessible::EditableText;
    if (acts && !pressable(accessible))
        missing.append(QStringLiteral("Accessible.onPressAction"));

    QStringList found;
    const QString what = QStringLiteral("tappable %1 (%2) %3")
                             .arg(control.kind, describe(control.item), describe(control.box));
    if (!missing.isEmpty())
        found.append(QStringLiteral("%1 has no %2").arg(what, missing.join(QLatin1String(", "))));
    if (acts && pressable(accessible)) {
        const QStringList actions = actionsOf(accessible);
        const QString press = QAccessibleActionInterface::pressAction();
        if (actions.value(0) != press || actions.count(press) != 1) {
            found.append(QStringLiteral("%1 lists its actions as %2, not its press action once and "
                                        "first")
                             .arg(what, actions.join(QLatin1Char(','))));
        }
    }
    if (control.box.width() < ControlProbe::minimumTarget - slack
        || control.box.height() < ControlProbe::minimumTarget - slack) {
        found.append(QStringLiteral("%1 is smaller than %2 x %2 px")
                         .arg(what)
                         .arg(ControlProbe::minimumTarget));
    }
    return found;
}

} // namespace

QStringList ControlProbe::faults(QQuickWindow* window)
{
    const QList<Control> controls = TappableControls::find(
        window->contentItem(), QRectF(0, 0, window->width(), window->height()));
    QStringList found;
    for (const Control& control : controls) {
        if (!ignored(control.item))
            found.append(faultsOf(control));
    }
    return found;
}
