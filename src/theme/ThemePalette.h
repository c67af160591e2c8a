#pragma once

#include "ListRowOrder.h"
#include "TextFit.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QTextDocument>
#include <QtQml/qqmlregistration.h>

// The app's colours and font faces, in one place for the C++ rules and the QML views. C++ reads
// the constants (ThemePalette::navy); QML reads the same values through the singleton Theme
// (theme/Theme.qml), which adds the scaled-size rule. A new view takes every colour and face from
// here rather than writing a literal.
//
// Colours are named by what they are for where they have one use, by their hue where several
// views share them.
class ThemePalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor navy MEMBER navy CONSTANT)
    Q_PROPERTY(QColor navyVeil MEMBER navyVeil CONSTANT)
    Q_PROPERTY(QColor navyClear MEMBER navyClear CONSTANT)
    Q_PROPERTY(QColor blue MEMBER blue CONSTANT)
    Q_PROPERTY(QColor paleBlue MEMBER paleBlue CONSTANT)
    Q_PROPERTY(QColor gold MEMBER gold CONSTANT)
    Q_PROPERTY(QColor orange MEMBER orange CONSTANT)
    Q_PROPERTY(QColor liveRed MEMBER liveRed CONSTANT)
    Q_PROPERTY(QColor white MEMBER white CONSTANT)
    Q_PROPERTY(QColor black MEMBER black CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor offWhite MEMBER offWhite CONSTANT)
    Q_PROPERTY(QColor rowAlternate MEMBER rowAlternate CONSTANT)
    Q_PROPERTY(QColor pressedRow MEMBER pressedRow CONSTANT)
    Q_PROPERTY(QColor hoverVeil MEMBER hoverVeil CONSTANT)

    Q_PROPERTY(QColor darkText MEMBER darkText CONSTANT)
    Q_PROPERTY(QColor bodyText MEMBER bodyText CONSTANT)
    Q_PROPERTY(QColor slateText MEMBER slateText CONSTANT)
    Q_PROPERTY(QColor hintText MEMBER hintText CONSTANT)
    Q_PROPERTY(QColor dateText MEMBER dateText CONSTANT)
    Q_PROPERTY(QColor dimText MEMBER dimText CONSTANT)
    Q_PROPERTY(QColor placeholderText MEMBER placeholderText CONSTANT)
    Q_PROPERTY(QColor charcoal MEMBER charcoal CONSTANT)

    Q_PROPERTY(QColor separator MEMBER separator CONSTANT)
    Q_PROPERTY(QColor lightSeparator MEMBER lightSeparator CONSTANT)
    Q_PROPERTY(QColor menuSeparator MEMBER menuSeparator CONSTANT)
    Q_PROPERTY(QColor fieldBorder MEMBER fieldBorder CONSTANT)
    Q_PROPERTY(QColor fieldText MEMBER fieldText CONSTANT)
    Q_PROPERTY(QColor fieldError MEMBER fieldError CONSTANT)
    Q_PROPERTY(QColor disabled MEMBER disabled CONSTANT)
    Q_PROPERTY(QColor disabledButton MEMBER disabledButton CONSTANT)
    Q_PROPERTY(QColor dayBorder MEMBER dayBorder CONSTANT)
    Q_PROPERTY(QColor loadingTrack MEMBER loadingTrack CONSTANT)
    Q_PROPERTY(QColor scrollTrack MEMBER scrollTrack CONSTANT)
    Q_PROPERTY(QColor scrollHandle MEMBER scrollHandle CONSTANT)
    Q_PROPERTY(QColor toastBackground MEMBER toastBackground CONSTANT)
    Q_PROPERTY(QColor popupBorder MEMBER popupBorder CONSTANT)
    Q_PROPERTY(QColor darkPopup MEMBER darkPopup CONSTANT)

    Q_PROPERTY(QColor footerBackground MEMBER footerBackground CONSTANT)
    Q_PROPERTY(QColor footerLabel MEMBER footerLabel CONSTANT)
    Q_PROPERTY(QColor chosenMenuLabel MEMBER chosenMenuLabel CONSTANT)
    Q_PROPERTY(QColor bullet MEMBER bullet CONSTANT)
    Q_PROPERTY(QColor markedBullet MEMBER markedBullet CONSTANT)
    Q_PROPERTY(QColor bulletRing MEMBER bulletRing CONSTANT)
    Q_PROPERTY(QColor focusRingDark MEMBER focusRingDark CONSTANT)
    Q_PROPERTY(QColor focusRingLight MEMBER focusRingLight CONSTANT)

    Q_PROPERTY(QString headingFont MEMBER headingFont CONSTANT)
    Q_PROPERTY(QString bodyFont MEMBER bodyFont CONSTANT)
    Q_PROPERTY(QString numeralFont MEMBER numeralFont CONSTANT)

public:
    // The channel's colours: the header and title navy, the accent blue, the gold of the
    // "now showing" and "more" marks, the orange of a chosen program tab, the red live dot.
    static constexpr QColor navy { 0x0d, 0x2a, 0x5c };
    // Navy at 90 %, over pictures; navyClear is the same navy fully transparent, where a shade
    // fades in from nothing.
    static constexpr QColor navyVeil { 0x0d, 0x2a, 0x5c, 0xe6 };
    static constexpr QColor navyClear { 0x0d, 0x2a, 0x5c, 0x00 };
    static constexpr QColor blue { 0x1a, 0x49, 0x9a };
    static constexpr QColor paleBlue { 0xd8, 0xe2, 0xf3 };
    static constexpr QColor gold { 0xe2, 0xb3, 0x3c };
    static constexpr QColor orange { 0xf1, 0x55, 0x24 };
    static constexpr QColor liveRed { 0xd2, 0x3c, 0x3c };
    static constexpr QColor white { 0xff, 0xff, 0xff };
    static constexpr QColor black { 0x00, 0x00, 0x00 };
    // The application's background, behind every screen.
    static constexpr QColor background { 0xf2, 0xf2, 0xf2 };
    // The banner strip and an unchosen program tab's bar.
    static constexpr QColor offWhite { 0xf4, 0xf4, 0xf2 };
    // Every other row of a table on white.
    static constexpr QColor rowAlternate { 0xf7, 0xf8, 0xfa };
    // A list row under the finger.
    static constexpr QColor pressedRow { 0xe8, 0xed, 0xf6 };
    // Laid over a card, row or button under the mouse pointer: the navy, faintly.
    static constexpr QColor hoverVeil { 0x0d, 0x2a, 0x5c, 0x1a };

    // Texts on white, from the darkest: titles, descriptions, the cooler slate of the episode's
    // description and of messages, hints and notes, dates and times, an unchosen tab; charcoal is
    // the schedule's unchosen day.
    static constexpr QColor darkText { 0x1a, 0x1a, 0x1a };
    static constexpr QColor bodyText { 0x33, 0x33, 0x33 };
    static constexpr QColor slateText { 0x33, 0x3a, 0x45 };
    static constexpr QColor hintText { 0x5b, 0x62, 0x70 };
    static constexpr QColor dateText { 0x6b, 0x77, 0x8a };
    static constexpr QColor dimText { 0x80, 0x80, 0x80 };
    // A field's placeholder, and the message that stands in for an empty list.
    static constexpr QColor placeholderText { 0x8a, 0x8a, 0x8a };
    static constexpr QColor charcoal { 0x22, 0x22, 0x22 };

    // Lines, fields and the parts of controls.
    static constexpr QColor separator { 0xdd, 0xe2, 0xea };
    static constexpr QColor lightSeparator { 0xec, 0xec, 0xec };
    static constexpr QColor menuSeparator { 0x00, 0x00, 0x00, 0x1f };
    static constexpr QColor fieldBorder { 0xd7, 0xdb, 0xe4 };
    // A form field's text and its underline while its value is valid; the underline when it is
    // not.
    static constexpr QColor fieldText { 0x23, 0x23, 0x23 };
    static constexpr QColor fieldError { 0xe5, 0x17, 0x37 };
    // A control that cannot be used now: a light button, and the contact form's send button.
    static constexpr QColor disabled { 0xc9, 0xce, 0xd8 };
    static constexpr QColor disabledButton { 0x9a, 0xa3, 0xb5 };
    // The frame of a day in the schedule's strip.
    static constexpr QColor dayBorder { 0xe3, 0xe7, 0xee };
    static constexpr QColor loadingTrack { 0x1a, 0x49, 0x9a, 0x33 };
    static constexpr QColor scrollTrack { 0x00, 0x00, 0x00, 0x20 };
    static constexpr QColor scrollHandle { 0x1a, 0x49, 0x9a, 0x80 };
    static constexpr QColor toastBackground { 0x22, 0x22, 0x22, 0xe6 };
    static constexpr QColor popupBorder { 0x69, 0x69, 0x69 };
    // The frame of the country pickers and of the notification reader.
    static constexpr QColor darkPopup { 0x36, 0x36, 0x36 };

    // The footer bar and its unmarked labels; a marked tab is blue with a white label.
    static constexpr QColor footerBackground { 0x11, 0x11, 0x11 };
    static constexpr QColor footerLabel { 0xb8, 0xb8, 0xb8 };
    // A side menu entry once it was chosen.
    static constexpr QColor chosenMenuLabel { 0x49, 0x02, 0x32 };
    // The centres of the home slider's bullets, unmarked and marked, and the ring that fades in
    // around the marked one.
    static constexpr QColor bullet { 0x92, 0x8e, 0x8a };
    static constexpr QColor markedBullet { 0x3a, 0x36, 0x34 };
    static constexpr QColor bulletRing { 0x3b, 0x36, 0x33 };
    // The keyboard focus ring's two bands: the dark one shows on the white and grey pages, the
    // light one on the navy header, the black footer, the dark popups and on pictures.
    static constexpr QColor focusRingDark { 0x0a, 0x0a, 0x0a };
    static constexpr QColor focusRingLight { 0xff, 0xd4, 0x3b };

    // The faces: headings, labels and buttons; running text; dates, times and figures.
    static inline const QString headingFont = QStringLiteral("Noto Kufi Arabic");
    static inline const QString bodyFont = QStringLiteral("Noto Naskh Arabic");
    static inline const QString numeralFont = QStringLiteral("Noto Sans Arabic");
    static inline const QString faces[] { headingFont, bodyFont, numeralFont };
    // The signs the three faces lack (/ - + | ‹ −): one face that has them all, so that neither
    // text nor sign opens a second one.
    static inline const QString signsFont = QStringLiteral("DejaVu Sans");

    using QObject::QObject;

    // The words of a rich text, as a screen reader reads them.
    Q_INVOKABLE static QString plainText(const QString& html)
    {
        QTextDocument document;
        document.setHtml(html);
        return document.toPlainText();
    }

    // A label's text cut to `lines` lines of `width` pixels in `font`, ending in "…" when it was
    // cut (TextFit::elidedLines).
    Q_INVOKABLE static QString elidedLines(
        const QString& text, const QFont& font, double width, int lines)
    {
        return TextFit::elidedLines(text, font, width, lines);
    }

    // The rows of a list view in the order of their indexes, after its header
    // (ListRowOrder::keep).
    Q_INVOKABLE static void orderListRows(QQuickItem* list) { ListRowOrder::keep(list); }
};
