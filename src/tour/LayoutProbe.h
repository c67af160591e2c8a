#pragma once

#include <QStringList>

class QQuickWindow;

// Looks for layout faults in what a window shows, so that a walk through the screens at several
// window sizes fails where a screen does not fit. Two kinds of fault, each one line of the list:
//
// A text that overflows: a shown Text (visible, of some opacity, not empty) that neither elides
// nor wraps, whose laid-out text is wider than its own box, or whose glyphs reach out of its
// parent's width, or, when that parent is a positioner (Column, Row, Grid, Flow), out of the
// item the positioner stands in (and so on up a run of positioners): the cell a text is drawn
// in; and a wrapping Text with a line it cannot break that is wider than its box. A parent of no
// width is a mere anchor point and is not measured against, nor is anything above it.
//
// Two tappable controls (TappableControls) that overlap: a control counts where it is seen, its
// box in the window cut by every clipping item around it. A fully clipped control
// counts not at all. Two controls overlap when those boxes share more than half a pixel in both
// directions, except:
// - a control inside another control, in the item tree (one's item is the other's item or holds
//   it) or on the screen (one's box holds the other's): the inner one takes the taps on itself,
//   the outer one those around it, as a row's tap area around its share button does;
// - the content of a scroll area (Flickable) and a control outside it that is drawn above the
//   scroll area, such as a header or a footer: the content passes under it as it scrolls;
// - while a popup is shown (the popup layer of PopupLayer.qml with a view in it) it is modal:
//   only its own controls can be tapped, and its modal background, the control that covers the
//   whole view of the popup and takes the taps that its other controls do not, is not counted.
namespace LayoutProbe {

// Every fault in the window as it is now, one line each; empty when it lays out well.
QStringList faults(QQuickWindow* window);

} // namespace LayoutProbe
