/*
 * Walks an item tree depth first and collects what would take a tap, each with its scene box and
 * the part of that box still seen. findBelow() carries the visible area down by value, so a clip
 * narrows it for one branch and leaves the siblings alone. The describe() overloads turn items and
 * boxes into text.
 */
#include "TappableControls.h"

#include <QQuickItem>
#include <QStringList>

namespace {

// The QML type of an object: "ActionButton" for ActionButton_QMLTYPE_12, "QQuickText" for a Text.
QString typeName(const QObject* object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype mark = name.indexOf(QLatin1String("_QML"));
    // indexOf() gives -1 when there is no mark, and the name is then kept whole.
    return mark > 0 ? name.left(mark) : name;
}

bool takesTaps(const QQuickItem* item, QString* kind)
{
    if (item->inherits("QQuickMouseArea")) {
        // A MouseArea's own `enabled` stands beside the item's and turns only its taps off.
        *kind = QStringLiteral("MouseArea");
        // acceptedButtons is a set of flags; 0 is Qt.NoButton, an area that takes no press.
        return item->property("enabled").toBool() && item->property("acceptedButtons").toInt() != 0;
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

void findBelow(QQuickItem* item, QRectF seenArea, QList<TappableControls::Control>* controls)
{
    // Hiding or disabling an item does the same to its children, so the whole branch ends here.
    if (!item->isVisible() || !item->isEnabled())
        return;
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // An item of no size draws nothing and takes no tap: a list's row still being laid out, for
    // one. Its children may still show.
    const bool sized = box.width() > 0 && box.height() > 0;
    QString kind;
    if (sized && takesTaps(item, &kind))
        controls->append({ item, kind, box, box.intersected(seenArea) });
    // Pointer handlers are QObject children and not child items, so they need this loop beside the
    // one over childItems().
    const auto resources = item->children();
    for (QObject* resource : resources) {
        if (sized && resource->inherits("QQuickTapHandler")
            && resource->property("enabled").toBool()) {
            const double margin = resource->property("margin").toDouble();
            // A 40x20 box with a margin of 10 becomes 60x40.
            const QRectF widened = box.adjusted(-margin, -margin, margin, margin);
            controls->append(
                { item, QStringLiteral("TapHandler"), widened, widened.intersected(seenArea) });
        }
    }
    // Done after the item's own controls are added: its clip cuts its children, not itself.
    if (item->clip())
        seenArea = seenArea.intersected(box);
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        findBelow(child, seenArea, controls);
}

} // namespace

QList<TappableControls::Control> TappableControls::find(QQuickItem* root, const QRectF& area)
{
    QList<Control> controls;
    findBelow(root, area, &controls);
    return controls;
}

QString TappableControls::describe(const QQuickItem* item)
{
    QStringList names;
    // Unnamed items are skipped, and prepending puts the outermost of the names first.
    for (const QQuickItem* at = item; at && names.size() < 3; at = at->parentItem()) {
        if (!at->objectName().isEmpty())
            names.prepend(at->objectName());
    }
    names.append(typeName(item));
    return names.join(QLatin1String(" / "));
}

QString TappableControls::describe(const QRectF& box)
{
    return QStringLiteral("[%1,%2 %3x%4]")
        .arg(box.x(), 0, 'f', 1)
        .arg(box.y(), 0, 'f', 1)
        .arg(box.width(), 0, 'f', 1)
        .arg(box.height(), 0, 'f', 1);
}
