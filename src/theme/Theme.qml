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

    // A text size in whole pixels: the scaled size rounded to the nearest pixel. Every text of
    // a design size takes its size from here.
    function fontSize(k: real, min: real): int {
        return textSize(scaled(k, min))
    }

    // A text size worked out in place (a text that fits its strip) in whole pixels, rounded as
    // fontSize() rounds.
    function textSize(pixels: real): int {
        return Math.round(pixels)
    }

    // `colour` with the alpha `alpha` (0 to 1), for a colour of the palette that fades.
    function withAlpha(colour: color, alpha: real): color {
        return Qt.rgba(colour.r, colour.g, colour.b, alpha)
    }
}
