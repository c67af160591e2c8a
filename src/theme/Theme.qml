pragma Singleton
import QtQuick
import SorvanTv

// The theme every view draws with: the palette and faces of ThemePalette, and the sizes scaled
// from the 750-unit design width to the window.
ThemePalette {
    // Device units per design unit.
    readonly property real ratio: App.metrics.Ratio

    // The smallest touch target, in logical pixels, each way: a finger's width on every platform.
    readonly property real touchTarget: 48

    // A design size k on this window, never below min. It reads ratio itself, so a binding that
    // calls it follows a resize.
    function scaled(k: real, min: real): real {
        return Math.max(min, k * ratio)
    }

    // A text size in whole pixels: the scaled size rounded to the nearest pixel. Some older
    // views floor the scaled size instead (Math.floor(Theme.scaled(k, min))), which draws their
    // texts up to a pixel smaller; they keep that look until they are redrawn on this rule.
    function fontSize(k: real, min: real): int {
        return Math.round(scaled(k, min))
    }
}
