#pragma once

#include <QStringList>

class QQuickWindow;

// Looks over the tappable controls of what a window shows (TappableControls), for a screen reader
// and for a finger, wherever they lie: a row scrolled out of view counts too. An item with
// `Accessible.ignored` set is no control: a modal background that only keeps taps from the screen
// below.
//
// Each fault is one line of the list:
// - no `Accessible.role` on the control's item (a MouseArea may leave it to the item it lies in);
// - no `Accessible.name`;
// - a control that acts (any but a text field) without `Accessible.onPressAction` or a function
//   `accessiblePressAction()`, or whose actions do not list the press action once and first;
// - a touch target under 48 logical pixels in either direction.
namespace ControlProbe {

// The smallest touch target, in the window's logical pixels, in each direction.
inline constexpr double minimumTarget = 48;

// Every fault in the window as it is now, one line each; empty when every control passes.
QStringList faults(QQuickWindow* window);

} // namespace ControlProbe
