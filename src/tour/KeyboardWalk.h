#pragma once

#include <QStringList>

class QQuickItem;
class QQuickWindow;

// Walks what a window shows with the keyboard alone, as a user without a mouse does: from the
// control that has the focus (or the first of the focus chain), Tab goes round the whole chain
// once. The walk fails, one line per fault, where
// - a tappable control that the control walk finds (TappableControls; those a screen reader is
//   told to pass over excepted) is not reached, or reached more than once;
// - Tab stops on something that is no tappable control;
// - a stop does not show its focus ring (a visible item named "focusRing" in the focused item);
// - a stop comes before the one it follows in reading order: right to left within a row, rows
//   top to bottom, a control inside another after it; the two are compared where their branches
//   of the item tree part, so no scroll position changes the order.
// The scroll areas are put back where they were, and the focus where it was.
namespace KeyboardWalk {

QStringList faults(QQuickWindow* window);

// Gives the focus to the control named `objectName` that is shown (its own item, the focus
// handle or touch target inside it) and presses `key` on it, as a keyboard user presses it.
// False when no such control takes the focus.
bool press(QQuickWindow* window, const QString& objectName, int key);
// The same for the control `item` (one of several of one name).
bool press(QQuickWindow* window, QQuickItem* item, int key);

} // namespace KeyboardWalk
