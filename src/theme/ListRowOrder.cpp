/*
 * Sorts a list view's rows by index and restacks each after the one before it, so rows stacked as
 * 2, 0, 1 end up as 0, 1, 2.
 */
#include "ListRowOrder.h"

#include <QList>
#include <QQuickItem>
#include <algorithm>
#include <utility>

void ListRowOrder::keep(QQuickItem* list)
{
    if (!list)
        return;
    auto* content = list->property("contentItem").value<QQuickItem*>();
    if (!content)
        return;
    auto* header = list->property("headerItem").value<QQuickItem*>();
    auto* footer = list->property("footerItem").value<QQuickItem*>();
    QList<std::pair<int, QQuickItem*>> rows;
    const auto children = content->childItems();
    for (QQuickItem* child : children) {
        if (child == header || child == footer)
            continue;
        // A child whose `index` is missing or does not convert to a number is left out.
        bool isRow = false;
        const int index = child->property("index").toInt(&isRow);
        if (isRow)
            rows.append({ index, child });
    }
    std::stable_sort(
        rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QQuickItem* before = header;
    for (const auto& [index, row] : std::as_const(rows)) {
        // stackAfter needs a sibling; without a header here, the first row stays put and the
        // others follow it.
        if (before && before->parentItem() == content)
            row->stackAfter(before);
        before = row;
    }
}
