#pragma once

class QQuickItem;

// The rows of a list view among its items in the order of their indexes, after its header.
namespace ListRowOrder {

// Puts the rows of `list` (a ListView: its content item's children with an `index`, other than
// its header and footer) in the order of their indexes, after the header. A row the list is still
// making counts too: the list gives it its parent before it has made it whole, and QML cannot
// move it yet.
void keep(QQuickItem* list);

} // namespace ListRowOrder
