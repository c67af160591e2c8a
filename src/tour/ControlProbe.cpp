#include "ControlProbe.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// What a scaled layout may lose to rounding.
constexpr double slack = 0.01;

// The QML type of an object: "ActionButton" for ActionButton_QMLTYPE_12, "QQuickText" for a Text.
QString typeName(const QObject* object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype mark = name.indexOf(QLatin1String("_QML"));
    return mark > 0 ? name.left(mark) : name;
}

// Where an item is, by the names of the items around it, for a reader of the fault list.
QString describe(const QQuickItem* item)
{
    QStringList names;
    for (const QQuickItem* at = item; at && names.size() < 3; at = at->parentItem()) {
        if (!at->objectName().isEmpty())
            names.prepend(at->objectName());
    }
    names.append(typeName(item));
    return names.join(QLatin1String(" / "));
}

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

struct Control
{
    QQuickItem* item;
    QString kind;
    QRectF box;
};

bool takesTaps(const QQuickItem* item, QString* kind)
{
    if (item->inherits("QQuickMouseArea")) {
        *kind = QStringLiteral("MouseArea");
        return item->property("acceptedButtons").toInt() != 0;
    }
    if (item->inherits("QQuickAbstractButton")) {
        *kind = QStringLiteral("button");
        return true;
    }
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) {
        *kind = QStringLiteral("text field");
        return !item->property("readOnly").toBool();
    }
    return false;
}

bool ignored(const QQuickItem* item)
{
    const QObject* accessible = accessibleOf(item);
    return accessible && accessible->property("ignored").toBool();
}

void findControls(QQuickItem* item, QList<Control>* controls)
{
    if (!item->isVisible() || !item->isEnabled())
        return;
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    QString kind;
    if (takesTaps(item, &kind) && !ignored(item))
        controls->append({ item, kind, box });
    const auto resources = item->children();
    for (QObject* resource : resources) {
        if (resource->inherits("QQuickTapHandler") && resource->property("enabled").toBool()
            && !ignored(item)) {
            const double margin = resource->property("margin").toDouble();
            controls->append({ item, QStringLiteral("TapHandler"),
                box.adjusted(-margin, -margin, margin, margin) });
        }
    }
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        findControls(child, controls);
}

QString describe(const QRectF& box)
{
    return QStringLiteral("[%1,%2 %3x%4]")
        .arg(box.x(), 0, 'f', 1)
        .arg(box.y(), 0, 'f', 1)
        .arg(box.width(), 0, 'f', 1)
        .arg(box.height(), 0, 'f', 1);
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
    const bool acts = control.kind != QLatin1String("text field");
    if (acts && (!accessible || Receivers::of(accessible, SIGNAL(pressAction())) == 0))
        missing.append(QStringLiteral("Accessible.onPressAction"));

    QStringList found;
    const QString what = QStringLiteral("tappable %1 (%2) %3")
                             .arg(control.kind, describe(control.item), describe(control.box));
    if (!missing.isEmpty())
        found.append(QStringLiteral("%1 has no %2").arg(what, missing.join(QLatin1String(", "))));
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
    QList<Control> controls;
    findControls(window->contentItem(), &controls);
    QStringList found;
    for (const Control& control : std::as_const(controls))
        found.append(faultsOf(control));
    return found;
}
