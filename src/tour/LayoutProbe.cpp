#include "LayoutProbe.h"

#include "TappableControls.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

using TappableControls::Control;
using TappableControls::describe;

namespace {

// What a half pixel of rounding in a scaled layout may add; more than that is a fault.
constexpr double slack = 0.5;

// Text.ElideNone and Text.NoWrap; Text.AlignLeft, AlignRight and AlignHCenter.
constexpr int elideNone = 3;
constexpr int noWrap = 0;
constexpr int alignLeft = 1;
constexpr int alignRight = 2;
constexpr int alignHCenter = 4;

QRectF sceneBox(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The fault of a shown text, or an empty string.
QString textFault(QQuickItem* text)
{
    if (text->property("text").toString().trimmed().isEmpty())
        return {};
    const double width = text->width();
    const double painted = text->property("paintedWidth").toDouble();
    const double left = text->property("leftPadding").toDouble();
    const double right = text->property("rightPadding").toDouble();
    const bool elides = text->property("elide").toInt() != elideNone;
    const bool wraps = text->property("wrapMode").toInt() != noWrap;
    const QString what = QStringLiteral("text \"%1\" (%2)")
                             .arg(text->property("text").toString().left(24), describe(text));

    if (!elides && left + painted + right > width + slack) {
        return QStringLiteral("%1 is %2 px wide in a box of %3 px%4")
            .arg(what)
            .arg(left + painted + right, 0, 'f', 1)
            .arg(width, 0, 'f', 1)
            .arg(wraps ? QStringLiteral(", with a line it cannot break") : QString());
    }

    // Where the glyphs are in the box, by the alignment in effect (mirrored in a right-to-left
    // layout); a justified text spans the box. An elided text is as wide as its box at most: the
    // fraction of a pixel its elision may draw past it is no overflow.
    const double drawn = elides ? std::min(painted, width - left - right) : painted;
    double glyphsLeft = 0;
    double glyphsWidth = width;
    switch (text->property("effectiveHorizontalAlignment").toInt()) {
    case alignLeft:
        glyphsLeft = left;
        glyphsWidth = drawn;
        break;
    case alignRight:
        glyphsLeft = width - right - drawn;
        glyphsWidth = drawn;
        break;
    case alignHCenter:
        glyphsLeft = (width - drawn) / 2;
        glyphsWidth = drawn;
        break;
    default:
        break;
    }
    // Measured against its parent, and where that is a positioner (a Column, Row, Grid or Flow
    // as wide as what it holds) against the item the positioner stands in too, up to the first
    // that is no positioner: the cell a text is drawn in, not only its column.
    for (QQuickItem* box = text->parentItem(); box && box->width() > 0; box = box->parentItem()) {
        const QRectF glyphs
            = text->mapRectToItem(box, QRectF(glyphsLeft, 0, glyphsWidth, text->height()));
        if (glyphs.left() < -slack || glyphs.right() > box->width() + slack) {
            return QStringLiteral("%1 reaches out of %2 (%3): from %4 to %5 px in a width of "
                                  "%6 px")
                .arg(what,
                    box == text->parentItem() ? QStringLiteral("its parent")
                                              : QStringLiteral("the cell it is drawn in"),
                    describe(box))
                .arg(glyphs.left(), 0, 'f', 1)
                .arg(glyphs.right(), 0, 'f', 1)
                .arg(box->width(), 0, 'f', 1);
        }
        if (!box->inherits("QQuickBasePositioner"))
            break;
    }
    return {};
}

void findTextFaults(QQuickItem* item, QStringList* faults)
{
    if (!item->isVisible() || item->opacity() == 0)
        return;
    if (item->inherits("QQuickText")) {
        const QString fault = textFault(item);
        if (!fault.isEmpty())
            faults->append(fault);
    }
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        findTextFaults(child, faults);
}

// The view of the popup shown over the window, if one is.
QQuickItem* shownPopup(QQuickItem* root)
{
    if (!root->isVisible())
        return nullptr;
    if (root->objectName() == QLatin1String("popupLayer")) {
        auto* view = qvariant_cast<QQuickItem*>(root->property("item"));
        if (view && view->isVisible())
            return view;
    }
    const auto children = root->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* view = shownPopup(child))
            return view;
    }
    return nullptr;
}

// The child of `ancestor` that `item` is in, or `item` itself when it is a child.
QQuickItem* childTowards(const QQuickItem* ancestor, QQuickItem* item)
{
    while (item && item->parentItem() != ancestor)
        item = item->parentItem();
    return item;
}

// True when `a` is drawn above `b`, two items of one window neither of which holds the other:
// where their branches meet, a's branch comes later in the order children are drawn in (by z,
// then as declared).
bool drawnAbove(QQuickItem* a, QQuickItem* b)
{
    QQuickItem* common = a->parentItem();
    while (common && !common->isAncestorOf(b))
        common = common->parentItem();
    if (!common)
        return false;
    QQuickItem* branchA = childTowards(common, a);
    QQuickItem* branchB = childTowards(common, b);
    if (branchA->z() != branchB->z())
        return branchA->z() > branchB->z();
    const QList<QQuickItem*> children = common->childItems();
    return children.indexOf(branchA) > children.indexOf(branchB);
}

// The scroll area whose content `item` is in, the innermost one.
QQuickItem* scrollAreaOf(QQuickItem* item)
{
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (at->inherits("QQuickFlickable"))
            return at;
    }
    return nullptr;
}

// True when `content` is in a scroll area that `fixed` is not in, and `fixed` is drawn above the
// scroll area: the content passes under a header, a footer or a box laid over the list as it
// scrolls, and can be scrolled out from under it.
bool scrollsUnder(QQuickItem* content, QQuickItem* fixed)
{
    for (QQuickItem* area = scrollAreaOf(content); area; area = scrollAreaOf(area)) {
        if (!area->isAncestorOf(fixed) && area != fixed)
            return drawnAbove(fixed, area);
    }
    return false;
}

bool isFault(const Control& a, const Control& b)
{
    // One inside the other, in the item tree or on the screen.
    if (a.item == b.item || a.item->isAncestorOf(b.item) || b.item->isAncestorOf(a.item))
        return false;
    const QRectF shared = a.seen.intersected(b.seen);
    if (shared.width() <= slack || shared.height() <= slack)
        return false;
    if (a.seen.adjusted(-slack, -slack, slack, slack).contains(b.seen)
        || b.seen.adjusted(-slack, -slack, slack, slack).contains(a.seen))
        return false;
    return !scrollsUnder(a.item, b.item) && !scrollsUnder(b.item, a.item);
}

void findOverlaps(QQuickWindow* window, QStringList* faults)
{
    const QRectF windowArea(0, 0, window->width(), window->height());
    QList<Control> controls;
    if (QQuickItem* popup = shownPopup(window->contentItem())) {
        controls = TappableControls::find(popup, windowArea);
        const QRectF view = sceneBox(popup).adjusted(1, 1, -1, -1);
        controls.removeIf([&view](const Control& control) { return control.box.contains(view); });
    } else {
        controls = TappableControls::find(window->contentItem(), windowArea);
    }
    controls.removeIf([](const Control& control) { return control.seen.isEmpty(); });

    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const Control& a = controls.at(i);
            const Control& b = controls.at(j);
            if (isFault(a, b)) {
                faults->append(QStringLiteral("tappable %1 (%2) %3 overlaps %4 (%5) %6")
                                   .arg(a.kind, describe(a.item), describe(a.seen), b.kind,
                                       describe(b.item), describe(b.seen)));
            }
        }
    }
}

} // namespace

QStringList LayoutProbe::faults(QQuickWindow* window)
{
    QStringList found;
    findTextFaults(window->contentItem(), &found);
    findOverlaps(window, &found);
    return found;
}
